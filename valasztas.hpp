// SPDX-License-Identifier: MIT
// The choice of the path that a program takes, once, at its start: the one
// that the build pins with TOMORITO_SCAN, or else the widest that this
// processor runs; and the refusal of a pinned path that it does not run.

#ifndef VALASZTAS_HPP
#define VALASZTAS_HPP

#include "utak.hpp"
#include "uzenetek.hpp"

// The path named `nev`, by its place in the list; -1 where none is.
constexpr int nev_szerint(const char* nev)
{
    for (int k = 0; k < static_cast<int>(sizeof utak / sizeof utak[0]); ++k) {
        const char* p = neve(utak[k]);
        const char* q = nev;
        while (*p != '\0' && *p == *q) {
            ++p;
            ++q;
        }
        if (*p == *q) {
            return k;
        }
    }
    return -1;
}

// The path that the program takes: the one that the build pins with
// TOMORITO_SCAN, which this processor may lack (fut_itt tells), or else
// the widest that this processor runs.
inline ut valasztott_ut()
{
#ifdef TOMORITO_SCAN
    constexpr int rogzitett = nev_szerint(TOMORITO_SCAN);
    static_assert(rogzitett != -1, "TOMORITO_SCAN names no path of the scan");
    static_assert(megvan(utak[rogzitett]), "TOMORITO_SCAN names a path of another processor");
    return utak[rogzitett];
#else
    ut legjobb = ut::hordozhato;
    for (const ut u : utak) {
        if (fut_itt(u)) {
            legjobb = u;
        }
    }
    return legjobb;
#endif
}

// Tells whether this processor runs the path `u`, and says so on standard
// error, for the program `nev`, where it does not: only where the build pins
// a path.
inline bool futhat(const char* nev, ut u)
{
    if (fut_itt(u)) {
        return true;
    }
    hibat_ir(nev, { ut_hibaja_elotte, neve(u), ut_hibaja_utana });
    return false;
}

#endif
