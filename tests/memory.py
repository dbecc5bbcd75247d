# SPDX-License-Identifier: MIT
"""Scarce memory: a word that does not fit is reported as a failed read, a
word from a pipe is not copied as it grows, a result that does not fit is
reported by tomorito with status 1, and kitomorito's expansion never needs
more room than its word. Each program has cases of its own; they take
hundreds of MB."""

import resource
import subprocess
import tempfile

import common
from common import (EMULATED, NOT_A_BIT, TEXTS, Case, at_once, dialogue,
                    each_line_whole, encode, ki_dialogue, main, no_memory, read_failed, refused,
                    run)
from facts import BITS_32, SANITIZED


def limited(limit):
    """Limits the program's address space to `limit` bytes."""
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


def sweep(test, limits, stdin, outcomes):
    """Runs the program under each address-space limit of `limits`, with
    standard input `stdin` (bytes, or a file read from its start); each run
    must end as one of `outcomes`, a name for each (stdout, stderr, status).
    Gives the outcomes met, each with a limit that it was met under."""
    seen = {}
    for limit in limits:
        with test.subTest(limit_kib=limit >> 10):
            if not isinstance(stdin, bytes):
                stdin.seek(0)
            proc = run(stdin, preexec_fn=limited(limit))
            outcome = (proc.stdout, proc.stderr, proc.returncode)
            names = [name for name, expected in outcomes.items() if outcome == expected]
            test.assertTrue(names, f"under {limit >> 10} KiB: status {proc.returncode}, "
                            f"{proc.stderr!r}, {proc.stdout[:80]!r}")
            seen.update((name, limit) for name in names)
    return seen


