// SPDX-License-Identifier: MIT
// tomorito: compresses a bit sequence by run-length encoding.
//
// Asks for a bit sequence, reads one word from standard input and writes
// the word's first character followed by one hexadecimal digit for the
// length of each run of equal characters: 0001101111 gives 03214.
//
// A run longer than fifteen is written as "F0" (fifteen, then an empty run
// of the other symbol) as many times as needed, then the digit for what is
// left, so that every bit sequence can be expanded back from its result.
//
// Only the word is read: when standard input is a file, the next reader
// of it gets the rest, from the byte that ended the word.
//
// Exit status 0 means the result line was written. A failed read, a
// failed write, or memory running out for the result is reported on
// standard error with exit status 1; nothing is read when the prompt cannot
// be written, and a failed read writes no result line.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "kozos.hpp"
#include "vektor.hpp"

namespace {

// The name that begins every line that the program writes on standard
// error.
constexpr char nev[] = "tomorito";

// The shortest word whose scan takes vector blocks: the first eight bytes,
// then one block of 64.
constexpr std::size_t vektoros_hossz = 8 + 64;

// The digit for a run of n characters, 0 to 15.
constexpr char jegye(std::size_t n) { return "0123456789ABCDEF"[n]; }

// A row of the scan's table, for one pattern of new runs among eight bytes:
// the digits of the runs that begin and end among the eight, then four
// fields by these names.
using futas_sor = std::array<unsigned char, 12>;
constexpr std::size_t elso_uj = 8; // where the first new run begins (8: none)
constexpr std::size_t ujak = 9; // how many begin
constexpr std::size_t utolso_hossz = 10; // how long the last is by the eighth byte
constexpr std::size_t folytatodik = 11; // all ones where none begins, else 0

// The scan takes the word eight bytes at a time. Row m of this table stands
// for a pattern of new runs among eight bytes (bit j set: byte j differs
// from the byte before it), and holds what the step needs to know of them;
// where none begins, the run going on goes on. One look-up does the work of
// eight steps, one a byte, without a branch on the data: random bits, whose
// runs end where nobody can predict, go as fast as long runs.
constexpr std::array<futas_sor, 256> futasok_tablaja()
{
    std::array<futas_sor, 256> tabla {};
    for (unsigned m = 0; m < 256; ++m) {
        futas_sor& sor = tabla[m];
        unsigned hany = 0;
        unsigned elso = 8;
        unsigned utolso = 0;
        for (unsigned j = 0; j < 8; ++j) {
            if ((m >> j & 1U) == 0) {
                continue;
            }
            if (hany == 0) {
                elso = j;
            } else {
                sor[hany - 1] = static_cast<unsigned char>(jegye(j - utolso));
            }
            utolso = j;
            ++hany;
        }
        sor[elso_uj] = static_cast<unsigned char>(elso);
        sor[ujak] = static_cast<unsigned char>(hany);
        sor[utolso_hossz] = static_cast<unsigned char>(hany == 0 ? 0 : 8 - utolso);
        sor[folytatodik] = hany == 0 ? 0xFF : 0;
    }
    return tabla;
}

// The pattern of new runs among the eight bytes in nyolc, whose byte before
// the first is elozo: bit j is set where byte j differs from the one before.
unsigned uj_futasok(std::uint64_t nyolc, unsigned char elozo)
{
    const std::uint64_t kulonbseg = nyolc ^ (nyolc << 8 | elozo);
    // The top bit of each byte, set where the byte is not zero; the
    // additions carry into no other byte.
    constexpr std::uint64_t also7 = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t nem_nulla = (((kulonbseg & also7) + also7) | kulonbseg) & ~also7;
    // The eight top bits gathered into one byte: the product moves byte
    // j's bit to bit 56 + j, and no two of its terms meet.
    return static_cast<unsigned>((nem_nulla >> 7) * 0x0102040810204080 >> 56);
}

} // namespace

