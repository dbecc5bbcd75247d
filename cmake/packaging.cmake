# SPDX-License-Identifier: MIT
# The programs' install, and the packages made of what is installed.
# Windows keeps a program beside its documents, in one folder.
set(tomorito_bindir ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  set(tomorito_bindir .)
endif()
install(TARGETS ${tomorito_programs} RUNTIME DESTINATION ${tomorito_bindir})
# A stripped install (cmake --install --strip, and the packages) strips as
# Debian does: the compiler's .comment and the .note section go too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
    foreach(program ${tomorito_programs})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${tomorito_bindir}/\${program}${CMAKE_EXECUTABLE_SUFFIX}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")


# Packages from the build tree: cpack -G DEB, cpack -G TGZ, and from a
# Windows build cpack -G ZIP; the source: cpack --config
# CPackSourceConfig.cmake -G TGZ.
set(CPACK_PACKAGE_VENDOR "tomorito maintainers")
set(CPACK_PACKAGE_CONTACT "tomorito maintainers <tomorito@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[tomorito asks, in Hungarian, for a bit sequence, reads one word from
standard input and prints the word's first character followed by one
hexadecimal digit for the length of each run of equal characters. Runs
longer than fifteen are split so that every bit sequence can be expanded
back from its result.
kitomorito, its companion, expands such a result, or tomorito's whole
output, back into the bit sequence, and refuses anything that tomorito
cannot have written for one.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
if(WIN32)
  set(CPACK_SYSTEM_NAME win64)
endif()
# Only a dynamically linked program depends on the system's libraries.
if(tomorito_link STREQUAL "dynamic")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_STRIP_FILES ON)
# Each package takes the programs, the manual pages and its own documents.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/cpack-options.cmake)
set(CPACK_SOURCE_GENERATOR TGZ)
# Which files the source package takes: packaging/cpack-options.cmake.
set(CPACK_TOMORITO_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(CPack)
