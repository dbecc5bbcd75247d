# SPDX-License-Identifier: MIT
"""Random words against an independent computation of the result.

The words come from a seeded generator; the seed is printed, and setting
TOMORITO_SEED repeats a run.
"""

import random
import sys

from common import SEED, WHITE, WINDOWS, Case, encode, expand, main, result_in, run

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
    def result_of(self, word, rng):
        """Runs the program on `word`, with random white space around it, and
        returns the result after the label."""
        before = bytes(rng.choice(WHITE) for _ in range(rng.randint(0, 3)))
        after = bytes(rng.choice(WHITE) for _ in range(rng.randint(0, 3)))
        proc = run(before + word + after + b" 01 10\n")
        self.assertEqual(proc.returncode, 0, f"seed {SEED}")
        self.assertEqual(proc.stderr, b"", f"seed {SEED}")
        return result_in(self, proc.stdout)

    def check_words(self, make, sizes, bits=False):
        rng = random.Random(SEED)
        for runs in sizes:
            word = make(rng, runs)
            result = self.result_of(word, rng)
            if bits:
                self.assertEqual(expand(result), word, f"seed {SEED}")
            self.assertEqual(result, encode(word), f"seed {SEED}")

    def test_bit_words_expand_back(self):
        self.check_words(bit_word, [1, 2, 3] + list(range(1, 400, 2)), bits=True)

    def test_byte_words(self):
        self.check_words(byte_word, [1, 2, 3] + list(range(1, 400, 2)))

    def test_words_of_megabytes(self):
        self.check_words(bit_word, [40_000], bits=True)
        self.check_words(byte_word, [200_000])


if __name__ == "__main__":
    print(f"random words from seed {SEED}; TOMORITO_SEED={SEED} repeats them", file=sys.stderr)
    main()
