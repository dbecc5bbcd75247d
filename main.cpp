// tomorito: compresses a bit sequence by run-length encoding.
//
// Asks for a bit sequence, reads one word from standard input and writes
// the word's first character followed by one hexadecimal digit for the
// length of each run of equal characters: 0001101111 gives 03214.
//
// A run longer than fifteen is written as "F0" (fifteen, then an empty run
// of the other symbol) as many times as needed, then the digit for what is
// left, so that every bit sequence can be expanded back from its result.
//
// Exit status 0 means the result line was written. A failed read or a
// failed write is reported on standard error with exit status 1, and a
// failed read writes no result line.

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
    // The streams go straight to the file descriptors: only then does a
    // read error reach the stream's state instead of looking like the end
    // of input. Nothing here uses C stdio.
    std::ios_base::sync_with_stdio(false);

    std::string bitsorozat;
    std::string tomor;

    std::cout << "Kerem a bitsorozatot\n" << std::flush;
    // The end of input is no error; an I/O error, or memory running out
    // while the word grows, leaves the stream bad.
    std::cin >> bitsorozat;
    if (std::cin.bad()) {
        std::cerr << "Hiba: a bitsorozat beolvasasa nem sikerult\n";
        return 1;
    }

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
    if (!std::cout) {
        std::cerr << "Hiba: az eredmeny kiirasa nem sikerult\n";
        return 1;
    }
    return 0;
}
