// SPDX-License-Identifier: MIT
// kitomorito's target on the edges of its check, which takes whole
// sections of 4096 bytes, from the byte after the first, while they are
// right, then a byte at a time (as kitomorito.cpp does): every byte value
// at the first and the last place of a section and at the first place after
// one; every place in and around the sections' edges, for a byte of each
// kind; a fault after one good section and after several; a fault at every
// place across the blocks that a section's check takes at once; every byte
// value beside one that may be wrong; a zero after an F in the block before
// it; the shortest results, valid and not. Expectations made by hand hold
// the model itself to the places of the faults. Then results through a
// pipe that exactly fill the pieces of the read, and results on the edges
// of the reading, as tomorito's edges have them.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../../kitomorit.hpp"
#include "../../szovegek.hpp"
#include "../edges.hpp"
#include "../modellek.hpp"

namespace {

// Two sections and two bytes more: the first character, the sections,
// and one byte after them, which the byte loop takes.
constexpr std::size_t hosszu = 2 * szakasz + 2;

// A valid result of h bytes: 0, then ones.
std::string eredmenyt_gyart(std::size_t h) { return "0" + std::string(h - 1, '1'); }

// Every byte value at the first and the second place of both sections, at
// their last places and at the first place after them, with a 1 and an F
// before it, which tell a 0 that is right from one that is not.
void szelek()
{
    for (const std::size_t hol : { std::size_t { 1 }, std::size_t { 2 }, szakasz, szakasz + 1,
             szakasz + 2, 2 * szakasz, 2 * szakasz + 1 }) {
        for (unsigned b = 0; b < 256; ++b) {
            for (const char elotte : { '1', 'F' }) {
                std::string tomor = eredmenyt_gyart(hosszu);
                if (hol > 1) {
                    tomor[hol - 1] = elotte;
                }
                tomor[hol] = static_cast<char>(b);
                probal("a byte at the edge of a section", tomor + "\n");
            }
        }
    }
}

// Every place around the sections' edges, for a byte of each kind: a
// digit, a letter past F, a 0 not after an F, a byte from 0x80, white
// space.
void korulottuk()
{
    for (const std::size_t elso : { std::size_t { 1 }, szakasz + 1, 2 * szakasz + 1 }) {
        for (std::size_t hol = elso < 80 ? 1 : elso - 80; hol < elso + 80 && hol < hosszu; ++hol) {
            for (const char b : { '7', 'G', '0', '\xB1', ' ' }) {
                std::string tomor = eredmenyt_gyart(hosszu);
                tomor[hol] = b;
                probal("a byte around the edge of a section", tomor + "\n");
            }
        }
    }
}

// A fault after one good section and after five, at places across the
// next section.
void jok_utan()
{
    for (const std::size_t jok : { 1, 5 }) {
        for (const std::size_t hol : { 0, 1, 2, 100, 2047, 4094, 4095 }) {
            for (const char b : { 'a', '0' }) {
                std::string tomor = eredmenyt_gyart(1 + (jok + 1) * szakasz + 3);
                tomor[1 + jok * szakasz + hol] = b;
                probal("a fault after good sections", tomor + "\n");
            }
        }
    }
}

// Runs the target on the result `tomor` and `utana` after it, where the
// model first says of it what `vart` holds: its line on standard error,
// empty for a result that is right. The expectations are made by hand,
// apart from the model, so that a slip in the model cannot pass with the
// program's.
void vart_hibaval(
    const char* mi, const std::string& tomor, const std::string& vart, const char* utana = "\n")
{
    if (hibaja(tomor) != vart) {
        std::fprintf(stderr, "the model says of %s (%zu bytes) \"%s\", not \"%s\"\n", mi,
            tomor.size(), hibaja(tomor).c_str(), vart.c_str());
        std::exit(1);
    }
    probal(mi, tomor + utana);
}

// Results wrong only at one byte, at every place across the first two
// blocks of 8, 16, 32 and 64 bytes that the check of a section takes at
// once, and across the edges of the first two sections: a lower-case
// digit, a letter past F, a 1 and an F with the top bit set, a 0 not after
// an F; and an F then a 0 at the place, which is right, with a fault two
// bytes on.
void hibak_mindenhol()
{
    const char* mi = "a result wrong at one place";
    for (const auto& [tol, ig] :
        { std::pair<std::size_t, std::size_t> { 2, 70 }, { 4080, 4115 }, { 8180, 8205 } }) {
        for (std::size_t hol = tol; hol < ig; ++hol) {
            const std::string egyesek(hol - 2, '1');
            vart_hibaval(mi, "0" + egyesek + "a1", hibas_bajt_sora(hol, kisbetu));
            vart_hibaval(mi, "0" + egyesek + "g1", hibas_bajt_sora(hol, nem_jegy));
            vart_hibaval(mi, "0" + egyesek + "\xB1" + "1", hibas_bajt_sora(hol, nem_jegy));
            vart_hibaval(mi, "0" + egyesek + "\xC6" + "1", hibas_bajt_sora(hol, nem_jegy));
            vart_hibaval(mi, "0" + egyesek + "011", hibas_bajt_sora(hol, nulla_f_nelkul));
            if (hol > 2) {
                vart_hibaval(
                    mi, "0" + egyesek.substr(1) + "F01f1", hibas_bajt_sora(hol + 2, kisbetu));
            }
        }
    }
}

// Results where a byte that may be wrong, a 0 or a G, stands beside each
// of the 256 byte values, before it and after it: within the first section
// of the check, and among the bytes checked one at a time. A check that
// looks at the wrong neighbour cannot pass them.
void szomszedok()
{
    for (const auto& [elotte, utana] :
        { std::pair<std::size_t, std::size_t> { 100, szakasz }, { 3, 3 } }) {
        for (unsigned b = 0; b < 256; ++b) {
            const std::string v(1, static_cast<char>(b));
            for (const std::string& proba : { v + "0", "10" + v, "F0" + v, v + "G", "G" + v }) {
                probal("a byte beside one that may be wrong",
                    "0" + std::string(elotte, '1') + proba + std::string(utana, '1') + "\n");
            }
        }
    }
}

// A zero after an F in the block before it, for each block of the check:
// the F ends one block and the 0 begins the next. The results are right,
// with no line end after them.
void nulla_az_f_utan()
{
    for (const std::size_t blokk : { 8, 16, 32, 64, 4096 }) {
        vart_hibaval("a zero after an F in the block before",
            "0" + std::string(blokk - 2, '1') + "F01", "", "");
    }
}

// The shortest words, valid and not: every word of up to three bytes over
// bytes of each kind, alone and after tomorito's label.
void rovidek()
{
    const std::string betuk = "01279AF0G:a\x80\xB1 ";
    std::vector<std::string> szavak { "" };
    for (std::size_t k = 0; k < szavak.size() && szavak[k].size() < 3; ++k) {
        for (const char b : betuk) {
            szavak.push_back(szavak[k] + b);
        }
    }
    for (const std::string& szo : szavak) {
        probal("a short word", szo + "\n");
        probal("a short word after the label", tomorito_cimkeje + szo + "\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    szelek();
    korulottuk();
    jok_utan();
    hibak_mindenhol();
    szomszedok();
    nulla_az_f_utan();
    rovidek();
    darabok_szelei("a result that fills the pieces", eredmenyt_gyart);
    olvasas_szelei("a result on an edge of the reading",
        [](std::size_t h) { return h == 0 ? std::string() : eredmenyt_gyart(h); });
    std::printf("%zu inputs, each as expected\n", probalt());
    return 0;
}
