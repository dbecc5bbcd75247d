// SPDX-License-Identifier: MIT
// The paths that the scan and the reading's finder of white space take, and
// the choice of one: the widest that the processor runs, or the one that
// the build pins with TOMORITO_SCAN. Each program chooses once, at its
// start.

#ifndef UTAK_HPP
#define UTAK_HPP

// The processors that the build is for, as the list below names them.
#if defined(__x86_64__)
#define TOMORITO_X86_64 1
#elif defined(__aarch64__)
#define TOMORITO_ARM64 1
#endif

#include <algorithm>
#include <initializer_list>

#if defined(TOMORITO_X86_64)
#include <cpuid.h>
#endif

// The features of x86-64 beyond SSE2 that a vector path's kernels run,
// one list a path, each feature once: the name that the compilers' target
// attribute knows it by, the name that Linux gives it in /proc/cpuinfo,
// and how this processor is asked for it. The path's target attribute
// (utasitasok.hpp), its row below and its run-time check all come from
// its list, and tests/instructions.py holds every instruction of the
// compiled kernels to it. AVX-512's kernels also run AVX2's instructions on
// 128 and 256 bits, and lzcnt for __builtin_clzll, which runs as bsr, with
// another answer, where the processor lacks it.
// clang-format off
#define TOMORITO_AVX2_KEPESSEGEI(k)                                                               \
    k(avx2, "avx2", __builtin_cpu_supports("avx2"))                                               \
    k(popcnt, "popcnt", __builtin_cpu_supports("popcnt"))
#define TOMORITO_AVX512_KEPESSEGEI(k)                                                             \
    k(avx2, "avx2", __builtin_cpu_supports("avx2"))                                               \
    k(avx512f, "avx512f", __builtin_cpu_supports("avx512f"))                                      \
    k(avx512bw, "avx512bw", __builtin_cpu_supports("avx512bw"))                                   \
    k(avx512vbmi, "avx512vbmi", __builtin_cpu_supports("avx512vbmi"))                             \
    k(avx512vbmi2, "avx512_vbmi2", __builtin_cpu_supports("avx512vbmi2"))                         \
    k(popcnt, "popcnt", __builtin_cpu_supports("popcnt"))                                         \
    k(lzcnt, "abm", lzcnt_van())
// clang-format on

// The paths, one row each, from the narrowest to the widest: the path, the
// name that TOMORITO_SCAN pins it by, the processors that the build has it
// for (minden: all; x86_64; arm64), the features that it needs as Linux
// names them in /proc/cpuinfo (its list's, above, which the build holds it
// to), and whether this processor runs it. A path's number is its place in
// the list. CMake reads the names and the processors from here before
// anything is built (cmake/paths.cmake, which fails where it misses a
// row); the tests take the rows from the build's runner (tests/tenyek.cpp).
// clang-format off
#define TOMORITO_UTAK(sor)                                                                        \
    sor(hordozhato, "PORTABLE", minden, "", true) /* eight bytes at a time, in plain C++ */       \
    sor(sse2, "SSE2", x86_64, "sse2", true) /* every x86-64 */                                    \
    sor(neon, "NEON", arm64, "asimd", true) /* every arm64 */                                     \
    sor(avx2, "AVX2", x86_64, "avx2 popcnt", avx2_fut()) /* most x86-64 since 2015 */             \
    sor(avx512, "AVX512", x86_64, "avx2 avx512f avx512bw avx512vbmi avx512_vbmi2 popcnt abm",     \
        avx512_fut()) /* x86-64 with AVX-512 VBMI2 */
// clang-format on

// Whether the build is for each kind of processor of the list.
namespace processzor {
constexpr bool minden = true;
#if defined(TOMORITO_X86_64)
constexpr bool x86_64 = true;
#else
constexpr bool x86_64 = false;
#endif
#if defined(TOMORITO_ARM64)
constexpr bool arm64 = true;
#else
constexpr bool arm64 = false;
#endif
} // namespace processzor

// Tells whether this processor has LZCNT, which __builtin_cpu_supports
// does not know on every compiler: it asks the processor itself.
inline bool lzcnt_van()
{
#if defined(TOMORITO_X86_64)
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    return __get_cpuid(0x80000001, &a, &b, &c, &d) != 0 && (c & bit_LZCNT) != 0;
#else
    return false;
#endif
}

// A feature of a path's list as its run-time check asks for it, one of a
// list; and whether all of such a list are there, asked in order until one
// is not, as cpuid, which lzcnt_van runs, is slow in a virtual machine.
#define TOMORITO_KEPESSEG_VAN(cel, linux_neve, van) [] { return (van) != 0; },
inline bool mind(std::initializer_list<bool (*)()> kerdesek)
{
    return std::all_of(kerdesek.begin(), kerdesek.end(), [](bool (*van)()) { return van(); });
}

