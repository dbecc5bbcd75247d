// SPDX-License-Identifier: MIT
// Fuzzes the paths of tomorito's scan: on every path that this processor
// runs, the scan gives, for any word, the result of the model. Each input
// is taken as it is, and made into a bit word too, each byte a run of 1 to
// 64 bits, so that long runs and blocks of one run come often. The scan is
// called straight, on each path in turn, from the one object of tomorito's
// code that this program holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../../vektor.hpp"
#include "../harness.hpp"
#include "../modellek.hpp"

// tomorito's scan, from main.cpp.
void tomorit(const std::string& bitsorozat, std::string& tomor, ut u);

namespace {

// Checks every path that this processor runs against the model on szo.
void osszevet(const std::string& szo)
{
    const std::string vart = tomoritve(szo);
    for (const ut u : utak) {
        if (!fut_itt(u)) {
            continue;
        }
        std::string tomor;
        tomorit(szo, tomor, u);
        if (tomor != vart) {
            elteres((std::string("the scan on the path ") + neve(u)).c_str(), szo, vart, tomor);
        }
    }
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
    osszevet(szo);
    return 0;
}
