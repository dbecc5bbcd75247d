// SPDX-License-Identifier: MIT
// The vector paths, 64 bytes a block: for tomorito's scan, where new runs
// begin among them, compared each with the byte before it, on every
// x86-64 (SSE2) and arm64 (Advanced SIMD), and on x86-64 processors with
// AVX-512 VBMI2 the digits of the runs themselves; for both programs'
// reading, where the first white space is. Which path runs is given to
// each: the widest that the processor runs, or the one that the build pins
// with TOMORITO_SCAN.

#ifndef VEKTOR_HPP
#define VEKTOR_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define VEKTOR_X86 1
#elif defined(__aarch64__)
#include <arm_neon.h>
#define VEKTOR_NEON 1
#endif

// The scan's paths, one row each, from the narrowest to the widest: the
// path, the name that TOMORITO_SCAN pins it by, and whether this processor
// runs it, which is asked only when a word is long enough for vectors. A
// path's number is its place in the list. A new path is a row here, its
// kernels, and its cases in blokkok_uton and feherig_uton, and its name, as
// spelt here, in cmake/linking.cmake's tomorito_scan_paths and, for the
// processors that run it, tomorito_processor_paths, from which the build
// takes TOMORITO_SCAN's values and the tests' pinned builds.
// clang-format off
#define TOMORITO_UTAK(sor)                                                                        \
    sor(hordozhato, "PORTABLE", true) /* eight bytes at a time, in plain C++ */                   \
    sor(sse2, "SSE2", vektor_x86) /* every x86-64 */                                              \
    sor(neon, "NEON", vektor_neon) /* every arm64 */                                              \
    sor(avx512, "AVX512", avx512_fut()) /* x86-64 with AVX-512 VBMI2 */
// clang-format on

#if defined(VEKTOR_X86)
constexpr bool vektor_x86 = true;
#else
constexpr bool vektor_x86 = false;
#endif
#if defined(VEKTOR_NEON)
constexpr bool vektor_neon = true;
#else
constexpr bool vektor_neon = false;
#endif

// Tells whether this processor runs the AVX-512 path.
inline bool avx512_fut()
{
#if defined(VEKTOR_X86) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
#else
    return false;
#endif
}

// The paths, by the rows of the list.
#define TOMORITO_UT_SORSZAMA(ut, nev, fut) ut,
enum class ut { TOMORITO_UTAK(TOMORITO_UT_SORSZAMA) };
#undef TOMORITO_UT_SORSZAMA
#define TOMORITO_UT_MAGA(ut_, nev, fut) ut::ut_,
constexpr ut utak[] = { TOMORITO_UTAK(TOMORITO_UT_MAGA) };
#undef TOMORITO_UT_MAGA

// The name of the path u.
constexpr const char* neve(ut u)
{
#define TOMORITO_UT_NEVE(ut_, nev, fut)                                                            \
    case ut::ut_:                                                                                  \
        return nev;
    switch (u) {
        TOMORITO_UTAK(TOMORITO_UT_NEVE)
    }
#undef TOMORITO_UT_NEVE
    return "";
}

// The path named nev, by its place in the list; -1 where none is.
constexpr int nev_szerint(const char* nev)
{
    for (int k = 0; k < static_cast<int>(sizeof utak / sizeof utak[0]); ++k) {
        const char* p = neve(utak[k]);
        const char* q = nev;
        while (*p != '\0' && *p == *q) {
            ++p;
            ++q;
        }
        if (*p == *q) {
            return k;
        }
    }
    return -1;
}

// Tells whether this processor runs the path u.
inline bool fut_itt(ut u)
{
#define TOMORITO_UT_FUT(ut_, nev, fut)                                                             \
    case ut::ut_:                                                                                  \
        return fut;
    switch (u) {
        TOMORITO_UTAK(TOMORITO_UT_FUT)
    }
#undef TOMORITO_UT_FUT
    return false;
}