// Tell whether this processor runs the AVX2 path, and the AVX-512 path:
// each asks the processor for every feature of its list
// (__builtin_cpu_init, which answers at once after its first call), whose
// answer counts AVX2 and AVX-512 only where the system keeps their
// registers.
inline bool avx2_fut()
{
#if defined(TOMORITO_X86_64)
    __builtin_cpu_init();
    return mind({ TOMORITO_AVX2_KEPESSEGEI(TOMORITO_KEPESSEG_VAN) });
#else
    return false;
#endif
}

inline bool avx512_fut()
{
#if defined(TOMORITO_X86_64)
    __builtin_cpu_init();
    return mind({ TOMORITO_AVX512_KEPESSEGEI(TOMORITO_KEPESSEG_VAN) });
#else
    return false;
#endif
}

// A feature of a path's list as Linux names it, after a blank; and whether
// the texts `a` and `b` are the same, for the check below.
#define TOMORITO_KEPESSEG_LINUXON(cel, linux_neve, van) " " linux_neve
constexpr bool ugyanaz(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The paths, by the rows of the list.
#define TOMORITO_UT_SORSZAMA(ut, nev, hol, kepessegek, fut) ut,
enum class ut { TOMORITO_UTAK(TOMORITO_UT_SORSZAMA) };
#undef TOMORITO_UT_SORSZAMA
#define TOMORITO_UT_MAGA(ut_, nev, hol, kepessegek, fut) ut::ut_,
constexpr ut utak[] = { TOMORITO_UTAK(TOMORITO_UT_MAGA) };
#undef TOMORITO_UT_MAGA

// The features of each path's row, which must be its list's.
#define TOMORITO_UT_KEPESSEGEI(ut, nev, hol, kepessegek, fut) kepessegek,
constexpr const char* kepessegei[] = { TOMORITO_UTAK(TOMORITO_UT_KEPESSEGEI) };
#undef TOMORITO_UT_KEPESSEGEI
static_assert(ugyanaz(kepessegei[static_cast<int>(ut::avx2)],
                  &TOMORITO_AVX2_KEPESSEGEI(TOMORITO_KEPESSEG_LINUXON)[1]),
    "the AVX2 path's row names other features than its list");
static_assert(ugyanaz(kepessegei[static_cast<int>(ut::avx512)],
                  &TOMORITO_AVX512_KEPESSEGEI(TOMORITO_KEPESSEG_LINUXON)[1]),
    "the AVX-512 path's row names other features than its list");

// The name of the path `u`.
constexpr const char* neve(ut u)
{
#define TOMORITO_UT_NEVE(ut_, nev, hol, kepessegek, fut)                                           \
    case ut::ut_:                                                                                  \
        return nev;
    switch (u) {
        TOMORITO_UTAK(TOMORITO_UT_NEVE)
    }
#undef TOMORITO_UT_NEVE
    return "";
}

// Tells whether the build has the path `u` for its processor.
constexpr bool megvan(ut u)
{
#define TOMORITO_UT_MEGVAN(ut_, nev, hol, kepessegek, fut)                                         \
    case ut::ut_:                                                                                  \
        return processzor::hol;
    // The paths of one processor stand side by side, each a case alike.
    // NOLINTBEGIN(bugprone-branch-clone)
    switch (u) {
        TOMORITO_UTAK(TOMORITO_UT_MEGVAN)
    }
    // NOLINTEND(bugprone-branch-clone)
#undef TOMORITO_UT_MEGVAN
    return false;
}

// Tells whether this processor runs the path `u`: the build has it, and the
// processor has its instructions.
inline bool fut_itt(ut u)
{
#define TOMORITO_UT_FUT(ut_, nev, hol, kepessegek, fut) (fut),
    const bool futnak[] = { TOMORITO_UTAK(TOMORITO_UT_FUT) };
#undef TOMORITO_UT_FUT
    return megvan(u) && futnak[static_cast<int>(u)];
}

// The path named `nev`, by its place in the list; -1 where none is.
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

// The path that the program takes: the one that the build pins with
// TOMORITO_SCAN, which this processor may lack (fut_itt tells), or else
// the widest that this processor runs.
inline ut valasztott_ut()
{
#ifdef TOMORITO_SCAN
    constexpr int rogzitett = nev_szerint(TOMORITO_SCAN);
    static_assert(rogzitett != -1, "TOMORITO_SCAN names no path of the scan");
    static_assert(megvan(utak[rogzitett]), "TOMORITO_SCAN names a path of another processor");
    return utak[rogzitett];
#else
    ut legjobb = ut::hordozhato;
    for (const ut u : utak) {
        if (fut_itt(u)) {
            legjobb = u;
        }
    }
    return legjobb;
#endif
}

#endif
