// SPDX-License-Identifier: MIT
// The reading's finder of white space: where the first of the six
// white-space bytes stands among many, found 64 bytes at a time on each
// path of utak.hpp.

#ifndef FEHER_HPP
#define FEHER_HPP

#include <cstddef>
#include <cstdint>

#include "bajtok.hpp"
#include "utak.hpp"
#include "utasitasok.hpp"

// Tells whether c is one of the six white-space bytes: tab, line feed,
// vertical tab, form feed, carriage return and space, as the classic
// locale has them.
constexpr bool feher_bajt(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The place of the first white-space byte among the `n` bytes from `p`, or `n`:
// 64 bytes tested at a time with no branch, then byte by byte.
inline std::size_t feherig_hordozhato(const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; n - i >= 64; i += 64) {
        bool van = false;
        for (unsigned k = 0; k < 64; ++k) {
            van |= feher_bajt(p[i + k]);
        }
        if (van) {
            break;
        }
    }
    while (i < n && !feher_bajt(p[i])) {
        ++i;
    }
    return i;
}

// The place of the first white-space byte among the n bytes from p, or n,
// with feherek(q), the white space among the 64 bytes from q (bit j set
// where byte j is white space), for each whole block.
// Inlined always, so that it takes the instructions of the path that
// calls it.
template <std::uint64_t (*feherek)(const unsigned char*)>
__attribute__((always_inline)) inline std::size_t feherig_blokkonkent(
    const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; n - i >= 64; i += 64) {
        const std::uint64_t m = feherek(p + i);
        if (m != 0) {
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
        }
    }
    return i + feherig_hordozhato(p + i, n - i);
}

#if defined(TOMORITO_X86_KERNELS)
// The white space among the 64 bytes from `p` on SSE2. Tab to carriage
// return, 9 to 13, are the only bytes that adding 0x77 takes to -128 to
// -124 as signed bytes.
inline std::uint64_t feherek_sse2(const unsigned char* p)
{
    const __m128i szokoz = _mm_set1_epi8(' ');
    const __m128i eltolas = _mm_set1_epi8(0x77);
    const __m128i hatar = _mm_set1_epi8(-123);
    std::uint64_t m = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i f = _mm_or_si128(
            _mm_cmpeq_epi8(b, szokoz), _mm_cmplt_epi8(_mm_add_epi8(b, eltolas), hatar));
        m |= std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(f)) } << k;
    }
    return m;
}

// feherek_sse2 on AVX2, 32 bytes at a time.
TOMORITO_AVX2_CEL inline std::uint64_t feherek_avx2(const unsigned char* p)
{
    const __m256i szokoz = _mm256_set1_epi8(' ');
    const __m256i eltolas = _mm256_set1_epi8(0x77);
    const __m256i hatar = _mm256_set1_epi8(-123);
    std::uint64_t m = 0;
    for (unsigned k = 0; k < 64; k += 32) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
        const __m256i f = _mm256_or_si256(
            _mm256_cmpeq_epi8(b, szokoz), _mm256_cmpgt_epi8(hatar, _mm256_add_epi8(b, eltolas)));
        m |= std::uint64_t { static_cast<std::uint32_t>(_mm256_movemask_epi8(f)) } << k;
    }
    return m;
}

// feherig_hordozhato on AVX2.
TOMORITO_AVX2_CEL inline std::size_t feherig_avx2(const unsigned char* p, std::size_t n)
{
    return feherig_blokkonkent<feherek_avx2>(p, n);
}

// The white space among the 64 bytes from `p` on AVX-512: one comparison
// with space, and one of their distances from tab.
TOMORITO_AVX512_CEL inline std::uint64_t feherek_avx512(const unsigned char* p)
{
    const __m512i b = _mm512_loadu_si512(p);
    return _mm512_cmpeq_epi8_mask(b, _mm512_set1_epi8(' '))
        | _mm512_cmple_epu8_mask(_mm512_sub_epi8(b, _mm512_set1_epi8('\t')), _mm512_set1_epi8(4));
}

// feherig_hordozhato on AVX-512.
TOMORITO_AVX512_CEL inline std::size_t feherig_avx512(const unsigned char* p, std::size_t n)
{
    return feherig_blokkonkent<feherek_avx512>(p, n);
}
#endif

#if defined(TOMORITO_ARM_KERNELS)
// The white space among the 64 bytes from `p` on Advanced SIMD.
inline std::uint64_t feherek_neon(const unsigned char* p)
{
    std::uint64_t m = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        const uint8x16_t b = vld1q_u8(p + k);
        const uint8x16_t f = vorrq_u8(
            vceqq_u8(b, vdupq_n_u8(' ')), vcleq_u8(vsubq_u8(b, vdupq_n_u8('\t')), vdupq_n_u8(4)));
        m |= std::uint64_t { bitjei_neon(f) } << k;
    }
    return m;
}
#endif

// The place of the first white-space byte among the `n` bytes from `p`, or `n`,
// found on the path `U`: the portable finder, and each vector path's below,
// where the build has it.
template <ut U> inline std::size_t feherig_ezen(const unsigned char* p, std::size_t n)
{
    return feherig_hordozhato(p, n);
}

#if defined(TOMORITO_X86_64)
template <> inline std::size_t feherig_ezen<ut::sse2>(const unsigned char* p, std::size_t n)
{
    return feherig_blokkonkent<feherek_sse2>(p, n);
}

template <> inline std::size_t feherig_ezen<ut::avx2>(const unsigned char* p, std::size_t n)
{
    return feherig_avx2(p, n);
}

template <> inline std::size_t feherig_ezen<ut::avx512>(const unsigned char* p, std::size_t n)
{
    return feherig_avx512(p, n);
}
#endif

#if defined(TOMORITO_ARM64)
template <> inline std::size_t feherig_ezen<ut::neon>(const unsigned char* p, std::size_t n)
{
    return feherig_blokkonkent<feherek_neon>(p, n);
}
#endif

// A finder of white space: the place of the first white-space byte among
// the `n` bytes from `p`, or `n`.
using kereso = std::size_t (*)(const unsigned char* p, std::size_t n);

// The finder of white space of the path `u`, which this processor runs.
inline kereso feher_kereso(ut u)
{
    return uton(u, [](auto ezen) -> kereso { return &feherig_ezen<decltype(ezen)::value>; });
}

#endif
