# SPDX-License-Identifier: MIT
"""What the program does not read stays for the next reader of a file.

Each row runs `{ tomorito; cat; } < FILE` through a shell, with FILE open at
a given offset, and expects the program's two lines followed by exactly the
bytes from the one that ended the word. A pipe cannot take back what was
read past the word: one read, at most 64 KiB, and the rest stays.
"""

import fcntl
import os

from common import (WHITE, WINDOWS, Case, dialogue, encode, from_file, main, run_then_cat,
                    skip_unless_linux_pipes)

LONG = b"01" * 40_000 + b"1" * 100  # far longer than the stream's buffer

# (what the row shows, the file, where it is open, result after the label,
# what the next reader gets)
CASES = [
    ("the rest of the line", b"0011 rest of line\nsecond line\n", 0, b"022",
     b" rest of line\nsecond line\n"),
    ("white space before the word", WHITE + b"\n\n0011\tx\n", 0, b"022", b"\tx\n"),
    ("the word ends the line", b"1100\n0101\n", 0, b"122", b"\n0101\n"),
    ("the word at the end of the file", b"  0011", 0, b"022", b""),
    ("a file already read partway", b"0000 1100 0101\n", 5, b"122", b" 0101\n"),
    ("a word longer than the buffer", LONG + b" 0101\n" + b"x" * 20_000, 0,
     encode(LONG), b" 0101\n" + b"x" * 20_000),
    ("only white space", WHITE * 3, 0, b"", b""),
    ("nothing at all", b"", 0, b"", b""),
    ("CR LF line ends", b"0011\r\nrest\r\nmore\r\n", 0, b"022", b"\r\nrest\r\nmore\r\n"),
    ("CR LF, the file read partway", b"1\r\n0011\r\nrest\r\n", 3, b"022", b"\r\nrest\r\n"),
    # On Windows 0x1A ends the input where it stands, as the text mode would;
    # elsewhere it is a symbol.
    ("0x1A after the word", b"0011\x1a rest\n", 0, *(
        (b"022", b"\x1a rest\n") if WINDOWS else (b"0221", b" rest\n"))),
    ("0x1A before the word", b" \x1a0011 rest\n", 0, *(
        (b"", b"\x1a0011 rest\n") if WINDOWS else (b"\x1a122", b" rest\n"))),
]


# The most that a read of a pipe takes.
PIPE_READ = 64 << 10


class UnreadInput(Case):
    def test_rest_left_for_the_next_reader(self):
        for name, data, offset, result, rest in CASES:
            with self.subTest(name), from_file(data, offset) as f:
                self.check(run_then_cat(f), dialogue(result) + rest)

    def test_a_pipe_read_past_the_word_by_one_read_at_most(self):
        # A pipe of 1 MiB, full before the program starts, so that its first
        # read could take all of it: the next reader gets all but the
        # first 64 KiB.
        skip_unless_linux_pipes(self)
        rest = bytes(range(256)) * 4095
        data = b"0011 " + rest
        r, w = os.pipe()
        try:
            fcntl.fcntl(w, 1031, 1 << 20)  # F_SETPIPE_SZ
            os.write(w, data)
            os.close(w)
            proc = run_then_cat(r)
        finally:
            os.close(r)
        self.check(proc, dialogue(b"022") + rest[len(rest) - (len(data) - PIPE_READ):])


if __name__ == "__main__":
    main()
