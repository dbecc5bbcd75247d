# SPDX-License-Identifier: MIT
"""What the program does not read stays for the next reader of a file.

Each row runs `{ PROGRAM; cat; } < FILE` through a shell, with FILE open at
a given offset, and expects the program's output followed by exactly the
bytes from the one that ended the word. The rows of the reading are one
table for both programs, each with a word of its own; kitomorito adds the
rows of tomorito's output around its word. A pipe cannot take back what
was read past the word: one read, at most 64 KiB, and the rest stays.
"""

import fcntl
import os

import common
from common import (BLANK, LF_TEXTS, NO_LINE_END, NOT_A_BIT, NOT_A_DIGIT, TEXTS, WHITE, WINDOWS,
                    Case, dialogue, encode, expand, from_file, main, refused, run_then_cat,
                    skip_unless_linux_pipes)
from facts import size


# Past the rest of a file that one large read takes, so that tomorito reads
# the word where it lies, in a mapping of the file (lekepezes.hpp).
PAST = b"\n" + bytes(range(256)) * (2 * size("fajl_olvasas") // 256)


def rows(word, result, other, other_result, long, long_result):
    """The rows of the reading, alike for both programs, for a program that
    gives `result` for `word`, `other_result` for `other`, and
    `long_result` for `long`, a word far longer than the stream's buffer:
    (what the row shows, the file, where it is open, the result after the
    label, what the next reader gets)."""
    return [
        ("the rest of the line", word + b" rest of line\nsecond line\n", 0, result,
         b" rest of line\nsecond line\n"),
        ("white space before the word", WHITE + b"\n\n" + word + b"\tx\n", 0, result, b"\tx\n"),
        ("the word ends the line", other + b"\n" + word + b"\n", 0, other_result,
         b"\n" + word + b"\n"),
        ("the word at the end of the file", b"  " + word, 0, result, b""),
        ("a file already read partway", word + b" " + other + b" " + word + b"\n",
         len(word) + 1, other_result, b" " + word + b"\n"),
        ("a file already read to its end", word + b" " + other, len(word) + len(other) + 1, b"",
         b""),
        ("a word longer than the buffer", long + b" " + word + b"\n" + b"x" * 20_000, 0,
         long_result, b" " + word + b"\n" + b"x" * 20_000),
        ("only white space", WHITE * 3, 0, b"", b""),
        ("nothing at all", b"", 0, b"", b""),
        ("CR LF line ends", word + b"\r\nrest\r\nmore\r\n", 0, result, b"\r\nrest\r\nmore\r\n"),
        ("CR LF, the file read partway", b"1\r\n" + word + b"\r\nrest\r\n", 3, result,
         b"\r\nrest\r\n"),
        # A file's rest longer than one large read, which tomorito maps and
        # reads its word in, from the page that holds the offset.
        ("white space before the word, a long rest", WHITE + b"\n" + word + b"\tx" + PAST, 0,
         result, b"\tx" + PAST),
        ("a long rest, the file read partway", word + b" " + other + b" " + PAST, len(word) + 1,
         other_result, b" " + PAST),
        ("a long rest, the file read past its first page", b"x" * 5000 + b"\n" + word + PAST,
         5001, result, PAST),
        ("a long word, a long rest", long + b" " + word + PAST, 0, long_result,
         b" " + word + PAST),
        ("a long rest of white space", WHITE * (len(PAST) // 6), 0, b"", b""),
    ]


# Each program's words for the rows: (a word, its result, another word, its
# result, a word far longer than the stream's buffer, its result).
TOMORITO_LONG = b"01" * 40_000 + b"1" * 100
KITOMORITO_LONG = b"0" + b"1" * 20_000
WORDS = {
    "tomorito": (b"0011", b"022", b"1100", b"122", TOMORITO_LONG, encode(TOMORITO_LONG)),
    "kitomorito": (b"022", b"0011", b"122", b"1100", KITOMORITO_LONG, expand(KITOMORITO_LONG)),
}

# (what the row shows, the file, where it is open, the result after the
# label, what the next reader gets[, standard error]); where the result is
# None, the word is refused, as a result line cut short where no error is
# given.
CASES = {name: rows(*words) for name, words in WORDS.items()}
CASES["tomorito"] += [
    # On Windows 0x1A ends the input where it stands, as the text mode
    # would; elsewhere it is a symbol.
    ("0x1A after the word", b"0011\x1a rest\n", 0, *(
        (b"022", b"\x1a rest\n") if WINDOWS else (b"0221", b" rest\n"))),
    ("0x1A before the word", b" \x1a0011 rest\n", 0, *(
        (b"", b"\x1a0011 rest\n") if WINDOWS else (b"\x1a122", b" rest\n"))),
]

# kitomorito's rows of tomorito's output, as tomorito writes it outside
# Windows: its prompt line and its label.
TOMORITO_PROMPT, TOMORITO_LABEL = LF_TEXTS["tomorito"]
CASES["kitomorito"] += [
    ("after tomorito's whole output", TOMORITO_PROMPT + TOMORITO_LABEL + b"022\nmore\n", 0, b"0011", b"\nmore\n"),
    # The CR LF after the result stays for the next reader, as a line feed
    # does; the one after the prompt line is taken with it.
    ("tomorito's output with CR LF", TOMORITO_PROMPT[:-1] + b"\r\n" + TOMORITO_LABEL + b"022\r\nmore\r\n", 0,
     b"0011", b"\r\nmore\r\n"),
    # A CR looked past, with no line feed after it, is put back.
    ("a carriage return alone after the result", TOMORITO_LABEL + b"022\r 1\n", 0, None, b"\r 1\n",
     refused(4, BLANK)),
    ("0x1A after the word", b"022\x1a rest\n", 0, *(
        (b"0011", b"\x1a rest\n") if WINDOWS else (None, b" rest\n", refused(4, NOT_A_DIGIT)))),
]
if WINDOWS:
    CASES["kitomorito"] += [
        ("0x1A in tomorito's result line", TOMORITO_LABEL + b"022\x1a\n", 0, None, b"\x1a\n"),
        ("0x1A after the result's carriage return", TOMORITO_LABEL + b"022\r\x1a\n", 0, None, b"\r\x1a\n"),
    ]
# Where the bytes after a first word Kerem or A begin like tomorito's
# prompt line or label and then differ, however far they matched, the
# file is put back where they began: the word was Kerem or A alone.
CASES["kitomorito"] += [
    (name, data, 0, None, data[data.index(b" "):], refused(1, NOT_A_BIT)) for name, data in [
        ("a part of the label", TOMORITO_LABEL[:6] + b" 022\n"),
        ("the label without its colon", TOMORITO_LABEL[:-1] + b" 022\n"),
        ("a part of the prompt", TOMORITO_PROMPT[:6] + b"x"),
        ("the prompt, then a word on its line", TOMORITO_PROMPT[:-1] + b" 01\n"),
        ("the prompt, then a byte", TOMORITO_PROMPT[:-1] + b"X"),
        ("the prompt without its line end", TOMORITO_PROMPT[:-1]),
        ("the prompt, then a carriage return alone", TOMORITO_PROMPT[:-1] + b"\r" + TOMORITO_LABEL + b"01\n"),
    ]
]

# The most that a read of a pipe takes, as the manual pages promise it (up
# to 64 KiB of a pipe past the word): the suite's own copy of bemenet.hpp's
# cso_olvasas, on purpose, so that a change of it is caught, as the
# runner's figure would follow it.
PIPE_READ = 64 << 10


class UnreadInput(Case):
    def test_rest_left_for_the_next_reader(self):
        prompt = TEXTS[common.NAME][0]
        for name, data, offset, result, rest, *err in CASES[common.NAME]:
            with self.subTest(name), from_file(data, offset) as f:
                if result is None:  # refused
                    self.check(run_then_cat(f), prompt + rest, *(err or [NO_LINE_END]))
                else:
                    self.check(run_then_cat(f), dialogue(result, common.NAME) + rest)

    def test_rest_of_a_file_that_cannot_seek_to_its_end(self):
        # A file of /proc seeks, but not to its end, so that its length is
        # not known: the word is read as from a pipe, and the file is still
        # left just past it for the next reader.
        path = "/proc/version"
        if WINDOWS or not os.path.exists(path):
            self.skipTest(f"needs Linux's {path}")
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "rb") as f:
            proc = run_then_cat(f)
        word = data.split()[0]
        rest = data[data.index(word) + len(word):]
        if common.NAME == "tomorito":
            self.check(proc, dialogue(encode(word)) + rest)
        else:
            self.check(proc, TEXTS[common.NAME][0] + rest, refused(1, NOT_A_BIT))

    def test_a_pipe_read_past_the_word_by_one_read_at_most(self):
        # A pipe of 1 MiB, full before the program starts, so that its first
        # read could take all of it: the next reader gets all but the
        # first 64 KiB.
        skip_unless_linux_pipes(self)
        word, result = WORDS[common.NAME][:2]
        rest = bytes(range(256)) * 4095
        data = word + b" " + rest
        r, w = os.pipe()
        try:
            fcntl.fcntl(w, 1031, 1 << 20)  # F_SETPIPE_SZ
            os.write(w, data)
            os.close(w)
            proc = run_then_cat(r)
        finally:
            os.close(r)
        self.check(proc, dialogue(result, common.NAME) + rest[len(rest) - (len(data) - PIPE_READ):])


if __name__ == "__main__":
    main()
