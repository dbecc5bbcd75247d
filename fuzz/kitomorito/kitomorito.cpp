// SPDX-License-Identifier: MIT
// Fuzzes kitomorito: on any bytes, it accepts what tomorito can have
// written and expands it, or refuses it with the right line, and leaves a
// file just past what it took.

#include <cstddef>
#include <cstdint>
#include <string>

#include "../harness.hpp"

namespace {

bool hexa(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The line on standard error for a word wrong at its byte number hol.
std::string rossz(std::size_t hol, const char* mi)
{
    return "Hiba: a tomoritett bitsorozat " + std::to_string(hol) + ". bajtja " + mi + "\n";
}

// Where tomor is not a result that tomorito can write, the line that says
// so; empty where it is one.
std::string hibaja(const std::string& tomor)
{
    if (tomor.empty()) {
        return "";
    }
    if (tomor[0] != '0' && tomor[0] != '1') {
        return rossz(1, "nem 0 es nem 1");
    }
    for (std::size_t k = 1; k < tomor.size(); ++k) {
        if (!hexa(tomor[k])) {
            return rossz(k + 1, "nem hexadecimalis szamjegy (0-9, A-F)");
        }
        if (tomor[k] == '0' && tomor[k - 1] != 'F') {
            return rossz(k + 1, "0, de nem F utan all");
        }
    }
    if (tomor.size() == 1 || tomor.back() == '0') {
        return rossz(tomor.size() + 1, "hianyzik");
    }
    return "";
}

// The bit sequence of a valid result: each digit is a run of the current
// bit, which changes after every digit.
std::string kitomoritve(const std::string& tomor)
{
    std::string ki;
    char bit = tomor.empty() ? '0' : tomor[0];
    for (std::size_t k = 1; k < tomor.size(); ++k) {
        const char c = tomor[k];
        ki.append(static_cast<std::size_t>(c <= '9' ? c - '0' : c - 'A' + 10), bit);
        bit = bit == '0' ? '1' : '0';
    }
    return ki;
}

// What kitomorito must do with be, read one byte at a time.
futas elvart(const std::string& be)
{
    const std::size_t vege = bemenet_vege(be);
    std::size_t i = 0;
    const auto szot = [&] {
        while (i < vege && feher(be[i])) {
            ++i;
        }
        const std::size_t eleje = i;
        while (i < vege && !feher(be[i])) {
            ++i;
        }
        return be.substr(eleje, i - eleje);
    };
    const auto jon = [&](const std::string& s) {
        return i + s.size() <= vege && be.compare(i, s.size(), s) == 0;
    };
    // The length of a line end at j: a line feed, and on Windows also a
    // carriage return and a line feed; 0 where none is there.
    const auto sorveg = [&](std::size_t j) -> std::size_t {
        if (j < vege && be[j] == '\n') {
            return 1;
        }
#ifdef _WIN32
        if (j + 1 < vege && be[j] == '\r' && be[j + 1] == '\n') {
            return 2;
        }
#endif
        return 0;
    };

    std::string tomor = szot();
    const std::string kerdes = " a bitsorozatot"; // after Kerem
    bool kerdes_volt = false;
    if (tomor == "Kerem" && jon(kerdes) && sorveg(i + kerdes.size()) > 0) {
        i += kerdes.size() + sorveg(i + kerdes.size());
        kerdes_volt = true;
        tomor = szot();
    }
    const std::string cimke = " pelunares eredmenye:"; // after A
    bool cimkes = false;
    if (tomor == "A" && jon(cimke)) {
        cimkes = true;
        i += cimke.size();
        const std::size_t eleje = i;
        while (i < vege && !feher(be[i])) {
            ++i;
        }
        tomor = be.substr(eleje, i - eleje);
    }

    futas f { kitomorito_kerdes, "", 1, static_cast<long long>(i) };
    if (kerdes_volt && !cimkes && tomor.empty()) {
        f.hiba = "Hiba: a tomorito kimenetebol hianyzik az eredmenysor\n";
    } else if (cimkes && sorveg(i) == 0) {
        f.hiba = "Hiba: a tomorito eredmenysora nem sorveggel er veget\n";
    } else {
        f.hiba = hibaja(tomor);
    }
    if (f.hiba.empty()) {
        f.ki += kitomorito_cimke + kitomoritve(tomor) + "\n";
        f.allapot = 0;
    }
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret)
{
    const std::string be(reinterpret_cast<const char*>(adat), meret);
    egyezik(be, elvart(be), futtat(kitomorito_main, be));
    return 0;
}
