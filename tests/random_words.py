# SPDX-License-Identifier: MIT
"""Random words against an independent computation of the result, through
tomorito's own main in process (tests/sorban.cpp), each from a file and
through a pipe.

The words come from a seeded generator; the seed is printed, and setting
TOMORITO_SEED repeats a run.
"""

import random
import sys

from common import SEED, WHITE, WINDOWS, Case, dialogue, encode, in_process, main

# Every byte but white space; on Windows 0x1A ends the input, as the text
# mode would.
SYMBOLS = bytes(c for c in range(256) if c not in WHITE and not (WINDOWS and c == 0x1A))


def run_length(rng):
    """Mostly short runs, often past fifteen, now and then several hundred."""
    return rng.choice([rng.randint(1, 15), rng.randint(16, 60), rng.randint(61, 700)])


def bit_word(rng, runs):
    bit = rng.choice(b"01")
    parts = []
    for _ in range(runs):
        parts.append(bytes([bit]) * run_length(rng))
        bit ^= 1  # "0" <-> "1"
    return b"".join(parts)


def byte_word(rng, runs):
    parts, last = [], None
    for _ in range(runs):
        symbol = rng.choice([c for c in rng.sample(SYMBOLS, 2) if c != last])
        parts.append(bytes([symbol]) * rng.randint(1, 40))
        last = symbol
    return b"".join(parts)


class RandomWords(Case):
    def check_words(self, make, sizes):
        """Words that `make` makes of each number of runs in `sizes`, with
        random white space around them and two more words after."""
        rng = random.Random(SEED)
        cases = []
        for runs in sizes:
            word = make(rng, runs)
            before = bytes(rng.choice(WHITE) for _ in range(rng.randint(0, 3)))
            after = bytes(rng.choice(WHITE) for _ in range(rng.randint(0, 3)))
            cases.append((before + word + after + b" 01 10\n", dialogue(encode(word)), b"", 0))
        in_process(self, cases)

    def test_bit_words_expand_back(self):
        self.check_words(bit_word, [1, 2, 3] + list(range(1, 400, 2)))

    def test_byte_words(self):
        self.check_words(byte_word, [1, 2, 3] + list(range(1, 400, 2)))

    def test_words_of_megabytes(self):
        self.check_words(bit_word, [40_000])
        self.check_words(byte_word, [200_000])


if __name__ == "__main__":
    print(f"random words from seed {SEED}; TOMORITO_SEED={SEED} repeats them", file=sys.stderr)
    main(programs=2)
