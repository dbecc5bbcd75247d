"""Shared helpers: run the built tomorito as a user meets it.

Every test feeds bytes to standard input and compares the exact bytes of
standard output and standard error, and the exit status.
"""

import os
import random
import re
import subprocess
import sys
import unittest

PROMPT = b"Kerem a bitsorozatot\n"
LABEL = b"A pelunares eredmenye:"
READ_FAILED = b"Hiba: a bitsorozat beolvasasa nem sikerult\n"
WRITE_FAILED = b"Hiba: az eredmeny kiirasa nem sikerult\n"
# The six white-space bytes, whatever the locale.
WHITE = b"\t\n\v\f\r "

# Set when the program under test is built with sanitizers, which reserve
# far more address space than any memory limit of a test leaves.
SANITIZED = bool(os.environ.get("TOMORITO_SANITIZED"))

# The seed of the tests' random words: printed, and repeated by setting
# TOMORITO_SEED.
SEED = int(os.environ.get("TOMORITO_SEED") or random.SystemRandom().randrange(1 << 32))

# Set by main() from the command line: the path of the executable under test.
EXE = None

# A fixed, minimal environment, so that the caller's locale never leaks in.
BASE_ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}


def dialogue(result):
    """The whole standard output of a run whose result is `result`."""
    return PROMPT + LABEL + result + b"\n"


# For each byte value, a pattern matching a run of it.
RUN_OF = [re.compile(re.escape(bytes([c])) + b"+") for c in range(256)]


def encode(word):
    """The expected result for `word`, computed independently of the program.

    A run of n = 15k + r characters (0 <= k, 1 <= r <= 15) is "F0" k times,
    then the digit for r.
    """
    out, start = [word[:1]], 0
    while start < len(word):
        end = RUN_OF[word[start]].match(word, start).end()
        k, r = divmod(end - start - 1, 15)
        out.append(b"F0" * k + b"123456789ABCDEF"[r : r + 1])
        start = end
    return b"".join(out)


def expand(result):
    """The bit sequence that a result stands for: each digit is a run of the
    current bit, and the bit changes after every digit."""
    bit, out = result[:1], []
    for digit in result[1:]:
        out.append(bit * int(chr(digit), 16))
        bit = b"1" if bit == b"0" else b"0"
    return b"".join(out)


def run(stdin=b"", args=(), env=None, **kwargs):
    """Runs the program; `stdin` is bytes or an open file or None."""
    options = dict(stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    if isinstance(stdin, bytes):
        options["input"] = stdin
    else:
        options["stdin"] = stdin
    options.update(kwargs)
    return subprocess.run([EXE, *args], env={**BASE_ENV, **(env or {})}, **options)


class Case(unittest.TestCase):
    maxDiff = 2000

    def check(self, proc, stdout, stderr=b"", status=0):
        """Compares a finished run with the exact expected bytes."""
        self.assertEqual(proc.stdout, stdout)
        self.assertEqual(proc.stderr, stderr)
        self.assertEqual(proc.returncode, status)


def main():
    global EXE
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PATH-TO-TOMORITO [unittest options]")
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main(module="__main__", verbosity=2)
