// SPDX-License-Identifier: MIT
// The kernels' test: every kernel of every path, x86-64's (SSE2, AVX2,
// AVX-512) and arm64's (Advanced SIMD), compiled from the programs' own
// source against SIMDe's portable intrinsics, so that each runs on any
// processor, natively or under an emulator, whatever paths that processor
// has; each is held to a model of its own on blocks made to meet its
// edges. The three functions of AVX-512 that SIMDe lacks, and its mask
// type's name, are given below from SIMDe's own.
//
// Where a kernel gives another answer than its model, the first such
// block is written on standard error and the status is 1.

#define SIMDE_ENABLE_NATIVE_ALIASES
#define SIMDE_NO_NATIVE
#include <simde/arm/neon.h>
#include <simde/x86/avx512.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// AVX-512's, from SIMDe's own. Each name is the intrinsic's own, which the
// kernels call, reserved as the compiler's headers reserve it.
using __mmask64 = simde__mmask64; // NOLINT(bugprone-reserved-identifier): the intrinsics' own
inline __mmask64 _mm512_cmpneq_epi8_mask( // NOLINT(bugprone-reserved-identifier): as above
    simde__m512i a, simde__m512i b)
{
    return ~simde_mm512_cmpeq_epi8_mask(a, b);
}
inline __mmask64 _mm512_mask_cmpgt_epu8_mask( // NOLINT(bugprone-reserved-identifier): as above
    __mmask64 k, simde__m512i a, simde__m512i b)
{
    return k & simde_mm512_cmpgt_epu8_mask(a, b);
}
// The bytes of `a` whose bits of `k` are set, packed from byte 0, the rest 0.
inline simde__m512i _mm512_maskz_compress_epi8( // NOLINT(bugprone-reserved-identifier): as above
    __mmask64 k, simde__m512i a)
{
    unsigned char be[64];
    unsigned char ki[64] = {};
    simde_mm512_storeu_si512(be, a);
    unsigned n = 0;
    for (unsigned j = 0; j < 64; ++j) {
        if ((k >> j & 1U) != 0) {
            ki[n++] = be[j];
        }
    }
    return simde_mm512_loadu_si512(ki);
}

#define TOMORITO_KERNELS_PORTABLE 1
#include "../blokkok.hpp"
#include "../feher.hpp"

namespace {

// The cases checked so far, and the answers that differed among them.
struct osszesites {
    long esetek = 0;
    int hibak = 0;
};

// Counts in `o` that the kernel `mi` differs from its model on the case `eset`,
// and says so on standard error for the first five.
void elter(osszesites& o, const char* mi, const std::string& eset, const std::string& vart,
    const std::string& kapott)
{
    if (o.hibak++ < 5) {
        std::fprintf(stderr,
            "%s differs from its model\n  on:       %s\n  expected: %s\n  got:      %s\n", mi,
            eset.c_str(), vart.c_str(), kapott.c_str());
    }
}

std::string hexaban(std::uint64_t m)
{
    char s[24];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(m));
    return s;
}

std::string bajtok(const unsigned char* p)
{
    std::string s;
    for (int j = -1; j < 64; ++j) {
        char b[4];
        std::snprintf(b, sizeof b, "%02x", p[j]);
        s += b;
    }
    return s;
}

// The pattern of new runs among the 64 bytes from `p`: bit j where byte j
// differs from the byte before it.
std::uint64_t uj_futasok_modell(const unsigned char* p)
{
    std::uint64_t m = 0;
    for (unsigned j = 0; j < 64; ++j) {
        m |= std::uint64_t { p[j] != p[static_cast<int>(j) - 1] ? 1U : 0U } << j;
    }
    return m;
}

// The white space among the 64 bytes from `p`: bit j where byte j is one of
// the six.
std::uint64_t feherek_modell(const unsigned char* p)
{
    std::uint64_t m = 0;
    for (unsigned j = 0; j < 64; ++j) {
        const unsigned char c = p[j];
        const bool feher
            = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        m |= std::uint64_t { feher ? 1U : 0U } << j;
    }
    return m;
}

using minta_fv = std::uint64_t (*)(const unsigned char*);
struct minta_kernel {
    const char* nev;
    minta_fv fv;
};
using jegy_fv = bool (*)(std::uint64_t, std::size_t&, char*, std::size_t&);
struct jegy_kernel {
    const char* nev;
    jegy_fv fv;
    bool f0k; // writes runs of more than fifteen, else none of the block
};

