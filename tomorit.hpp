// SPDX-License-Identifier: MIT
// tomorito's encoding, as main.cpp defines it, for the fuzz target that
// calls it on each path, into a string of its own and in the word's room.

#ifndef TOMORIT_HPP
#define TOMORIT_HPP

#include <cstddef>
#include <string>
#include <string_view>

#include "utak.hpp"

// The digits gather in a buffer on the stack, which is emptied into the
// result once n reaches puffer_meret. fuzz/CMakeLists.txt (scan_paths'
// MAX_LEN) copies this size; the tests' runner tells it.
inline constexpr std::size_t puffer_meret = 4096;

// Fills tomor, empty at the start, with the result for bitsorozat, with
// the scan on the path u, which this processor must run.
void tomorit(std::string_view bitsorozat, std::string& tomor, ut u);

// Puts the result for `szo` in place of it, in its own room, which must
// hold a byte more than it, with the scan on the path `u`: the result is
// never longer than the word by more than that byte.
void helyben_tomorit(std::string& szo, ut u);

#endif