// Fills tomor, empty at the start, with the result for bitsorozat, with
// the scan on the path u, which this processor must run. Not in the
// anonymous namespace: the fuzz target of the paths calls it with each.
void tomorit(const std::string& bitsorozat, std::string& tomor, ut u)
{
    // An empty word (no word before the end of input) gives an empty result.
    const std::string::size_type h = bitsorozat.size();
    if (h == 0) {
        return;
    }
    // At most one digit per character follows the first character. Memory
    // that is reserved but never written costs nothing.
    helyet_foglal(tomor, h + 1);
    static constexpr auto futasok = futasok_tablaja();

    // The digits gather in a buffer on the stack, which is emptied into
    // tomor once n reaches puffer_meret. A step writes at most eleven
    // bytes from its n ("F0", a digit, and the eight of its row). A block
    // of 64 bytes begins with n at most puffer_meret - 1 and writes at most
    // 75 bytes from there (74 on the AVX-512 path): its eight steps add at
    // most 65, as a run past fifteen, which adds "F0", takes steps that add
    // less, and the "F0"s written after the block take ten more. So 80
    // bytes past puffer_meret hold every block. tests/scan_edges.py
    // (BUFFER) and fuzz/CMakeLists.txt (scan_paths' MAX_LEN) copy this size.
    constexpr std::size_t puffer_meret = 4096;
    char puffer[puffer_meret + 80];
    std::size_t n = 0;
    // db is the current run's length so far, at most 15 between steps. The
    // first character is counted with the first step, as its own
    // predecessor is taken for it: no run begins there, and db starts at 0.
    std::string::size_type db = 0;
    const auto* bajtok = reinterpret_cast<const unsigned char*>(bitsorozat.data());
    unsigned char ch = bajtok[0]; // the byte before the next eight
    // The step for eight bytes whose pattern of new runs is m: it closes the
    // run going on, db long so far, at the first new one, with "F0" first
    // where that run has grown past fifteen, and adds the digits of the runs
    // that lie within at puffer + n. The digits that it writes beyond the
    // last run's are overwritten later. db and n are given, so that the
    // vector path can keep its own in registers.
    auto lep = [&puffer](unsigned m, std::string::size_type& db, std::size_t& n) {
        const futas_sor& sor = futasok[m];
        db += sor[elso_uj];
        const std::string::size_type tul = db > 15 ? 1 : 0;
        puffer[n] = 'F';
        puffer[n + 1] = '0';
        n += 2 * tul;
        db -= 15 * tul;
        puffer[n] = jegye(db);
        std::memcpy(puffer + n + 1, sor.data(), 8);
        n += sor[ujak]; // a digit for each
        db = (db & sor[folytatodik]) | sor[utolso_hossz];
    };
    auto urit = [&] {
        if (n >= puffer_meret) {
            tomor.append(puffer, n);
            n = 0;
        }
    };

    tomor += bitsorozat[0];
    std::string::size_type i = 0;
    // Where the processor has vectors, 64 bytes a block after the first
    // eight, so that each block's first byte has one before it. A block
    // where no run begins, common in long runs, only makes the run going on
    // longer.
    if (u != ut::hordozhato && h >= vektoros_hossz) {
        lep(uj_futasok(nyolc_bajt(bajtok), ch), db, n);
        i = 8;
        while (h - i >= 64) {
            const std::size_t kesz
                = blokkok_uton(u, bajtok + i, h - i, db, puffer, n, puffer_meret, lep);
            if (kesz == 0) {
                break; // a path that this build has not: the steps go on
            }
            i += kesz;
            urit();
        }
        ch = bajtok[i - 1];
    }
    for (; h - i >= 8; i += 8) {
        lep(uj_futasok(nyolc_bajt(bajtok + i), ch), db, n);
        ch = bajtok[i + 7];
        urit();
    }
    // The last 0 to 7 bytes, then the word's end as the start of one more
    // run, which closes the last; the zeros after it start none.
    unsigned char vege[8] = {};
    std::copy(bajtok + i, bajtok + h, vege);
    lep(uj_futasok(nyolc_bajt(vege), ch) | 1U << (h - i), db, n);
    tomor.append(puffer, n);
}

namespace {

// The path that the scan takes for a word of h bytes: the widest that the
// processor runs, or the one that TOMORITO_SCAN pins. The processor is
// asked only where the word is long enough for vectors: on a short word,
// that would take longer than the rest of the run.
ut utat_valaszt(std::string::size_type h)
{
    return h < vektoros_hossz ? ut::hordozhato : valasztott_ut();
}

} // namespace

int main()
{
    // The streams go straight to the file descriptors: only then does a
    // read error reach the stream's state instead of looking like the end
    // of input. Nothing here uses C stdio.
    std::ios_base::sync_with_stdio(false);
    bajtonkent_olvas();

    std::string bitsorozat;
    std::string tomor;

    errno = 0; // from here, a reason that a failure gives is its own
    std::cout << tomorito_kerdese << '\n' << std::flush;
    // Without the prompt nobody knows what is asked: nothing is read then.
    if (!kiirva(nev)) {
        return 1;
    }
    errno = 0;
    szot_olvas(bitsorozat);
    if (!beolvasva(nev)) {
        return 1;
    }
    a_maradekot_meghagyja();

    const ut u = utat_valaszt(bitsorozat.size());
    if (!fut_itt(u)) { // only where the build pins a path
        hibat_ir(nev, { "Hiba: a rogzitett ut (", neve(u), ") ezen a processzoron nem fut" });
        return 1;
    }
    try {
        tomorit(bitsorozat, tomor, u);
    } catch (const std::bad_alloc&) {
        hibat_ir(nev, { "Hiba: nincs eleg memoria az eredmenyhez" });
        return 1;
    } catch (const std::length_error&) { // longer than a string can hold
        hibat_ir(nev, { "Hiba: nincs eleg memoria az eredmenyhez" });
        return 1;
    }

    errno = 0;
    std::cout << tomorito_cimkeje;
    std::cout.write(tomor.data(), static_cast<std::streamsize>(tomor.size()));
    std::cout << '\n' << std::flush;
    if (!kiirva(nev)) {
        return 1;
    }
    return 0;
}
