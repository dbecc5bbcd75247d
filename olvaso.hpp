// SPDX-License-Identifier: MIT
// Reading one word from an input stream, as both programs read theirs: byte
// for byte, its end found many bytes at a time (feher.hpp) on the path that
// the program chose, from a file in large reads into room made for it
// beforehand, from a pipe in pieces and then in the largest room that can
// be had; looking ahead at what comes after it, as kitomorito reads
// tomorito's output; and leaving the rest of a file for its next reader.

#ifndef OLVASO_HPP
#define OLVASO_HPP

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "feher.hpp"
#include "hely.hpp"
#include "lapok.hpp"
#include "utak.hpp"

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

// The reading of one word: the stream buffer that it reads, the finder of
// white space of the path that the program chose, how far ahead of its
// filling the pages of the word's room are asked for (lapokat_ker, 0 for
// none), and the state that it leaves the stream in, as >> would.
struct olvasas {
    std::streambuf& be;
    kereso feherig;
    std::string::size_type elore;
    std::ios_base::iostate allapot;
};

// Seeks the stream buffer `be` in its input to `hova` from `honnan`, and tells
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

// Where the stream buffer `be` stands in its input, or -1 for a pipe or a
// terminal, with errno as it was.
inline std::streamoff hol_all(std::streambuf& be)
{
    return csendben_keres(be, 0, std::ios_base::cur);
}

// How many bytes are left of the input of the stream buffer `be` when it is
// a file that can seek, or -1 for a pipe or a terminal, or an input that
// tells no end, which is read as a pipe; none where the file cannot be
// sought back to where it stood, which loses the word's start. The word
// can be no longer: a string with room for it from the start spares the
// copies and the fresh memory of growing step by step, which on a long
// word cost more than the reading.
inline std::optional<std::streamoff> fajlban_marad(std::streambuf& be)
{
    const std::streamoff itt = hol_all(be);
    if (itt == -1) {
        return -1;
    }
    const std::streamoff vege = csendben_keres(be, 0, std::ios_base::end);
    if (vege == -1) {
        return -1;
    }
    if (be.pubseekpos(itt, std::ios_base::in) != itt) {
        return std::nullopt;
    }
    return vege - itt;
}

// Adds to `szo` the bytes of the word that the reading's stream buffer
// holds, refilling it where it is empty, until white space comes, the
// input ends (which adds eofbit to its state), or `szo` holds `meddig`
// bytes, and tells whether the word has ended. A
// refill waits for one read, as long as a pipe or a terminal takes to give
// anything: a word whose line is typed ends at once. The bytes taken past
// the word are put back, still in the buffer, for the stream's next read.
// `szo` grows past its room only for a byte of the word: one that ends its
// room is followed by white space or the end of input, and then it does
// not move. The pages of its room are asked for ahead, from `kert`
// (lapokat_ker, o.elore).
inline bool puffertol(
    olvasas& o, std::string& szo, std::string::size_type meddig, std::string::size_type& kert)
{
    while (szo.size() < meddig) {
        const std::istream::int_type c = o.be.sgetc();
        if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) {
            o.allapot |= std::ios_base::eofbit;
            return true;
        }
        const std::string::size_type terem = szo.capacity() - szo.size();
        if (terem == 0 && feher_bajt(static_cast<unsigned char>(c))) {
            return true;
        }
        // A stream buffer that holds nothing of its own, as one in step
        // with C's stdio, gives a byte at a time.
        const auto van = std::min<std::string::size_type>(
            { static_cast<std::string::size_type>(std::max<std::streamsize>(o.be.in_avail(), 1)),
                meddig - szo.size(), terem == 0 ? meddig : terem });
        const std::string::size_type eddig = szo.size();
        lapokat_ker(szo, eddig + van, kert, o.elore);
        szo.resize(eddig + van);
        o.be.sgetn(&szo[eddig], static_cast<std::streamsize>(van));
        const std::size_t hossz
            = o.feherig(reinterpret_cast<const unsigned char*>(&szo[eddig]), van);
        if (hossz < van) {
            szo.resize(eddig + hossz);
            for (std::string::size_type k = hossz; k < van; ++k) {
                o.be.sungetc();
            }
            return true;
        }
    }
    return false;
}

// The count of one read from a file (fajlbol), small enough that the
// finder and the word then take it from the cache. The edge programs take
// it from here.
inline constexpr std::string::size_type fajl_olvasas = std::string::size_type { 1 } << 18;

