// SPDX-License-Identifier: MIT
// kitomorito: expands a result of tomorito back into its bit sequence.
//
// Asks for a compressed bit sequence, reads one word from standard input
// and writes the bit sequence that it stands for: the first character is
// the first bit, and each digit after it is the length of a run (0 to 15,
// as 0-9 and A-F), the bit changing after every digit. 03214 gives
// 0001101111.
//
// tomorito's whole output may be given instead of the word: its prompt line
// is skipped, and after its label the result is what stands up to the line
// end that ends the line. A line end is a line feed, or a carriage return
// and a line feed, as tomorito writes them on Windows.
//
// Only what tomorito can have written for a bit sequence is accepted, so
// that tomorito gives back exactly the word from the expansion: the first
// character 0 or 1, then at least one digit, where a 0 stands only after an
// F and never last. Anything else is refused with one line on standard
// error, where it says what is wrong and at which byte, and exit status 1;
// the word is checked whole before anything of the result is written.
//
// The expansion, which can be fifteen times as long as the word, is never
// held whole: it is written out as it is made.
//
// Exit status 0 means the result line was written. A failed read or a
// failed write is reported on standard error with exit status 1, as a
// refused word is.

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "bajtok.hpp"
#include "bemenet.hpp"
#include "kitomorit.hpp"
#include "olvaso.hpp"
#include "parbeszed.hpp"
#include "szovegek.hpp"
#include "utak.hpp"
#include "uzenetek.hpp"

namespace {

// The name that begins every line that the program writes on standard
// error.
constexpr char nev[] = "kitomorito";

// What comes before the word on standard input.
enum class elozmeny {
    sajat_szo, // nothing: the word is a word of its own
    eredmenysor, // tomorito's result line, whole
    csak_kerdes, // tomorito's prompt line, then the end of input
    csonka_eredmenysor, // a result line that the end of input cuts short
    terkoz_az_eredmenysorban, // a result line with white space before its line end
};

// Reads the word into `tomor`, from tomorito's output where that is what
// comes, and tells what came before it. tomorito's prompt line is skipped;
// after its label the result is what stands up to the next white space,
// which must be the line end, left for the next reader: tomorito writes no
// other white space in the line. White space is found on the path `u`.
// tomorito writes its prompt alone where it cannot read its word, and a
// result line cut short lacks its line end, or the line feed of its CR LF:
// there the input has ended.
elozmeny tomorito_kimenetebol(std::string& tomor, ut u)
{
    szot_olvas(std::cin, tomor, u);
    const bool kerdes = kovetkezik(std::cin, tomor, std::string(tomorito_kerdese) + '\n');
    if (kerdes) {
        szot_olvas(std::cin, tomor, u);
    }
    if (!kovetkezik(std::cin, tomor, tomorito_cimkeje)) {
        return kerdes && tomor.empty() ? elozmeny::csak_kerdes : elozmeny::sajat_szo;
    }
    tomor.clear();
    if (!feher_jon(std::cin)) {
        szot_olvas(std::cin, tomor, u);
    }
    if (sorveg_jon(std::cin)) {
        return elozmeny::eredmenysor;
    }
    return std::cin.eof() ? elozmeny::csonka_eredmenysor : elozmeny::terkoz_az_eredmenysorban;
}

// Writes to standard error that the compressed bit sequence is wrong at
// its byte number `hol` (from 1), as the text `mi` says; returns false.
bool bajt_hibajat_irja(std::string::size_type hol, const char* mi)
{
    char szam[24] = {}; // room for the digits of any size, and its end
    std::to_chars(szam, szam + sizeof szam - 1, hol);
    hibat_ir(nev, { bajt_hibaja_elotte, szam, bajt_hibaja_utana, mi });
    return false;
}

// Tells whether what came before the word `tomor`, `elotte`, leaves it to be
// checked, and says on standard error why not where it does not.
bool elozmeny_rendben(elozmeny elotte, const std::string& tomor)
{
    switch (elotte) {
    case elozmeny::csak_kerdes:
        hibat_ir(nev, { nincs_eredmenysor });
        return false;
    case elozmeny::csonka_eredmenysor:
        hibat_ir(nev, { nincs_sorveg });
        return false;
    case elozmeny::terkoz_az_eredmenysorban: // right after the result's last byte
        return bajt_hibajat_irja(tomor.size() + 1, terkoz);
    case elozmeny::sajat_szo:
    case elozmeny::eredmenysor:
        break;
    }
    return true;
}

// Tells whether the `n` bytes from `p` are all digits that a result can hold
// where they stand: 0-9 or A-F, and 0 only right after F, the byte before
// `p` included. Nothing in the loop branches, not even && or ||, so that
// compilers take 16 bytes or more at once.
bool jo_szakasz(const unsigned char* p, std::size_t n)
{
    const unsigned char* elozo = p - 1; // elozo[k] is the byte before p[k]
    unsigned char rossz_e = 0;
    // NOLINTBEGIN(readability-implicit-bool-conversion): & and | on purpose
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char ch = p[k];
        const bool szamjegy = ((ch >= '0') & (ch <= '9')) | ((ch >= 'A') & (ch <= 'F'));
        const bool arva_nulla = (ch == '0') & (elozo[k] != 'F');
        rossz_e |= static_cast<unsigned char>(!szamjegy | arva_nulla);
    }
    // NOLINTEND(readability-implicit-bool-conversion)
    return rossz_e == 0;
}

