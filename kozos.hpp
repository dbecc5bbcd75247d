// SPDX-License-Identifier: MIT
// What tomorito and kitomorito do alike: tomorito's prompt and label, which
// kitomorito knows tomorito's output by; read one word from standard input,
// byte for byte, its end found many bytes at a time (vektor.hpp), from a
// file in large reads into room made for it beforehand; leave the rest of
// a file for its next reader; tell whether a read
// or a write failed, with one line on standard error that names the
// program and, where the system gave one, the reason; and load eight bytes
// of a word at once.

#ifndef KOZOS_HPP
#define KOZOS_HPP

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "vektor.hpp"

// tomorito's prompt line, without its line end, and the label of its result
// line: what tomorito writes, and what kitomorito knows it by.
inline constexpr char tomorito_kerdese[] = "Kerem a bitsorozatot";
inline constexpr char tomorito_cimkeje[] = "A pelunares eredmenye:";

// Has standard input read as it is, byte for byte. Windows's text mode
// would drop each carriage return and stop at the first 0x1A before the
// stream sees the bytes, so that the stream, counting one byte a
// character, would leave a file's next reader in the wrong place; a
// carriage return is white space either way. Elsewhere input is read so
// already.
inline void bajtonkent_olvas()
{
#ifdef _WIN32
    _setmode(0, _O_BINARY);
#endif
}

// The eight bytes at p as one number, the first in the lowest byte, on a
// machine of any byte order.
inline std::uint64_t nyolc_bajt(const unsigned char* p)
{
    // Compilers make this one load where the byte order allows.
    return std::uint64_t { p[0] } | std::uint64_t { p[1] } << 8 | std::uint64_t { p[2] } << 16
        | std::uint64_t { p[3] } << 24 | std::uint64_t { p[4] } << 32 | std::uint64_t { p[5] } << 40
        | std::uint64_t { p[6] } << 48 | std::uint64_t { p[7] } << 56;
}

// Reserves room for n characters in s where the memory can be had, and
// tells whether it did. It is only a hint: without it, s grows as it is
// filled, and fails only where it outgrows the memory or a string.
inline bool helyet_foglal(std::string& s, std::string::size_type n)
{
    try {
        s.reserve(n);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) { // more than a string can hold
    }
    return false;
}

// Tells whether c, a byte or the end of input, is one of the six white-space
// bytes.
inline bool feher(std::istream::int_type c)
{
    return c != std::istream::traits_type::eof() && feher_bajt(static_cast<unsigned char>(c));
}

// Seeks the stream buffer be in its input to hova from honnan, and tells
// where it then stands, or -1 for a pipe or a terminal, which cannot seek:
// errno stays as it was, as a failed seek on a pipe is no failure of the
// reading around it.
inline std::streamoff csendben_keres(
    std::streambuf& be, std::streamoff hova, std::ios_base::seekdir honnan)
{
    const int regi = errno;
    const std::streamoff itt = be.pubseekoff(hova, honnan, std::ios_base::in);
    errno = regi;
    return itt;
}

// Where the stream buffer be stands in its input, or -1 for a pipe or a
// terminal, with errno as it was.
inline std::streamoff hol_all(std::streambuf& be)
{
    return csendben_keres(be, 0, std::ios_base::cur);
}

// Makes room in szo for the rest of standard input when that is a file
// that can seek, and tells whether it is one. The word can be no longer,
// and a string with room for it from the start spares the copies and the
// fresh memory of growing step by step, which on a long word cost more
// than the reading. This reserves address space only: the pages that the
// word does not fill are never touched.
inline bool helyet_a_szonak(std::string& szo)
{
    std::streambuf& be = *std::cin.rdbuf();
    const std::streamoff itt = hol_all(be);
    if (itt == -1) {
        return false; // a pipe or a terminal
    }
    const std::streamoff vege = csendben_keres(be, 0, std::ios_base::end);
    if (vege == -1) {
        return false; // an input that tells no end, read as a pipe
    }
    if (be.pubseekpos(itt, std::ios_base::in) != itt) {
        std::cin.setstate(std::ios_base::badbit); // the word's start is lost
        return true;
    }
    const std::streamoff maradek = vege - itt;
    if (maradek > 0 && static_cast<std::uintmax_t>(maradek) <= szo.max_size()) {
        helyet_foglal(szo, static_cast<std::string::size_type>(maradek));
    }
    return true;
}