class Limited:
    """Cases under a memory limit, for the program `NAME` only; mixed into a Case."""
    NAME = None
    # A word of 300 MB of NUL bytes: in a file, a hole that takes no room on the disk.
    SIZE = 300 * 1000 * 1000
    # A short word, and the whole output for it.
    SHORT = None

    def setUp(self):
        super().setUp()
        if SANITIZED:
            self.skipTest("sanitizers need more address space than the limits leave")
        if EMULATED:
            self.skipTest("an emulator's own address space breaks the limits")
        if common.NAME != self.NAME:
            self.skipTest(f"{self.NAME}'s own")

    def test_word_through_a_pipe_just_past_a_growth_step(self):
        # A word just past 128 MiB (8191 * 2**14 bytes, where a string grown
        # by doubling from a first read of 8191 bytes would be full): such a
        # string would ask for 256 MiB more to copy itself into, beyond the
        # limit. Read in pieces and then in the room, the word needs about
        # twice its size, whatever a pipe's read takes (65,536 bytes here,
        # bemenet.hpp's cso_olvasas).
        word = bytes(8191 * 2**14 + 1)
        self.check(run(word, preexec_fn=limited(320 << 20)), *self.read_whole(word))

    def test_word_through_a_pipe_under_limits_around_its_join(self):
        # Under every limit from the word alone to four times the word, in
        # steps of 512 KiB, the word is read whole, or the read fails, said
        # in one line with status 1: also where the pieces fit and the word
        # that they are joined into does not, which the program's own code
        # must report. Both must be met.
        word = bytes(16 << 20)
        outcomes = {"read": self.read_whole(word),
                    "no room": (TEXTS[self.NAME][0], read_failed(), 1)}
        seen = sweep(self, range(len(word), 4 * len(word), 512 << 10), word, outcomes)
        self.assertEqual(set(seen), set(outcomes))

    def test_word_of_a_gib_through_a_pipe_under_a_limit_below_two(self):
        # Under a limit that leaves more than 1 GiB and less than 2, a word
        # through a pipe gets room of 1 GiB, the least that is asked for,
        # and is read into it whole: a word of 10**9 bytes, and words that
        # end at the room's end and 99 and 8190 bytes before it, each
        # followed by white space and more bytes than that. Read in pieces
        # joined once, or moved to twice its room at its end, the word
        # would not fit. The words are NUL bytes, from a file with a hole,
        # after a line feed: the pipe's reads, 64 KiB each from the input's
        # start, then stand one byte off the word's, so that the read that
        # holds the room's last byte holds bytes past the room too.
        if BITS_32:
            self.skipTest("a 32-bit build's room is 512 MiB: the pipe suite checks its end")
        room = 1 << 30
        words = [(10**9, b""), *((room - gap, b" " + b"1" * (gap + (8 << 10)))
                                 for gap in (0, 99, 8190))]
        for n, after in words:
            with self.subTest(length=n, after=len(after)), tempfile.TemporaryFile() as f:
                f.write(b"\n")
                f.truncate(1 + n)
                f.seek(1 + n)
                f.write(after)
                f.seek(0)
                cat = subprocess.Popen(["cat"], stdin=f, stdout=subprocess.PIPE)
                proc = run(cat.stdout, preexec_fn=limited(1900 << 20))
                cat.stdout.close()
                cat.wait()
                self.check(proc, *self.read_whole(bytes(n)))

    def test_word_far_into_a_file(self):
        # The room for a word from a file is what is left of the file from
        # where it is read, not the whole file: a word of 40 MiB read from
        # 260 MiB into a file of 300 MiB (a hole), under a limit that has
        # no room for 300 MiB, nor for a word grown as a string grows.
        with tempfile.TemporaryFile() as f:
            f.truncate(300 << 20)
            f.seek(260 << 20)
            self.check(run(f, preexec_fn=limited(88 << 20)), *self.read_whole(bytes(40 << 20)))

    def test_word_before_blanks_that_fill_the_memory(self):
        # From a file the word's room is the file's rest: here a word of
        # 10,000 bytes, then 100 MiB of blanks. Under every limit from 100 to
        # 112 MiB, in steps of 128 KiB, the word is read: also where the
        # room fits and the buffer of the large reads does not beside it,
        # and the room is given back.
        word, result = common.ones(10_000)
        with tempfile.TemporaryFile() as f:
            f.write(word + b" " * (100 << 20))
            seen = sweep(self, range(100 << 20, 112 << 20, 128 << 10), f,
                         {"read": (dialogue(result, self.NAME), b"", 0)})
        self.assertEqual(set(seen), {"read"})

    def test_short_word_in_a_file_far_larger_than_the_memory(self):
        word, out = self.SHORT
        with tempfile.TemporaryFile() as f:
            f.write(word)
            f.truncate(64 << 30)  # a hole: takes no room on the disk
            f.seek(0)
            self.check(run(f, preexec_fn=limited(128 << 20)), out)


