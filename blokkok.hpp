// SPDX-License-Identifier: MIT
// The scan's kernels, for the paths of utak.hpp that take 64 bytes a
// block: where new runs begin among them, each compared with the byte
// before it, on SSE2, Advanced SIMD and AVX-512, and on AVX-512 the digits
// of the runs themselves. Each is a function of the bytes that it is given.

#ifndef BLOKKOK_HPP
#define BLOKKOK_HPP

#include <cstddef>
#include <cstdint>

#include "bajtok.hpp"
#include "utak.hpp"

#if defined(TOMORITO_X86_64)
#include <immintrin.h>
#elif defined(TOMORITO_ARM64)
#include <arm_neon.h>
#endif

// The most bytes that jegyek_avx512 writes from the ki + n that it is
// given.
constexpr std::size_t jegyek_avx512_irasa = 64;

#if defined(TOMORITO_X86_64)
// The pattern of new runs among the 64 bytes from p, whose byte before is
// p[-1], on SSE2: bit j is set where byte j differs from the one before it.
inline std::uint64_t uj_futasok_sse2(const unsigned char* p)
{
    std::uint64_t m = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i ez = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i elotte = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
        const auto egyenlo = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(ez, elotte)));
        m |= std::uint64_t { ~egyenlo & 0xFFFFU } << k;
    }
    return m;
}

// uj_futasok_sse2 in one comparison of 64 bytes.
TOMORITO_AVX512_CEL inline std::uint64_t uj_futasok_avx512(const unsigned char* p)
{
    return _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(p), _mm512_loadu_si512(p - 1));
}

// Writes at ki + n the digits of the runs that end among 64 bytes whose
// pattern of new runs is m, not 0, where db is the length so far of the run
// going on; adds their number to n, leaves in db the length of the last run
// by the 64th byte, and tells that it did. Where a run of more than fifteen
// ends there, whose "F0" are not written so, it does nothing. With the
// runs' start positions packed in order, each length is one subtraction.
TOMORITO_AVX512_CEL inline bool jegyek_avx512(
    std::uint64_t m, std::size_t& db, char* ki, std::size_t& n)
{
    const __m512i helyek
        = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46,
            45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24,
            23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    // Byte j of an index into its vector: byte j - 1 (byte 0 stands apart).
    const __m512i egyel_elobb
        = _mm512_set_epi8(62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45,
            44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23,
            22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0);
    // The digits, once for each 16 bytes that a look-up takes them from.
    static const char jegyek_tablaja[65]
        = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    // Where each new run begins, in order; before each, where the one
    // before it began, and for the first, where the run going on began, db
    // bytes before the block.
    const __m512i kezdet = _mm512_maskz_compress_epi8(m, helyek);
    const __m512i elozo_kezdet
        = _mm512_mask_permutexvar_epi8(_mm512_set1_epi8(static_cast<char>(-static_cast<int>(db))),
            ~__mmask64 { 1 }, egyel_elobb, kezdet);
    const __m512i hossz = _mm512_sub_epi8(kezdet, elozo_kezdet);
    const auto hany = static_cast<unsigned>(__builtin_popcountll(m));
    const __mmask64 ervenyes = hany == 64 ? ~__mmask64 { 0 } : (__mmask64 { 1 } << hany) - 1;
    if (_mm512_mask_cmpgt_epu8_mask(ervenyes, hossz, _mm512_set1_epi8(15)) != 0) {
        return false;
    }
    _mm512_storeu_si512(ki + n, _mm512_shuffle_epi8(_mm512_loadu_si512(jegyek_tablaja), hossz));
    n += hany;
    db = 1 + static_cast<std::size_t>(__builtin_clzll(m)); // 64 - where it began
    return true;
}
#endif

#if defined(TOMORITO_ARM64)
// uj_futasok_sse2 on Advanced SIMD.
inline std::uint64_t uj_futasok_neon(const unsigned char* p)
{
    std::uint64_t m = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        m |= std::uint64_t { bitjei_neon(vmvnq_u8(vceqq_u8(vld1q_u8(p + k), vld1q_u8(p + k - 1)))) }
            << k;
    }
    return m;
}
#endif

#endif
