// SPDX-License-Identifier: MIT
// A regular file's word read where it lies: the rest of standard input
// mapped into memory, the word found in the mapping, and the file's offset
// left just past the word for its next reader, as the reading of
// olvaso.hpp leaves it. A word read so costs no room of its own and no
// copy: the pages are the file's own, in the system's page cache
// (bench/README.md, "A file's word where it lies"). Where the rest cannot
// be mapped, or on Windows, the reading of olvaso.hpp takes the word.

#ifndef LEKEPEZES_HPP
#define LEKEPEZES_HPP

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#if !defined(_WIN32)
#include <csignal>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "feher.hpp"
#include "olvaso.hpp"
#include "utak.hpp"

#if !defined(_WIN32)

// A word in the mapping of a file's rest: the word, the mapping, which
// lekepezest_elenged gives back, and the way with SIGBUS before it.
struct lekepezett_szo {
    std::string_view szo;
    void* terkep;
    std::size_t terkep_merete;
    struct sigaction elotte;
};

// Gives back the mapping of `m`, and the way with a page that cannot be
// read that the process had before it.
inline void lekepezest_elenged(const lekepezett_szo& m)
{
    sigaction(SIGBUS, &m.elotte, nullptr);
    munmap(m.terkep, m.terkep_merete);
}

// Ends the program where a page of the mapping can no longer be read, as
// when another process cuts the file short while the word is scanned
// (SIGBUS): writes the line of the program `nev` for a failed read, its
// words `uzenet`, with no reason, as one write, and exits with status 1.
// Only calls that a signal handler may make: the line is made on the
// stack, byte by byte. The result line has not been begun, as it is
// written only after the scan.
template <const char* nev, const char* uzenet> void olvasas_megszakadt(int)
{
    char sor[512];
    std::size_t n = 0;
    for (const char* resz : { nev, ": ", uzenet, "\n" }) {
        for (; *resz != '\0' && n < sizeof sor; ++resz) {
            sor[n++] = *resz;
        }
    }
    sor[n - 1] = '\n';
    // Nothing is left to do where the line cannot be written.
    [[maybe_unused]] const ssize_t kiirt = write(2, sor, n);
    _exit(1);
}

// Maps the rest of standard input, read through `be`, where it is a regular
// file that the stream has read nothing of, and gives the word that comes
// next in it, found on the path `u`, with leading white space skipped; the
// file's offset is left just past the word, at the byte that ended it, and
// `be` as >> leaves it (eofbit where the rest ended with the word, failbit
// where no word came, badbit where the offset cannot be set). Gives none,
// with errno as it was, where the rest cannot be mapped (none is left, a
// size of 0 as /proc's files give, an address space too small, a mapping
// refused), where one large read takes the rest or where the file has grown past the mapping while
// the word reached its end: there the offset is left at the word, for olvaso.hpp's reading to take
// it whole. Until lekepezest_elenged, a page that can no longer be read ends the program
// (olvasas_megszakadt<nev, uzenet>).
template <const char* nev, const char* uzenet>
std::optional<lekepezett_szo> fajlt_lekepez(std::istream& be, ut u)
{
    const int regi = errno;
    struct stat allapot { };
    const off_t itt = lseek(0, 0, SEEK_CUR);
    // A rest that one large read takes (fajl_olvasas) is read so, as the
    // calls of a mapping cost a short word's launch more than the read
    // (bench/README.md, "A file's word where it lies").
    if (itt == -1 || hol_all(*be.rdbuf()) != itt || fstat(0, &allapot) != 0
        || !S_ISREG(allapot.st_mode) || allapot.st_size - itt <= static_cast<off_t>(fajl_olvasas)) {
        errno = regi;
        return std::nullopt;
    }
    // A mapping begins at a page: the rest from the page that holds its
    // first byte.
    const auto lap = static_cast<off_t>(sysconf(_SC_PAGESIZE));
    const off_t tol = itt / lap * lap;
    // A rest longer than a string can hold (a 32-bit build's 2^30 - 1
    // bytes) is read as before, where a word so long is a read that fails.
    if (static_cast<std::uintmax_t>(allapot.st_size - itt) > std::string().max_size()
        || static_cast<std::uintmax_t>(allapot.st_size - tol) > SIZE_MAX) {
        errno = regi;
        return std::nullopt;
    }
    const auto merete = static_cast<std::size_t>(allapot.st_size - tol);
    void* const terkep = mmap(nullptr, merete, PROT_READ, MAP_PRIVATE, 0, tol);
    if (terkep == MAP_FAILED) {
        errno = regi;
        return std::nullopt;
    }
    madvise(terkep, merete, MADV_SEQUENTIAL);
    lekepezett_szo m { {}, terkep, merete, {} };
    struct sigaction megszakadt { };
    megszakadt.sa_handler = olvasas_megszakadt<nev, uzenet>;
    sigemptyset(&megszakadt.sa_mask);
    sigaction(SIGBUS, &megszakadt, &m.elotte);

    const auto* const p = static_cast<const unsigned char*>(terkep) + (itt - tol);
    const auto n = static_cast<std::size_t>(allapot.st_size - itt);
    std::size_t eleje = 0;
    while (eleje < n && feher_bajt(p[eleje])) {
        ++eleje;
    }
    const std::size_t vege = eleje + feher_kereso(u)(p + eleje, n - eleje);
    struct stat utana { };
    if (vege == n && eleje < n && fstat(0, &utana) == 0 && utana.st_size > allapot.st_size) {
        // The file has grown: the word may go on past the mapping.
        lekepezest_elenged(m);
        lseek(0, itt + static_cast<off_t>(eleje), SEEK_SET);
        errno = regi;
        return std::nullopt;
    }
    if (lseek(0, itt + static_cast<off_t>(vege), SEEK_SET) == -1) {
        be.setstate(std::ios_base::badbit); // the next reader would not begin past the word
    }
    if (vege == n) {
        be.setstate(std::ios_base::eofbit);
    }
    if (eleje == n) {
        be.setstate(std::ios_base::failbit);
    }
    errno = regi;
    m.szo = std::string_view(reinterpret_cast<const char*>(p + eleje), vege - eleje);
    return m;
}

#else

struct lekepezett_szo {
    std::string_view szo;
};

template <const char* nev, const char* uzenet>
std::optional<lekepezett_szo> fajlt_lekepez(std::istream&, ut)
{
    return std::nullopt;
}

inline void lekepezest_elenged(const lekepezett_szo&) { }

#endif

#endif