class Memory(Limited, Case):
    NAME = "tomorito"
    SHORT = (b"0011\n", dialogue(b"022"))

    def read_whole(self, word):
        return dialogue(encode(word)), b"", 0

    def test_word_of_300_MB_under_a_limit(self):
        word = bytes(self.SIZE)
        with tempfile.TemporaryFile() as f:
            f.truncate(self.SIZE)
            ok = (dialogue(encode(word)), b"", 0)
            failed = (TEXTS[self.NAME][0], read_failed(), 1)
            # (through, limit, expected standard output, standard error, status)
            cases = [
                ("a pipe", 128 << 20, *failed),
                ("a file", 128 << 20, *failed),
                ("a pipe", 4 << 30, *ok),
                ("a file", 4 << 30, *ok),
                ("a file", 500 << 20, *ok),  # room for the word, not for the largest result
            ]
            for through, limit, out, err, status in cases:
                with self.subTest(through=through, limit_mib=limit >> 20):
                    f.seek(0)
                    stdin = f if through == "a file" else word
                    self.check(run(stdin, preexec_fn=limited(limit)), out, err, status)

    def test_result_in_the_word_room_under_a_limit_just_past_it(self):
        # Through a pipe a word past its pieces gets room of 1 GiB at the
        # least, which it keeps while its result is made. Under a limit of
        # 1 GiB and 8 MiB the result of 40 MB cannot be had beside it, and it
        # is made in the word's room instead: runs of one, whose result is a
        # byte longer than the word and is never behind the reading by more
        # than that byte, so that a digit written over a byte before it is
        # read changes it (a 1 over a 0).
        if BITS_32:
            self.skipTest("a 32-bit build's string holds no 1 GiB of room")
        word = b"10" * (20 * 10**6)
        self.check(run(word, preexec_fn=limited((1 << 30) + (8 << 20))),
                   dialogue(b"1" * (len(word) + 1)))

    def test_memory_runs_out_while_the_result_is_built(self):
        # Room for the word, read from a file, but not always for its
        # result, which is as long as the word: under every limit from the
        # word alone to the word and its result, in steps of 512 KiB, either
        # the whole result comes with status 0, or the word could not be
        # read, or the result could not be built, each said in one line with
        # status 1 and no result line. The sweep must meet the last, the
        # case that it is for, and the first.
        word = b"01" * (2 << 20)  # 4 MiB of runs of one, whose result is 4 MiB and a byte
        prompt = TEXTS[self.NAME][0]
        outcomes = {
            "result": (dialogue(b"0" + b"1" * len(word)), b"", 0),
            "no room for the word": (prompt, read_failed(), 1),
            "no room for the result": (prompt, no_memory(), 1),
        }
        with tempfile.NamedTemporaryFile() as f:
            f.write(word)
            f.flush()
            seen = sweep(self, range(len(word), 2 * len(word) + (4 << 20), 512 << 10), f,
                         outcomes)
            self.assertLessEqual({"result", "no room for the result"}, set(seen))
            # The line is made and written whole where memory has just run
            # out: many such runs at once, with one standard error, each
            # give it whole.
            shared = at_once(500, lambda: open(f.name, "rb"), "read",
                             limited(seen["no room for the result"]))
            each_line_whole(self, shared, no_memory(), 500)


class KiMemory(Limited, Case):
    NAME = "kitomorito"
    SHORT = (b"022\n", ki_dialogue(b"0011"))
    # A word of NUL bytes read whole, and then refused, as a NUL is no bit.
    REFUSED = refused(1, NOT_A_BIT)

    def read_whole(self, word):
        return TEXTS[self.NAME][0], self.REFUSED, 1

    def test_word_of_300_MB_under_a_limit(self):
        refused = self.REFUSED
        word = bytes(self.SIZE)
        with tempfile.TemporaryFile() as f:
            f.truncate(self.SIZE)
            for through, limit, err in [("a pipe", 128 << 20, read_failed()),
                                        ("a file", 128 << 20, read_failed()),
                                        ("a pipe", 4 << 30, refused),
                                        ("a file", 4 << 30, refused)]:
                with self.subTest(through=through, limit_mib=limit >> 20):
                    f.seek(0)
                    stdin = f if through == "a file" else word
                    self.check(run(stdin, preexec_fn=limited(limit)), TEXTS[self.NAME][0], err, 1)

    def test_expansion_far_larger_than_the_memory(self):
        # 150 MB of bits from a word of 10 MB, under a limit that leaves room
        # for the word but not for the bits: they are written as they are made.
        word = b"0" + b"F" * 10**7
        bits = (b"0" * 15 + b"1" * 15) * (5 * 10**6)
        with tempfile.TemporaryFile() as f:
            f.write(word)
            for through in ("a pipe", "a file"):
                with self.subTest(through=through):
                    f.seek(0)
                    stdin = f if through == "a file" else word
                    self.check(run(stdin, preexec_fn=limited(64 << 20)), ki_dialogue(bits))


if __name__ == "__main__":
    main()
