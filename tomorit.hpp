// SPDX-License-Identifier: MIT
// tomorito's encoding, as main.cpp defines it, for the fuzz target that
// calls it on each path.

#ifndef TOMORIT_HPP
#define TOMORIT_HPP

#include <string>

#include "utak.hpp"

// Fills tomor, empty at the start, with the result for bitsorozat, with
// the scan on the path u, which this processor must run.
void tomorit(const std::string& bitsorozat, std::string& tomor, ut u);

#endif