// The place of the first white-space byte among the n bytes from p, or n,
// on the path of the reading, u: the one that the build pins, or the
// widest that the processor runs, chosen once 64 bytes come, and until
// then none, which is the portable path; on a short word, asking the
// processor would take longer than the rest of the run. A pinned path that
// this processor lacks is left to the portable one here; the scan says so.
inline std::size_t feherig(const unsigned char* p, std::size_t n, std::optional<ut>& u)
{
    if (n >= 64 && !u) {
        u = fut_itt(valasztott_ut()) ? valasztott_ut() : ut::hordozhato;
    }
    return feherig_uton(u.value_or(ut::hordozhato), p, n);
}

// Adds to szo the bytes of the word that the stream buffer be holds,
// refilling it where it is empty, until white space comes, the input ends
// (which adds eofbit to allapot), or szo holds meddig bytes, and tells
// whether the word has ended. A refill waits for one read, as long as a
// pipe or a terminal takes to give anything: a word whose line is typed
// ends at once. The bytes taken past the word are put back, still in the
// buffer, for the stream's next read.
inline bool puffertol(std::streambuf& be, std::string& szo, std::string::size_type meddig,
    std::ios_base::iostate& allapot, std::optional<ut>& u)
{
    while (szo.size() < meddig) {
        if (std::istream::traits_type::eq_int_type(be.sgetc(), std::istream::traits_type::eof())) {
            allapot |= std::ios_base::eofbit;
            return true;
        }
        // A stream buffer that holds nothing of its own, as one in step
        // with C's stdio, gives a byte at a time.
        const auto van = std::min<std::string::size_type>(
            static_cast<std::string::size_type>(std::max<std::streamsize>(be.in_avail(), 1)),
            meddig - szo.size());
        const std::string::size_type eddig = szo.size();
        szo.resize(eddig + van);
        be.sgetn(&szo[eddig], static_cast<std::streamsize>(van));
        const std::size_t hossz
            = feherig(reinterpret_cast<const unsigned char*>(&szo[eddig]), van, u);
        if (hossz < van) {
            szo.resize(eddig + hossz);
            for (std::string::size_type k = hossz; k < van; ++k) {
                be.sungetc();
            }
            return true;
        }
    }
    return false;
}

// Adds the word to szo from a file that can seek, in large reads into a
// buffer of their own, which the word's room takes up to its white space,
// and seeks the file back to just past the word; a failed seek back leaves
// the stream bad, as the next read would not begin there. Reading straight
// into the word's room, which a string must first fill to be written,
// took the same time on 100 MB (0.98 of this, median of 41 pairs), with
// more to keep right.
inline void fajlbol(
    std::streambuf& be, std::string& szo, std::ios_base::iostate& allapot, std::optional<ut>& u)
{
    // The count of one read, which the finder and the word then take from
    // the cache. Read straight into the word's room, on 100 MB, reads of 8
    // KiB took 1.06 times as long, of 64 KiB 1.03 and of 1 MiB 1.05
    // (medians of 15 pairs). fuzz/edges.hpp copies this count.
    constexpr std::string::size_type olvasas = std::string::size_type { 1 } << 18;
    // What the stream has read already comes first: a short word ends
    // there, with no large read.
    if (puffertol(be, szo, static_cast<std::string::size_type>(be.in_avail()), allapot, u)) {
        return;
    }
    std::string puffer(olvasas, '\0');
    for (;;) {
        const auto jott = static_cast<std::string::size_type>(
            be.sgetn(&puffer[0], static_cast<std::streamsize>(olvasas)));
        const std::size_t hossz
            = feherig(reinterpret_cast<const unsigned char*>(puffer.data()), jott, u);
        szo.append(puffer, 0, hossz);
        if (hossz < jott) {
            const auto vissza = static_cast<std::streamoff>(jott - hossz);
            if (be.pubseekoff(-vissza, std::ios_base::cur, std::ios_base::in) == -1) {
                allapot |= std::ios_base::badbit;
            }
            return;
        }
        if (jott < olvasas) {
            allapot |= std::ios_base::eofbit;
            return;
        }
    }
}