// The widest path that this processor runs.
inline ut legszelesebb_ut()
{
    ut legjobb = ut::hordozhato;
    for (const ut u : utak) {
        if (fut_itt(u)) {
            legjobb = u;
        }
    }
    return legjobb;
}

// The path that the build pins with TOMORITO_SCAN, or else the widest that
// this processor runs.
inline ut valasztott_ut()
{
#ifdef TOMORITO_SCAN
    constexpr int rogzitett = nev_szerint(TOMORITO_SCAN);
    static_assert(rogzitett != -1, "TOMORITO_SCAN names no path of the scan");
    return utak[rogzitett];
#else
    return legszelesebb_ut();
#endif
}

// Tells whether c is one of the six white-space bytes: tab, line feed,
// vertical tab, form feed, carriage return and space, as the classic
// locale has them.
constexpr bool feher_bajt(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The place of the first white-space byte among the n bytes from p, or n:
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

#if defined(VEKTOR_NEON)
// The 16 bits of a comparison's bytes f, each 0 or all ones, the first in
// the lowest bit: each byte keeps its own bit of eight, and the bits of
// each half are then added into one byte.
inline unsigned bitjei(uint8x16_t f)
{
    static const std::uint8_t bitek[16]
        = { 1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128 };
    const uint8x16_t bit = vandq_u8(f, vld1q_u8(bitek));
    return vaddv_u8(vget_low_u8(bit)) | unsigned { vaddv_u8(vget_high_u8(bit)) } << 8;
}
#endif

#if defined(VEKTOR_X86) || defined(VEKTOR_NEON)
// The white space among the 64 bytes from p: bit j is set where byte j is
// white space.
inline std::uint64_t feherek_64(const unsigned char* p)
{
    std::uint64_t m = 0;
#if defined(VEKTOR_X86)
    // Tab to carriage return, 9 to 13, are the only bytes that adding 0x77
    // takes to -128 to -124 as signed bytes.
    const __m128i szokoz = _mm_set1_epi8(' ');
    const __m128i eltolas = _mm_set1_epi8(0x77);
    const __m128i hatar = _mm_set1_epi8(-123);
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i f = _mm_or_si128(
            _mm_cmpeq_epi8(b, szokoz), _mm_cmplt_epi8(_mm_add_epi8(b, eltolas), hatar));
        m |= std::uint64_t { static_cast<unsigned>(_mm_movemask_epi8(f)) } << k;
    }
#elif defined(VEKTOR_NEON)
    for (unsigned k = 0; k < 64; k += 16) {
        const uint8x16_t b = vld1q_u8(p + k);
        const uint8x16_t f = vorrq_u8(
            vceqq_u8(b, vdupq_n_u8(' ')), vcleq_u8(vsubq_u8(b, vdupq_n_u8('\t')), vdupq_n_u8(4)));
        m |= std::uint64_t { bitjei(f) } << k;
    }
#endif
    return m;
}

// feherig_hordozhato on SSE2 or Advanced SIMD.
inline std::size_t feherig_vektor(const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; n - i >= 64; i += 64) {
        const std::uint64_t m = feherek_64(p + i);
        if (m != 0) {
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
        }
    }
    return i + feherig_hordozhato(p + i, n - i);
}
#else
inline std::size_t feherig_vektor(const unsigned char* p, std::size_t n)
{
    return feherig_hordozhato(p, n);
}
#endif

#if defined(VEKTOR_X86) || defined(VEKTOR_NEON)
// The pattern of new runs among the 64 bytes from p, whose byte before is
// p[-1]: bit j is set where byte j differs from the one before it.
inline std::uint64_t uj_futasok_64(const unsigned char* p)
{
    std::uint64_t m = 0;
#if defined(VEKTOR_X86)
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i ez = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i elotte = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
        const auto egyenlo = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(ez, elotte)));
        m |= std::uint64_t { ~egyenlo & 0xFFFFU } << k;
    }
