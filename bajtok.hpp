// SPDX-License-Identifier: MIT
// Bytes taken as one number: eight bytes of a word, on a machine of any
// byte order.

#ifndef BAJTOK_HPP
#define BAJTOK_HPP

#include <cstdint>

// The eight bytes at `p` as one number, the first in the lowest byte, on a
// machine of any byte order.
inline std::uint64_t nyolc_bajt(const unsigned char* p)
{
    // Compilers make this one load where the byte order allows.
    return std::uint64_t { p[0] } | std::uint64_t { p[1] } << 8 | std::uint64_t { p[2] } << 16
        | std::uint64_t { p[3] } << 24 | std::uint64_t { p[4] } << 32 | std::uint64_t { p[5] } << 40
        | std::uint64_t { p[6] } << 48 | std::uint64_t { p[7] } << 56;
}

#endif
