// SPDX-License-Identifier: MIT
// What the edge programs share: each runs a fuzz target, in process, on a
// table of inputs that it makes itself, too many or too large to keep as
// files: every byte value at the edges of a block, words that exactly fill
// the pieces of a read, and the like. CTest runs them in every build with
// tests, as it runs the replays.

#ifndef EDGES_HPP
#define EDGES_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "../olvaso.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret);

// How many inputs the target has run on, after adding `uj` to it: a call
// with none only reads it.
inline std::size_t probalt(std::size_t uj = 0)
{
    static std::size_t hany = 0;
    return hany += uj;
}

// Runs the target on `be`; `mi` says what the input shows, and is printed
// first, so that a failure says which input it was.
inline void probal(const char* mi, const std::string& be)
{
    std::fprintf(stderr, "%s (%zu bytes)\n", mi, be.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(be.data()), be.size());
    probalt(1);
}

// What may follow a word in a test of the pieces: white space and a
// further word, white space alone, and the end of input.
constexpr const char* szo_utan[] = { " 01\n", "\n", "" };

// Words through the target, with szo(h) making a word of h bytes, that
// fill the pieces in which a word is read from a pipe (olvaso.hpp)
// exactly, one byte either side, each followed by what szo_utan has: at
// the running sums of the pieces' lengths, through the first piece of the
// largest size, as the first ones always come and the rest where no room
// for a long word can be had at once.
template <class Szo> void darabok_szelei(const char* mi, Szo szo)
{
    std::size_t osszeg = 0;
    for (unsigned k = elso_darab; k <= legnagyobb_darab; ++k) {
        osszeg += std::size_t { 1 } << k;
        for (const std::size_t h : { osszeg - 1, osszeg, osszeg + 1 }) {
            for (const char* utana : szo_utan) {
                probal(mi, szo(h) + utana);
            }
        }
    }
}

// The word's reading on the edges of what the stream holds, through the
// target, with szo(h) making a word of h bytes: each of the six
// white-space bytes after a word of every length through two vector
// blocks, the word itself of every length from 0, then more input; and
// words that end one byte before, at and after the end of each buffer (512
// bytes on Windows, 8192 here, one of which the stream keeps), of each
// large read from a file (every 256 KiB of the word, the first read after
// the buffer's bytes), and of the pipe buffers of the harness (61 and 4093
// bytes), each followed by what szo_utan has.
template <class Szo> void olvasas_szelei(const char* mi, Szo szo)
{
    for (const char f : { '\t', '\n', '\v', '\f', '\r', ' ' }) {
        for (std::size_t h = 0; h <= 128; ++h) {
            probal(mi, szo(h) + f + "01\n");
            probal(mi, std::string(1, f) + szo(h) + f);
        }
    }
    for (const std::size_t szel :
        { std::size_t { 61 }, std::size_t { 511 }, std::size_t { 512 }, std::size_t { 4093 },
            std::size_t { 8191 }, std::size_t { 8192 }, fajl_olvasas, 2 * fajl_olvasas }) {
        for (const std::size_t h : { szel - 1, szel, szel + 1 }) {
            for (const char* utana : szo_utan) {
                probal(mi, szo(h) + utana);
            }
        }
    }
}

#endif
