// SPDX-License-Identifier: MIT
// Fuzzes the paths of tomorito's scan against each other: every path that
// this processor runs writes, for any input, the bytes that the portable
// scan writes. Each input is given as it is, and made into a bit word too,
// each byte a run of 1 to 64 bits, so that long runs and blocks of one run
// come often.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../../vektor.hpp"
#include "../harness.hpp"

int tomorito_PORTABLE_main();
#ifdef TOMORITO_HAS_SSE2
int tomorito_SSE2_main();
#endif
#ifdef TOMORITO_HAS_NEON
int tomorito_NEON_main();
#endif
#ifdef TOMORITO_HAS_AVX512
int tomorito_AVX512_main();
#endif

namespace {

// Checks every other path against the portable one on be.
void osszevet(const std::string& be)
{
    const futas hordozhato = futtat(tomorito_PORTABLE_main, be);
#ifdef TOMORITO_HAS_SSE2
    egyezik(be, hordozhato, futtat(tomorito_SSE2_main, be));
#endif
#ifdef TOMORITO_HAS_NEON
    egyezik(be, hordozhato, futtat(tomorito_NEON_main, be));
#endif
#ifdef TOMORITO_HAS_AVX512
    static const bool avx512_van = utat_valaszt() == avx512;
    if (avx512_van) {
        egyezik(be, hordozhato, futtat(tomorito_AVX512_main, be));
    }
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret)
{
    osszevet(std::string(reinterpret_cast<const char*>(adat), meret));
    std::string szo;
    char bit = meret > 0 && adat[0] >= 0x80 ? '1' : '0';
    for (std::size_t k = 0; k < meret; ++k) {
        szo.append(1 + adat[k] % 64U, bit);
        bit = bit == '0' ? '1' : '0';
    }
    osszevet(szo + "\n");
    return 0;
}
