// SPDX-License-Identifier: MIT
// The scan's kernels, for the paths of utak.hpp that take 64 bytes a
// block: where new runs begin among them, each compared with the byte
// before it, on SSE2, Advanced SIMD, AVX2 and AVX-512, and on all but SSE2
// the digits of the runs themselves. Each is a function of the bytes that
// it is given.

#ifndef BLOKKOK_HPP
#define BLOKKOK_HPP

#include <array>
#include <cstddef>
#include <cstdint>

#include "bajtok.hpp"
#include "utasitasok.hpp"

// The most bytes that a kernel of digits writes from the ki + n that it is
// given.
constexpr std::size_t jegyek_irasa = 64;

// The kernels of digits of AVX2 and Advanced SIMD take 16 bytes of a block
// at a time, two groups of eight. Row m of this table holds, for a pattern
// m of new runs among eight bytes, where they begin, packed in order from
// the first byte; the bytes past them are 0.
using nyolc_hely = std::array<std::uint8_t, 8>;
constexpr std::array<nyolc_hely, 256> kezdetek_tablaja()
{
    std::array<nyolc_hely, 256> tabla {};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned hany = 0;
        for (unsigned j = 0; j < 8; ++j) {
            if ((m >> j & 1U) != 0) {
                tabla[m][hany++] = static_cast<std::uint8_t>(j);
            }
        }
    }
    return tabla;
}

// Row k of this table, for k new runs among the first eight of 16 bytes,
// is the shuffle that moves the starts of the second eight, which a vector
// holds from its byte 8, to right after the first k; 0x80 gives a 0, both
// to SSSE3's shuffle and to Advanced SIMD's look-up.
using tizenhat_hely = std::array<std::uint8_t, 16>;
constexpr std::array<tizenhat_hely, 9> illesztesek_tablaja()
{
    std::array<tizenhat_hely, 9> tabla {};
    for (unsigned k = 0; k <= 8; ++k) {
        for (unsigned j = 0; j < 16; ++j) {
            const unsigned honnan = j < k ? j : 8 + j - k;
            tabla[k][j] = static_cast<std::uint8_t>(honnan < 16 ? honnan : 0x80);
        }
    }
    return tabla;
}

// The bytes 0 to 15, and 0 eight times then 8 eight times, as both kernels
// of 16 bytes load them.
constexpr tizenhat_hely sorszamok = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
constexpr tizenhat_hely masodik_nyolc = { 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8 };

// Where the last run that begins among the 16 bits `t`, not 0, from bit `k`
// of a block, begins in the block.
inline int utolso_kezdet(unsigned t, unsigned k)
{
    return static_cast<int>(k) + 31 - __builtin_clz(t);
}

#if defined(TOMORITO_X86_KERNELS)
// The pattern of new runs among the 64 bytes from `p`, whose byte before is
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

// uj_futasok_sse2 on AVX2, 32 bytes at a time.
TOMORITO_AVX2_CEL inline std::uint64_t uj_futasok_avx2(const unsigned char* p)
{
    std::uint64_t m = 0;
    for (unsigned k = 0; k < 64; k += 32) {
        const __m256i ez = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
        const __m256i elotte = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k - 1));
        const auto egyenlo
            = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(ez, elotte)));
        m |= std::uint64_t { ~egyenlo } << k;
    }
    return m;
}