const minta_kernel uj_futasok_kernelek[] = {
    { "uj_futasok_sse2", uj_futasok_sse2 },
    { "uj_futasok_avx2", uj_futasok_avx2 },
    { "uj_futasok_avx512", uj_futasok_avx512 },
    { "uj_futasok_neon", uj_futasok_neon },
};
const minta_kernel feherek_kernelek[] = {
    { "feherek_sse2", feherek_sse2 },
    { "feherek_avx2", feherek_avx2 },
    { "feherek_avx512", feherek_avx512 },
    { "feherek_neon", feherek_neon },
};
const jegy_kernel jegyek_kernelek[] = {
    { "jegyek_avx2", jegyek_avx2, true },
    { "jegyek_avx512", jegyek_avx512, true },
    { "jegyek_neon", jegyek_neon, false },
};

// Checks the kernels of patterns on the 64 bytes from `blokk` + 1, whose
// byte before is blokk[0].
void mintak(osszesites& o, const std::array<unsigned char, 65>& blokk)
{
    ++o.esetek;
    const unsigned char* p = blokk.data() + 1;
    const std::uint64_t uj = uj_futasok_modell(p);
    const std::uint64_t feher = feherek_modell(p);
    for (const minta_kernel& k : uj_futasok_kernelek) {
        const std::uint64_t kapott = k.fv(p);
        if (kapott != uj) {
            elter(o, k.nev, bajtok(p), hexaban(uj), hexaban(kapott));
        }
    }
    for (const minta_kernel& k : feherek_kernelek) {
        const std::uint64_t kapott = k.fv(p);
        if (kapott != feher) {
            elter(o, k.nev, bajtok(p), hexaban(feher), hexaban(kapott));
        }
    }
}

// Checks the kernels of digits on the pattern `m`, not 0, where the run
// going on is `db` long, at most 15: the digits of every run that ends
// among the 64 bytes from n, each run of more than fifteen as an "F0" for
// each fifteen past its first byte and the digit of what is left, n grown
// by their number, and `db` the length of the last by the 64th byte; from
// a kernel without "F0"s, where a run of more than fifteen ends there,
// nothing done. Nothing is written before n, nor jegyek_irasa bytes or
// more past it.
void jegyek(osszesites& o, std::uint64_t m, std::size_t db)
{
    ++o.esetek;
    std::string vart;
    bool tul = false;
    int elozo = -static_cast<int>(db);
    for (int j = 0; j < 64; ++j) {
        if ((m >> j & 1U) != 0) {
            int hossz = j - elozo;
            for (; hossz > 15; hossz -= 15) {
                vart += "F0";
                tul = true;
            }
            vart += "0123456789ABCDEF"[hossz];
            elozo = j;
        }
    }
    const auto vart_db = static_cast<std::size_t>(64 - elozo);
    constexpr std::size_t kezdet = 5; // n: the digits before, written by others
    for (const jegy_kernel& k : jegyek_kernelek) {
        std::vector<char> ki(kezdet + jegyek_irasa + 16, '.');
        std::size_t n = kezdet;
        std::size_t d = db;
        const bool irt = k.fv(m, d, ki.data(), n);
        const std::string eset = "m " + hexaban(m) + ", db " + std::to_string(db);
        std::string kapott = (irt ? "written, " : "not written, ") + std::to_string(n - kezdet)
            + " digits, db " + std::to_string(d);
        std::string vart_sor = "not written, 0 digits, db " + std::to_string(db);
        if (k.f0k || !tul) {
            vart_sor = "written, " + std::to_string(vart.size()) + " digits, db "
                + std::to_string(vart_db) + " " + vart;
        }
        if (irt) {
            kapott += " " + std::string(ki.data() + kezdet, n - kezdet);
        }
        if (kapott != vart_sor) {
            elter(o, k.nev, eset, vart_sor, kapott);
        }
        if (std::string(ki.data(), kezdet) != std::string(kezdet, '.')
            || std::string(ki.data() + kezdet + jegyek_irasa, 16) != std::string(16, '.')) {
            elter(o, k.nev, eset, "nothing written outside its bytes",
                std::string(ki.data(), ki.size()));
        }
    }
}

// A block of runs of lengths from hosszak, in turn, from the run going on
// before it, db long: the byte before the block is that run's.
std::array<unsigned char, 65> futasokbol(
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a and b, either first, make a block
    const std::vector<unsigned>& hosszak, std::size_t eltolas, unsigned char a, unsigned char b)
{
    std::array<unsigned char, 65> blokk {};
    std::size_t k = 0;
    std::size_t hatra = hosszak.empty() ? 65 : hosszak[0] - eltolas % hosszak[0];
    unsigned char c = a;
    for (unsigned char& x : blokk) {
        while (hatra == 0) {
            ++k;
            c = c == a ? b : a;
            hatra = hosszak[k % hosszak.size()];
        }
        x = c;
        --hatra;
    }
    return blokk;
}

