// SPDX-License-Identifier: MIT
// Fuzzes the vector paths: on every path that this processor runs, the
// scan gives, for any word, the result of the model, into a string of its
// own, and in the word's room after a long alternation of bits; and the
// reading's finder of white space the place that the model finds. Each input is
// taken as it is, and made into a bit word too, each byte a run of 1 to 64
// bits, so that long runs and blocks of one run come often; the finder
// takes it as it is, and with its white space but the last byte made
// letters, so that the white space comes late, each from every one of its
// first 64 bytes. The scan is called
// straight, on each path in turn, from the one object of tomorito's code
// that this program holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../../feher.hpp"
#include "../../tomorit.hpp"
#include "../../utak.hpp"
#include "../gyartok.hpp"
#include "../harness.hpp"
#include "../jelentes.hpp"
#include "../modellek.hpp"

namespace {

// Checks every path that this processor runs against the model on `szo`.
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

// Checks the result made in the word's room on every path that this
// processor runs against the model on `szo`.
void helyben_osszevet(const std::string& szo)
{
    const std::string vart = tomoritve(szo);
    for (const ut u : utak) {
        if (!fut_itt(u)) {
            continue;
        }
        std::string helyben;
        helyben.reserve(szo.size() + 1);
        helyben = szo;
        helyben_tomorit(helyben, u);
        if (helyben != vart) {
            elteres((std::string("the scan in the word's room on the path ") + neve(u)).c_str(),
                szo, vart, helyben);
        }
    }
}

// Checks the finder of white space on every path that this processor runs
// against the model on `be`.
void feheret_keres(const std::string& be)
{
    std::size_t vart = 0;
    while (vart < be.size() && !szabaly::feher_bajt(be[vart])) {
        ++vart;
    }
    for (const ut u : utak) {
        if (!fut_itt(u)) {
            continue;
        }
        const std::size_t kapott
            = feher_kereso(u)(reinterpret_cast<const unsigned char*>(be.data()), be.size());
        if (kapott != vart) {
            elteres((std::string("the finder of white space on the path ") + neve(u)).c_str(), be,
                std::to_string(vart), std::to_string(kapott));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret)
{
    const std::string be(reinterpret_cast<const char*>(adat), meret);
    osszevet(be);
    std::string keso = be;
    for (std::size_t k = 0; k + 1 < keso.size(); ++k) {
        keso[k] = szabaly::feher_bajt(keso[k]) ? 'a' : keso[k];
    }
    // From each of the first 64 bytes, so that the white space stands at
    // each place of a block.
    for (std::size_t k = 0; k < 64 && k <= be.size(); ++k) {
        feheret_keres(be.substr(k));
        feheret_keres(keso.substr(k));
    }
    osszevet(bitszo(adat, meret));
    // In the word's room, the input after an alternation of 1 and 0 longer
    // than the digits' buffer with its margin (5000 bytes): the result is
    // then as long as the word read when the buffer is first emptied, so
    // that a digit written a byte too far lands on a byte still to be read,
    // and changes it (a digit 1 over a 0). Only for an input that begins
    // with a control byte, an eighth of them (the corpus's runs-over-fifteen
    // among them): the alternation costs more than the rest of a short
    // input's checks.
    if (meret == 0 || adat[0] >= 32) {
        return 0;
    }
    std::string valtakozva(5000 + adat[0], '1');
    for (std::size_t k = 1; k < valtakozva.size(); k += 2) {
        valtakozva[k] = '0';
    }
    helyben_osszevet(valtakozva + be);
    return 0;
}
