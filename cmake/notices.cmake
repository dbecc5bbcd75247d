# SPDX-License-Identifier: MIT
# The notice of the libraries that a static build holds parts of, with
# their versions and their source packages as dpkg knows them: sets
# `tomorito_linked_libraries` to the notice's file where the build links
# statically (on Windows, linked-libraries-lf.txt, which the documents make
# the ZIP's text).

# Sets ${prefix}_VERSION, ${prefix}_SOURCE and ${prefix}_SOURCE_VERSION to
# the upstream version, the source package and its version of the package
# that holds the file ${file}, as dpkg knows them; leaves them empty where
# there is no dpkg, or it knows no such file.
function(tomorito_package_of file prefix)
  set(version "")
  set(source "")
  set(source_version "")
  find_program(TOMORITO_DPKG_QUERY dpkg-query)
  get_filename_component(file "${file}" REALPATH)
  if(TOMORITO_DPKG_QUERY)
    execute_process(COMMAND ${TOMORITO_DPKG_QUERY} -S "${file}" OUTPUT_VARIABLE owner
                    RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND owner MATCHES "^([^:, ]+)(:[^:]+)?: ")
      execute_process(COMMAND ${TOMORITO_DPKG_QUERY} -W
                              "-f=\${Version}|\${source:Package}|\${source:Version}"
                              ${CMAKE_MATCH_1}
                      OUTPUT_VARIABLE fields ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(fields MATCHES "^([0-9]+:)?([^-|]+)[^|]*\\|([^|]+)\\|(.+)$")
        set(version "${CMAKE_MATCH_2}")
        set(source "${CMAKE_MATCH_3}")
        set(source_version "${CMAKE_MATCH_4}")
      endif()
    endif()
  endif()
  set(${prefix}_VERSION "${version}" PARENT_SCOPE)
  set(${prefix}_SOURCE "${source}" PARENT_SCOPE)
  set(${prefix}_SOURCE_VERSION "${source_version}" PARENT_SCOPE)
endfunction()

# A static build holds parts of the system's libraries: a notice of them.
string(REGEX MATCH "^[0-9]+" TOMORITO_GCC_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
if(WIN32)
  # MinGW-w64's GCC reports a version of its own (12.0.0 for 12.2.0): the
  # package's is the one whose source holds the libraries linked in, and
  # so is the runtime's, whose start-up code every program links.
  tomorito_package_of("${CMAKE_CXX_COMPILER}" TOMORITO_GCC)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=crt2.o OUTPUT_VARIABLE crt
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  tomorito_package_of("${crt}" TOMORITO_RUNTIME)
  if(TOMORITO_GCC_VERSION AND TOMORITO_RUNTIME_SOURCE)
    set(TOMORITO_SOURCES "Debian's source packages ${TOMORITO_GCC_SOURCE} \
${TOMORITO_GCC_SOURCE_VERSION} and ${TOMORITO_RUNTIME_SOURCE} ${TOMORITO_RUNTIME_SOURCE_VERSION}
(`apt-get source ${TOMORITO_GCC_SOURCE}=${TOMORITO_GCC_SOURCE_VERSION} \
${TOMORITO_RUNTIME_SOURCE}=${TOMORITO_RUNTIME_SOURCE_VERSION}`)")
  else()
    set(TOMORITO_GCC_VERSION "${CMAKE_CXX_COMPILER_VERSION}, as it reports itself")
    set(TOMORITO_SOURCES "the compiler's and the MinGW-w64 runtime's source packages of the \
system that built them")
  endif()
  configure_file(packaging/linked-libraries-windows.txt.in linked-libraries-lf.txt @ONLY)
elseif(NOT tomorito_link STREQUAL "dynamic")
  execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE libc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "glibc " "" TOMORITO_LIBC_VERSION "${libc}")
  configure_file(packaging/linked-libraries.txt.in linked-libraries.txt @ONLY)
endif()
if(NOT tomorito_link STREQUAL "dynamic")
  set(tomorito_linked_libraries ${CMAKE_CURRENT_BINARY_DIR}/linked-libraries.txt)
endif()
