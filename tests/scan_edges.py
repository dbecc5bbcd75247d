# SPDX-License-Identifier: MIT
"""Words built to meet the edges of the scan, which takes the word eight bytes
at a time, and where the processor has vectors, in blocks of 64 bytes after
the first eight; and gathers the result in a buffer of 4096 characters.
Every path of the scan meets the same words: the one that the processor
takes, and the one that the build pins.

Each word goes through the program, and its output is checked against the
independent computation in common.py. The words go in one run of the
program's own main in process (tests/sorban.cpp, the second program on the
command line), each from a file and through a pipe, at the cost of a call
instead of a launch. Where a group of words is random, it comes from the
tests' seed, which is printed.
"""

import itertools
import random
import sys

from common import EXES, LINE_END, SEED, Case, dialogue, encode, in_process, main, run, runs
from facts import size
from pinned import chosen_path

# The digits' buffer, which is emptied into the result once it holds this
# many.
BUFFER = size("puffer_meret")
# The vector blocks: the first begins at byte 8.
BLOCK, FIRST = 64, 8


def bit_words_up_to(n):
    """Every bit word of 1 to n bytes."""
    for length in range(1, n + 1):
        for bits in itertools.product(b"01", repeat=length):
            yield bytes(bits)


def groups(rng):
    """(what the group shows, its words)"""
    near_eight = [1, 7, 8, 9, 15, 16, 17, 30, 31]
    long_runs = [15, 16, 17, 30, 31, 32, 45, 46]
    yield "every bit word of 1 to 10 bytes", bit_words_up_to(10)
    yield "random bit words of 11 to 24 bytes", (
        bytes(rng.choice(b"01") for _ in range(rng.randint(11, 24))) for _ in range(300))
    yield "two runs ending at every place among eight bytes", (
        runs(a, b) for a in range(1, 25) for b in range(0, 25))
    yield "three runs, lengths around multiples of eight and fifteen", (
        runs(a, b, c) for a, b, c in itertools.product(near_eight, repeat=3))
    yield "long runs across the buffer's refill", (
        runs(*[1] * prefix, run, 1, 2, first=first)
        for prefix in range(BUFFER - 12, BUFFER + 12)
        for run in long_runs
        for first in (b"0", b"1"))
    yield "long runs across the refill after long runs", (
        runs(*[31] * 130, *[1] * prefix, run, 3)
        for prefix in range(BUFFER - 130 * 5 - 12, BUFFER - 130 * 5 + 12)
        for run in (15, 16, 31))
    yield "a long run at every place in and across the first vector blocks", (
        runs(*[1] * ones, run, *[1] * 80)
        for ones in range(0, FIRST + 2 * BLOCK + 2)
        for run in (16, 46, 65))
    # A block's digits, written 16 bytes at a time where no run past
    # fifteen ends in it: runs of 14 and 15, which they take, across every
    # edge of 16 bytes, among runs of one, 64 new runs a block; the group
    # above has the runs of 16, which go to the steps.
    yield "runs of 14 to 16 at every place of the first vector blocks, among runs of one", (
        runs(*[1] * ones, run, *[1] * 80)
        for ones in range(0, FIRST + 2 * BLOCK + 2)
        for run in (14, 15))
    yield "a vector block of one run, after runs of every length", (
        runs(FIRST + before, BLOCK * blocks + after, 3)
        for before in range(-7, 16)
        for blocks in (1, 2)
        for after in (0, 15, 16))
    yield "random words ending in every place of the last blocks", (
        bytes(rng.choice(b"01") for _ in range(length))
        for length in range(FIRST + BLOCK - 9, FIRST + 3 * BLOCK + 9))
    yield "runs of mean 8 over many blocks", (
        runs(*[min(int(rng.expovariate(1 / 8)) + 1, 70) for _ in range(300)])
        for _ in range(20))
    # Neighbours that differ in every bit, in the top bit only, in the
    # lowest bit only, and in the bits below the top one.
    for pair in (b"\x00\xff", b"\x00\x80", b"\x00\x01", b"\x7f\x80", b"\xfe\xff", b"\x00\x7f"):
        yield f"random words of {pair!r}", (
            bytes(rng.choice(pair) for _ in range(rng.randint(1, 40))) for _ in range(40))
    yield "NUL and 0xFF runs of 15 and 16", (
        bytes([x]) * a + bytes([y]) * b
        for x, y in ((0, 255), (255, 0))
        for a in (1, 7, 8, 15, 16, 17)
        for b in (1, 8, 9, 15, 16, 31))


class ScanEdges(Case):
    def test_the_path_chosen(self):
        # The programs' code, as the runner in process links it, takes the
        # widest path that the build has and the processor runs, or the one
        # that the build pins: never one that the build has no code for,
        # whose scan would fall to the portable code, nor a narrower one.
        path = chosen_path()
        if path is None:
            self.skipTest("needs the build's paths, TOMORITO_BUILD_PATHS, which CTest gives")
        self.check(run(args=["ut"], exe=EXES[-1]), path.encode() + LINE_END)

    def test_words_at_the_edges(self):
        rng = random.Random(SEED)
        for name, words in groups(rng):
            with self.subTest(name):
                in_process(self, [(word + b"\n", dialogue(encode(word)), b"", 0) for word in words])


if __name__ == "__main__":
    print(f"words from seed {SEED}; TOMORITO_SEED={SEED} repeats them", file=sys.stderr)
    main(programs=2)
