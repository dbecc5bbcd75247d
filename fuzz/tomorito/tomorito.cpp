// SPDX-License-Identifier: MIT
// Fuzzes tomorito: whatever the bytes on standard input, it writes its
// prompt line, its label, the result of the first word and a line feed,
// with status 0, and leaves a file just past the word.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../harness.hpp"

namespace {

// The result of szo, one run at a time: its first character, then for a
// run of n equal bytes "F0" while n is over fifteen, fifteen less each time,
// and the digit for what is left.
std::string tomoritve(const std::string& szo)
{
    std::string ki = szo.substr(0, 1);
    std::size_t i = 0;
    while (i < szo.size()) {
        std::size_t n = 0;
        while (i + n < szo.size() && szo[i + n] == szo[i]) {
            ++n;
        }
        i += n;
        for (; n > 15; n -= 15) {
            ki += "F0";
        }
        ki += "0123456789ABCDEF"[n];
    }
    return ki;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret)
{
    const std::string be(reinterpret_cast<const char*>(adat), meret);
    const std::size_t vege = bemenet_vege(be);
    std::size_t eleje = 0;
    while (eleje < vege && feher(be[eleje])) {
        ++eleje;
    }
    std::size_t utana = eleje;
    while (utana < vege && !feher(be[utana])) {
        ++utana;
    }
    const std::string szo = be.substr(eleje, utana - eleje);
    const futas vart {
        std::string(tomorito_kerdes) + tomorito_cimke + tomoritve(szo) + "\n",
        "",
        0,
        static_cast<long long>(utana),
    };
    egyezik(be, vart, futtat(tomorito_main, be));
    return 0;
}
