# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What .ci/run and packaging/check share, sourced by both from the source
# tree's root: the project's version, the texts that the programs write,
# and the way a check fails.

# The project's version, as CMakeLists.txt names it.
# shellcheck disable=SC2034 # used by the scripts that source this
version=$(sed -n 's/^project(tomorito VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# Says $* on standard error and fails.
fail() {
  echo "$*" >&2
  exit 1
}

# The text that szovegek.hpp names $1, as the programs write it: the host's
# compiler reads it from the header, as the programs' build does, so that
# no script reads C++ text of its own.
text() {
  local program
  program=$(mktemp)
  printf '#include <cstdio>\n#include "szovegek.hpp"\nint main() { std::fputs(%s, stdout); }\n' "$1" |
    c++ -std=c++17 -I. -x c++ - -o "$program" || fail "szovegek.hpp names no text $1"
  "$program"
  rm -f "$program"
}
