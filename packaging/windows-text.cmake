# SPDX-License-Identifier: MIT
# Writes the text file IN as OUT for the Windows ZIP: with CR LF line ends,
# as Notepad and every Windows reader expect them. The README is made the
# ZIP's own: without the sections that build and package the programs on
# Debian, and with the manual pages named as the ZIP holds them, as plain
# text beside it; it fails where what is left still names a command that
# only Debian has, or links as only a web page does.
#
#   cmake -DIN=FILE -DOUT=FILE [-DREADME=ON] -P packaging/windows-text.cmake
file(READ "${IN}" text)
if(README)
  foreach(section "Build" "Packages")
    set(heading "\n## ${section}\n")
    string(FIND "${text}" "${heading}" start)
    if(start EQUAL -1)
      message(FATAL_ERROR "${IN} has no section ${section}")
    endif()
    string(SUBSTRING "${text}" 0 ${start} before)
    string(SUBSTRING "${text}" ${start} -1 rest)
    string(LENGTH "${heading}" skip)
    string(SUBSTRING "${rest}" ${skip} -1 rest)
    string(FIND "${rest}" "\n## " end)
    string(SUBSTRING "${rest}" ${end} -1 rest)
    set(text "${before}${rest}")
  endforeach()
  set(pages "[ \n]The manual pages,[ \n]`man tomorito` and `man kitomorito` once installed[ \n]\\(or[ \n]`man -l tomorito.1`[ \n]here\\), are the complete reference;[ \n]this page is the[ \n]short of it\\.")
  if(NOT text MATCHES "${pages}")
    message(FATAL_ERROR "${IN} no longer names the manual pages as ${pages}")
  endif()
  string(REGEX REPLACE "${pages}"
         "\nThe manual pages, `tomorito.txt` and `kitomorito.txt` beside this\nfile, are the complete reference; this page is the short of it." text "${text}")
  foreach(unix "apt-get" "man -l" "](" "cmake " "CONTRIBUTING")
    string(FIND "${text}" "${unix}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the ZIP's README.txt would still name ${unix}")
    endif()
  endforeach()
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
