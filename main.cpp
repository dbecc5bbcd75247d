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
// Only the word is read: when standard input is a file, the next reader
// of it gets the rest, from the byte that ended the word.
//
// Exit status 0 means the result line was written. A failed read or a
// failed write is reported on standard error with exit status 1; nothing is
// read when the prompt cannot be written, and a failed read writes no
// result line.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <new>
#include <string>

namespace {

// Reserves room for n characters in s where the memory can be had. It is
// only a hint: without it, s grows as it is filled.
void helyet_foglal(std::string& s, std::string::size_type n)
{
    try {
        s.reserve(n);
    } catch (const std::bad_alloc&) {
    }
}

// Makes room in bitsorozat for the rest of standard input when that is a
// file that can seek. The word can be no longer, and a string with room for
// it from the start spares the copies and the fresh memory of growing step
// by step, which on a long word cost more than the reading.
void helyet_a_szonak(std::string& bitsorozat)
{
    std::streambuf& be = *std::cin.rdbuf();
    const std::streamoff itt = be.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const std::streamoff vege = be.pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (itt == -1 || vege == -1) {
        return; // a pipe or a terminal
    }
    if (be.pubseekpos(itt, std::ios_base::in) != itt) {
        std::cin.setstate(std::ios_base::badbit); // the word's start is lost
        return;
    }
    const std::streamoff maradek = vege - itt;
    if (maradek > 0 && static_cast<std::uintmax_t>(maradek) <= bitsorozat.max_size()) {
        helyet_foglal(bitsorozat, static_cast<std::string::size_type>(maradek));
    }
}

// Leaves standard input, when it is a file that can seek, just past the
// word, so that the next reader of the same input gets the rest from the
// byte that ended the word. The stream has read ahead of the word; seeking
// it to its own position moves the file's offset back there. A pipe or a
// terminal cannot take bytes back, and a failure here loses nothing of the
// word, which is already read whole.
void a_maradekot_meghagyja()
{
    std::streambuf& be = *std::cin.rdbuf();
    const std::streamoff itt = be.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (itt != -1) {
        be.pubseekpos(itt, std::ios_base::in);
    }
}

// Fills tomor, empty at the start, with the result for bitsorozat.
void tomorit(const std::string& bitsorozat, std::string& tomor)
{
    // An empty word (no word before the end of input) gives an empty result.
    const std::string::size_type h = bitsorozat.size();
    if (h == 0) {
        return;
    }
    constexpr char jegy[] = "0123456789ABCDEF";
    // At most one digit per character follows the first character. Memory
    // that is reserved but never written costs nothing.
    helyet_foglal(tomor, h + 1);

    // The scan goes a block of the word at a time through a buffer on the
    // stack, and does not branch on the data, so that random bits, whose
    // runs end unpredictably, go as fast as long runs: at each character
    // the digit for the run so far is written at the buffer's end, and the
    // end moves past it only when that run has just ended. Each character
    // adds at most two digits to the buffer.
    constexpr std::string::size_type blokk = 4096;
    char puffer[2 * blokk];
    // The first character is counted against itself: the first run starts
    // with db = 1.
    char ch = bitsorozat[0];
    std::string::size_type db = 0;
    tomor += ch;
    for (std::string::size_type eleje = 0; eleje < h; eleje += blokk) {
        const std::string::size_type vege = std::min(h, eleje + blokk);
        std::string::size_type n = 0;
        for (std::string::size_type i = eleje; i < vege; ++i) {
            const auto uj
                = static_cast<std::string::size_type>(bitsorozat[i] != ch); // 1: a new run
            puffer[n] = jegy[db];
            n += uj;
            db = (db & (uj - 1)) + 1; // 1 on a new run, else one more
            ch = bitsorozat[i];
            if (db == 16) { // fifteen, an empty run of the other symbol, and one more
                puffer[n] = 'F';
                puffer[n + 1] = '0';
                n += 2;
                db = 1;
            }
        }
        tomor.append(puffer, n);
    }
    tomor += jegy[db];
}

// Tells whether everything written so far has reached standard output, and
// says so on standard error where it has not.
bool kiirva()
{
    if (std::cout) {
        return true;
    }
    std::cerr << "Hiba: az eredmeny kiirasa nem sikerult\n";
    return false;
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
    // Without the prompt nobody knows what is asked: nothing is read then.
    if (!kiirva()) {
        return 1;
    }
    helyet_a_szonak(bitsorozat);
    // The end of input is no error; an I/O error, or memory running out
    // while the word grows, leaves the stream bad.
    std::cin >> bitsorozat;
    if (std::cin.bad()) {
        std::cerr << "Hiba: a bitsorozat beolvasasa nem sikerult\n";
        return 1;
    }
    a_maradekot_meghagyja();

    tomorit(bitsorozat, tomor);

    std::cout << "A pelunares eredmenye:";
    std::cout.write(tomor.data(), static_cast<std::streamsize>(tomor.size()));
    std::cout << '\n' << std::flush;
    if (!kiirva()) {
        return 1;
    }
    return 0;
}
