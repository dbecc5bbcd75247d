# SPDX-License-Identifier: MIT
# The programs' code with its main renamed, for what runs it in a process
# of its own: the tests' runner in process, and the fuzz targets.

# tomorito_code(PROGRAM PATH [FUZZ FLAG...]): the program's own code with
# its main renamed PROGRAM_main, pinned to PATH (AUTO: chosen as the
# program's), as the object library PROGRAM_code_PATH, compiled once
# however many ask for it: the fuzz targets' replays and edge programs, the
# tests' runner in process and the programs pinned to a path link it. With FUZZ, as PROGRAM_fuzz_PATH,
# compiled with the FLAGs too, for the targets that libFuzzer drives.
function(tomorito_code program path)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FUZZ")
  set(name ${program}_code_${path})
  if(arg_FUZZ)
    set(name ${program}_fuzz_${path})
  endif()
  if(NOT TARGET ${name})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/${${program}_source})
    target_compile_definitions(${name} PRIVATE main=${program}_main)
    tomorito_build_options(${name})
    target_compile_options(${name} PRIVATE ${arg_FUZZ})
    tomorito_scan_pin(${name} ${path})
  endif()
endfunction()
