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
#include <optional>
#include <stdexcept>
#include <string>

#include "bajtok.hpp"
#include "bemenet.hpp"
#include "blokkok.hpp"
#include "hely.hpp"
#include "lapok.hpp"
#include "lekepezes.hpp"
#include "olvaso.hpp"
#include "parbeszed.hpp"
#include "szovegek.hpp"
#include "tomorit.hpp"
#include "utak.hpp"
#include "uzenetek.hpp"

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

// The pattern of new runs among the eight bytes in `nyolc`, whose byte before
// the first is `elozo`: bit j is set where byte j differs from the one before.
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

// The step for eight bytes whose pattern of new runs is `m`: it closes the
// run going on, `db` long so far, at the first new one, with "F0" first where
// that run has grown past fifteen, and adds the digits of the runs that lie
// within at `ki + n`. The digits that it writes beyond the last run's are
// overwritten later.
inline void lep(unsigned m, std::size_t& db, char* ki, std::size_t& n)
{
    static constexpr auto futasok = futasok_tablaja();
    const futas_sor& sor = futasok[m];
    db += sor[elso_uj];
    const std::size_t tul = db > 15 ? 1 : 0;
    ki[n] = 'F';
    ki[n + 1] = '0';
    n += 2 * tul;
    db -= 15 * tul;
    ki[n] = jegye(db);
    std::memcpy(ki + n + 1, sor.data(), 8);
    n += sor[ujak]; // a digit for each
    db = (db & sor[folytatodik]) | sor[utolso_hossz];
}

// The most bytes that a step writes past the n that it leaves: the digit
// after its last, and the eight of its row.
constexpr std::size_t lepes_utan = 1 + 8;

// Writes at ki + n an "F0" for each fifteen of the db bytes of the run
// going on past its first, as steps of eight bytes would have written them
// by now, and leaves db at most fifteen: db can be up to 79 here.
constexpr std::size_t f0_irasa = 10; // the bytes that it writes from n
inline void f0_kiir(std::size_t& db, char* ki, std::size_t& n)
{
    const std::size_t f0k = (db - 1) / 15;
    static constexpr char f0[f0_irasa] = { 'F', '0', 'F', '0', 'F', '0', 'F', '0', 'F', '0' };
    std::memcpy(ki + n, f0, sizeof f0);
    n += 2 * f0k;
    db -= 15 * f0k;
}

// The most bytes that a block of 64 writes past the n that it begins with,
// the room of the buffer past puffer_meret. A block adds at most 65 to n,
// as a run past fifteen, which adds "F0", has more bytes than its digits;
// a step writes lepes_utan bytes past its own, and the "F0"s after the
// block f0_irasa. A kernel of digits writes jegyek_irasa from n.
constexpr std::size_t blokk_irasa = 93;
static_assert(
    blokk_irasa >= 65 + lepes_utan && blokk_irasa >= 65 + f0_irasa && blokk_irasa >= jegyek_irasa,
    "a block can write past the buffer");

// Writes no digits: the paths whose blocks all go to the table's steps.
inline bool nincs_jegy(std::uint64_t, std::size_t&, char*, std::size_t&) { return false; }

// Scans the 64-byte blocks of the meret bytes from p, and writes at ki + n
// the digits of the runs that end there, where db is the length so far of
// the run going on; stops once n has reached puffer_meret, and gives the
// number of bytes done. mintaja gives each block's pattern of new runs:
// where it is 0, the run going on only grows longer. Otherwise jegyek
// writes the digits of the block where it can, and the table's steps where
// it cannot, eight bytes at a time.
template <std::uint64_t (*mintaja)(const unsigned char*),
    bool (*jegyek)(std::uint64_t, std::size_t&, char*, std::size_t&)>
__attribute__((always_inline)) inline std::size_t blokkok(
    const unsigned char* p, std::size_t meret, std::size_t& db_be, char* ki, std::size_t& n_be)
{
    // Copies that nothing else can reach: the stores of digits, which may
    // alias anything, then need no reload of them.
    std::size_t db = db_be;
    std::size_t n = n_be;
    std::size_t kesz = 0;
    while (meret - kesz >= 64) {
        const std::uint64_t m = mintaja(p + kesz);
        if (m == 0) {
            db += 64;
        } else if (!jegyek(m, db, ki, n)) {
            for (unsigned j = 0; j < 64; j += 8) {
                lep(static_cast<unsigned>(m >> j & 0xFF), db, ki, n);
            }
        }
        f0_kiir(db, ki, n);
        kesz += 64;
        if (n >= puffer_meret) {
            break;
        }
    }
    db_be = db;
    n_be = n;
    return kesz;
}

