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

# The source package holds the files that the project tracks and nothing
# else, wherever its build trees are and whatever they are named: in a git
# checkout those that git lists, and in an unpacked source package every
# file but those in a folder that holds a CMakeCache.txt, a build tree's.
# They are copied into a folder of their own, which is what gets packed.
if(CPACK_INSTALLED_DIRECTORIES AND CPACK_TOMORITO_SOURCE_DIR)
  set(source "${CPACK_TOMORITO_SOURCE_DIR}")
  execute_process(COMMAND git -c core.quotepath=off ls-files
                  WORKING_DIRECTORY "${source}" RESULT_VARIABLE git_status
                  OUTPUT_VARIABLE tracked ERROR_QUIET)
  if(git_status EQUAL 0 AND EXISTS "${source}/.git")
    string(REGEX REPLACE "\n$" "" tracked "${tracked}")
    string(REPLACE "\n" ";" files "${tracked}")
  else()
    file(GLOB_RECURSE caches RELATIVE "${source}" "${source}/*CMakeCache.txt")
    file(GLOB_RECURSE files RELATIVE "${source}" "${source}/*")
    foreach(cache ${caches})
      get_filename_component(tree "${cache}" DIRECTORY)
      list(FILTER files EXCLUDE REGEX "^${tree}/")
    endforeach()
  endif()
  set(staging "${CPACK_PACKAGE_DIRECTORY}/_tomorito_source")
  file(REMOVE_RECURSE "${staging}")
  foreach(file ${files})
    if(EXISTS "${source}/${file}")
      get_filename_component(folder "${staging}/${file}" DIRECTORY)
      file(COPY "${source}/${file}" DESTINATION "${folder}")
    endif()
  endforeach()
  set(CPACK_INSTALLED_DIRECTORIES "${staging};/")
  set(CPACK_IGNORE_FILES "")
endif()
