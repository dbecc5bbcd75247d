# SPDX-License-Identifier: MIT
"""kitomorito's dialogue: one row a behaviour, exact bytes expected.

Every row of the tables is run twice: with standard input a pipe, and a
regular file. The results that are made by the thousand, at every place
of the check's sections, are the edge program's (fuzz/kitomorito/edges.cpp),
judged by the fuzz target's model.
"""

from common import (BLANK, KI_PROMPT, LF_TEXTS, LONE_ZERO, LOWER_CASE, MISSING, NO_LINE_END,
                    NO_RESULT_LINE, NOT_A_BIT, NOT_A_DIGIT, WINDOWS, Case, both_ways, ki_dialogue, main,
                    reader_cases, refused)
from facts import size

# tomorito's prompt line and label, as tomorito writes them outside Windows.
TOMORITO_PROMPT, TOMORITO_LABEL = LF_TEXTS["tomorito"]

# (what the row shows, standard input, bits after the label[, arguments[, environment]])
EXPANDED = [
    ("worked example", b"03214\n", b"0001101111"),
    ("starts with a one", b"122\n", b"1100"),
    ("runs of one", b"01111\n", b"0101"),
    ("one run of one bit", b"01", b"0"),
    ("one run of the other", b"11", b"1"),
    ("every digit", b"0123456789ABCDEF\n",
     b"".join(bytes([b"01"[(k - 1) % 2]]) * k for k in range(1, 16))),
    ("F0: sixteen", b"0F011\n", b"0" * 16 + b"1"),
    ("F0F: thirty", b"0F0F\n", b"0" * 30),
    ("F0F01: thirty-one", b"0F0F01\n", b"0" * 31),
    ("fifteen then sixteen", b"0FF01\n", b"0" * 15 + b"1" * 16),
    ("FF01 after a one", b"1FF01\n", b"1" * 15 + b"0" * 16),
    ("UTF-8 locale changes nothing", b"\xc2\xa0", None, [], {"LC_ALL": "C.UTF-8"}),
    # tomorito's output as it stands.
    ("tomorito's whole output", TOMORITO_PROMPT + TOMORITO_LABEL + b"03214\n", b"0001101111"),
    ("tomorito's result line alone", TOMORITO_LABEL + b"03214\n", b"0001101111"),
    ("white space around the prompt line",
     b" \n" + TOMORITO_PROMPT + b"\n\t" + TOMORITO_LABEL + b"022\nmore\n", b"0011"),
    ("tomorito's output for no word", TOMORITO_PROMPT + TOMORITO_LABEL + b"\n", b""),
    ("the label line with no result", TOMORITO_LABEL + b"\n", b""),
    ("the prompt line, then a word", TOMORITO_PROMPT + b"022\n", b"0011"),
]

# Where the word starts and ends.
EXPANDED += reader_cases(b"022", b"0011", b"01111")

# tomorito's output as Windows's text mode writes it, with CR LF line ends,
# taken on every platform, so that a result moves between Windows and the
# rest: these rows were refused outside Windows once. A CR that ends a read
# of the stream's buffer, or the input itself, is looked past without
# putting it back across the refill. The first read of a file takes 8191
# bytes here (the C++ library's buffer of a file) and 4095 under wine; of a
# pipe, the programs' own buffer's read here (bemenet.hpp's cso_olvasas,
# 65,536 bytes), and the file's under wine, which keeps the stream's own.
# Each row runs both ways, and meets its edge on its own kind of input.
FILLS = {"a file's": 4095 if WINDOWS else 8191,
         "a pipe's": 4095 if WINDOWS else size("cso_olvasas")}
