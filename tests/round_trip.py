# SPDX-License-Identifier: MIT
"""tomorito and kitomorito are exact inverses: a bit word through tomorito,
then its result through kitomorito, gives the word back, and a valid result
through kitomorito, then its bits through tomorito, gives the result back.

    round_trip.py PATH-TO-TOMORITO PATH-TO-KITOMORITO

The random words come from the tests' seed, which is printed; setting
TOMORITO_SEED repeats a run.
"""

import itertools
import os
import random
import subprocess
import sys
import tempfile

import common
from common import (KI_LABEL, KI_PROMPT, LINE_END, NO_RESULT_LINE, SEED, Case, main, result_in,
                    run, runs)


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
    yield "a word of several MB", [
        runs(*[rng.choice([1, 2, 3, 8, 15, 16, 29, 31, 100]) for _ in range(250_000)],
             first=rng.choice([b"0", b"1"]))]


def token(rng):
    """A run's digit, or an F0: fifteen and an empty run of the other bit."""
    return rng.choice([*(bytes([d]) for d in b"123456789ABCDEF"), b"F0", b"F0F0"])


def valid_results(rng):
    """(what the group shows, its results)"""
    def result(tokens):
        return bytes([rng.choice(b"01")]) + b"".join(tokens) + bytes([rng.choice(b"123456789ABCDEF")])
    yield "random short results", (
        result(token(rng) for _ in range(rng.randint(0, 40))) for _ in range(150))
    yield "a result of several MB", [result(token(rng) for _ in range(500_000))]


class RoundTrip(Case):
    def there_and_back(self, groups, there, back):
        """Each word of the groups through the program `there`, and what it
        gives through `back`, must give the word again."""
        rng = random.Random(SEED)
        for name, words in groups(rng):
            with self.subTest(name):
                for word in words:
                    out = result_of(self, word + b"\n", there)
                    again = result_of(self, out + b"\n", back)
                    self.assertEqual(again, word, f"seed {SEED}, through {out[:60]!r}")

    def test_bit_words_come_back(self):
        tomorito, kitomorito = common.EXES
        self.there_and_back(bit_words, tomorito, kitomorito)

    def test_results_come_back(self):
        tomorito, kitomorito = common.EXES
        self.there_and_back(valid_results, kitomorito, tomorito)

    def test_tomorito_piped_into_kitomorito(self):
        # tomorito < FILE | kitomorito: tomorito's whole output is read as it
        # stands, and a tomorito that failed is reported, not expanded.
        tomorito, kitomorito = common.EXES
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
    main(programs=2)
