// SPDX-License-Identifier: MIT
// Fuzzes the round trip, both ways: a bit word through tomorito, whose
// whole output goes to kitomorito, gives the word back; a valid result
// through kitomorito, whose expansion goes to tomorito, gives the result
// back. The fuzzer's bytes are made into a bit word and into a valid
// result, so that every input is both.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../harness.hpp"

namespace {

// A bit word from the bytes: each byte is a run of 1 to 64 equal bits, the
// bit changing from run to run, and the first byte's top bit says the
// first.
std::string bitszo(const std::uint8_t* adat, std::size_t meret)
{
    std::string szo;
    char bit = meret > 0 && adat[0] >= 0x80 ? '1' : '0';
    for (std::size_t k = 0; k < meret; ++k) {
        szo.append(1 + adat[k] % 64U, bit);
        bit = bit == '0' ? '1' : '0';
    }
    return szo;
}

// A valid result from the bytes: the first byte's top bit is the first
// character, then each byte is a digit from 1 to F or an F0, and where the
// last is an F0, a 1 closes it.
std::string eredmeny(const std::uint8_t* adat, std::size_t meret)
{
    if (meret == 0) {
        return "";
    }
    std::string tomor(1, adat[0] >= 0x80 ? '1' : '0');
    for (std::size_t k = 0; k < meret; ++k) {
        const unsigned d = adat[k] % 16U;
        tomor += d == 0 ? "F0" : std::string(1, "0123456789ABCDEF"[d]);
    }
    if (tomor.back() == '0') {
        tomor += '1';
    }
    return tomor;
}

// The result in a program's whole output, whose prompt line and label are
// kerdes and cimke; be is the input, shown where the output is wrong.
std::string eredmenye(
    const futas& f, const std::string& kerdes, const char* cimke, const std::string& be)
{
    const std::string eleje = kerdes + cimke;
    if (f.allapot != 0 || !f.hiba.empty() || f.ki.compare(0, eleje.size(), eleje) != 0
        || f.ki.back() != '\n') {
        elteres("a run in the round trip", be, eleje + "...\\n, status 0",
            f.ki + f.hiba + " status " + std::to_string(f.allapot));
    }
    return f.ki.substr(eleje.size(), f.ki.size() - eleje.size() - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret)
{
    const std::string szo = bitszo(adat, meret);
    const futas tomoritve = futtat(tomorito_main, szo + "\n");
    eredmenye(tomoritve, tomorito_kerdes, tomorito_cimke, szo);
    const futas vissza = futtat(kitomorito_main, tomoritve.ki);
    const std::string bitek = eredmenye(vissza, kitomorito_kerdes, kitomorito_cimke, tomoritve.ki);
    if (bitek != szo) {
        elteres("the bit word through tomorito and kitomorito", szo, szo, bitek);
    }

    const std::string tomor = eredmeny(adat, meret);
    const futas kibontva = futtat(kitomorito_main, tomor + "\n");
    const std::string bitsorozat = eredmenye(kibontva, kitomorito_kerdes, kitomorito_cimke, tomor);
    const futas ujra = futtat(tomorito_main, bitsorozat + "\n");
    const std::string tomor2 = eredmenye(ujra, tomorito_kerdes, tomorito_cimke, bitsorozat);
    if (tomor2 != tomor) {
        elteres("the result through kitomorito and tomorito", tomor, tomor, tomor2);
    }
    return 0;
}
