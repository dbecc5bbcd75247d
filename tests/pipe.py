# SPDX-License-Identifier: MIT
"""A word through a pipe, whose length nobody knows beforehand: the result
comes as soon as the word has ended, while the writer waits for it, and the
word costs the memory that it costs from a file. Runs against either
program, at lengths around each stage of the reading: its four pieces, then
the room that the rest goes on in. bench/csucs, which reports a run's peak
memory, may follow the program on the command line."""

import os
import resource
import subprocess
import sys
import tempfile

import common
from common import (BASE_ENV, EMULATED, Case, dialogue,
                    main, ones, read_from)
from facts import BITS_32, SANITIZED, STRING_32

# Around the end of each piece of the reading, and into the room after them.
PIECE_ENDS = common.piece_ends()
LENGTHS = [10, *(end + d for end in PIECE_ENDS for d in (-1, 0, 1)), 2 << 20]
# The room of a 32-bit build: half of what its string holds.
ROOM_32 = STRING_32 // 2


def output(n):
    """The word of n bytes, and the whole standard output of the program
    under test for it."""
    word, result = ones(n)
    return word, dialogue(result, common.NAME)


class Pipe(Case):
    def test_result_while_the_writer_waits(self):
        # The writer sends the word and a blank, then waits for the result
        # before it writes more or closes the pipe: the program must read
        # nothing past the blank.
        for n in LENGTHS:
            word, expected = output(n)
            with self.subTest(length=n):
                proc = subprocess.Popen(common.command(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=BASE_ENV)
                try:
                    proc.stdin.write(word + b" ")
                    proc.stdin.flush()
                    out = read_from(proc.stdout.fileno())
                finally:
                    proc.stdin.close()
                    proc.wait(timeout=600)
                self.assertEqual(out, expected)
                self.assertEqual(proc.stderr.read(), b"")
                proc.stdout.close()
                proc.stderr.close()

    def test_peak_memory_as_from_a_file(self):
        # Through a pipe, the word's room is address space that it fills
        # as it comes: the peak resident memory is the same word's from a
        # file, within 4 MiB (the first pieces, the stream's buffer), at
        # every stage of the reading and at 256 MiB, where a copy would
        # show, or pieces of 16 MiB joined once, each let go as it is
        # copied. A 32-bit build's room is small enough to fill: a word
        # that ends at its end, or 99 or 8190 bytes before it, followed by
        # white space and more bytes than that, stays in it too.
        if CSUCS is None:
            self.skipTest("needs bench/csucs, which this build has not")
        if EMULATED or SANITIZED:
            self.skipTest("the peak would be the emulator's or the sanitizers'")
        words = [(n, b"\n") for n in [*PIECE_ENDS, 2 << 20, 256 << 20]]
        if BITS_32:
            words += [(ROOM_32 - gap, b" " + b"1" * (gap + (8 << 10))) for gap in (0, 99, 8190)]
        for n, after in words:
            with self.subTest(length=n, after=len(after)), tempfile.NamedTemporaryFile() as f:
                f.write(ones(n)[0] + after)
                f.flush()
                f.seek(0)
                from_file = self.peak(f)
                cat = subprocess.Popen(["cat", f.name], stdout=subprocess.PIPE)
                through_pipe = self.peak(cat.stdout)
                cat.stdout.close()
                cat.wait()
                self.assertLessEqual(through_pipe, from_file + (4 << 10),
                                     f"peaks in KiB: {through_pipe} through a pipe, "
                                     f"{from_file} from a file")

    def test_peak_memory_of_pieces_joined_under_a_limit(self):
        # Under an address-space limit that leaves no room of 1 GiB, a word
        # through a pipe comes in pieces of up to 16 MiB, joined once at its
        # exact size, each let go as it is copied: the peak resident memory
        # is the same word's from a file, one piece's and the first pieces'
        # and buffers' (24 MiB in all), not the word's twice.
        if CSUCS is None:
            self.skipTest("needs bench/csucs, which this build has not")
        if EMULATED or SANITIZED:
            self.skipTest("the peak would be the emulator's or the sanitizers'")
        limit = 512 << 20
        with tempfile.NamedTemporaryFile() as f:
            f.write(ones(64 << 20)[0] + b"\n")
            f.flush()
            f.seek(0)
            from_file = self.peak(f, limit)
            cat = subprocess.Popen(["cat", f.name], stdout=subprocess.PIPE)
            through_pipe = self.peak(cat.stdout, limit)
            cat.stdout.close()
            cat.wait()
        self.assertLessEqual(through_pipe, from_file + (24 << 10),
                             f"peaks in KiB: {through_pipe} through a pipe, {from_file} from a file")

    def peak(self, stdin, limit=None):
        """The peak resident memory, in KiB, of a run on stdin, under an
        address-space limit of `limit` bytes where it is given."""
        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        proc = subprocess.run([CSUCS, common.EXE], stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, env=BASE_ENV, timeout=600,
                              preexec_fn=limited if limit else None)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return int(proc.stderr.split()[-1])


# bench/csucs, where the command line names it after the program.
CSUCS = None

if __name__ == "__main__":
    if len(sys.argv) > 2 and not sys.argv[2].startswith("-"):
        CSUCS = os.path.abspath(sys.argv[2])
    main(programs=2 if CSUCS else 1)
