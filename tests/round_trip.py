# SPDX-License-Identifier: MIT
"""tomorito and kitomorito are exact inverses: a bit word through tomorito,
then its result through kitomorito, gives the word back, and a valid result
through kitomorito, then its bits through tomorito, gives the result back.

    round_trip.py PATH-TO-TOMORITO PATH-TO-KITOMORITO PATH-TO-SORBAN

The groups of short words go through both programs' own main in process
(tests/sorban.cpp), each run checked for the exact output that the other
program then takes as its input; words of megabytes, and tomorito's output
piped into kitomorito, go through launches of the real programs. The
random words come from the tests' seed, which is printed; setting
TOMORITO_SEED repeats a run.
"""

import itertools
import os
import random
import subprocess
import sys
import tempfile

import common
from common import (KI_LABEL, KI_PROMPT, LINE_END, NO_RESULT_LINE, SEED, Case, dialogue, encode,
                    expand, in_process, main, result_in, run, runs)


def result_of(test, stdin, exe):
    proc = run(stdin, exe=exe)
    test.assertEqual((proc.returncode, proc.stderr), (0, b""), f"seed {SEED}, {stdin[:60]!r}")
    return result_in(test, proc.stdout, common.program_name(exe))


def bit_words(rng):
    """(what the group shows, its words)"""
    yield "every bit word of 1 to 8 bits", (
        bytes(bits) for n in range(1, 9) for bits in itertools.product(b"01", repeat=n))
    yield "random short words", (
        bytes(rng.choice(b"01") for _ in range(rng.randint(1, 60))) for _ in range(100))
    yield "runs of 14 to 47, around the F0 boundaries", (
        runs(*[rng.randint(14, 47) for _ in range(rng.randint(1, 6))],
             first=rng.choice([b"0", b"1"]))
        for _ in range(100))


def token(rng):
    """A run's digit, or an F0: fifteen and an empty run of the other bit."""
    return rng.choice([*(bytes([d]) for d in b"123456789ABCDEF"), b"F0", b"F0F0"])


def result(rng, tokens):
    """A valid result of `tokens` tokens and a last digit."""
    return (bytes([rng.choice(b"01")]) + b"".join(token(rng) for _ in range(tokens))
            + bytes([rng.choice(b"123456789ABCDEF")]))


def valid_results(rng):
    """(what the group shows, its results)"""
    yield "random short results", (result(rng, rng.randint(0, 40)) for _ in range(150))


class RoundTrip(Case):
    def there_and_back(self, groups, there, model, back):
        """Each word of the groups through the program `there` must give
        what `model` makes of it, and that through `back` the word again:
        the cases go through both programs' own main in process."""
        rng = random.Random(SEED)
        for name, words in groups(rng):
            words = list(words)
            with self.subTest(name):
                in_process(self, [(word + b"\n", dialogue(model(word), there), b"", 0)
                                  for word in words], there)
                in_process(self, [(model(word) + b"\n", dialogue(word, back), b"", 0)
                                  for word in words], back)

    def test_bit_words_come_back(self):
        self.there_and_back(bit_words, "tomorito", encode, "kitomorito")

    def test_results_come_back(self):
        self.there_and_back(valid_results, "kitomorito", expand, "tomorito")

    def test_megabytes_through_the_programs(self):
        # A word of several MB through the program, and what it writes
        # through the other, each a launch of the real program.
        tomorito, kitomorito = common.EXES[:2]
        rng = random.Random(SEED)
        bits = runs(*[rng.choice([1, 2, 3, 8, 15, 16, 29, 31, 100]) for _ in range(250_000)],
                    first=rng.choice([b"0", b"1"]))
        for name, word, there, back in (("a bit word", bits, tomorito, kitomorito),
                                        ("a result", result(rng, 500_000), kitomorito, tomorito)):
            with self.subTest(name):
                out = result_of(self, word + b"\n", there)
                again = result_of(self, out + b"\n", back)
                self.assertEqual(again, word, f"seed {SEED}, through {out[:60]!r}")

    def test_tomorito_piped_into_kitomorito(self):
        # tomorito < FILE | kitomorito: tomorito's whole output is read as it
        # stands, and a tomorito that failed is reported, not expanded.
        tomorito, kitomorito = common.EXES[:2]
        cases = [
            ("a word", b"0001101111\n", KI_LABEL + b"0001101111" + LINE_END, b"", 0),
            ("no word", b"", KI_LABEL + LINE_END, b"", 0),
            ("tomorito cannot read", None, b"",
             NO_RESULT_LINE, 1),
        ]
        for name, word, out, err, status in cases:
            with self.subTest(name), tempfile.TemporaryFile() as f:
                f.write(word or b"")
                f.seek(0)
                # A directory as standard input: tomorito's read fails.
                stdin = os.open("/", os.O_RDONLY) if word is None else f.fileno()
                first = subprocess.Popen(common.command(tomorito), stdin=stdin, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, env=common.BASE_ENV)
                proc = run(first.stdout, exe=kitomorito)
                first.stdout.close()
                first.wait()
                if word is None:
                    os.close(stdin)
                self.check(proc, KI_PROMPT + out, err, status)


if __name__ == "__main__":
    print(f"words from seed {SEED}; TOMORITO_SEED={SEED} repeats them", file=sys.stderr)
    main(programs=3)
