"""Shared helpers: run the built tomorito as a user meets it.

Every test feeds bytes to standard input and compares the exact bytes of
standard output and standard error, and the exit status.
"""

import os
import subprocess
import sys
import unittest

PROMPT = b"Kerem a bitsorozatot\n"
LABEL = b"A pelunares eredmenye:"

# Set by main() from the command line: the path of the executable under test.
EXE = None

# A fixed, minimal environment, so that the caller's locale never leaks in.
BASE_ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}


def dialogue(result):
    """The whole standard output of a run whose result is `result`."""
    return PROMPT + LABEL + result + b"\n"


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
