# SPDX-License-Identifier: MIT
"""Where a string ends: in a 32-bit build a string holds at most 2^30 - 1
bytes. A word that long is read and encoded; one byte more is a read that
fails; a result longer than that is memory running out for the result.
Each line and status is as the README says, never an abort. Words of 1
GiB, from a file and through a pipe: the suite skips a build whose strings
hold more."""

import os
import subprocess
import tempfile

from common import TEXTS, Case, dialogue, main, no_memory, read_failed, run
from facts import BITS_32, STRING_32

import common


def one_run(n):
    """tomorito's result for a word of n zeros."""
    k, r = divmod(n - 1, 15)
    return b"0" + b"F0" * k + b"123456789ABCDEF"[r:r + 1]


# Each word is read from its file, and through a pipe, whose reading meets
# the string's end in a room of its own.
THROUGH = ("a file", "a pipe")


def through_(through, path, offset):
    """A run on the file at `path` from `offset`, read from it or through a
    pipe that cat fills from it."""
    with open(path, "rb") as f:
        f.seek(offset)
        if through == "a file":
            return run(f)
        cat = subprocess.Popen(["cat"], stdin=f, stdout=subprocess.PIPE)
        proc = run(cat.stdout)
        cat.stdout.close()
        cat.wait()
        return proc


class StringEnd(Case):
    def setUp(self):
        super().setUp()
        if common.NAME != "tomorito":
            self.skipTest("tomorito's own: its result is the string that outgrows")
        if not BITS_32:
            self.skipTest("a string of this build holds far more than the memory")

    def test_words_at_the_end_of_a_string(self):
        prompt = TEXTS["tomorito"][0]
        with tempfile.TemporaryDirectory() as scratch:
            zeros = os.path.join(scratch, "zeros")
            with open(zeros, "wb") as f:
                for _ in range(1 << 4):
                    f.write(b"0" * (1 << 26))
            # (what the row shows, where the file is read from, expected
            # standard output, standard error, status)
            cases = [
                ("a byte short of the end", 2, dialogue(one_run(STRING_32 - 1)), b"", 0),
                ("as long as a string holds", 1, dialogue(one_run(STRING_32)), b"", 0),
                ("a byte more than a string holds", 0, prompt, read_failed(), 1),
            ]
            for name, offset, out, err, status in cases:
                for through in THROUGH:
                    with self.subTest(name, through=through):
                        self.check(through_(through, zeros, offset), out, err, status)
            os.remove(zeros)
            # Runs of one: the result is one byte longer than the word.
            alternating = os.path.join(scratch, "alternating")
            with open(alternating, "wb") as f:
                for _ in range(1 << 4):
                    f.write(b"01" * (1 << 25))
                f.truncate(STRING_32)
            # From the file alone: through a pipe its reading is the one of
            # the zeros as long as a string holds.
            with self.subTest("a result longer than a string holds"):
                self.check(through_("a file", alternating, 0), prompt, no_memory(), 1)


if __name__ == "__main__":
    main()
