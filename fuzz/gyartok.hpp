// SPDX-License-Identifier: MIT
// The inputs that the fuzz targets make of the fuzzer's bytes, so that
// every input is one that the program must take: a bit word, and a valid
// result.

#ifndef GYARTOK_HPP
#define GYARTOK_HPP

#include <cstddef>
#include <cstdint>
#include <string>

// A bit word from the bytes: each byte is a run of 1 to 64 equal bits, the
// bit changing from run to run, and the first byte's top bit says the
// first.
inline std::string bitszo(const std::uint8_t* adat, std::size_t meret)
{
    std::string szo;
    char bit = meret > 0 && adat[0] >= 0x80 ? '1' : '0';
    for (std::size_t k = 0; k < meret; ++k) {
        szo.append(1 + adat[k] % 64U, bit);
        bit = bit == '0' ? '1' : '0';
    }
    return szo;
}

// A valid result from the bytes: the first byte's top bit is the first
// character, then each byte is a digit from 1 to F or an F0, and where the
// last is an F0, a 1 closes it.
inline std::string eredmenyt_gyart(const std::uint8_t* adat, std::size_t meret)
{
    if (meret == 0) {
        return "";
    }
    std::string tomor(1, adat[0] >= 0x80 ? '1' : '0');
    for (std::size_t k = 0; k < meret; ++k) {
        const unsigned d = adat[k] % 16U;
        tomor += d == 0 ? "F0" : std::string(1, "0123456789ABCDEF"[d]);
    }
    if (tomor.back() == '0') {
        tomor += '1';
    }
    return tomor;
}

#endif