// Where the room for a word from a pipe (teremet_foglal) is asked for at
// 1 GiB alone: under AddressSanitizer, which pays for every GiB of room as
// a run pays for a word, and on Windows, where the room is committed memory
// and not address space alone.
#if defined(__SANITIZE_ADDRESS__)
#define TOMORITO_TEREM_SZUK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOMORITO_TEREM_SZUK 1
#endif
#endif
#if defined(_WIN32)
#define TOMORITO_TEREM_SZUK 1
#endif

// Makes room in szo, empty, for as long a word as can be had, and tells
// whether it got any: from half of what a string can hold, so that a 32-bit
// build keeps room for tomorito's result, and half as much each time that
// it cannot be had, down to 1 GiB (or that half, where it is less). Only
// address space is taken, as the pages that the word does not fill are
// never touched.
inline bool teremet_foglal(std::string& szo)
{
    const std::string::size_type legkevesebb
        = std::min<std::string::size_type>(std::string::size_type { 1 } << 30, szo.max_size() / 2);
#ifdef TOMORITO_TEREM_SZUK
    std::string::size_type meret = legkevesebb;
#else
    std::string::size_type meret = szo.max_size() / 2;
#endif
    bool lett = false;
    for (; meret >= legkevesebb && !lett; meret /= 2) {
        lett = helyet_foglal(szo, meret);
    }
    return lett;
}

// Reads the word from a pipe or a terminal, whose length nobody knows
// beforehand, into szo. It comes in pieces, each with room for all of it
// from the start: four of them, from 64 KiB, each twice as long as the one
// before, 960 KiB in all. A longer word goes on in the largest room that
// can be had (teremet_foglal), which the pieces are copied into once, and
// past which it grows as a string does. Where no room can be had, the
// pieces go on up to 16 MiB each, and the word is joined once at its exact
// size, each piece let go once it is copied. A string that doubles its
// room as it grows copies itself each time, and pieces joined at the end
// land in fresh memory: both take longer than the room (bench/README.md). A
// shorter word asks for no room, which costs a sanitized run more than the
// rest of it.
inline void darabokban(
    std::streambuf& be, std::string& szo, std::ios_base::iostate& allapot, std::optional<ut>& u)
{
    // The room of the next piece. fuzz/edges.hpp copies the pieces' sizes.
    std::string::size_type darab = 1 << 16;
    std::vector<std::string> darabok;
    for (;;) {
        darabok.emplace_back();
        helyet_foglal(darabok.back(), darab);
        if (puffertol(be, darabok.back(), darab, allapot, u)) {
            break;
        }
        if (darabok.size() == 4 && teremet_foglal(szo)) {
            for (std::string& resz : darabok) {
                szo += resz;
                std::string().swap(resz);
            }
            if (!puffertol(be, szo, szo.max_size(), allapot, u)) {
                // The string is full: the word must end here.
                const std::istream::int_type c = be.sgetc();
                if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) {
                    allapot |= std::ios_base::eofbit;
                } else if (!feher(c)) {
                    allapot |= std::ios_base::badbit; // longer than a string can hold
                }
            }
            return;
        }
        darab = std::min<std::string::size_type>(2 * darab, 1 << 24);
    }
    if (darabok.size() == 1) {
        szo.swap(darabok[0]);
        return;
    }
    std::string::size_type hossz = 0;
    for (const std::string& resz : darabok) {
        hossz += resz.size();
    }
    szo.reserve(hossz);
    for (std::string& resz : darabok) {
        szo += resz;
        std::string().swap(resz);
    }
}

