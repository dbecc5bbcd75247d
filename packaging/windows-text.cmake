# SPDX-License-Identifier: MIT
# Writes the text file IN as OUT for the Windows ZIP: with CR LF line ends,
# as Notepad and every Windows reader expect them. With README, IN is the
# ZIP's own page for Windows users (packaging/windows-readme.md), which
# must hold only what holds there: it fails where the page does not tell
# how to end the input at a console (Ctrl+Z, then Enter), or names a
# signal, shows a POSIX shell's prompt or braces, names a command that only
# Debian has or links as a web page does, or names a file that the ZIP
# does not hold (FILES, the ZIP's files).
#
#   cmake -DIN=FILE -DOUT=FILE [-DREADME=ON -DFILES=NAME;...] -P packaging/windows-text.cmake
cmake_minimum_required(VERSION 3.20)
file(READ "${IN}" text)
if(README)
  if(NOT text MATCHES "Ctrl\\+Z, then Enter")
    message(FATAL_ERROR "${IN} does not say to end the input with Ctrl+Z, then Enter")
  endif()
  # Each rule: what it finds, then what that is.
  foreach(rule "SIG[A-Z]+|a signal" "(^|\n)\\$ |a POSIX shell's prompt"
          "{ [^}\n]*; }|a POSIX shell's braces" "apt-get|a Debian command" "man -l|a Debian command"
          "cmake |a build command" "CONTRIBUTING|a file of the source" "\\]\\(|a web page's link")
    string(REGEX REPLACE "\\|[^|]*$" "" pattern "${rule}")
    string(REGEX REPLACE "^.*\\|" "" what "${rule}")
    if(text MATCHES "${pattern}")
      string(STRIP "${CMAKE_MATCH_0}" found)
      message(FATAL_ERROR "${IN} holds \"${found}\", ${what}, which Windows does not have")
    endif()
  endforeach()
  string(REGEX MATCHALL "[A-Za-z0-9_./-]+\\.(md|txt|exe|zip|gz|deb|1|cpp|hpp|py|dll)" named
         "${text}")
  foreach(name ${named})
    if(NOT name IN_LIST FILES)
      message(FATAL_ERROR "${IN} names ${name}, which the ZIP does not hold")
    endif()
  endforeach()
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
