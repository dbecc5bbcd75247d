# SPDX-License-Identifier: MIT
# The manual pages, the changelog, the licence and the notices that the
# packages take, each checked against the project's version where it names
# one, compressed as Debian wants them, and installed.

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

# What is installed beside the programs. Every package holds the README,
# the changelog, the licence and the notice; the Debian package has its
# machine-readable copyright instead of the licence, and the tarball and
# the ZIP the licence instead: packaging/cpack-options.cmake chooses by
# component, and a plain install is the tarball's.
if(WIN32)
  # For Windows, all in the one folder, as text with CR LF line ends under
  # names that Explorer opens: the README, which names the manual pages as
  # the ZIP holds them, the licence, the changelog, the notice, and the
  # manual pages as plain text, made from the pages by groff.
  set(windows_texts)
  # Writes the text file in as the ZIP's text out, in the build tree; with
  # README, the README's names of the manual pages changed too.
  function(tomorito_windows_text in out)
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows-text.cmake)
    set(readme OFF)
    if(ARGN STREQUAL "README")
      set(readme ON)
    endif()
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${out}
                       COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${out}
                               -DREADME=${readme} -P ${script}
                       DEPENDS ${in} ${script} VERBATIM)
    set(windows_texts ${windows_texts} ${CMAKE_CURRENT_BINARY_DIR}/${out} PARENT_SCOPE)
  endfunction()
  tomorito_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/README.md README.txt README)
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
  add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
  install(FILES ${windows_texts} DESTINATION .)
else()
  install(FILES ${tomorito.1_installed} ${kitomorito.1_installed}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(tomorito_docdir ${CMAKE_INSTALL_DATADIR}/doc/tomorito)
  install(FILES README.md ${changelog_installed} ${tomorito_linked_libraries} DESTINATION ${tomorito_docdir})
  install(FILES packaging/copyright DESTINATION ${tomorito_docdir} COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION ${tomorito_docdir} COMPONENT archive)
endif()