// Reads one word into szo, which is empty where there is none before the
// end of input, and leaves the stream as >> would: leading white space
// skipped, eofbit where the input ended, failbit where no word came, and
// badbit where a read failed or memory ran out while the word grew. The
// word's bytes are found many at a time in what the stream has read.
// On Windows a 0x1A (Ctrl+Z) ends the input where it stands, as the text
// mode would end it: the word ends there, nothing after it is read, and a
// file is left at the 0x1A for its next reader.
inline void szot_olvas(std::string& szo)
{
    szo.clear(); // left as it was where no word comes
    const bool fajl = helyet_a_szonak(szo);
    const std::istream::sentry elore(std::cin); // the white space skipped
    if (!elore) {
        return;
    }
    std::ios_base::iostate allapot = std::ios_base::goodbit;
    std::optional<ut> u; // the reading's path, chosen once 64 bytes come
    try {
        if (fajl) {
            fajlbol(*std::cin.rdbuf(), szo, allapot, u);
        } else {
            darabokban(*std::cin.rdbuf(), szo, allapot, u);
        }
    } catch (...) {
        // A failed read throws from the stream buffer, and memory running
        // out from the word's growth, as they would inside >>.
        allapot |= std::ios_base::badbit;
    }
    if (szo.empty()) {
        allapot |= std::ios_base::failbit;
    }
    std::cin.width(0);
    std::cin.setstate(allapot);
#ifdef _WIN32
    const std::string::size_type ctrl_z = szo.find('\x1A');
    if (ctrl_z != std::string::npos) {
        std::streambuf& be = *std::cin.rdbuf();
        const std::streamoff itt = hol_all(be);
        if (itt != -1) {
            be.pubseekpos(
                itt - static_cast<std::streamoff>(szo.size() - ctrl_z), std::ios_base::in);
        }
        szo.erase(ctrl_z);
        std::cin.setstate(std::ios_base::eofbit);
    }
#endif
}

// Leaves standard input, when it is a file that can seek, just past what
// has been read of it, so that the next reader of the same input gets the
// rest from the byte that ended the word. The stream has read ahead;
// seeking it to its own position moves the file's offset back there. A pipe
// or a terminal cannot take bytes back, and a failure here loses nothing of
// the word, which is already read whole.
inline void a_maradekot_meghagyja()
{
    std::streambuf& be = *std::cin.rdbuf();
    const std::streamoff itt = hol_all(be);
    if (itt != -1) {
        be.pubseekpos(itt, std::ios_base::in);
    }
}

// Writes one line on standard error: the program's name nev, a colon and
// the texts of mi one after another; then, where hiba, the errno that a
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
// says so on standard error, for the program nev, where it has not. The end
// of input is no error; an I/O error, or memory running out while a word
// grows, leaves the stream bad. Memory running out is said without the
// allocator's ENOMEM: the input did not fail.
inline bool beolvasva(const char* nev)
{
    if (!std::cin.bad()) {
        return true;
    }
    const int hiba = errno == ENOMEM ? 0 : errno;
    hibat_ir(nev, { "Hiba: a bitsorozat beolvasasa nem sikerult" }, hiba);
    return false;
}

// Tells whether everything written since errno was cleared has reached
// standard output, and says so on standard error, for the program nev,
// where it has not.
inline bool kiirva(const char* nev)
{
    if (std::cout) {
        return true;
    }
    hibat_ir(nev, { "Hiba: az eredmeny kiirasa nem sikerult" }, errno);
    return false;
}

#endif
