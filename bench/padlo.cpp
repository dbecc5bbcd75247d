// SPDX-License-Identifier: MIT
// The floor that the benchmark measures the programs' reading against: the
// least that any reader of one word from standard input must do. It reads
// standard input with large reads into one buffer, room made for all of a
// file at once and grown by doubling for a pipe, tests each block of bytes
// for white space as it arrives, and stops at the first white-space byte.
// It writes the word's length. It is fixed as it stands: a faster reader
// in the programs must not move the floor with it.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// With no branch, so that a block's test is vector code: tab to carriage
// return are the bytes less than 5 above tab.
unsigned feher(unsigned char c)
{
    return static_cast<unsigned>(c == ' ')
        | static_cast<unsigned>(static_cast<unsigned char>(c - '\t') < 5);
}

// The place of the first white-space byte in `p[0, n)`, or `n`: 64 bytes
// tested at a time with no branch, which the compiler makes vector code of.
std::size_t feherig(const unsigned char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        unsigned van = 0;
        for (std::size_t k = 0; k < 64; ++k) {
            van |= feher(p[i + k]);
        }
        if (van != 0) {
            break;
        }
    }
    while (i < n && feher(p[i]) == 0) {
        ++i;
    }
    return i;
}

} // namespace

int main()
{
    constexpr std::size_t olvasas = std::size_t { 1 } << 20; // one read's count
    struct stat st { };
    std::size_t hely = olvasas;
    if (fstat(0, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        hely = static_cast<std::size_t>(st.st_size) + 1;
    }
    auto* szo = static_cast<unsigned char*>(std::malloc(hely));
    std::size_t hossz = 0;
    for (;;) {
        if (hely - hossz < olvasas) {
            hely *= 2;
            szo = static_cast<unsigned char*>(std::realloc(szo, hely));
        }
        if (szo == nullptr) {
            std::cerr << "padlo: out of memory\n";
            return 1;
        }
        const ssize_t jott = read(0, szo + hossz, olvasas);
        if (jott < 0) {
            std::cerr << "padlo: read: " << std::strerror(errno) << '\n';
            return 1;
        }
        const std::size_t meddig = feherig(szo + hossz, static_cast<std::size_t>(jott));
        hossz += meddig;
        if (jott == 0 || meddig < static_cast<std::size_t>(jott)) {
            break;
        }
    }
    std::free(szo);
    std::cout << hossz << std::endl;
    return std::cout ? 0 : 1;
}
