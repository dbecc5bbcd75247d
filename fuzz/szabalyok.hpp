// SPDX-License-Identifier: MIT
// What the fuzz targets' models and the harness say of the programs in
// their own words, apart from the programs' code, so that a fault there
// cannot pass its own model: a finished run, the shape of the lines that
// carry the programs' texts, the white-space bytes and where the input
// ends.

#ifndef SZABALYOK_HPP
#define SZABALYOK_HPP

#include <cstddef>
#include <string>

#include "../szovegek.hpp"

// A finished run of a program: what it wrote on standard output and on
// standard error, its status, and where it left its input (-1 for a pipe).
struct lefutas {
    std::string ki;
    std::string hiba;
    int allapot;
    long long hol;
};

// A line as the programs write it: `szoveg` and a line end; on standard
// error, after the name `nev` of the program and a colon. The texts are
// data, from the programs' own header, which the tests hold to a copy of
// their own.
inline std::string sora(const std::string& szoveg) { return szoveg + "\n"; }
inline std::string hiba_sora(const char* nev, const std::string& szoveg)
{
    return nev + (": " + szoveg) + "\n";
}

// The six white-space bytes: the models' own test, written apart from the
// programs' feher_bajt (feher.hpp), whose name it has in a namespace of
// its own, so that a target that holds both tells them apart.
namespace szabaly {
inline bool feher_bajt(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
} // namespace szabaly

// Where the programs see the end of input in `be`: on Windows, at a 0x1A,
// which ends the input where it stands; elsewhere, at its end.
inline std::size_t bemenet_vege(const std::string& be)
{
#ifdef _WIN32
    const std::size_t ctrl_z = be.find('\x1A');
    if (ctrl_z != std::string::npos) {
        return ctrl_z;
    }
#endif
    return be.size();
}

#endif
