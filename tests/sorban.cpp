// SPDX-License-Identifier: MIT
// Runs tomorito's own main in this process, as fuzz/harness.hpp runs it,
// on the inputs that a suite gives on standard input, one after another,
// each from a file and through a pipe: the suite's words go through the
// real program at the cost of a call, not of a launch. Each record is the
// input and the standard output expected of it, each as its length in
// eight bytes, the lowest first, then its bytes; a run must write that and
// nothing on standard error, with status 0. Says how many passed, or shows
// the first that did not and ends with status 1.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "../fuzz/harness.hpp"

namespace {

// The record that begins at hol in adat, moving hol past it; false where
// none is left whole.
bool rekord(const std::string& adat, std::size_t& hol, std::string& ki)
{
    if (adat.size() - hol < 8) {
        return false;
    }
    std::uint64_t hossz = 0;
    for (unsigned k = 0; k < 8; ++k) {
        hossz |= std::uint64_t { static_cast<unsigned char>(adat[hol + k]) } << (8 * k);
    }
    hol += 8;
    if (adat.size() - hol < hossz) {
        return false;
    }
    ki = adat.substr(hol, static_cast<std::size_t>(hossz));
    hol += static_cast<std::size_t>(hossz);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
#ifdef _WIN32
    _setmode(0, _O_BINARY);
#endif
    const std::string adat(
        (std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::size_t hol = 0;
    std::size_t hany = 0;
    std::string be;
    std::string vart;
    while (rekord(adat, hol, be) && rekord(adat, hol, vart)) {
        egyezik(be, { vart, "", 0, -1 }, futtat(tomorito_main, be));
        ++hany;
    }
    if (hol != adat.size()) {
        std::fprintf(stderr, "sorban: a record cut short after %zu\n", hany);
        return 2;
    }
    std::printf("%zu inputs, each as expected\n", hany);
    return 0;
}
