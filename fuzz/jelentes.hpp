// SPDX-License-Identifier: MIT
// How the fuzz targets and the runner in process report a run that is not
// the expected one: the input, what was expected and what came, each byte
// visible, then a crash, as a fuzzer takes it.

#ifndef JELENTES_HPP
#define JELENTES_HPP

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "szabalyok.hpp"

// The bytes of `s` from `tol`, at most `n` of them, shown so that every
// byte can be seen, with "..." where bytes go before or after them.
inline std::string lathato(const std::string& s, std::size_t tol = 0, std::size_t n = 200)
{
    std::string ki = tol > 0 ? "..." : "";
    char hex[8];
    for (std::size_t i = tol; i < s.size() && i - tol < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            ki += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            ki += hex;
        }
    }
    if (s.size() > tol + n) {
        ki += "...";
    }
    return ki;
}

// Says on standard error, once, what was expected of the input `be` and
// what came: the first byte where they differ, and the bytes of each
// around it, from 32 before it; then ends the process as a fuzzer's crash.
[[noreturn]] inline void elteres(
    const char* mi, const std::string& be, const std::string& vart, const std::string& kapott)
{
    std::size_t hol = 0;
    while (hol < vart.size() && hol < kapott.size() && vart[hol] == kapott[hol]) {
        ++hol;
    }
    const std::size_t tol = hol < 32 ? 0 : hol - 32;
    std::fprintf(stderr,
        "%s differs from byte %zu (from 0), of %zu expected and %zu that came\n"
        "  input (%zu bytes): %s\n  expected from byte %zu: %s\n  came from byte %zu:     %s\n",
        mi, hol, vart.size(), kapott.size(), be.size(), lathato(be).c_str(), tol,
        lathato(vart, tol, 96).c_str(), tol, lathato(kapott, tol, 96).c_str());
    std::abort();
}

// Checks that a run of a program on `be` is the expected one, byte for byte;
// a position of -1 is not checked.
inline void egyezik(const std::string& be, const lefutas& vart, const lefutas& kapott)
{
    if (kapott.ki != vart.ki) {
        elteres("standard output", be, vart.ki, kapott.ki);
    }
    if (kapott.hiba != vart.hiba) {
        elteres("standard error", be, vart.hiba, kapott.hiba);
    }
    if (kapott.allapot != vart.allapot) {
        elteres("exit status", be, std::to_string(vart.allapot), std::to_string(kapott.allapot));
    }
    if (vart.hol != -1 && kapott.hol != vart.hol) {
        elteres("where the next reader starts", be, std::to_string(vart.hol),
            std::to_string(kapott.hol));
    }
}

#endif
