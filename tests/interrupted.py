# SPDX-License-Identifier: MIT
"""A read of a pipe interrupted by a signal is tried again: the program's
own main runs in tests/sorban.cpp, with a handler installed without
SA_RESTART and a timer that goes off every 100 microseconds, on words
through a pipe whose writer waits a millisecond before each 4 KiB, so that
the reads wait and are interrupted; every result is the one of a run left
in peace. The suite takes the program, then sorban."""

import unittest

import common
from common import WINDOWS, Case, dialogue, main, ones


@unittest.skipIf(WINDOWS, "no signal interrupts a read on Windows")
class Interrupted(Case):
    def test_reads_interrupted_by_a_signal(self):
        # A word within one read, one of many slices, and one that goes on
        # past the pieces into the room.
        cases = []
        for n in (10, 100_000, common.piece_ends()[-1] + 1):
            word, result = ones(n)
            cases.append((word + b"\n", dialogue(result, common.NAME), b"", 0))
        common.in_process(self, cases, interrupted=True)


if __name__ == "__main__":
    main(programs=2)
