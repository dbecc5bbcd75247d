// SPDX-License-Identifier: MIT
// Room in a string, reserved where the memory can be had: for a word as it
// is read, and for tomorito's result.

#ifndef HELY_HPP
#define HELY_HPP

#include <new>
#include <stdexcept>
#include <string>

// Reserves room for `n` characters in `s` where the memory can be had, and
// tells whether it did. It is only a hint: without it, `s` grows as it is
// filled, and fails only where it outgrows the memory or a string.
inline bool helyet_foglal(std::string& s, std::string::size_type n)
{
    try {
        s.reserve(n);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) { // more than a string can hold
    }
    return false;
}

#endif
