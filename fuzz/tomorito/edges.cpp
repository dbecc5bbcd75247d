// SPDX-License-Identifier: MIT
// tomorito's target on words through a pipe that exactly fill the pieces
// of the read, one byte either side, each followed by white space and a
// further word, by white space alone, or by the end of input; then on the
// edges of the reading.

#include <cstddef>
#include <cstdio>
#include <string>

#include "../edges.hpp"

namespace {

// Bits of `h` bytes that look random, so that the result is long too.
std::string bitek(std::size_t h)
{
    std::string szo(h, '0');
    for (std::size_t i = 0; i < h; ++i) {
        szo[i] = static_cast<char>('0' + (i * 2654435761U >> 13 & 1));
    }
    return szo;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    darabok_szelei("a word that fills the pieces", bitek);
    olvasas_szelei("a word on an edge of the reading", bitek);
    std::printf("%zu inputs, each as expected\n", probalt());
    return 0;
}
