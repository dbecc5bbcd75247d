# SPDX-License-Identifier: MIT
# How the programs are built and linked, by TOMORITO_STATIC,
# TOMORITO_SANITIZE and TOMORITO_SCAN, whose cache entry it makes: sets
# `tomorito_link` to static-pie, static or dynamic, `tomorito_scan_paths`
# to the names of the scan's paths and `tomorito_processor_paths` to those
# on this processor, and defines tomorito_build_options(TARGET),
# which gives a target built from the programs' code its options, and
# tomorito_scan_pin(TARGET PATH), which pins the vector paths of a target
# built from the programs' code, the scan and the reading's, to one by its
# name (AUTO: none).
include(CheckCXXSourceCompiles)
include(CheckCXXCompilerFlag)

# Linked statically, the programs start as fast as the smallest system
# commands: loading the C++ runtime dynamically would take longer than the
# whole run on a short word. AUTO links them statically, as position-
# independent executables where the toolchain can, so that address
# randomisation moves them too, and dynamically where no static link works
# or the sanitizers are on.
# TOMORITO_STATIC is AUTO or one of CMake's spellings of a boolean, in any
# case; anything else is refused, not taken as ON.
string(TOUPPER "${TOMORITO_STATIC}" tomorito_static_choice)
if(tomorito_static_choice MATCHES "^(ON|YES|TRUE|Y|[1-9][0-9]*)$")
  set(tomorito_static_choice ON)
elseif(tomorito_static_choice MATCHES "^(OFF|NO|FALSE|N|0+|IGNORE|NOTFOUND|.*-NOTFOUND|)$")
  set(tomorito_static_choice OFF)
elseif(NOT tomorito_static_choice STREQUAL "AUTO")
  message(FATAL_ERROR "TOMORITO_STATIC is AUTO, ON or OFF (or another of CMake's booleans), "
                      "not ${TOMORITO_STATIC}")
endif()
set(tomorito_hello "#include <iostream>\nint main() { std::cout << 1; }")
if(tomorito_static_choice STREQUAL "AUTO" AND TOMORITO_SANITIZE)
  set(tomorito_link dynamic)
elseif(tomorito_static_choice STREQUAL "AUTO" OR tomorito_static_choice STREQUAL "ON")
  if(TOMORITO_SANITIZE)
    message(FATAL_ERROR "TOMORITO_STATIC and TOMORITO_SANITIZE cannot go together")
  endif()
  # Windows gives every program address randomisation, and MinGW's
  # -static-pie would need the runtime's DLLs: plain -static there.
  if(NOT WIN32)
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    check_cxx_source_compiles("${tomorito_hello}" TOMORITO_STATIC_PIE_LINKS)
    unset(CMAKE_REQUIRED_FLAGS)
  endif()
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("${tomorito_hello}" TOMORITO_STATIC_LINKS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(TOMORITO_STATIC_PIE_LINKS)
    set(tomorito_link static-pie)
  elseif(TOMORITO_STATIC_LINKS)
    set(tomorito_link static)
  elseif(tomorito_static_choice STREQUAL "AUTO")
    set(tomorito_link dynamic)
  else()
    message(FATAL_ERROR "TOMORITO_STATIC is ON, but no static link works here")
  endif()
else()
  set(tomorito_link dynamic)
endif()
message(STATUS "The programs are linked: ${tomorito_link}")

# The source and build folders are mapped out of the binaries, so that two
# builds of the same source in other places give the same bytes.
check_cxx_compiler_flag(-ffile-prefix-map=a=b TOMORITO_HAS_FILE_PREFIX_MAP)

# The warnings of everything built here, fuzz targets included.
function(tomorito_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# The options of everything built from the programs' code: warnings, the
# mapped folders, the sanitizers and the link.
function(tomorito_build_options target)
  tomorito_warnings(${target})
  if(TOMORITO_HAS_FILE_PREFIX_MAP)
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                                             -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
  endif()
  if(TOMORITO_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(${target} PRIVATE ${sanitizers} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE ${sanitizers})
  endif()
  if(tomorito_link STREQUAL "static-pie")
    target_compile_options(${target} PRIVATE -fPIE)
    target_link_options(${target} PRIVATE -static-pie)
  elseif(tomorito_link STREQUAL "static")
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# The paths that the scan and the reading take on this processor, as the
# list in utak.hpp names them: each row gives a path's name and the
# processors that the build has it for (minden: all).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(tomorito_processor x86_64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(tomorito_processor arm64)
else()
  set(tomorito_processor other)
endif()
# A change of the list configures the tree again.
file(READ ${PROJECT_SOURCE_DIR}/utak.hpp tomorito_paths_header)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/utak.hpp)
string(REGEX MATCHALL "sor\\([a-z0-9_]+, \"[A-Z0-9]+\", [a-z0-9_]+," tomorito_path_rows
       "${tomorito_paths_header}")
set(tomorito_scan_paths)
set(tomorito_processor_paths)
foreach(row ${tomorito_path_rows})
  string(REGEX REPLACE "^sor\\([a-z0-9_]+, \"([A-Z0-9]+)\", ([a-z0-9_]+),$" "\\1;\\2" row "${row}")
  list(GET row 0 name)
  list(GET row 1 processors)
  list(APPEND tomorito_scan_paths ${name})
  if(processors STREQUAL "minden" OR processors STREQUAL tomorito_processor)
    list(APPEND tomorito_processor_paths ${name})
  endif()
endforeach()
if(NOT tomorito_scan_paths)
  message(FATAL_ERROR "utak.hpp lists no path that CMake can read")
endif()
list(JOIN tomorito_scan_paths ", " tomorito_scan_names)
set(TOMORITO_SCAN AUTO CACHE STRING "The scan's path: AUTO, or one of ${tomorito_scan_names}")
set_property(CACHE TOMORITO_SCAN PROPERTY STRINGS AUTO ${tomorito_scan_paths})
if(NOT TOMORITO_SCAN IN_LIST tomorito_scan_paths AND NOT TOMORITO_SCAN STREQUAL "AUTO")
  message(FATAL_ERROR "TOMORITO_SCAN is AUTO or one of ${tomorito_scan_names}, not ${TOMORITO_SCAN}")
endif()
if(NOT TOMORITO_SCAN STREQUAL "AUTO" AND NOT TOMORITO_SCAN IN_LIST tomorito_processor_paths)
  list(JOIN tomorito_processor_paths ", " tomorito_here)
  message(FATAL_ERROR "TOMORITO_SCAN: ${CMAKE_SYSTEM_PROCESSOR} has only ${tomorito_here}")
endif()

function(tomorito_scan_pin target path)
  if(NOT path STREQUAL "AUTO")
    target_compile_definitions(${target} PRIVATE TOMORITO_SCAN="${path}")
  endif()
endfunction()

# tomorito_code(PROGRAM PATH [FUZZ FLAG...]): the program's own code with
# its main renamed PROGRAM_main, pinned to PATH (AUTO: chosen as the
# program's), as the object library PROGRAM_code_PATH, compiled once
# however many ask for it: the fuzz targets' replays and edge programs, and
# the tests' runner in process, link it. With FUZZ, as PROGRAM_fuzz_PATH,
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
