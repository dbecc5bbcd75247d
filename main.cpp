// tomorito: compresses a bit sequence by run-length encoding.
//
// Asks for a bit sequence, reads one word from standard input and writes
// the word's first character followed by one hexadecimal digit for the
// length of each run of equal characters: 0001101111 gives 03214.
//
// A run longer than fifteen is written as "F0" (fifteen, then an empty run
// of the other symbol) as many times as needed, then the digit for what is
// left, so that every bit sequence can be expanded back from its result.

#include <iostream>
#include <string>

namespace {

// Appends the digits for a run of db equal characters, db >= 1.
void hossz(std::string& tomor, std::string::size_type db)
{
    while (db > 15) {
        tomor += "F0";
        db -= 15;
    }
    tomor += "0123456789ABCDEF"[db];
}

} // namespace

int main()
{
    std::string bitsorozat;
    std::string tomor;

    std::cout << "Kerem a bitsorozatot\n" << std::flush;
    std::cin >> bitsorozat;

    // An empty word (no word before the end of input) gives an empty result.
    const std::string::size_type h = bitsorozat.size();
    if (h > 0) {
        char ch = bitsorozat[0];
        std::string::size_type db = 0;
        tomor += ch;
        for (std::string::size_type i = 0; i < h; ++i) {
            if (bitsorozat[i] == ch) {
                ++db;
            } else {
                hossz(tomor, db);
                ch = bitsorozat[i];
                db = 1;
            }
        }
        hossz(tomor, db);
    }

    std::cout << "A pelunares eredmenye:";
    std::cout.write(tomor.data(), static_cast<std::streamsize>(tomor.size()));
    std::cout << '\n' << std::flush;
    return 0;
}
