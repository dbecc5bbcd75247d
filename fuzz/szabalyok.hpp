// SPDX-License-Identifier: MIT
// What the fuzz targets' models and the harness say of the programs in
// their own words, apart from the programs' code, so that a fault there
// cannot pass its own model: a finished run, the programs' texts, the
// white-space bytes and where the input ends.

#ifndef SZABALYOK_HPP
#define SZABALYOK_HPP

#include <cstddef>
#include <string>

// A finished run of a program: what it wrote on standard output and on
// standard error, its status, and where it left its input (-1 for a pipe).
struct lefutas {
    std::string ki;
    std::string hiba;
    int allapot;
    long long hol;
};

// Each program's prompt line and the label of its result line.
constexpr const char* tomorito_kerdes_sora = "Kerem a bitsorozatot\n";
constexpr const char* tomorito_cimke = "A pelunares eredmenye:";
constexpr const char* kitomorito_kerdes_sora = "Kerem a tomoritett bitsorozatot\n";
constexpr const char* kitomorito_cimke = "A kitomorites eredmenye:";

// What the programs write on standard error, after their names and a colon,
// for a read (each its own) and a write (both alike) that fail in the
// harness's stream buffers, which give no reason.
constexpr const char* tomorito_olvasasi_hibaja = ": Hiba: a bitsorozat beolvasasa nem sikerult\n";
constexpr const char* kitomorito_olvasasi_hibaja
    = ": Hiba: a tomoritett bitsorozat beolvasasa nem sikerult\n";
constexpr const char* irasi_hiba = ": Hiba: az eredmeny kiirasa nem sikerult\n";

// The six white-space bytes.
inline bool feher_e(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
