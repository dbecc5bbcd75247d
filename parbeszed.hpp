// SPDX-License-Identifier: MIT
// The frame of the dialogue that both programs share: its start, up to
// the reading (the standard streams set up, the path chosen, the prompt
// written), and the end of the result line.

#ifndef PARBESZED_HPP
#define PARBESZED_HPP

#include <cerrno>
#include <iostream>

#include "bemenet.hpp"
#include "olvaso.hpp"
#include "utak.hpp"
#include "uzenetek.hpp"

// Starts the program `nev`: its standard streams go straight to the file
// descriptors, as only then does a read error reach the stream's state
// instead of looking like the end of input (nothing here uses C stdio);
// its input is read byte for byte, and a pipe or a terminal through `cso`
// in large reads. Then the path of the scan and of the reading, chosen
// once, goes into `u`, and the prompt line `kerdes` is written and
// flushed. Tells whether both came through, and says on standard error why
// not where one did not: without the prompt nobody knows what is asked,
// and nothing is to be read then. errno is cleared for the read after it.
inline bool elindult(const char* nev, cso_puffer& cso, const char* kerdes, ut& u)
{
    const bool sajat = std::ios_base::sync_with_stdio(false);
    bajtonkent_olvas();
    csobol_olvas(sajat, cso);
    u = valasztott_ut();
    if (!futhat(nev, u)) {
        return false;
    }
    errno = 0; // from here, a reason that a failure gives is its own
    std::cout << kerdes << '\n' << std::flush;
    if (!kiirva(nev)) {
        return false;
    }
    errno = 0;
    return true;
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
