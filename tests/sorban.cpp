// SPDX-License-Identifier: MIT
// Runs the own main of the program that its argument names, tomorito or
// kitomorito, in this process, as fuzz/harness.hpp runs it, on the inputs
// that a suite gives on standard input, one after another, each from a
// file and through a pipe: the suite's cases go through the real program
// at the cost of a call, not of a launch. Each record is the input, then
// what the run must write on standard output and on standard error, each
// as its length in eight bytes, the lowest first, then its bytes; then the
// run's exit status in eight bytes. Says how many passed, or shows the
// first that did not and ends as a failed check does (abort). With the
// argument ut, says instead which path the programs' code takes here.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "../fuzz/harness.hpp"
#include "../olvaso.hpp"

// The name of the path that the programs' code takes (tests/utja.cpp).
const char* programok_utja();

namespace {

// The number in the eight bytes at `hol` in `adat`, moving `hol` past them;
// false where fewer are left.
bool szam(const std::string& adat, std::size_t& hol, std::uint64_t& ki)
{
    if (adat.size() - hol < 8) {
        return false;
    }
    ki = 0;
    for (unsigned k = 0; k < 8; ++k) {
        ki |= std::uint64_t { static_cast<unsigned char>(adat[hol + k]) } << (8 * k);
    }
    hol += 8;
    return true;
}

// The bytes whose length stands at `hol` in `adat`, moving `hol` past them;
// false where they are not there whole.
bool reszlet(const std::string& adat, std::size_t& hol, std::string& ki)
{
    std::uint64_t hossz = 0;
    if (!szam(adat, hol, hossz) || adat.size() - hol < hossz) {
        return false;
    }
    ki = adat.substr(hol, static_cast<std::size_t>(hossz));
    hol += static_cast<std::size_t>(hossz);
    return true;
}

// The record at `hol` in `adat`, as the input `be` and the run expected of it.
bool rekord(const std::string& adat, std::size_t& hol, std::string& be, lefutas& vart)
{
    std::uint64_t allapot = 0;
    if (!reszlet(adat, hol, be) || !reszlet(adat, hol, vart.ki) || !reszlet(adat, hol, vart.hiba)
        || !szam(adat, hol, allapot)) {
        return false;
    }
    vart.allapot = static_cast<int>(allapot);
    vart.hol = -1;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int (*program)() = nullptr;
    if (argc == 2 && std::strcmp(argv[1], "tomorito") == 0) {
        program = tomorito_main;
    } else if (argc == 2 && std::strcmp(argv[1], "kitomorito") == 0) {
        program = kitomorito_main;
    } else if (argc == 2 && std::strcmp(argv[1], "ut") == 0) {
        std::printf("%s\n", programok_utja());
        return 0;
    } else {
        std::fprintf(stderr, "usage: sorban tomorito|kitomorito < RECORDS, or sorban ut\n");
        return 2;
    }
    bajtonkent_olvas(); // as the programs read it
    const std::string adat(
        (std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::size_t hol = 0;
    std::size_t hany = 0;
    std::string be;
    lefutas vart {};
    while (hol < adat.size()) {
        if (!rekord(adat, hol, be, vart)) {
            std::fprintf(stderr, "sorban: a record cut short after %zu\n", hany);
            return 2;
        }
        egyezik(be, vart, futtat(program, be));
        ++hany;
    }
    std::printf("%zu inputs, each as expected\n", hany);
    return 0;
}