EXPANDED += [
    ("tomorito's whole output from Windows",
     TOMORITO_PROMPT[:-1] + b"\r\n" + TOMORITO_LABEL + b"03214\r\n", b"0001101111"),
    ("a result line from Windows", TOMORITO_LABEL + b"022\r\n", b"0011"),
]
for read, fill in FILLS.items():
    EXPANDED += [
        (f"a result line whose CR ends {read} read",
         TOMORITO_LABEL + b"0" + b"1" * (fill - len(TOMORITO_LABEL) - 2) + b"\r\n",
         b"01" * ((fill - len(TOMORITO_LABEL) - 2) // 2)
         + b"0" * ((fill - len(TOMORITO_LABEL)) % 2)),
        (f"a prompt line whose CR ends {read} read",
         b" " * (fill - len(TOMORITO_PROMPT)) + TOMORITO_PROMPT[:-1] + b"\r\n" + TOMORITO_LABEL
         + b"022\r\n", b"0011"),
    ]

# (what the row shows, standard input, standard error)
REFUSED = [
    ("a first character that is no bit", b"a31\n", refused(1, NOT_A_BIT)),
    ("a digit first", b"2\n", refused(1, NOT_A_BIT)),
    ("a NUL first", b"\x0011\n", refused(1, NOT_A_BIT)),
    ("a bit and no digit", b"0\n", refused(2, MISSING)),
    ("lower case", b"01a\n", refused(3, LOWER_CASE)),
    ("lower case f", b"1FF0f\n", refused(5, LOWER_CASE)),
    ("a lower-case letter past f", b"01g\n", refused(3, NOT_A_DIGIT)),
    ("past F", b"01G\n", refused(3, NOT_A_DIGIT)),
    ("between 9 and A", b"019:\n", refused(4, NOT_A_DIGIT)),
    ("NUL among the digits", b"01\x001\n", refused(3, NOT_A_DIGIT)),
    ("a byte from 0x80", b"01\x80\n", refused(3, NOT_A_DIGIT)),
    ("F with the top bit set", b"01\xc6\n", refused(3, NOT_A_DIGIT)),
    ("0 first among the digits", b"00\n", refused(2, LONE_ZERO)),
    ("0 after another digit", b"0305\n", refused(3, LONE_ZERO)),
    ("0 after F0", b"0F00\n", refused(4, LONE_ZERO)),
    ("0 last", b"0F0\n", refused(4, MISSING)),
    ("the first fault counts", b"0G0b\n", refused(2, NOT_A_DIGIT)),
    # tomorito's output, cut short or failed.
    ("tomorito's prompt alone", TOMORITO_PROMPT, NO_RESULT_LINE),
    ("tomorito's prompt, then white space", TOMORITO_PROMPT + b"\n \n", NO_RESULT_LINE),
    ("a result line cut short", TOMORITO_PROMPT + TOMORITO_LABEL + b"032", NO_LINE_END),
    ("the label and nothing", TOMORITO_LABEL, NO_LINE_END),
    # The line is checked before the word: a bit alone lacks its digit too.
    ("the label and a bit, then the end", TOMORITO_LABEL + b"0", NO_LINE_END),
    # White space in the result line, before its line end, is named at its
    # byte, counted from the result's first, as a wrong digit is.
    ("a blank after the result", TOMORITO_LABEL + b"022 \n", refused(4, BLANK)),
    ("a blank after the label", TOMORITO_LABEL + b" 022\n", refused(1, BLANK)),
    ("a tab after the label", TOMORITO_PROMPT + TOMORITO_LABEL + b"\t\n", refused(1, BLANK)),
    ("a form feed after the result", TOMORITO_LABEL + b"01\f\n", refused(3, BLANK)),
    ("a vertical tab after the result", TOMORITO_LABEL + b"01\v", refused(3, BLANK)),
    ("a labelled result counts from its first byte", TOMORITO_LABEL + b"0F0\n",
     refused(4, MISSING)),
    ("the prompt without its line end", TOMORITO_PROMPT[:-1], refused(1, NOT_A_BIT)),
    ("the label without its colon", TOMORITO_LABEL[:-1] + b" 022\n", refused(1, NOT_A_BIT)),
    ("a part of the label", TOMORITO_LABEL[:6] + b" 022\n", refused(1, NOT_A_BIT)),
    ("a carriage return alone after the result", TOMORITO_LABEL + b"022\r 1\n", refused(4, BLANK)),
    ("a carriage return twice after the result", TOMORITO_LABEL + b"022\r\r\n", refused(4, BLANK)),
    ("a carriage return last of the input", TOMORITO_LABEL + b"01\r", NO_LINE_END),
] + [
    (f"a carriage return alone that ends {read} read",
     TOMORITO_LABEL + b"0" + b"1" * (fill - len(TOMORITO_LABEL) - 2) + b"\r1\n",
     refused(fill - len(TOMORITO_LABEL), BLANK))
    for read, fill in FILLS.items()
]


class Expand(Case):
    def test_expanded(self):
        for name, stdin, bits, *rest in EXPANDED:
            args = rest[0] if rest else []
            env = rest[1] if len(rest) > 1 else None
            if bits is None:  # a locale row: a no-break space is no white space
                both_ways(self, name, stdin, KI_PROMPT, refused(1, NOT_A_BIT), 1, env=env)
            else:
                both_ways(self, name, stdin, ki_dialogue(bits), args=args, env=env)

    def test_refused(self):
        # Nothing of the result is written: the word is checked whole first.
        for name, stdin, err in REFUSED:
            both_ways(self, name, stdin, KI_PROMPT, err, 1)


if __name__ == "__main__":
    main()
