// SPDX-License-Identifier: MIT
// Fuzzes the round trip, both ways: a bit word through tomorito, whose
// whole output goes to kitomorito, gives the word back; a valid result
// through kitomorito, whose expansion goes to tomorito, gives the result
// back. The fuzzer's bytes are made into a bit word and into a valid
// result, so that every input is both; and the valid result, changed at
// one byte that the input chooses, goes to kitomorito, which must accept
// or refuse it as its model says.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../gyartok.hpp"
#include "../harness.hpp"
#include "../modellek.hpp"

namespace {

// The valid result `tomor` changed as the bytes choose: at a place that the
// first two bytes choose, a byte replaced, put in or taken out, or the
// result cut short there. The byte put is a digit, a byte near one, or
// white space more often than any other.
std::string valtoztatva(const std::string& tomor, const std::uint8_t* adat, std::size_t meret)
{
    if (meret < 3) {
        return tomor.substr(0, tomor.size() / 2);
    }
    const std::size_t hol = (adat[0] | std::size_t { adat[1] } << 8) % (tomor.size() + 1);
    static const char kozeli[] = "0123456789ABCDEF/:@G`a \n\r\x80\xb0\xc6";
    const char mit
        = adat[2] < 0x80 ? kozeli[adat[2] % (sizeof kozeli - 1)] : static_cast<char>(adat[2]);
    std::string ki = tomor;
    switch (adat[meret - 1] % 4) {
    case 0:
        if (hol < ki.size()) {
            ki[hol] = mit;
        } else {
            ki += mit;
        }
        break;
    case 1:
        ki.insert(hol, 1, mit);
        break;
    case 2:
        ki.erase(hol, 1);
        break;
    default:
        ki.erase(hol);
        break;
    }
    return ki;
}

// The result in a program's whole output, whose prompt line and label are
// `kerdes` and `cimke`; `be` is the input, shown where the output is wrong.
std::string eredmenyt_kivesz(
    const lefutas& f, const std::string& kerdes, const char* cimke, const std::string& be)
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
    const lefutas tomorito_futasa = futtat(tomorito_main, szo + "\n");
    eredmenyt_kivesz(tomorito_futasa, sora(tomorito_kerdese), tomorito_cimkeje, szo);
    const lefutas vissza = futtat(kitomorito_main, tomorito_futasa.ki);
    const std::string bitek = eredmenyt_kivesz(
        vissza, sora(kitomorito_kerdese), kitomorito_cimkeje, tomorito_futasa.ki);
    if (bitek != szo) {
        elteres("the bit word through tomorito and kitomorito", szo, szo, bitek);
    }

    const std::string tomor = eredmenyt_gyart(adat, meret);
    const lefutas kibontva = futtat(kitomorito_main, tomor + "\n");
    const std::string bitsorozat
        = eredmenyt_kivesz(kibontva, sora(kitomorito_kerdese), kitomorito_cimkeje, tomor);
    const lefutas ujra = futtat(tomorito_main, bitsorozat + "\n");
    const std::string ujra_tomoritve
        = eredmenyt_kivesz(ujra, sora(tomorito_kerdese), tomorito_cimkeje, bitsorozat);
    if (ujra_tomoritve != tomor) {
        elteres("the result through kitomorito and tomorito", tomor, tomor, ujra_tomoritve);
    }

    const std::string valtozott = valtoztatva(tomor, adat, meret) + "\n";
    std::size_t kell = 0;
    egyezik(valtozott, kitomorito_modell(valtozott, kell), futtat(kitomorito_main, valtozott));
    return 0;
}
