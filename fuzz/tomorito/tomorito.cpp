// SPDX-License-Identifier: MIT
// Fuzzes tomorito: whatever the bytes on standard input, it writes its
// prompt line, its label, the result of the first word and a line feed,
// with status 0, and leaves a file just past the word; with a read or a
// write that fails, it says so with status 1.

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
    const lefutas vart = tomorito_modell(be, kell);
    egyezik(be, vart, futtat(tomorito_main, be));
    hibas_folyamokkal(tomorito_main, "tomorito", be, vart, sora(tomorito_kerdese),
        tomorito_olvasasi_hibaja, kell);
    return 0;
}
