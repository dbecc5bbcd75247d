// SPDX-License-Identifier: MIT
// The frame of the dialogue that both programs share: its start, up to
// the reading (the standard streams set up, the path chosen, the prompt
// written), the reading's end (checked, and the rest left for the next
// reader), and the end of the result line.

#ifndef PARBESZED_HPP
#define PARBESZED_HPP

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>

#include "bemenet.hpp"
#include "olvaso.hpp"
#include "uzenetek.hpp"
#include "valasztas.hpp"

// Starts the program `nev`: its standard streams go straight to the file
// descriptors, as only then does a read error reach the stream's state
// instead of looking like the end of input (nothing here uses C stdio);
// its input is read byte for byte, and a pipe or a terminal through `cso`
// in large reads. Then the path of the scan and of the reading is chosen
// once, and the prompt line `kerdes` is written and flushed. Gives the
// path where both came through, and none where one did not, said on
// standard error: without the prompt nobody knows what is asked, and
// nothing is to be read then. errno is cleared for the read after it.
inline std::optional<ut> elindult(const char* nev, cso_puffer& cso, const char* kerdes)
{
    const bool sajat = std::ios_base::sync_with_stdio(false);
    bajtonkent_olvas();
    csobol_olvas(sajat, cso);
    const ut u = valasztott_ut();
    if (!futhat(nev, u)) {
        return std::nullopt;
    }
    errno = 0; // from here, a reason that a failure gives is its own
    std::cout << kerdes << '\n' << std::flush;
    if (!kiirva(nev)) {
        return std::nullopt;
    }
    errno = 0;
    return u;
}

// Ends the reading of the program `nev`: tells whether everything read came
// in whole, and where it did not, says so in its words `uzenet` for what it
// reads (beolvasva); where it did, leaves the rest of a file for its next
// reader.
inline bool vegigolvasva(const char* nev, const char* uzenet)
{
    if (!beolvasva(nev, uzenet)) {
        return false;
    }
    a_maradekot_meghagyja(std::cin);
    return true;
}

// Tells whether the word `szo` of the program `nev`, just read, came in
// whole, and says so where it may not have, in its words `uzenet`: a word
// that reaches the end of a line that filled a terminal's line may have
// lost its rest there, which the terminal drops unsaid (cso_puffer, which
// reads a terminal).
inline bool egeszen_jott(
    const char* nev, const cso_puffer& cso, const std::string& szo, const char* uzenet)
{
    if (!cso.teli_sorig(szo.size())) {
        return true;
    }
    hibat_ir(nev, { uzenet });
    return false;
}

// Ends the result line of the program `nev`, flushed, and gives its status:
// 0 where everything written since errno was cleared reached standard
// output, else 1, said on standard error.
inline int lezarva(const char* nev)
{
    std::cout << '\n' << std::flush;
    return kiirva(nev) ? 0 : 1;
}

#endif
