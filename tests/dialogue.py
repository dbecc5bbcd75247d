# SPDX-License-Identifier: MIT
"""The dialogue and the encoding: one row a behaviour, exact bytes expected.

Every row is run twice: with standard input a pipe, and a regular file.
"""

from common import Case, both_ways, dialogue, main, reader_cases

# (what the row shows, standard input, result after the label[, arguments[, environment]])
CASES = [
    ("worked example", b"0001101111\n", b"03214"),
    ("starts with a one", b"1100\n", b"122"),
    ("runs of one", b"0101\n", b"01111"),
    ("lone zero", b"0\n", b"01"),
    ("lone one", b"1\n", b"11"),
    ("last run is closed", b"0111\n", b"013"),
    ("ten is A", b"1" * 10 + b"\n", b"1A"),
    ("eleven to thirteen", b"0" * 11 + b"1" * 12 + b"0" * 13 + b"\n", b"0BCD"),
    ("fourteen is E", b"1" * 14 + b"\n", b"1E"),
    ("fifteen is F", b"1" * 15 + b"\n", b"1F"),
    ("nine then one", b"0" * 9 + b"1\n", b"091"),
    # Longer runs: "F0" for each full fifteen, then the digit for the rest.
    ("sixteen", b"0" * 16 + b"1\n", b"0F011"),
    ("thirty", b"0" * 30 + b"\n", b"0F0F"),
    ("thirty-one", b"0" * 31 + b"\n", b"0F0F01"),
    ("fifteen then sixteen", b"0" * 15 + b"1" * 16 + b"\n", b"0FF01"),
    ("forty-five", b"1" * 45 + b"\n", b"1F0F0F"),
    ("a thousand", b"0" * 1000 + b"1" * 2 + b"\n", b"0" + b"F0" * 66 + b"A2"),
    # Any byte is a symbol, compared by value.
    ("letters", b"aaab\n", b"a31"),
    ("case matters", b"aA\n", b"a11"),
    ("two-byte character twice", b"\xc3\xa9\xc3\xa9\n", b"\xc31111"),
    ("high bytes", b"\xff\xff\x80\n", b"\xff21"),
    ("NEL and no-break space are symbols", b"0\x85\xa01\n", b"01111"),
    ("separator controls are symbols", b"0\x1c\x1d\x1e\x1f\n", b"011111"),
    ("NUL inside the word", b"0\x00\x000\n", b"0121"),
    ("NUL first, written out", b"\x00\x001\n", b"\x0021"),
    ("UTF-8 locale changes nothing", b"\x85\xa0\xa0 0\n", b"\x8512", [],
     {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}),
]
# The word: where it starts and ends.
CASES += reader_cases(b"0011", b"022", b"0101")


class Dialogue(Case):
    def test_cases(self):
        for name, stdin, result, *rest in CASES:
            args = rest[0] if rest else []
            env = rest[1] if len(rest) > 1 else None
            both_ways(self, name, stdin, dialogue(result), args=args, env=env)


if __name__ == "__main__":
    main()
