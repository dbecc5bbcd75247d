// SPDX-License-Identifier: MIT
// What tomorito and kitomorito do alike: tomorito's prompt and label, which
// kitomorito knows tomorito's output by; read one word from standard input,
// byte for byte, with room made for it beforehand where the input is a
// file; leave the rest of a file for its next reader; tell whether a read
// or a write failed, with one line on standard error that names the
// program and, where the system gave one, the reason; and load eight bytes
// of a word at once.

#ifndef KOZOS_HPP
#define KOZOS_HPP

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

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

// Reserves room for n characters in s where the memory can be had. It is
// only a hint: without it, s grows as it is filled.
inline void helyet_foglal(std::string& s, std::string::size_type n)
{
    try {
        s.reserve(n);
    } catch (const std::bad_alloc&) {
    }
}

// Tells whether c, a byte or the end of input, is one of the six white-space
// bytes: tab, line feed, vertical tab, form feed, carriage return and
// space, as the classic locale has them.
inline bool feher(std::istream::int_type c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where the stream buffer be stands in its input, or -1 for a pipe or a
// terminal, which cannot seek: errno stays as it was, as a failed seek on a
// pipe is no failure of the reading around it.
inline std::streamoff hol_all(std::streambuf& be)
{
    const int regi = errno;
    const std::streamoff itt = be.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    errno = regi;
    return itt;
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
    const int regi = errno;
    const std::streamoff vege = be.pubseekoff(0, std::ios_base::end, std::ios_base::in);
    errno = regi;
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

// Reads the word from a pipe or a terminal, whose length nobody knows
// beforehand, into szo: in pieces, each with room for all of it from the
// start, from 64 KiB, twice as long as the one before up to 16 MiB, then
// the word once at its exact size, each piece let go once it is copied.
// A string that doubles its room as it grows copies itself each time, and
// holds both copies while it does: up to twice the word in memory and
// three times in address space. Memory running out leaves the stream bad,
// as it does inside the reading.
inline void darabokban_olvas(std::string& szo)
{
    std::string::size_type darab = 1 << 16; // the room of the next piece
    try {
        std::vector<std::string> darabok;
        std::string::size_type hossz = 0;
        for (;;) {
            darabok.emplace_back();
            std::string& resz = darabok.back();
            helyet_foglal(resz, darab);
            std::cin.width(static_cast<std::streamsize>(darab));
            std::cin >> resz;
            std::cin.width(0); // which >> leaves as it was where no word comes
            hossz += resz.size();
            // A piece ended by its room, not by white space or the end of
            // input: the word goes on, with no white space before the rest.
            if (resz.size() < darab || feher(std::cin.peek()) || std::cin.eof()) {
                break;
            }
            darab = std::min<std::string::size_type>(2 * darab, 1 << 24);
        }
        if (darabok.size() == 1) {
            szo.swap(darabok[0]);
            return;
        }
        szo.reserve(hossz);
        for (std::string& resz : darabok) {
            szo += resz;
            std::string().swap(resz);
        }
    } catch (const std::bad_alloc&) {
        std::cin.setstate(std::ios_base::badbit);
    }
}

// Reads one word into szo, which is empty where there is none before the
// end of input. Leading white space is skipped. On Windows a 0x1A (Ctrl+Z)
// ends the input where it stands, as the text mode would end it: the word
// ends there, nothing after it is read, and a file is left at the 0x1A for
// its next reader.
inline void szot_olvas(std::string& szo)
{
    szo.clear(); // left as it was where no word comes
    if (helyet_a_szonak(szo)) {
        std::cin >> szo;
    } else {
        darabokban_olvas(szo);
    }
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
// mi; then, where hiba, the errno that a failed operation left, is not 0,
// a colon and the system's words for it.
inline void hibat_ir(const char* nev, const char* mi, int hiba = 0)
{
    std::cerr << nev << ": " << mi;
    if (hiba != 0) {
        std::cerr << ": " << std::strerror(hiba);
    }
    std::cerr << '\n';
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
    hibat_ir(nev, "Hiba: a bitsorozat beolvasasa nem sikerult", hiba);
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
    hibat_ir(nev, "Hiba: az eredmeny kiirasa nem sikerult", errno);
    return false;
}

#endif
