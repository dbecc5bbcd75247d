# SPDX-License-Identifier: MIT
# The manual pages, the changelog, the licence and the notice of
# cmake/notices.cmake that the packages take, each checked against the
# project's version where it names one, compressed as Debian wants them,
# and installed.

# The manual pages and the changelog name the version: keep them alike. A
# change of either configures the tree again, which checks it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/tomorito.1 ${CMAKE_CURRENT_SOURCE_DIR}/kitomorito.1
             ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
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

# What is installed beside the programs. Every package holds the README,
# the changelog, the licence and the notice; the Debian package has its
# machine-readable copyright instead of the licence, and lintian's
# overrides; the tarball and the ZIP have the licence:
# packaging/cpack-options.cmake chooses by component, and a plain install
# is the tarball's.
if(WIN32)
  # For Windows, all in the one folder, as text with CR LF line ends under
  # names that Explorer opens: the licence, the changelog, the notice, the
  # manual pages as plain text, made from the pages by groff, and a README
  # of the ZIP's own, a page for Windows users, checked against the files
  # that the ZIP holds.
  set(windows_texts)
  # Writes the text file in as the ZIP's text out, in the build tree; with
  # README FILE..., as the ZIP's README, which may name only those files.
  function(tomorito_windows_text in out)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "README")
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows-text.cmake)
    set(readme OFF)
    if(arg_README)
      set(readme ON)
    endif()
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${out}
                       COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${out}
                               -DREADME=${readme} "-DFILES=${arg_README}" -P ${script}
                       DEPENDS ${in} ${script} VERBATIM)
    set(windows_texts ${windows_texts} ${CMAKE_CURRENT_BINARY_DIR}/${out} PARENT_SCOPE)
  endfunction()
  tomorito_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/LICENSE LICENSE.txt)
  tomorito_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog changelog.txt)
  tomorito_windows_text(${CMAKE_CURRENT_BINARY_DIR}/linked-libraries-lf.txt linked-libraries.txt)
  find_program(TOMORITO_GROFF groff)
  if(TOMORITO_GROFF)
    foreach(program ${tomorito_programs})
      set(plain ${CMAKE_CURRENT_BINARY_DIR}/${program}-lf.txt)
      add_custom_command(OUTPUT ${plain}
                         COMMAND ${TOMORITO_GROFF} -man -Tascii -P-cbou ${program}.1 > ${plain}
                         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                         DEPENDS ${program}.1 VERBATIM)
      tomorito_windows_text(${plain} ${program}.txt)
    endforeach()
  else()
    message(STATUS "groff not found (Debian's groff-base): the ZIP will hold no manual pages")
  endif()
  set(zip_files README.txt)
  foreach(file ${windows_texts})
    get_filename_component(name ${file} NAME)
    list(APPEND zip_files ${name})
  endforeach()
  foreach(program ${tomorito_programs})
    list(APPEND zip_files ${program}.exe)
  endforeach()
  tomorito_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows-readme.md README.txt
                        README ${zip_files})
  add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
  install(FILES ${windows_texts} DESTINATION .)
else()
  install(FILES ${tomorito.1_installed} ${kitomorito.1_installed}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(tomorito_docdir ${CMAKE_INSTALL_DATADIR}/doc/tomorito)
  install(FILES README.md ${changelog_installed} ${tomorito_linked_libraries} DESTINATION ${tomorito_docdir})
  install(FILES packaging/copyright DESTINATION ${tomorito_docdir} COMPONENT debian EXCLUDE_FROM_ALL)
  # lintian's one tag that does not apply, with its reason.
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME tomorito COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION ${tomorito_docdir} COMPONENT archive)
endif()
