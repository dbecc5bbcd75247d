# SPDX-License-Identifier: MIT
# What each package holds, read by cpack for each generator: the programs
# and their manual pages, and then the Debian package its copyright file and
# changelog, the tarball and the ZIP the licence and the notice of what is
# linked in (and the ZIP the README), all under one top folder. The
# components chosen make one package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL Unspecified debian)
else()
  set(CPACK_COMPONENTS_ALL Unspecified archive)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
