# SPDX-License-Identifier: MIT
# The manual pages, the changelog, the licence and the notices that the
# packages take, each checked against the project's version where it names
# one, compressed as Debian wants them, and installed.

# The manual pages and the changelog name the version: keep them alike.
foreach(program ${tomorito_programs})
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

# A static build holds parts of the system's libraries: a notice of them.
string(REGEX MATCH "^[0-9]+" TOMORITO_GCC_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
if(WIN32)
  configure_file(packaging/linked-libraries-windows.txt.in linked-libraries.txt @ONLY)
elseif(NOT tomorito_link STREQUAL "dynamic")
  execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE libc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "glibc " "" TOMORITO_LIBC_VERSION "${libc}")
  configure_file(packaging/linked-libraries.txt.in linked-libraries.txt @ONLY)
endif()
if(NOT tomorito_link STREQUAL "dynamic")
  set(tomorito_linked_libraries ${CMAKE_CURRENT_BINARY_DIR}/linked-libraries.txt)
endif()

# What is installed beside the programs. Every package holds the README,
# the changelog, the licence and the notice; the Debian package has its
# machine-readable copyright instead of the licence, and the tarball and
# the ZIP the licence instead: packaging/cpack-options.cmake chooses by
# component, and a plain install is the tarball's.
if(WIN32)
  # For Windows, all in the one folder, under names that Explorer opens:
  # the manual pages as plain text, made from the pages by groff.
  find_program(TOMORITO_GROFF groff)
  if(TOMORITO_GROFF)
    foreach(program ${tomorito_programs})
      set(out ${CMAKE_CURRENT_BINARY_DIR}/${program}.txt)
      add_custom_command(OUTPUT ${out}
                         COMMAND ${TOMORITO_GROFF} -man -Tascii -P-cbou ${program}.1 > ${out}
                         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                         DEPENDS ${program}.1 VERBATIM)
      list(APPEND tomorito_text_pages ${out})
    endforeach()
    add_custom_target(text_pages ALL DEPENDS ${tomorito_text_pages})
  else()
    message(STATUS "groff not found (Debian's groff-base): the ZIP will hold no manual pages")
  endif()
  install(FILES README.md ${tomorito_text_pages} ${tomorito_linked_libraries} DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES packaging/changelog DESTINATION . RENAME changelog.txt)
else()
  install(FILES ${tomorito.1_installed} ${kitomorito.1_installed}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(tomorito_docdir ${CMAKE_INSTALL_DATADIR}/doc/tomorito)
  install(FILES README.md ${changelog_installed} ${tomorito_linked_libraries} DESTINATION ${tomorito_docdir})
  install(FILES packaging/copyright DESTINATION ${tomorito_docdir} COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION ${tomorito_docdir} COMPONENT archive)
endif()
