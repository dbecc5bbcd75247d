// SPDX-License-Identifier: MIT
// The vector instructions that the kernels of blokkok.hpp and feher.hpp
// are written in, with a helper of Advanced SIMD's that both use, and for which processors the
// kernels are compiled: each processor's own, in its builds; or every kernel, x86-64's and arm64's
// alike, where TOMORITO_KERNELS_PORTABLE is defined by a unit that has
// included a portable implementation of the same intrinsics first, as the
// kernels' test does (tests/kernelek.cpp), so that every kernel runs on any
// processor. There the target attributes are empty, as the portable
// intrinsics need none.

#ifndef UTASITASOK_HPP
#define UTASITASOK_HPP

#include <cstdint>

#include "processzor.hpp"

#if defined(TOMORITO_KERNELS_PORTABLE)
#define TOMORITO_X86_KERNELS 1
#define TOMORITO_ARM_KERNELS 1
#define TOMORITO_AVX2_CEL
#define TOMORITO_AVX512_CEL
#else
#if defined(TOMORITO_X86_64)
#include <immintrin.h>
#define TOMORITO_X86_KERNELS 1
#elif defined(TOMORITO_ARM64)
#include <arm_neon.h>
#define TOMORITO_ARM_KERNELS 1
#endif
// The instructions of the AVX2 path and of the AVX-512 path, for the
// functions that use them: the features of each path's list (utak.hpp),
// after SSE2, every x86-64's, which begins the text without a comma.
#define TOMORITO_KEPESSEG_CELJA(cel, linux_neve, van) "," #cel
#define TOMORITO_AVX2_CEL                                                                          \
    __attribute__((target("sse2" TOMORITO_AVX2_KEPESSEGEI(TOMORITO_KEPESSEG_CELJA))))
#define TOMORITO_AVX512_CEL                                                                        \
    __attribute__((target("sse2" TOMORITO_AVX512_KEPESSEGEI(TOMORITO_KEPESSEG_CELJA))))
#endif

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