// Gives the buffer of a file's large reads, fajl_olvasas bytes. Where the
// memory cannot be had beside the room of the word `szo`, as near an
// address-space limit where the room holds the rest of a large file, the
// room is given back, and the word grows as a string does.
inline std::string olvasasi_puffer(std::string& szo)
{
    try {
        return std::string(fajl_olvasas, '\0');
    } catch (const std::bad_alloc&) {
        szo.shrink_to_fit();
    }
    return std::string(fajl_olvasas, '\0');
}

// Adds the word to `szo` from a file that can seek, in large reads into a
// buffer of their own (olvasasi_puffer), which the word's room takes up to
// its white space, and seeks the file back to just past the word; a failed
// seek back leaves the stream bad, as the next read would not begin there.
// The pages of the word's room are asked for ahead.
inline void fajlbol(olvasas& o, std::string& szo)
{
    // What the stream has read already comes first: a short word ends
    // there, with no large read.
    std::string::size_type kert = 0;
    if (puffertol(o, szo, static_cast<std::string::size_type>(o.be.in_avail()), kert)) {
        return;
    }
    std::string puffer = olvasasi_puffer(szo);
    for (;;) {
        const auto jott = static_cast<std::string::size_type>(
            o.be.sgetn(&puffer[0], static_cast<std::streamsize>(fajl_olvasas)));
        const std::size_t hossz
            = o.feherig(reinterpret_cast<const unsigned char*>(puffer.data()), jott);
        lapokat_ker(szo, szo.size() + hossz, kert, o.elore);
        szo.append(puffer, 0, hossz);
        if (hossz < jott) {
            const auto vissza = static_cast<std::streamoff>(jott - hossz);
            if (o.be.pubseekoff(-vissza, std::ios_base::cur, std::ios_base::in) == -1) {
                o.allapot |= std::ios_base::badbit;
            }
            return;
        }
        if (jott < fajl_olvasas) {
            o.allapot |= std::ios_base::eofbit;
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

// Makes room in `szo`, empty, for as long a word as can be had, and tells
// whether it got any: from half of what a string can hold, so that a 32-bit
// build keeps room for tomorito's result, and half as much each time that
// it cannot be had, down to 1 GiB (or that half, where it is less), which
// is tried last. Only address space is taken, as the pages that the word
// does not fill are never touched.
inline bool teremet_foglal(std::string& szo)
{
    const std::string::size_type legkevesebb
        = std::min<std::string::size_type>(std::string::size_type { 1 } << 30, szo.max_size() / 2);
#ifdef TOMORITO_TEREM_SZUK
    std::string::size_type meret = legkevesebb;
#else
    std::string::size_type meret = szo.max_size() / 2;
#endif
    while (!helyet_foglal(szo, meret)) {
        if (meret == legkevesebb) {
            return false;
        }
        meret = std::max(meret / 2, legkevesebb);
    }
    return true;
}

// The pieces in which a word from a pipe comes: the first of 2 to the
// power `elso_darab` bytes (64 KiB), each next twice as long as the one
// before, up to 2 to the power `legnagyobb_darab` (16 MiB); the room for a
// longer word is asked for after the first `darabok_a_terem_elott`. The
// edge programs take them from here, and the tests' runner tells them.
inline constexpr unsigned elso_darab = 16;
inline constexpr unsigned legnagyobb_darab = 24;
inline constexpr std::size_t darabok_a_terem_elott = 4;

// How far ahead of its filling the pages of the room of a word from a pipe
// are asked for: 256 KiB, nearer than a file's room, as the pipe's writer
// fills it meanwhile (bench/README.md, "A pipe's reads and pages").
inline constexpr std::string::size_type csobol_elore = std::string::size_type { 1 } << 18;

// Adds pieces to `darabok` and reads the word on into them, each with room
// for all of it from the start, until the word ends, which it tells, or
// `darabok` holds `hany` pieces, all full.
inline bool darabokat_olvas(olvasas& o, std::vector<std::string>& darabok, std::size_t hany)
{
    while (darabok.size() < hany) {
        const std::string::size_type darab = std::string::size_type { 1 }
            << std::min<std::size_t>(elso_darab + darabok.size(), legnagyobb_darab);
        darabok.emplace_back();
        helyet_foglal(darabok.back(), darab);
        std::string::size_type kert = 0; // the piece's pages asked for
        if (puffertol(o, darabok.back(), darab, kert)) {
            return true;
        }
    }
    return false;
}

// Copies the pieces `darabok` onto the end of `szo`, each let go once it is
// copied, and asks for the pages of `szo` ahead, from `kert`, `elore` bytes.
inline void hozzafuz(std::string& szo, std::vector<std::string>& darabok,
    std::string::size_type& kert, std::string::size_type elore)
{
    for (std::string& resz : darabok) {
        lapokat_ker(szo, szo.size() + resz.size(), kert, elore);
        szo += resz;
        std::string().swap(resz);
    }
}

// Reads the word on into the room `szo`, after the pieces `darabok`, which
// are copied into it once, and past which it grows as a string does. Where
// the string is full, the word must end there.
inline void teremben(olvasas& o, std::string& szo, std::vector<std::string>& darabok)
{
    std::string::size_type kert = 0; // the room's pages asked for
    hozzafuz(szo, darabok, kert, o.elore);
    if (puffertol(o, szo, szo.max_size(), kert)) {
        return;
    }
    const std::istream::int_type c = o.be.sgetc();
    if (std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())) {
        o.allapot |= std::ios_base::eofbit;
    } else if (!feher_bajt(static_cast<unsigned char>(c))) {
        o.allapot |= std::ios_base::badbit; // longer than a string can hold
    }
}

// Reads the word from a pipe or a terminal, whose length nobody knows
// beforehand, into `szo`. It comes in pieces (darabokat_olvas), four of them,
// 960 KiB in all, before a longer word goes on in the largest room that
// can be had (teremben). Where no room can be had, the pieces go on, and
// the word is joined once at its exact size. A string that doubles its
// room as it grows copies itself each time, and pieces joined at the end
// land in fresh memory: both take longer than the room (bench/README.md).
// A shorter word asks for no room, which costs a sanitized run more than
// the rest of it.
inline void csobol(olvasas& o, std::string& szo)
{
    std::vector<std::string> darabok;
    const bool vege = darabokat_olvas(o, darabok, darabok_a_terem_elott);
    if (!vege && teremet_foglal(szo)) {
        teremben(o, szo, darabok);
        return;
    }
    if (!vege) {
        darabokat_olvas(o, darabok, darabok.max_size());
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
    std::string::size_type kert = 0;
    hozzafuz(szo, darabok, kert, o.elore);
}

// On Windows, ends the word `szo`, just read from `be`, at a 0x1A (Ctrl+Z),
// which ends the input where it stands, as the text mode would end it:
// nothing after it is taken, and a file is left at the 0x1A for its next
// reader. Elsewhere a 0x1A is a byte like any other.
inline void ctrl_z_ig([[maybe_unused]] std::istream& be, [[maybe_unused]] std::string& szo)
{
#ifdef _WIN32
    const std::string::size_type ctrl_z = szo.find('\x1A');
    if (ctrl_z == std::string::npos) {
        return;
    }
    const std::streamoff itt = hol_all(*be.rdbuf());
    if (itt != -1) {
        be.rdbuf()->pubseekpos(
            itt - static_cast<std::streamoff>(szo.size() - ctrl_z), std::ios_base::in);
    }
    szo.erase(ctrl_z);
    be.setstate(std::ios_base::eofbit);
#endif
}

// Reads one word from `be` into `szo`, which is empty where there is none
// before the end of input, and leaves the stream as >> would: leading white
// space skipped, eofbit where the input ended, failbit where no word came,
// and badbit where a read failed or memory ran out while the word grew. The
// word's bytes are found many at a time in what the stream has read, on
// the path `u`, which this processor runs; on Windows a 0x1A ends it
// (ctrl_z_ig).
inline void szot_olvas(std::istream& be, std::string& szo, ut u)
{
    szo.clear(); // left as it was where no word comes
    const std::optional<std::streamoff> marad = fajlban_marad(*be.rdbuf());
    if (!marad) {
        be.setstate(std::ios_base::badbit); // the next read would not begin at the word
        return;
    }
    const std::streamoff maradek = *marad;
    if (maradek > 0 && static_cast<std::uintmax_t>(maradek) <= szo.max_size()) {
        helyet_foglal(szo, static_cast<std::string::size_type>(maradek)); // address space only
    }
    const std::istream::sentry elore(be); // the white space skipped
    if (!elore) {
        return;
    }
    olvasas o { *be.rdbuf(), feher_kereso(u), maradek != -1 ? lapok_elore : csobol_elore,
        std::ios_base::goodbit };
    try {
        if (maradek != -1) {
            fajlbol(o, szo);
        } else {
            csobol(o, szo);
        }
    } catch (...) {
        // A failed read throws from the stream buffer, and memory running
        // out from the word's growth, as they would inside >>.
        o.allapot |= std::ios_base::badbit;
    }
    if (szo.empty()) {
        o.allapot |= std::ios_base::failbit;
    }
    be.width(0);
    be.setstate(o.allapot);
    ctrl_z_ig(be, szo);
}

// Tells whether a line feed comes next on `be`, after a
// carriage return taken from it, and leaves it there. On Windows a 0x1A
// there ends the input, as it ends a word: the stream is left at its end.
inline bool soremeles_jon(std::istream& be)
{
    const int utana = be.peek();
#ifdef _WIN32
    if (utana == 0x1A) {
        be.setstate(std::ios_base::eofbit);
    }
#endif
    return utana == '\n';
}

// Tells whether a line end comes next on `be`: a line feed, or
// a carriage return and a line feed, as Windows's text mode writes them.
// Leaves it to be read. A carriage return taken to look past it goes back
// through the stream buffer's own sungetc, not the stream's unget: where
// the buffer was refilled for the byte after it, as on a pipe when the
// return ends a read, the stream would go bad. A file's buffer seeks back
// instead; a pipe cannot take the return back, and nothing reads on after
// a line end has been looked for.
inline bool sorveg_jon(std::istream& be)
{
    if (be.peek() == '\r') {
        be.get();
        const bool jon = soremeles_jon(be);
        be.rdbuf()->sungetc();
        return jon;
    }
    return be.peek() == '\n';
}

// Takes the line end that comes next on `be`, as sorveg_jon
// finds it, and tells whether one came.
inline bool sorveget_atlep(std::istream& be)
{
    if (be.peek() == '\r') {
        be.get();
        if (soremeles_jon(be)) {
            be.get();
            return true;
        }
        be.rdbuf()->sungetc();
        return false;
    }
    if (be.peek() != '\n') {
        return false;
    }
    be.get();
    return true;
}

// Takes the byte `c` where it comes next on `be`, a line feed as
// a line end of either kind (sorveget_atlep), and tells whether it came.
inline bool atlep(std::istream& be, char c)
{
    if (c == '\n') {
        return sorveget_atlep(be);
    }
    if (be.peek() != static_cast<unsigned char>(c)) {
        return false;
    }
    be.get();
    return true;
}

// Tells whether `szo`, the word just read, begins the text `szoveg`, and the
// rest of it comes next on `be`, where a line feed in `szoveg`
// stands for a line end of either kind; takes them where they do. Where
// any of them does not, a file is put back where the rest began, for the
// next reader, however far it matched.
inline bool kovetkezik(std::istream& be, const std::string& szo, const std::string& szoveg)
{
    if (szo.empty() || szo.size() >= szoveg.size() || szoveg.compare(0, szo.size(), szo) != 0) {
        return false;
    }
    const std::streamoff itt = hol_all(*be.rdbuf());
    std::string::size_type k = szo.size();
    while (k < szoveg.size() && atlep(be, szoveg[k])) {
        ++k;
    }
    if (k == szoveg.size()) {
        return true;
    }
    if (itt != -1) {
        csendben_keres(*be.rdbuf(), itt, std::ios_base::beg);
    }
    return false;
}

// Tells whether a byte of white space comes next on `be`, and leaves it
// there.
inline bool feher_jon(std::istream& be)
{
    const std::istream::int_type c = be.peek();
    return !std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof())
        && feher_bajt(static_cast<unsigned char>(c));
}

// Leaves the input of `be`, when it is a file that can seek, just past
// what has been read of it, so that the next reader of the same input gets
// the rest from the byte that ended the word. The stream has read ahead;
// seeking it to its own position moves the file's offset back there. A pipe
// or a terminal cannot take bytes back, and a failure here loses nothing of
// the word, which is already read whole.
inline void a_maradekot_meghagyja(std::istream& be)
{
    const std::streamoff itt = hol_all(*be.rdbuf());
    if (itt != -1) {
        be.rdbuf()->pubseekpos(itt, std::ios_base::in);
    }
}

#endif
