// SPDX-License-Identifier: MIT
// The path that the programs' code chooses at its start (valasztott_ut),
// compiled as that code is for the runner in process, with the same pin:
// the runner says it by name (tests/sorban.cpp), so that a suite can hold
// the choice to the build's paths and the processor's.

#include "../valasztas.hpp"

const char* programok_utja();

const char* programok_utja() { return neve(valasztott_ut()); }
