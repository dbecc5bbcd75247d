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

// The paths, one row each, from the narrowest to the widest: the path, the
// name that TOMORITO_SCAN pins it by, the processors that the build has it
// for (minden: all; x86_64; arm64), the features that it needs as Linux
// names them in /proc/cpuinfo, and whether this processor runs it. A path's
// number is its place in the list. CMake reads the names and the processors
// from here (cmake/paths.cmake), and the tests the features, to know the
// paths of the processor apart from the programs (tests/common.py).
// clang-format off
#define TOMORITO_UTAK(sor)                                                                        \
    sor(hordozhato, "PORTABLE", minden, "", true) /* eight bytes at a time, in plain C++ */       \
    sor(sse2, "SSE2", x86_64, "sse2", true) /* every x86-64 */                                    \
    sor(neon, "NEON", arm64, "asimd", true) /* every arm64 */                                     \
    sor(avx2, "AVX2", x86_64, "avx2 popcnt", avx2_fut()) /* most x86-64 since 2015 */             \
    sor(avx512, "AVX512", x86_64, "avx512f avx512bw avx512vbmi avx512_vbmi2", avx512_fut())       \
    /* x86-64 with AVX-512 VBMI2 */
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

// Tells whether this processor runs the AVX2 path: asks the processor
// (__builtin_cpu_init, which answers at once after its first call), whose
// answer counts AVX2 only where the system keeps its registers.
inline bool avx2_fut()
{
#if defined(TOMORITO_X86_64)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
}

// Tells whether this processor runs the AVX-512 path: asks the processor
// as avx2_fut does.
inline bool avx512_fut()
{
#if defined(TOMORITO_X86_64)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
#else
    return false;
#endif
}

// The paths, by the rows of the list.
#define TOMORITO_UT_SORSZAMA(ut, nev, hol, kepessegek, fut) ut,
enum class ut { TOMORITO_UTAK(TOMORITO_UT_SORSZAMA) };
#undef TOMORITO_UT_SORSZAMA
#define TOMORITO_UT_MAGA(ut_, nev, hol, kepessegek, fut) ut::ut_,
constexpr ut utak[] = { TOMORITO_UTAK(TOMORITO_UT_MAGA) };
#undef TOMORITO_UT_MAGA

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
