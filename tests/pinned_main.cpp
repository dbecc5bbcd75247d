// SPDX-License-Identifier: MIT
// The main function of a program pinned to a path for the tests: the
// program's own main, compiled once as PROGRAM_main for the runner in
// process too (cmake/renamed.cmake), called as it stands, whose status is
// the program's.

int PROGRAM_MAIN();

int main() { return PROGRAM_MAIN(); }
