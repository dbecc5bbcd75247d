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
// given: AVX2's last 16 from where the runs before the last group's first,
// and that run's "F0"s, leave it, at most 77 (the runs' bytes, up to 63
// past the 15 of the run going on, and two for each fifteen of that run
// past its first); the others write at most 64.
constexpr std::size_t jegyek_irasa = 77 + 16;

// The most "F0"s that a run ending among 64 bytes needs: the 15 bytes of
// the run going on and 63, one "F0" for each fifteen past its first.
constexpr std::size_t blokk_f0k = (15 + 63 - 1) / 15;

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

// The bytes 0 to 15, as Advanced SIMD's kernel of digits loads them, and 0
// eight times then 8 eight times, as both kernels of 16 bytes do.
constexpr tizenhat_hely sorszamok = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
constexpr tizenhat_hely masodik_nyolc = { 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8 };

// Where the last run that begins among the 16 bits `t`, not 0, from bit `k`
// of a block, begins in the block.
inline int utolso_kezdet(unsigned t, unsigned k)
{
    return static_cast<int>(k) + 31 - __builtin_clz(t);
}

#if defined(TOMORITO_X86_KERNELS)
// What AVX2's kernel of digits needs for the "F0"s of a run longer than
// fifteen, which only it writes at once; then x86-64's kernels.

// Tells whether a run of more than fifteen may end among 64 bytes whose
// pattern of new runs is `m`, not 0, where the run going on is `db` long:
// the first that ends there, or one after fifteen bytes where none begins,
// which a later new run then ends. A run of fifteen after one of no bytes,
// where db is 0, is taken for one too, which does no harm.
inline bool hosszu_vegzodik(std::uint64_t m, std::size_t db)
{
    if (db + static_cast<std::size_t>(__builtin_ctzll(m)) > 15) {
        return true;
    }
    std::uint64_t csend = ~m; // bit j: no run begins at byte j
    csend &= csend >> 1; // nor at j + 1
    csend &= csend >> 2; // nor up to j + 3
    csend &= csend >> 4; // nor up to j + 7
    csend &= csend >> 7; // nor up to j + 14
    return csend != 0 && 63 - __builtin_clzll(m) > __builtin_ctzll(csend) + 14;
}

// Row h of this table, for a run of h bytes that ends among a block (h at
// most 15 + 63), holds the bytes of its "F0"s, two for each fifteen past
// its first byte, and the bytes that they stand for, fifteen for each; a
// run of no bytes, where none of the run going on is counted, has none.
using f0_sor = std::array<std::uint8_t, 2>;
constexpr std::size_t f0_bajtjai = 0; // the "F0"s' bytes
constexpr std::size_t f0_hossza = 1; // the run's bytes that they stand for
constexpr std::array<f0_sor, 15 + 63 + 1> f0k_tablaja()
{
    std::array<f0_sor, 15 + 63 + 1> tabla {};
    for (unsigned h = 1; h < tabla.size(); ++h) {
        tabla[h][f0_bajtjai] = static_cast<std::uint8_t>(2 * ((h - 1) / 15));
        tabla[h][f0_hossza] = static_cast<std::uint8_t>(15 * ((h - 1) / 15));
    }
    return tabla;
}

// The row of f0k_tablaja for the first run that ends among 16 bytes of a
// block, from `k`, whose pattern of new runs is `t`, not 0, where the run
// before began at `elozo`. Each later run that ends there began among the
// 16, and is at most fifteen long.
inline const f0_sor& elso_f0k(unsigned t, unsigned k, int elozo)
{
    static constexpr auto f0k = f0k_tablaja();
    return f0k[static_cast<unsigned>(static_cast<int>(k) + __builtin_ctz(t) - elozo)];
}

