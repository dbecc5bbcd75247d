// SPDX-License-Identifier: MIT
// The vector instructions that the kernels of blokkok.hpp and feher.hpp
// are written in, and for which processors the kernels are compiled: each
// processor's own, in its builds; or every kernel, x86-64's and arm64's
// alike, where TOMORITO_KERNELS_PORTABLE is defined by a unit that has
// included a portable implementation of the same intrinsics first, as the
// kernels' test does (tests/kernelek.cpp), so that every kernel runs on any
// processor. There the target attributes are empty, as the portable
// intrinsics need none.

#ifndef UTASITASOK_HPP
#define UTASITASOK_HPP

#include "utak.hpp"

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

#endif
