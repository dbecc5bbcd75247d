# SPDX-License-Identifier: MIT
# What each package holds, read by cpack for each generator: what is
# installed with no component (the programs, their manual pages, the
# README, the changelog and the notice of what is linked in), and then the
# Debian package its copyright file, the tarball the licence. Both land in
# one staging folder, packed once, so that no folder is listed twice, as it
# is when cpack packs components one by one.
if(CPACK_INSTALL_CMAKE_PROJECTS)
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 tree)
  set(own archive)
  if(CPACK_GENERATOR STREQUAL "DEB")
    set(own debian)
  endif()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${tree};tomorito;Unspecified;/" "${tree};tomorito;${own};/")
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
