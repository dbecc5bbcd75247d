# SPDX-License-Identifier: MIT
# The scan's paths, as utak.hpp lists them, and TOMORITO_SCAN, whose cache
# entry it makes: sets `tomorito_scan_paths` to the names of the paths and
# `tomorito_processor_paths` to those on this processor, and defines
# tomorito_scan_pin(TARGET PATH), which pins the vector paths of a target
# built from the programs' code, the scan and the reading's, to one by its
# name (AUTO: none).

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
# Every row of the list must be read: a row that the pattern above misses
# would leave its path out of the tests' builds. The suites also hold
# these paths to those that the build itself says it has (tests/pinned.py).
string(REGEX MATCHALL "[ (]sor\\(" tomorito_path_calls "${tomorito_paths_header}")
list(LENGTH tomorito_path_calls calls)
list(LENGTH tomorito_scan_paths read)
if(read EQUAL 0 OR NOT read EQUAL calls)
  message(FATAL_ERROR "utak.hpp lists ${calls} paths, of which CMake read ${read}: "
                      "cmake/paths.cmake's pattern must match every row of TOMORITO_UTAK")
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
