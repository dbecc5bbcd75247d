// SPDX-License-Identifier: MIT
// The processors that the build is for, the features of x86-64 beyond
// SSE2 that the vector paths run, one list a path, and how this processor
// is asked for them.

#ifndef PROCESSZOR_HPP
#define PROCESSZOR_HPP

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
// the texts `a` and `b` are the same, for utak.hpp's check of its rows.
#define TOMORITO_KEPESSEG_LINUXON(cel, linux_neve, van) " " linux_neve
constexpr bool ugyanaz(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

#endif
