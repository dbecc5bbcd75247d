// SPDX-License-Identifier: MIT
// Tells which path the programs built beside it take on this processor,
// and which of the build's paths the processor runs, for the benchmark's
// tables: one line, as "AVX2 (runs PORTABLE SSE2 AVX2; not AVX512)".

#include <iostream>

#include "utak.hpp"
#include "valasztas.hpp"

int main()
{
    std::cout << neve(valasztott_ut()) << " (runs";
    const char* nem = "; not";
    bool nincs = true;
    for (const ut u : utak) {
        if (fut_itt(u)) {
            std::cout << ' ' << neve(u);
        }
    }
    for (const ut u : utak) {
        if (megvan(u) && !fut_itt(u)) {
            std::cout << (nincs ? nem : "") << ' ' << neve(u);
            nincs = false;
        }
    }
    std::cout << ")\n";
    return std::cout.flush() ? 0 : 1;
}
