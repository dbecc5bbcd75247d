// SPDX-License-Identifier: MIT
// kitomorito's check of a result, as kitomorito.cpp makes it: the size of
// the sections that it checks at once before it goes a byte at a time.

#ifndef KITOMORIT_HPP
#define KITOMORIT_HPP

#include <cstddef>

// The bytes of a section, after the first character: a section that is
// right is passed whole, and the byte loop takes the rest.
inline constexpr std::size_t szakasz = 4096;

#endif