// The blocks of the path `U`, as blokkok scans them: none on the portable
// path, whose steps go on, and on each vector path below where the build
// has it.
template <ut U>
std::size_t blokkok_ezen(const unsigned char*, std::size_t, std::size_t&, char*, std::size_t&)
{
    return 0;
}

#if defined(TOMORITO_X86_64)
template <>
std::size_t blokkok_ezen<ut::sse2>(
    const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return blokkok<uj_futasok_sse2, nincs_jegy>(p, meret, db, ki, n);
}

// The blocks of AVX2, as those of AVX-512 below.
TOMORITO_AVX2_CEL __attribute__((flatten)) std::size_t blokkok_avx2(
    const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return blokkok<uj_futasok_avx2, jegyek_avx2>(p, meret, db, ki, n);
}

// The blocks of AVX-512, whose digits are written at once where no run of
// more than fifteen ends among them. flatten takes the step, the loop and
// the kernels into this one function, as the path's instructions allow
// there (bench/README.md, "The AVX-512 path").
TOMORITO_AVX512_CEL __attribute__((flatten)) std::size_t blokkok_avx512(
    const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return blokkok<uj_futasok_avx512, jegyek_avx512>(p, meret, db, ki, n);
}

template <>
std::size_t blokkok_ezen<ut::avx2>(
    const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return blokkok_avx2(p, meret, db, ki, n);
}

template <>
std::size_t blokkok_ezen<ut::avx512>(
    const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return blokkok_avx512(p, meret, db, ki, n);
}
#endif

#if defined(TOMORITO_ARM64)
template <>
std::size_t blokkok_ezen<ut::neon>(
    const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return blokkok<uj_futasok_neon, jegyek_neon>(p, meret, db, ki, n);
}
#endif

// Scans the 64-byte blocks of the `meret` bytes from `p` on the path `u`, which
// this processor runs, as blokkok_ezen does.
std::size_t blokkok_uton(
    ut u, const unsigned char* p, std::size_t meret, std::size_t& db, char* ki, std::size_t& n)
{
    return uton(
        u, [&](auto ezen) { return blokkok_ezen<decltype(ezen)::value>(p, meret, db, ki, n); });
}

// Hands the `n` digits of the buffer to `kiir` once they fill it.
template <typename Kiir> inline void urit(Kiir& kiir, const char* puffer, std::size_t& n)
{
    if (n >= puffer_meret) {
        kiir(puffer, n);
        n = 0;
    }
}

// Encodes the `h` bytes from `bajtok`, a word that is not empty, on the path
// `u`, and hands the digits after its first character to `kiir(p, n)`, in
// order, a buffer's worth at a time. When `kiir` is handed digits, the
// result so far, its first character and every digit handed, is no longer
// than the bytes of the word read so far: a run adds a digit only once it
// has ended, and "F0" for every fifteen of its bytes past the first, so that
// the result can be written over the word itself as it is made.
template <typename Kiir>
inline void tomorit_ide(const unsigned char* bajtok, std::size_t h, ut u, Kiir kiir)
{
    char puffer[puffer_meret + blokk_irasa];
    std::size_t n = 0;
    // db is the current run's length so far, at most 15 between steps. The
    // first character is counted with the first step, as its own
    // predecessor is taken for it: no run begins there, and db starts at 0.
    std::size_t db = 0;
    unsigned char ch = bajtok[0]; // the byte before the next eight
    std::string::size_type i = 0;
    // On a vector path, 64 bytes a block after the first eight, so that
    // each block's first byte has one before it.
    if (u != ut::hordozhato && h >= vektoros_hossz) {
        lep(uj_futasok(nyolc_bajt(bajtok), ch), db, puffer, n);
        ch = bajtok[7];
        for (i = 8; h - i >= 64;) {
            const std::size_t kesz = blokkok_uton(u, bajtok + i, h - i, db, puffer, n);
            if (kesz == 0) {
                break; // a path without blocks: the steps go on
            }
            i += kesz;
            ch = bajtok[i - 1];
            urit(kiir, puffer, n);
        }
    }
    for (; h - i >= 8; i += 8) {
        lep(uj_futasok(nyolc_bajt(bajtok + i), ch), db, puffer, n);
        ch = bajtok[i + 7];
        urit(kiir, puffer, n);
    }
    // The last 0 to 7 bytes, then the word's end as the start of one more
    // run, which closes the last; the zeros after it start none.
    unsigned char vege[8] = {};
    std::copy(bajtok + i, bajtok + h, vege);
    lep(uj_futasok(nyolc_bajt(vege), ch) | 1U << (h - i), db, puffer, n);
    kiir(puffer, n);
}

} // namespace