// Tells whether `tomor` is a result that tomorito can have written for a bit
// sequence, and says on standard error where it is not.
bool ervenyes(const std::string& tomor)
{
    const std::string::size_type h = tomor.size();
    if (h == 0) {
        return true;
    }
    if (tomor[0] != '0' && tomor[0] != '1') {
        return bajt_hibajat_irja(1, nem_bit);
    }
    // A section at a time while the sections are right, then a byte at a time,
    // to the end or to the byte that is wrong. The first character is
    // never F, so that a 0 right after it is wrong too.
    const auto* bajtok = reinterpret_cast<const unsigned char*>(tomor.data());
    std::string::size_type i = 1;
    while (h - i >= szakasz && jo_szakasz(bajtok + i, szakasz)) {
        i += szakasz;
    }
    for (; i < h; ++i) {
        const char ch = tomor[i];
        if ((ch < '0' || ch > '9') && (ch < 'A' || ch > 'F')) {
            return bajt_hibajat_irja(i + 1, ch >= 'a' && ch <= 'f' ? kisbetu : nem_jegy);
        }
        if (ch == '0' && tomor[i - 1] != 'F') {
            return bajt_hibajat_irja(i + 1, nulla_f_nelkul);
        }
    }
    // The digit for at least one run, and one after every empty run.
    if (h == 1 || tomor[h - 1] == '0') {
        return bajt_hibajat_irja(h + 1, hianyzik);
    }
    return true;
}

// Sixteen copies of each bit. A digit's run is written as all sixteen
// copies of its bit, and the next run starts as far on as the digit's
// value, over what lies beyond, so that nothing branches on the data.
constexpr char bitek[2][17] = { "0000000000000000", "1111111111111111" };

// The bits gather in a buffer on the stack, which is written out whenever
// it is full. A step adds at most lepes_bitjei bits, eight runs of
// fifteen, and writes at most sixteen bits beyond them. The fuzz targets' MAX_LEN in
// fuzz/CMakeLists.txt copies this size, to pass it.
constexpr std::size_t puffer_meret = 1 << 16;
constexpr std::size_t lepes_bitjei = 120;