// Every kernel that finds a pattern, held to its model: every case of the
// patterns, with veletlen for the random ones.
void mintak_mind(osszesites& o, std::mt19937_64& veletlen)
{
    // The patterns: every byte value at every place of a block of letters
    // (white space and a new run alike), the byte before it included; runs
    // of every length from 1 to 17 and 30 and 31 at every offset; then
    // random bytes, random bits and random runs of 1 to 20.
    for (unsigned v = 0; v < 256; ++v) {
        for (unsigned j = 0; j < 65; ++j) {
            std::array<unsigned char, 65> blokk;
            blokk.fill('a');
            blokk[j] = static_cast<unsigned char>(v);
            mintak(o, blokk);
        }
    }
    for (const unsigned h : { 1U, 2U, 3U, 7U, 8U, 9U, 14U, 15U, 16U, 17U, 30U, 31U }) {
        for (std::size_t eltolas = 0; eltolas < 64; ++eltolas) {
            mintak(o, futasokbol({ h }, eltolas, '0', '1'));
            mintak(o, futasokbol({ h }, eltolas, 0x00, 0x80));
        }
    }
    for (int k = 0; k < 20000; ++k) {
        std::array<unsigned char, 65> blokk;
        for (unsigned char& x : blokk) {
            x = static_cast<unsigned char>(k % 2 == 0 ? veletlen() : '0' + (veletlen() & 1));
        }
        mintak(o, blokk);
        std::vector<unsigned> hosszak;
        hosszak.reserve(8);
        for (int j = 0; j < 8; ++j) {
            hosszak.push_back(1 + static_cast<unsigned>(veletlen() % 20));
        }
        mintak(o, futasokbol(hosszak, veletlen() % 20, '1', '0'));
    }
}

// Every kernel that writes digits, held to its model: every case of the
// digits, with veletlen for the random ones.
void jegyek_mind(osszesites& o, std::mt19937_64& veletlen)
{
    // The digits: for every length of the run going on, 0 to 15, a run
    // ending at every place alone (runs of 15 and 16 across the block's
    // start among them, and of every length up to 78), two new runs at
    // every pair of places, runs of every length from 1 to 17 and of 29
    // to 32 and 45 to 47 at every offset, 64 new runs, a last run that
    // goes on into the next block, and random patterns.
    for (std::size_t db = 0; db <= 15; ++db) {
        for (unsigned j = 0; j < 64; ++j) {
            jegyek(o, std::uint64_t { 1 } << j, db);
            for (unsigned i = j + 1; i < 64; ++i) {
                jegyek(o, std::uint64_t { 1 } << j | std::uint64_t { 1 } << i, db);
            }
            jegyek(o, ~std::uint64_t { 0 } << j, db);
            jegyek(o, ~std::uint64_t { 0 } >> j, db);
        }
        for (const unsigned h : { 1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U, 9U, 10U, 11U, 12U, 13U, 14U, 15U,
                 16U, 17U, 29U, 30U, 31U, 32U, 45U, 46U, 47U }) {
            for (unsigned eltolas = 0; eltolas < h; ++eltolas) {
                std::uint64_t m = 0;
                for (unsigned j = eltolas; j < 64; j += h) {
                    m |= std::uint64_t { 1 } << j;
                }
                if (m != 0) {
                    jegyek(o, m, db);
                }
            }
        }
    }
    for (int k = 0; k < 100000; ++k) {
        std::uint64_t m = veletlen();
        // Sparser patterns too, where long runs end.
        for (int r = k % 4; r > 0; --r) {
            m &= veletlen();
        }
        if (m != 0) {
            jegyek(o, m, static_cast<std::size_t>(veletlen() % 16));
        }
    }
}

} // namespace

int main()
{
    std::mt19937_64 veletlen(20270102);
    osszesites o;
    mintak_mind(o, veletlen);
    jegyek_mind(o, veletlen);
    if (o.hibak != 0) {
        std::fprintf(stderr, "%d of the kernels' answers differ from their models\n", o.hibak);
        return 1;
    }
    std::printf("every kernel agrees with its model on %ld cases\n", o.esetek);
    return 0;
}