#elif defined(VEKTOR_NEON)
    for (unsigned k = 0; k < 64; k += 16) {
        m |= std::uint64_t { bitjei(vmvnq_u8(vceqq_u8(vld1q_u8(p + k), vld1q_u8(p + k - 1)))) }
            << k;
    }
#endif
    return m;
}

// Writes at ki + n an "F0" for each fifteen of the db bytes of the run
// going on past its first, as steps of eight bytes would have written them
// by now, and leaves db at most fifteen: db can be up to 79 here.
inline void f0_kiir(std::size_t& db, char* ki, std::size_t& n)
{
    const std::size_t f0k = (db - 1) / 15;
    static constexpr char f0[10] = { 'F', '0', 'F', '0', 'F', '0', 'F', '0', 'F', '0' };
    std::memcpy(ki + n, f0, sizeof f0);
    n += 2 * f0k;
    db -= 15 * f0k;
}

// Writes no digits: the paths whose blocks all go to the table's steps.
inline bool nincs_jegy(std::uint64_t, std::size_t&, char*, std::size_t&) { return false; }

// Scans the 64-byte blocks of the meret bytes from p, and writes at ki + n
// the digits of the runs that end there, where db is the length so far of
// the run going on; stops once n has reached hatar, and gives the number of
// bytes done. uj_futasok gives each block's pattern of new runs: where it
// is 0, the run going on only grows longer. Otherwise jegyek writes the
// digits of the block where it can, and lep, the table's step, where it
// cannot, eight bytes at a time.
template <std::uint64_t (*uj_futasok)(const unsigned char*),
    bool (*jegyek)(std::uint64_t, std::size_t&, char*, std::size_t&), class Lepes>
__attribute__((always_inline)) inline std::size_t blokkok(const unsigned char* p, std::size_t meret,
    std::size_t& db_be, char* ki, std::size_t& n_be, std::size_t hatar, Lepes& lep)
{
    // Copies that nothing else can reach: the stores of digits, which may
    // alias anything, then need no reload of them (through the caller's,
    // the steps took 1.6 times as long).
    std::size_t db = db_be;
    std::size_t n = n_be;
    std::size_t kesz = 0;
    while (meret - kesz >= 64) {
        const std::uint64_t m = uj_futasok(p + kesz);
        if (m == 0) {
            db += 64;
        } else if (!jegyek(m, db, ki, n)) {
            for (unsigned j = 0; j < 64; j += 8) {
                lep(static_cast<unsigned>(m >> j & 0xFF), db, n);
            }
        }
        f0_kiir(db, ki, n);
        kesz += 64;
        if (n >= hatar) {
            break;
        }
    }
    db_be = db;
    n_be = n;
    return kesz;
}

// The blocks of SSE2 or Advanced SIMD, each to the table's steps.
template <class Lepes>
inline std::size_t blokkok_vektor(const unsigned char* p, std::size_t meret, std::size_t& db,
    char* ki, std::size_t& n, std::size_t hatar, Lepes& lep)
{
    return blokkok<uj_futasok_64, nincs_jegy>(p, meret, db, ki, n, hatar, lep);
}
#else
// Elsewhere there are no vectors.
template <class Lepes>
inline std::size_t blokkok_vektor(
    const unsigned char*, std::size_t, std::size_t&, char*, std::size_t&, std::size_t, Lepes&)
{
    return 0;
}
#endif

#if defined(VEKTOR_X86) && (defined(__GNUC__) || defined(__clang__))
#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt,lzcnt")))

// uj_futasok_64 in one comparison of 64 bytes.
AVX512 inline std::uint64_t uj_futasok_avx512(const unsigned char* p)
{
    return _mm512_cmpneq_epi8_mask(_mm512_loadu_si512(p), _mm512_loadu_si512(p - 1));
}