// Writes at `ki` the runs of the eight digits in `nyolc`, the first in its
// lowest byte, the first of the bit `elso`, the second of `masik`, and so on,
// and gives how many bits they are.
// The digits' values are summed in every byte at once: byte k of the
// product is the length of the first k + 1 runs, which is at most 120 and
// carries into no other byte.
inline std::size_t nyolc_futas(std::uint64_t nyolc, const char* elso, const char* masik, char* ki)
{
    constexpr std::uint64_t egyesek = 0x0101010101010101; // a one in every byte
    // '0'-'9' are 0x30-0x39, 'A'-'F' 0x41-0x46: the value is the low four
    // bits, plus nine for a letter, whose bit 6 is set.
    const std::uint64_t ertekek = (nyolc & (0x0F * egyesek)) + 9 * (nyolc >> 6 & egyesek);
    const std::uint64_t eddig = ertekek * egyesek;
    std::memcpy(ki, elso, 16);
    std::memcpy(ki + (eddig & 0xFF), masik, 16);
    std::memcpy(ki + (eddig >> 8 & 0xFF), elso, 16);
    std::memcpy(ki + (eddig >> 16 & 0xFF), masik, 16);
    std::memcpy(ki + (eddig >> 24 & 0xFF), elso, 16);
    std::memcpy(ki + (eddig >> 32 & 0xFF), masik, 16);
    std::memcpy(ki + (eddig >> 40 & 0xFF), elso, 16);
    std::memcpy(ki + (eddig >> 48 & 0xFF), masik, 16);
    return eddig >> 56;
}

// Writes the bit sequence that `tomor`, a valid result, stands for.
void kitomorit(const std::string& tomor)
{
    const std::string::size_type h = tomor.size();
    if (h == 0) {
        return;
    }
    const char* elso = bitek[tomor[0] == '1' ? 1 : 0]; // the bit of the 1st, 3rd, ... digit
    const char* masik = bitek[tomor[0] == '1' ? 0 : 1];
    char puffer[puffer_meret + lepes_bitjei + 16];
    std::size_t n = 0;
    const auto* bajtok = reinterpret_cast<const unsigned char*>(tomor.data());
    std::string::size_type i = 1;
    // Eight digits at a time, an even number, so that every step starts
    // with the first digit's bit. Eight runs of one bit, the most digits
    // that a bit sequence can take, are its bits in turn: one store, as
    // fast as the reading (bench/README.md, "Runs of one bit").
    constexpr std::uint64_t nyolc_egyes = 0x3131313131313131; // "11111111"
    char valtakozva[8]; // the bits of eight runs of one
    for (unsigned k = 0; k < 8; ++k) {
        valtakozva[k] = (k % 2 == 0 ? elso : masik)[0];
    }
    for (; h - i >= 8; i += 8) {
        const std::uint64_t nyolc = nyolc_bajt(bajtok + i);
        if (nyolc == nyolc_egyes) {
            std::memcpy(puffer + n, valtakozva, 8);
            n += 8;
        } else {
            n += nyolc_futas(nyolc, elso, masik, puffer + n);
        }
        if (n >= puffer_meret) {
            if (!std::cout.write(puffer, static_cast<std::streamsize>(n))) {
                return; // the rest would be lost too
            }
            n = 0;
        }
    }
    // The last 0 to 7 digits, one at a time.
    for (unsigned k = 0; i < h; ++i, ++k) {
        const unsigned char ch = bajtok[i];
        std::memcpy(puffer + n, k % 2 == 0 ? elso : masik, 16);
        n += (ch & 0x0FU) + 9 * (ch >> 6U);
    }
    std::cout.write(puffer, static_cast<std::streamsize>(n));
}

} // namespace

int main()
{
    cso_puffer cso(0);
    const std::optional<ut> u = elindult(nev, cso, kitomorito_kerdese);
    if (!u) {
        return 1;
    }

    std::string tomor;
    const elozmeny elotte = tomorito_kimenetebol(tomor, *u);
    if (!vegigolvasva(nev, kitomorito_olvasasi_hibaja)
        || !egeszen_jott(nev, cso, tomor, kitomorito_levagva)) {
        return 1;
    }
    if (!elozmeny_rendben(elotte, tomor) || !ervenyes(tomor)) {
        return 1;
    }

    errno = 0;
    std::cout << kitomorito_cimkeje;
    kitomorit(tomor);
    return lezarva(nev);
}
