# SPDX-License-Identifier: MIT
# The manual pages, the changelog, the licence and the notices that the
# packages take, each checked against the project's version where it names
# one, compressed as Debian wants them, and installed.

# The manual pages and the changelog name the version: keep them alike.
foreach(program ${programs})
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${program}.1 man_title REGEX "^\\.TH ")
  if(NOT man_title MATCHES "\"${program} ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "${program}.1 does not name version ${PROJECT_VERSION}: ${man_title}")
  endif()
endforeach()
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tomorito \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog's newest entry is not ${PROJECT_VERSION}: ${newest}")
endif()

# Manual pages, and the package's changelog, compressed as Debian wants
# them where gzip is at hand: at most, and with no name or time inside.
find_program(TOMORITO_GZIP gzip)
set(compressed)
foreach(page tomorito.1 kitomorito.1 changelog)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  if(page STREQUAL "changelog")
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
  endif()
  if(TOMORITO_GZIP)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/compressed/${page})
    add_custom_command(OUTPUT ${out}.gz
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
                       COMMAND ${TOMORITO_GZIP} -9nf ${out}
                       DEPENDS ${source} VERBATIM)
    list(APPEND compressed ${out}.gz)
    set(${page}_installed ${out}.gz)
  else()
    set(${page}_installed ${source})
  endif()
endforeach()
add_custom_target(compressed ALL DEPENDS ${compressed})
install(FILES ${tomorito.1_installed} ${kitomorito.1_installed}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's own files go into the .deb, and the licence into the tarball and
# the Windows ZIP, with a notice of the libraries linked into a static
# build; the ZIP takes the README too.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/tomorito)
install(FILES packaging/copyright DESTINATION ${docdir} COMPONENT debian)
install(FILES ${changelog_installed} DESTINATION ${docdir} COMPONENT debian)
install(FILES LICENSE DESTINATION ${docdir} COMPONENT archive)
string(REGEX MATCH "^[0-9]+" TOMORITO_GCC_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
if(WIN32)
  install(FILES README.md DESTINATION ${docdir} COMPONENT archive)
  configure_file(packaging/linked-libraries-windows.txt.in linked-libraries.txt @ONLY)
elseif(NOT link STREQUAL "dynamic")
  execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE libc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "glibc " "" TOMORITO_LIBC_VERSION "${libc}")
  configure_file(packaging/linked-libraries.txt.in linked-libraries.txt @ONLY)
endif()
if(NOT link STREQUAL "dynamic")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/linked-libraries.txt DESTINATION ${docdir}
          COMPONENT archive)
endif()

