# SPDX-License-Identifier: MIT
# Writes the text file IN as OUT for the Windows ZIP: with CR LF line ends,
# as Notepad and every Windows reader expect them, and, for the README, the
# manual pages named as the ZIP holds them, as plain text beside it.
#
#   cmake -DIN=FILE -DOUT=FILE [-DREADME=ON] -P packaging/windows-text.cmake
file(READ "${IN}" text)
if(README)
  set(pages "The manual pages, `man tomorito` and `man kitomorito` once installed[ \n]\\(or[ \n]`man -l tomorito.1` here\\), are the complete reference;[ \n]this page is the[ \n]short of it\\.")
  if(NOT text MATCHES "${pages}")
    message(FATAL_ERROR "${IN} no longer names the manual pages as ${pages}")
  endif()
  string(REGEX REPLACE "${pages}"
         "The manual pages, `tomorito.txt` and `kitomorito.txt` beside this file,\nare the complete reference; this page is the short of it." text "${text}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
