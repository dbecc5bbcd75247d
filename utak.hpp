// SPDX-License-Identifier: MIT
// The paths that the scan and the reading's finder of white space take:
// their list, their names, and whether the build has each and this
// processor runs it. valasztas.hpp chooses one.

#ifndef UTAK_HPP
#define UTAK_HPP

#include <type_traits>

#include "processzor.hpp"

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

// Gives what `f` gives for the path `u`, which it is handed as a constant
// of its own type (std::integral_constant<ut, ...>), so that `f` takes
// the path's kernels by it, as each concern's own template over the paths
// does (feherig_ezen, blokkok_ezen): the one place where a path that the
// build has becomes its code. A path of another processor is taken as the
// portable one, which the build has everywhere.
template <typename F> decltype(auto) uton(ut u, F f)
{
    switch (u) {
#if defined(TOMORITO_X86_64)
    case ut::sse2:
        return f(std::integral_constant<ut, ut::sse2> {});
    case ut::avx2:
        return f(std::integral_constant<ut, ut::avx2> {});
    case ut::avx512:
        return f(std::integral_constant<ut, ut::avx512> {});
#endif
#if defined(TOMORITO_ARM64)
    case ut::neon:
        return f(std::integral_constant<ut, ut::neon> {});
#endif
    default:
        return f(std::integral_constant<ut, ut::hordozhato> {});
    }
}

#endif
