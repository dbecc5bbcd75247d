// SPDX-License-Identifier: MIT
// Bytes taken as one number: eight bytes of a word, on a machine of any
// byte order, and on arm64 the sixteen bytes of a comparison.

#ifndef BAJTOK_HPP
#define BAJTOK_HPP

#include <cstdint>

#include "utasitasok.hpp"

// The eight bytes at `p` as one number, the first in the lowest byte, on a
// machine of any byte order.
inline std::uint64_t nyolc_bajt(const unsigned char* p)
{
    // Compilers make this one load where the byte order allows.
    return std::uint64_t { p[0] } | std::uint64_t { p[1] } << 8 | std::uint64_t { p[2] } << 16
        | std::uint64_t { p[3] } << 24 | std::uint64_t { p[4] } << 32 | std::uint64_t { p[5] } << 40
        | std::uint64_t { p[6] } << 48 | std::uint64_t { p[7] } << 56;
}

#if defined(TOMORITO_ARM_KERNELS)
// The 16 bits of an Advanced SIMD comparison's bytes `f`, each 0 or all ones,
// the first in the lowest bit: each byte keeps its own bit of eight, and
// the bits of each half are then added into one byte.
inline unsigned bitjei_neon(uint8x16_t f)
{
    static const std::uint8_t bitek[16]
        = { 1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128 };
    const uint8x16_t bit = vandq_u8(f, vld1q_u8(bitek));
    return vaddv_u8(vget_low_u8(bit)) | unsigned { vaddv_u8(vget_high_u8(bit)) } << 8;
}
#endif

#endif