// tomorit.hpp: not in the anonymous namespace, as the fuzz target of the
// paths calls it with each.
void tomorit(std::string_view bitsorozat, std::string& tomor, ut u)
{
    // An empty word (no word before the end of input) gives an empty result.
    const std::string::size_type h = bitsorozat.size();
    if (h == 0) {
        return;
    }
    // At most one digit per character follows the first character. Memory
    // that is reserved but never written costs nothing.
    helyet_foglal(tomor, h + 1);
    tomor += bitsorozat[0];
    std::size_t kert = 0; // the result's pages asked for
    tomorit_ide(reinterpret_cast<const unsigned char*>(bitsorozat.data()), h, u,
        [&tomor, &kert](const char* p, std::size_t n) {
            lapokat_ker(tomor, tomor.size() + n, kert, lapok_elore);
            tomor.append(p, n);
        });
}

void helyben_tomorit(std::string& szo, ut u)
{
    const std::string::size_type h = szo.size();
    if (h == 0) {
        return;
    }
    szo.resize(h + 1); // within its room: the word stays where it is
    char* const eleje = &szo[0];
    // The result's bytes so far, the first character first. The last byte
    // handed waits in `utolso` for the next, so that the byte before the
    // next block, which a vector path reads, is still the word's.
    std::size_t irva = 1;
    char utolso = eleje[0];
    tomorit_ide(reinterpret_cast<const unsigned char*>(eleje), h, u,
        [eleje, &irva, &utolso](const char* p, std::size_t n) {
            if (n == 0) {
                return;
            }
            eleje[irva - 1] = utolso;
            std::memcpy(eleje + irva, p, n - 1);
            utolso = p[n - 1];
            irva += n;
        });
    eleje[irva - 1] = utolso;
    szo.resize(irva);
}

namespace {

// Fills `tomor`, empty, with the result for `bitsorozat` on the path `u`.
// Where the result's room cannot be had, and the word's own has room to
// spare, as a word from a pipe in its room has, the word's room takes the
// result in place of the word, and no more memory is needed.
void eredmenybe(std::string& bitsorozat, std::string& tomor, ut u)
{
    if (!helyet_foglal(tomor, bitsorozat.size() + 1) && bitsorozat.capacity() > bitsorozat.size()) {
        helyben_tomorit(bitsorozat, u);
        tomor.swap(bitsorozat);
        return;
    }
    tomorit(bitsorozat, tomor, u);
}

// Fills `tomor`, empty, with the result for the word: the mapped one where
// `lekepezve` holds it, else `bitsorozat`, on the path `u`. Tells whether it
// could, and says on standard error where memory ran out.
bool eredmenyt_ad(const std::optional<lekepezett_szo>& lekepezve, std::string& bitsorozat,
    std::string& tomor, ut u)
{
    try {
        if (lekepezve) {
            tomorit(lekepezve->szo, tomor, u);
        } else {
            eredmenybe(bitsorozat, tomor, u);
        }
        return true;
    } catch (const std::exception&) { // bad_alloc, or length_error past a string's size
        hibat_ir(nev, { memoria_hiba });
        return false;
    }
}

} // namespace

int main()
{
    cso_puffer cso(0);
    const std::optional<ut> u = elindult(nev, cso, tomorito_kerdese);
    if (!u) {
        return 1;
    }

    // A regular file's word is read where it lies, where it can be
    // (lekepezes.hpp); any other into a string of its own.
    std::string bitsorozat;
    const std::optional<lekepezett_szo> lekepezve
        = fajlt_lekepez<nev, tomorito_olvasasi_hibaja>(std::cin, *u);
    if (!lekepezve) {
        szot_olvas(std::cin, bitsorozat, *u);
    }
    std::string tomor;
    const bool kesz = vegigolvasva(nev, tomorito_olvasasi_hibaja)
        && egeszen_jott(nev, cso, bitsorozat, tomorito_levagva)
        && eredmenyt_ad(lekepezve, bitsorozat, tomor, *u);
    if (lekepezve) {
        lekepezest_elenged(*lekepezve); // on every path: nothing reads the mapping after this
    }
    if (!kesz) {
        return 1;
    }

    errno = 0;
    std::cout << tomorito_cimkeje;
    std::cout.write(tomor.data(), static_cast<std::streamsize>(tomor.size()));
    return lezarva(nev);
}