// The "F0"s that a kernel of 16 bytes writes before a group's digits,
// which its next bytes overwrite where there are fewer.
inline constexpr char f0_sora[17] = "F0F0F0F0F0F0F0F0";
static_assert(2 * blokk_f0k <= 16, "a group's F0s take more than one store");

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

// The digits of the runs that end among the 64 bytes of a block whose
// pattern of new runs is `m`, not 0, where `db` is the length so far of the
// run going on, as jegyek_avx2 writes them, 16 bytes at a time: the two
// groups' starts from the table, joined by a shuffle; the start before
// each by a shift of one byte that takes in the last start before the 16;
// the lengths by one subtraction; and the digits by a shuffle of
// "0123456789ABCDEF", one store of 16 bytes. Where `F0K`, the first run
// that ends among each 16, the one that can be longer than fifteen, has its
// "F0"s first, by one store, and its start moved on past their bytes.
template <bool F0K>
TOMORITO_AVX2_CEL inline bool csoportok_avx2(
    std::uint64_t m, std::size_t& db, char* ki, std::size_t& n)
{
    static constexpr auto kezdetek = kezdetek_tablaja();
    static constexpr auto illesztesek = illesztesek_tablaja();
    static const char jegyek_sora[17] = "0123456789ABCDEF";
    const __m128i jegyek = _mm_loadu_si128(reinterpret_cast<const __m128i*>(jegyek_sora));
    const __m128i f0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f0_sora));
    const __m128i masodik = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masodik_nyolc.data()));
    int elozo = -static_cast<int>(db); // where the run before the 16 began
    std::size_t hany = 0; // the digits so far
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
        if (F0K && t != 0) {
            const f0_sor& f0k = elso_f0k(t, k, elozo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ki + n + hany), f0);
            hany += f0k[f0_bajtjai];
            elozo += f0k[f0_hossza];
        }
        const __m128i hossz = _mm_sub_epi8(
            kezdet, _mm_alignr_epi8(kezdet, _mm_set1_epi8(static_cast<char>(elozo)), 15));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(ki + n + hany), _mm_shuffle_epi8(jegyek, hossz));
        hany += static_cast<unsigned>(__builtin_popcount(t));
        elozo = t == 0 ? elozo : utolso_kezdet(t, k);
    }
    n += hany;
    db = 1 + static_cast<std::size_t>(__builtin_clzll(m)); // 64 - where the last began
    return true;
}

// Writes at `ki + n` the digits of the runs that end among 64 bytes whose
// pattern of new runs is `m`, not 0, where `db` is the length so far of the
// run going on, each run of more than fifteen as an "F0" for each fifteen
// past its first byte and the digit of what is left; adds their number to
// `n`, leaves in `db` the length of the last run by the 64th byte, and
// tells that it did, on the AVX2 path, whose digits need only SSSE3 and
// POPCNT. A block where no run of more than fifteen ends, as most of
// random bits, takes no "F0"s' steps (bench/README.md, "Runs of 16 and
// more in the kernels").
TOMORITO_AVX2_CEL inline bool jegyek_avx2(
    std::uint64_t m, std::size_t& db, char* ki, std::size_t& n)
{
    return hosszu_vegzodik(m, db) ? csoportok_avx2<true>(m, db, ki, n)
                                  : csoportok_avx2<false>(m, db, ki, n);
}

// jegyek_avx2 on the AVX-512 path, 64 bytes at once: with the runs' start
// positions packed in order, each length is one subtraction. Where a run
// of more than fifteen ends among them, whose "F0"s one store of 64 digits
// has no room for, AVX2's kernel writes the block with them.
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
        return csoportok_avx2<true>(m, db, ki, n);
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

// AVX2's kernel of digits on Advanced SIMD: its shuffles are look-ups of
// one table, and its shift of one byte an extraction from two vectors.
// Where a run of more than fifteen ends among the 64 bytes, it does
// nothing, and the table's steps write the block: AVX2's "F0"s in the
// kernel have not been timed on an arm64 processor.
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
