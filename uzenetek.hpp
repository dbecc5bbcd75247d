// SPDX-License-Identifier: MIT
// The lines that both programs write on standard error: one line each,
// that names the program and, where the system gave one, the reason; and
// the checks of the streams that give them.

#ifndef UZENETEK_HPP
#define UZENETEK_HPP

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iostream>

#include "szovegek.hpp"

// Writes one line on standard error: the program's name `nev`, a colon and
// the texts of `mi` one after another; then, where `hiba`, the errno that a
// failed operation left, is not 0, a colon and the system's words for it.
// The line is made whole on the stack, so that making it takes no memory,
// which may just have run out, and written in one call, so that the lines
// of programs that share one standard error never mix. A line longer than
// the room is cut short, its line end kept.
inline void hibat_ir(const char* nev, std::initializer_list<const char*> mi, int hiba = 0)
{
    char sor[512];
    std::size_t n = 0;
    const auto hozza = [&sor, &n](const char* szoveg) {
        const std::size_t h = std::min(std::strlen(szoveg), sizeof sor - 1 - n);
        std::copy_n(szoveg, h, sor + n);
        n += h;
    };
    hozza(nev);
    hozza(": ");
    for (const char* resz : mi) {
        hozza(resz);
    }
    if (hiba != 0) {
        hozza(": ");
        hozza(std::strerror(hiba));
    }
    sor[n++] = '\n';
    std::cerr.write(sor, static_cast<std::streamsize>(n));
}

// Tells whether everything read since errno was cleared came in whole, and
// says so on standard error, for the program `nev`, where it has not, in
// its words `uzenet` for what it reads. The end
// of input is no error; an I/O error, or memory running out while a word
// grows, leaves the stream bad. Memory running out is said without the
// allocator's ENOMEM: the input did not fail.
inline bool beolvasva(const char* nev, const char* uzenet)
{
    if (!std::cin.bad()) {
        return true;
    }
    const int hiba = errno == ENOMEM ? 0 : errno;
    hibat_ir(nev, { uzenet }, hiba);
    return false;
}

// Tells whether everything written since errno was cleared has reached
// standard output, and says so on standard error, for the program `nev`,
// where it has not.
inline bool kiirva(const char* nev)
{
    if (std::cout) {
        return true;
    }
    hibat_ir(nev, { irasi_hiba }, errno);
    return false;
}

#endif
