# SPDX-License-Identifier: MIT
# How the programs are built and linked, by TOMORITO_STATIC and
# TOMORITO_SANITIZE: sets `tomorito_link` to static-pie, static or dynamic,
# and defines tomorito_warnings(TARGET) and tomorito_build_options(TARGET),
# which gives a target built from the programs' code its options.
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
