// SPDX-License-Identifier: MIT
// kitomorito's target on the edges of its check, which takes whole
// sections of 4096 bytes, from the byte after the first, while they are
// right, then a byte at a time (as kitomorito.cpp does): every byte value
// at the first and the last place of a section and at the first place after
// one; every place in and around the sections' edges, for a byte of each
// kind; a fault after one good section and after several; the shortest
// results, valid and not. Then results through a pipe that exactly fill the
// pieces of the read, and results on the edges of the reading, as
// tomorito's edges have them.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "../edges.hpp"

namespace {

constexpr std::size_t szakasz = 4096;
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
        probal("a short word after the label", "A pelunares eredmenye:" + szo + "\n");
    }
}

// Results through a pipe that fill the pieces of the read exactly, one
// byte either side.
void darabok()
{
    for (std::size_t k = 0; k < darabok_szama; ++k) {
        const std::size_t osszeg = darabok_osszege(k);
        for (const std::size_t h : { osszeg - 1, osszeg, osszeg + 1 }) {
            for (const char* utana : szo_utan) {
                probal("a result that fills the pieces", eredmenyt_gyart(h) + utana);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    szelek();
    korulottuk();
    jok_utan();
    rovidek();
    darabok();
    olvasas_szelei("a result on an edge of the reading",
        [](std::size_t h) { return h == 0 ? std::string() : eredmenyt_gyart(h); });
    std::printf("%zu inputs, each as expected\n", probalt());
    return 0;
}