// Writes at ki + n the digits of the runs that end among 64 bytes whose
// pattern of new runs is m, not 0, where db is the length so far of the run
// going on; adds their number to n, leaves in db the length of the last run
// by the 64th byte, and tells that it did. Where a run of more than fifteen
// ends there, whose "F0" are not written so, it does nothing. With the
// runs' start positions packed in order, each length is one subtraction.
AVX512 inline bool jegyek_avx512(std::uint64_t m, std::size_t& db, char* ki, std::size_t& n)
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

// The blocks of AVX-512, whose digits are written at once where no run of
// more than fifteen ends among them. flatten takes the step, the loop and
// the path's functions into this one function, as the processor's
// instructions allow there. Measured on 100 MB in memory, against the
// table's steps alone: 0.2 times their time on random and on alternating
// bits, 0.1 on one run, 0.6 on runs of mean 8, where most blocks go to the
// steps.
template <class Lepes>
AVX512 __attribute__((flatten)) inline std::size_t blokkok_avx512(const unsigned char* p,
    std::size_t meret, std::size_t& db, char* ki, std::size_t& n, std::size_t hatar, Lepes& lep)
{
    return blokkok<uj_futasok_avx512, jegyek_avx512>(p, meret, db, ki, n, hatar, lep);
}
// feherig_hordozhato in one comparison of 64 bytes and one of their
// distances from tab.
AVX512 inline std::size_t feherig_avx512(const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; n - i >= 64; i += 64) {
        const __m512i b = _mm512_loadu_si512(p + i);
        const std::uint64_t m = _mm512_cmpeq_epi8_mask(b, _mm512_set1_epi8(' '))
            | _mm512_cmple_epu8_mask(
                _mm512_sub_epi8(b, _mm512_set1_epi8('\t')), _mm512_set1_epi8(4));
        if (m != 0) {
            return i + static_cast<std::size_t>(__builtin_ctzll(m));
        }
    }
    return i + feherig_hordozhato(p + i, n - i);
}
#undef AVX512
#else
// Elsewhere there is no such path.
template <class Lepes>
inline std::size_t blokkok_avx512(
    const unsigned char*, std::size_t, std::size_t&, char*, std::size_t&, std::size_t, Lepes&)
{
    return 0;
}
inline std::size_t feherig_avx512(const unsigned char* p, std::size_t n)
{
    return feherig_hordozhato(p, n);
}
#endif

// Scans the 64-byte blocks of the meret bytes from p on the path u, as
// blokkok does. A path that this build has not scans nothing, and gives 0.
template <class Lepes>
inline std::size_t blokkok_uton(ut u, const unsigned char* p, std::size_t meret, std::size_t& db,
    char* ki, std::size_t& n, std::size_t hatar, Lepes& lep)
{
    switch (u) {
    case ut::sse2:
        return vektor_x86 ? blokkok_vektor(p, meret, db, ki, n, hatar, lep) : 0;
    case ut::neon:
        return vektor_neon ? blokkok_vektor(p, meret, db, ki, n, hatar, lep) : 0;
    case ut::avx512:
        return blokkok_avx512(p, meret, db, ki, n, hatar, lep);
    case ut::hordozhato:
        break;
    }
    return 0;
}

// The place of the first white-space byte among the n bytes from p, or n,
// found on the path u. A path that this build has not finds it as the
// portable one does.
inline std::size_t feherig_uton(ut u, const unsigned char* p, std::size_t n)
{
    switch (u) {
    case ut::sse2:
        return vektor_x86 ? feherig_vektor(p, n) : feherig_hordozhato(p, n);
    case ut::neon:
        return vektor_neon ? feherig_vektor(p, n) : feherig_hordozhato(p, n);
    case ut::avx512:
        return feherig_avx512(p, n);
    case ut::hordozhato:
        break;
    }
    return feherig_hordozhato(p, n);
}

#endif
