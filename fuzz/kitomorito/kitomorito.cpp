// SPDX-License-Identifier: MIT
// Fuzzes kitomorito: on any bytes, it accepts what tomorito can have
// written and expands it, or refuses it with the right line, and leaves a
// file just past what it took; with a read or a write that fails, it says
// so with status 1.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../harness.hpp"
#include "../hibas_folyamok.hpp"
#include "../modellek.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret)
{
    const std::string be(reinterpret_cast<const char*>(adat), meret);
    std::size_t kell = 0;
    const lefutas vart = kitomorito_modell(be, kell);
    egyezik(be, vart, futtat(kitomorito_main, be));
#ifdef _WIN32
    if (be.find('\x1A') != std::string::npos) {
        return 0; // the model does not say how far a 0x1A is read past
    }
#endif
    hibas_folyamokkal(kitomorito_main, "kitomorito", be, vart, sora(kitomorito_kerdese),
        kitomorito_olvasasi_hibaja, kell);
    return 0;
}