// jegyek_avx512 (below) on the AVX2 path, whose digits need only SSSE3
// and POPCNT, 16 bytes of the block at a time: the two groups' starts
// from the table, joined by a shuffle; the start before each by a shift
// of one byte that takes in the last start before the 16; the lengths by
// one subtraction, checked against fifteen; and the digits by a shuffle of
// "0123456789ABCDEF", one store of 16 bytes.
TOMORITO_AVX2_CEL inline bool jegyek_avx2(
    std::uint64_t m, std::size_t& db, char* ki, std::size_t& n)
{
    static constexpr auto kezdetek = kezdetek_tablaja();
    static constexpr auto illesztesek = illesztesek_tablaja();
    static const char jegyek_sora[17] = "0123456789ABCDEF";
    const __m128i jegyek = _mm_loadu_si128(reinterpret_cast<const __m128i*>(jegyek_sora));
    const __m128i sorszam = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sorszamok.data()));
    const __m128i masodik = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masodik_nyolc.data()));
    int elozo = -static_cast<int>(db); // where the run before the 16 began
    std::size_t hany = 0; // the digits so far
    __m128i tul = _mm_setzero_si128(); // all ones in a byte where a run ends past fifteen
    for (unsigned k = 0; k < 64; k += 16) {
        const auto t = static_cast<unsigned>(m >> k & 0xFFFF);
        const unsigned also = t & 0xFF;
        const __m128i helyek = _mm_add_epi8(
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kezdetek[also])),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kezdetek[t >> 8]))),
            _mm_add_epi8(masodik, _mm_set1_epi8(static_cast<char>(k))));
        const __m128i kezdet = _mm_shuffle_epi8(helyek,
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                &illesztesek[static_cast<unsigned>(__builtin_popcount(also))])));
        const __m128i hossz = _mm_sub_epi8(
            kezdet, _mm_alignr_epi8(kezdet, _mm_set1_epi8(static_cast<char>(elozo)), 15));
        const auto uj = static_cast<unsigned>(__builtin_popcount(t));
        tul = _mm_or_si128(tul,
            _mm_and_si128(_mm_cmpgt_epi8(hossz, _mm_set1_epi8(15)),
                _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(uj)), sorszam)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(ki + n + hany), _mm_shuffle_epi8(jegyek, hossz));
        hany += uj;
        elozo = t == 0 ? elozo : utolso_kezdet(t, k);
    }
    if (_mm_movemask_epi8(tul) != 0) {
        return false;
    }
    n += hany;
    db = 1 + static_cast<std::size_t>(__builtin_clzll(m)); // 64 - where the last began
    return true;
}

// Writes at `ki + n` the digits of the runs that end among 64 bytes whose
// pattern of new runs is `m`, not 0, where `db` is the length so far of the run
// going on; adds their number to `n`, leaves in `db` the length of the last run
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

#if defined(TOMORITO_ARM_KERNELS)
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

// jegyek_avx2 on Advanced SIMD: its shuffles are look-ups of one table,
// and its shift of one byte an extraction from two vectors.
inline bool jegyek_neon(std::uint64_t m, std::size_t& db, char* ki, std::size_t& n)
{
    static constexpr auto kezdetek = kezdetek_tablaja();
    static constexpr auto illesztesek = illesztesek_tablaja();
    static const char jegyek_sora[17] = "0123456789ABCDEF";
    const uint8x16_t jegyek = vld1q_u8(reinterpret_cast<const std::uint8_t*>(jegyek_sora));
    const uint8x16_t sorszam = vld1q_u8(sorszamok.data());
    const uint8x16_t masodik = vld1q_u8(masodik_nyolc.data());
    int elozo = -static_cast<int>(db); // where the run before the 16 began
    std::size_t hany = 0; // the digits so far
    uint8x16_t leghosszabb = vdupq_n_u8(0); // the longest run that ends, byte by byte
    for (unsigned k = 0; k < 64; k += 16) {
        const auto t = static_cast<unsigned>(m >> k & 0xFFFF);
        const unsigned also = t & 0xFF;
        const uint8x16_t helyek = vaddq_u8(
            vcombine_u8(vld1_u8(kezdetek[also].data()), vld1_u8(kezdetek[t >> 8].data())),
            vaddq_u8(masodik, vdupq_n_u8(static_cast<std::uint8_t>(k))));
        const uint8x16_t kezdet = vqtbl1q_u8(
            helyek, vld1q_u8(illesztesek[static_cast<unsigned>(__builtin_popcount(also))].data()));
        const uint8x16_t hossz
            = vsubq_u8(kezdet, vextq_u8(vdupq_n_u8(static_cast<std::uint8_t>(elozo)), kezdet, 15));
        const auto uj = static_cast<unsigned>(__builtin_popcount(t));
        leghosszabb = vmaxq_u8(leghosszabb,
            vandq_u8(hossz, vcltq_u8(sorszam, vdupq_n_u8(static_cast<std::uint8_t>(uj)))));
        vst1q_u8(reinterpret_cast<std::uint8_t*>(ki + n + hany), vqtbl1q_u8(jegyek, hossz));
        hany += uj;
        elozo = t == 0 ? elozo : utolso_kezdet(t, k);
    }
    if (vmaxvq_u8(leghosszabb) > 15) {
        return false;
    }
    n += hany;
    db = 1 + static_cast<std::size_t>(__builtin_clzll(m)); // 64 - where the last began
    return true;
}
#endif

#endif
