# SPDX-License-Identifier: MIT
"""Shared helpers: run the built programs, tomorito and kitomorito, as a
user meets them.

Every test feeds bytes to standard input and compares the exact bytes of
standard output and standard error, and the exit status. A suite is given
the paths of the programs it runs on its command line; the first is the
program under test, which its file name tells.
"""

import errno
import itertools
import os
import random
import re
import select
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from facts import EMULATED, EMULATOR, WINDOWS, size
from pinned import processor_paths

# Under wine every line end is a carriage return and a line feed.
LINE_END = b"\r\n" if WINDOWS else b"\n"


def written(text):
    """The bytes of `text`, whose lines end in line feeds, as the programs
    write them on this platform."""
    return text.replace(b"\n", LINE_END)


# Each program's prompt line and the label of its result line, with the
# prompt's line feed, as the programs write them outside Windows...
LF_TEXTS = {
    "tomorito": (b"Kerem a bitsorozatot\n", b"A pelunares eredmenye:"),
    "kitomorito": (b"Kerem a tomoritett bitsorozatot\n", b"A kitomorites eredmenye:"),
}
# ...and as they write them here.
TEXTS = {name: (written(prompt), label) for name, (prompt, label) in LF_TEXTS.items()}
PROMPT, LABEL = TEXTS["tomorito"]
KI_PROMPT, KI_LABEL = TEXTS["kitomorito"]


def error(text, name=None, reason=None):
    """A line on standard error as the program `name` (the one under test,
    where None) writes it: its name, a colon and `text`, then the system's
    reason, where given, after a colon."""
    line = (name or NAME).encode() + b": " + text
    if reason is not None:
        line += b": " + reason
    return written(line + b"\n")


# The line of a failed read, each program's own: what it reads.
READ_FAILED = {"tomorito": b"Hiba: a bitsorozat beolvasasa nem sikerult",
               "kitomorito": b"Hiba: a tomoritett bitsorozat beolvasasa nem sikerult"}


def read_failed(reason=None, name=None):
    return error(READ_FAILED[name or NAME], name, reason)


# The line of a word that reaches the end of a line that filled a
# terminal's line, which may have lost its end there: each program's own.
LINE_FILLED = {
    "tomorito": b"Hiba: a bitsorozat a terminal betelt soranak vegeig tart, ott levagodhatott; "
                b"hosszabbat fajlbol vagy csobol kell adni",
    "kitomorito": b"Hiba: a tomoritett bitsorozat a terminal betelt soranak vegeig tart, ott "
                  b"levagodhatott; hosszabbat fajlbol vagy csobol kell adni"}


def line_filled(name=None):
    return error(LINE_FILLED[name or NAME], name)


def write_failed(reason=None, name=None):
    return error(b"Hiba: az eredmeny kiirasa nem sikerult", name, reason)


def no_memory():
    return error(b"Hiba: nincs eleg memoria az eredmenyhez", "tomorito")


# kitomorito's refusals: of tomorito's output that lacks its result line,
# or whose result line the end of input cuts short; and of a word at a
# byte, from 1, with what is wrong there.
NO_RESULT_LINE = error(b"Hiba: a tomorito kimenetebol hianyzik az eredmenysor", "kitomorito")
NO_LINE_END = error(b"Hiba: a tomorito eredmenysora nem sorveggel er veget", "kitomorito")


# A build pinned to a path of the scan that this processor does not run,
# the path's name in place of the %s.
PINNED_LACKING = b"Hiba: a rogzitett ut (%s) ezen a processzoron nem fut"


def refused(position, what):
    """kitomorito's line on standard error for a word refused at byte
    `position`, which is `what`."""
    return error(b"Hiba: a tomoritett bitsorozat %d. bajtja %s" % (position, what), "kitomorito")


NOT_A_BIT = b"nem 0 es nem 1"
NOT_A_DIGIT = b"nem hexadecimalis szamjegy (0-9, A-F)"
LOWER_CASE = b"kisbetu, de a tomorito nagybetut ir (A-F)"
BLANK = b"terkoz, de nem sorveg"  # in tomorito's result line, before its line end
LONE_ZERO = b"0, de nem F utan all"
MISSING = b"hianyzik"
# Every refusal of a word at a byte, as above; the first only ever at byte 1.
WORD_REFUSALS = (NOT_A_BIT, LOWER_CASE, NOT_A_DIGIT, LONE_ZERO, MISSING, BLANK)
# The six white-space bytes, whatever the locale.
WHITE = b"\t\n\v\f\r "


def reader_cases(word, result, second):
    """The rows of the reading of one word, alike for both programs, for a
    program that gives `result` for `word`; `second` is another word that
    it would take: (what the row shows, standard input, result after the
    label[, arguments]). Written on one line, tomorito's output does not
    differ between the programs."""
    cases = [
        ("blank lines before the word", b"\n\n  \t\n" + word + b"\n", result),
        ("second word left unread", word + b" " + second + b"\n", result),
        ("second line left unread", word + b"\n" + second + b"\n", result),
        ("no newline at the end", word, result),
        ("no input at all", b"", b""),
        ("only white space", WHITE * 3, b""),
        ("arguments change nothing", word + b"\n", result, ["0101", "--help", "-"]),
    ]
    # Each of the six white-space bytes, before the word and after it.
    cases += [(f"{w!r} before", w + word, result) for w in (bytes([c]) for c in WHITE)]
    cases += [(f"{w!r} after", word + w + second, result) for w in (bytes([c]) for c in WHITE)]
    return cases


# The seed of the tests' random words: printed, and repeated by setting
# TOMORITO_SEED.
SEED = int(os.environ.get("TOMORITO_SEED") or random.SystemRandom().randrange(1 << 32))

# Set by main() from the command line: the paths of the programs, the one
# under test first, and that one's name.
EXES = []
EXE = None
NAME = None

# A fixed, minimal environment, so that the caller's locale never leaks in;
# wine's prefix and its debugging channels pass through.
BASE_ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C",
            **{k: os.environ[k] for k in ("WINEPREFIX", "WINEDEBUG") if k in os.environ}}


def dialogue(result, name="tomorito"):
    """The whole standard output of a run of the program `name` whose result
    is `result`."""
    prompt, label = TEXTS[name]
    return prompt + label + result + LINE_END


def result_in(test, stdout, name="tomorito"):
    """The result in the whole standard output of a run of `name`, which
    must hold its two lines."""
    prompt, label = TEXTS[name]
    test.assertTrue(stdout.startswith(prompt + label), f"seed {SEED}: {stdout[:80]!r}")
    test.assertTrue(stdout.endswith(LINE_END), f"seed {SEED}: {stdout[-80:]!r}")
    return stdout[len(prompt + label):-len(LINE_END)]


def ki_dialogue(bits):
    """The whole standard output of kitomorito when it expands to `bits`."""
    return dialogue(bits, "kitomorito")


# For each byte value, a pattern matching a run of it.
RUN_OF = [re.compile(re.escape(bytes([c])) + b"+") for c in range(256)]


def encode(word):
    """The expected result for `word`, computed independently of the program.

    A run of n = 15k + r characters (0 <= k, 1 <= r <= 15) is "F0" k times,
    then the digit for r. The result of a bit word up to CHECKED bytes is
    held to the other oracle, `expand`, so that a slip in either cannot
    pass for the programs' fault; past it, expanding costs more than the
    test.
    """
    out, start = [word[:1]], 0
    while start < len(word):
        end = RUN_OF[word[start]].match(word, start).end()
        k, r = divmod(end - start - 1, 15)
        out.append(b"F0" * k + b"123456789ABCDEF"[r : r + 1])
        start = end
    result = b"".join(out)
    if len(word) <= CHECKED and not word.strip(b"01") and expand(result) != word:
        raise AssertionError(f"the oracles differ: {result[:60]!r} expands to another word")
    return result


CHECKED = 4 << 20


def runs(*lengths, first=b"0"):
    """A bit word whose runs have the given lengths, starting with `first`."""
    bit, parts = first[0], []
    for length in lengths:
        parts.append(bytes([bit]) * length)
        bit ^= 1  # "0" <-> "1"
    return b"".join(parts)


def ones(n):
    """A word of n 1 bytes, which either program takes, and the result that
    the program under test gives for it: for tomorito the result of one
    run, for kitomorito the bits of runs of one, from a 1."""
    word = b"1" * n
    if NAME == "tomorito":
        return word, encode(word)
    return word, (b"10" * (n // 2 + 1))[:n - 1]


def expand(result):
    """The bit sequence that a result stands for: each digit is a run of the
    current bit, and the bit changes after every digit."""
    bit, out = result[:1], []
    for digit in result[1:]:
        out.append(bit * int(chr(digit), 16))
        bit = b"1" if bit == b"0" else b"0"
    return b"".join(out)


def run(stdin=b"", args=(), env=None, exe=None, **kwargs):
    """Runs the program under test, or `exe`; `stdin` is bytes or an open
    file or None."""
    options = dict(stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    if isinstance(stdin, bytes):
        options["input"] = stdin
    else:
        options["stdin"] = stdin
    options.update(kwargs)
    return subprocess.run(command(exe, *args), env={**BASE_ENV, **(env or {})}, **options)


def in_process(test, cases, name=None, interrupted=False):
    """Runs the own main of the program `name` (the one under test, where
    None) in one process, tests/sorban.cpp, the last program of the command
    line, on each (standard input, standard output, standard error, exit
    status) of `cases`, each from a file and through a pipe, and checks that
    each run is the one given; where `interrupted`, only through a pipe whose
    writer waits, while a timer interrupts the reads. The cases give the
    bytes as a run of the program writes them; in process the streams write
    them as they are, with no line ends of Windows's."""
    records, count = [], 0
    for stdin, stdout, stderr, status in cases:
        count += 1
        for part in (stdin, stdout.replace(LINE_END, b"\n"), stderr.replace(LINE_END, b"\n")):
            records += [struct.pack("<Q", len(part)), part]
        records.append(struct.pack("<Q", status))
    proc = run(b"".join(records), [name or NAME] + ["megszakitva"] * interrupted, exe=EXES[-1])
    if proc.returncode != 0 or proc.stderr:
        # The runner's own report names the case and its first difference.
        test.fail(f"seed {SEED}: the runner ended with status {proc.returncode}:\n"
                  + proc.stderr[-4000:].decode(errors="replace"))
    test.assertEqual(proc.stdout, b"%d inputs, each as expected" % count + LINE_END)


def from_file(data, offset=0):
    """A regular file holding `data`, open for reading at `offset`."""
    f = tempfile.TemporaryFile()
    f.write(data)
    f.seek(offset)
    return f


def command(exe=None, *args):
    """The command line that runs the program under test, or `exe`."""
    return [*EMULATOR, exe or EXE, *args]


def skip_unless_linux_pipes(case):
    """Skips the test case where a pipe cannot be made larger, as Linux makes
    it: elsewhere, and under wine."""
    if WINDOWS or not sys.platform.startswith("linux"):
        case.skipTest("only Linux sets a pipe's size")


def both_ways(test, name, stdin, *expected, args=(), env=None):
    """Checks a row of the program under test, run with `args` and the
    environment `env`, as `test.check` takes `expected`: with standard input
    `stdin` through a pipe, then from a regular file."""
    with test.subTest(name, stdin=stdin[:60], source="pipe"):
        test.check(run(stdin, args, env), *expected)
    with test.subTest(name, stdin=stdin[:60], source="file"), from_file(stdin) as f:
        test.check(run(f, args, env), *expected)


def run_then_cat(f):
    """Runs the program under test, then cat, on the same standard input, the
    file `f`, as `{ PROGRAM; cat; } < FILE` does."""
    return subprocess.run(["/bin/sh", "-c", '"$@"; cat', "sh", *command()], stdin=f,
                          capture_output=True, env=BASE_ENV, timeout=600)


def read_from(fd, until=None, wait=60):
    """What comes from the file descriptor fd until `until` has come, or, if
    it is None, until the end: of a pipe, or of a terminal that the program
    has closed, which reads as EIO. Fails after `wait` seconds without it."""
    shown = b""
    deadline = time.monotonic() + wait
    while until is None or until not in shown:
        ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            raise AssertionError(f"nothing more after {wait} s, after {len(shown)} bytes, "
                                 f"the last {shown[-80:]!r}")
        try:
            data = os.read(fd, 1 << 16)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            data = b""
        if not data:
            break
        shown += data
    return shown


def at_once(n, stdin, release, preexec_fn=None):
    """Runs the program under test n times at once, and gives what their one
    shared standard error holds once all have ended. Each run's standard
    input is what `stdin()` gives. Their standard output is one pipe, full
    before they start, so that each waits in the write of its prompt until
    all have started; then `release` is "close", and their writes fail, or
    "read", and their writes go on."""
    out_r, out_w = os.pipe()
    err_r, err_w = os.pipe()
    os.set_blocking(out_w, False)
    try:
        while True:
            os.write(out_w, bytes(1 << 16))
    except BlockingIOError:
        pass
    os.set_blocking(out_w, True)
    procs = []
    try:
        for _ in range(n):
            with stdin() as f:
                procs.append(subprocess.Popen(command(), stdin=f, stdout=out_w, stderr=err_w,
                                              env=BASE_ENV, preexec_fn=preexec_fn))
    finally:
        os.close(out_w)
        os.close(err_w)
    # Until every run waits at its prompt: a run that has not begun its
    # write by then meets the failure alone.
    time.sleep(2 if EMULATED else 0.5)
    if release == "close":
        os.close(out_r)
    else:
        with os.fdopen(out_r, "rb") as f:
            f.read()
    with os.fdopen(err_r, "rb") as f:
        shared = f.read()
    for proc in procs:
        proc.wait(timeout=600)
    return shared


def each_line_whole(test, shared, line, n):
    """Checks that the shared standard error holds n times the line, each
    whole."""
    lines = shared.split(LINE_END)
    test.assertEqual(lines.pop(), b"", "the last line ends")
    test.assertEqual([l for l in lines if l + LINE_END != line], [], "lines that are not whole")
    test.assertEqual(len(lines), n)


def first_difference(got, expected):
    """Where the bytes `got` first differ from `expected`, and a window of
    each from 32 bytes before it, as one text; None where they are the same."""
    if got == expected:
        return None
    at = next((k for k, (a, b) in enumerate(zip(got, expected)) if a != b),
              min(len(got), len(expected)))
    start = max(0, at - 32)

    def window(data):
        return ("..." if start else "") + repr(data[start:start + 96])[2:-1] + (
            "..." if len(data) > start + 96 else "")

    return (f"the bytes differ from byte {at} (from 0), of {len(expected)} expected and "
            f"{len(got)} that came\n  expected from byte {start}: {window(expected)}\n"
            f"  came from byte {start}:     {window(got)}")


class Case(unittest.TestCase):
    maxDiff = 2000

    def setUp(self):
        # Every comparison of bytes names where they first differ, once.
        self.addTypeEqualityFunc(bytes, self.assert_same_bytes)

    def assert_same_bytes(self, got, expected, msg=None):
        difference = first_difference(got, expected)
        if difference is not None:
            self.fail(f"{msg}: {difference}" if msg else difference)

    def check(self, proc, stdout, stderr=b"", status=0):
        """Compares a finished run with the exact expected bytes."""
        self.assertEqual(proc.stdout, stdout, "standard output")
        self.assertEqual(proc.stderr, stderr, "standard error")
        self.assertEqual(proc.returncode, status, "exit status")


def program_name(path):
    return os.path.splitext(os.path.basename(path))[0]


def refuse_if_lacking(exes):
    """Where the programs `exes` of a suite, the one under test first, are
    builds pinned to a path of the scan (TOMORITO_PINNED names it) that this
    processor lacks, runs only the refusal's test in place of the suite, and
    ends with it: as skipped where the refusal holds, for the path itself
    went untested (the kernels' test runs its kernels on any processor), and
    as failed where it does not."""
    path = os.environ.get("TOMORITO_PINNED")
    if not path or path in processor_paths():
        return

    class PinnedPathLacking(Case):
        """Every program of the suite refuses at its start: one line, status
        1, nothing on standard output, and nothing read, whatever the
        input."""

        def test_refused_before_the_prompt(self):
            inputs = [b"", b"0001101111\n", b"01" * 64 + b" rest", PROMPT + LABEL + b"03214\n"]
            for exe in (exe for exe in exes if program_name(exe) in TEXTS):
                refused = error(PINNED_LACKING % path.encode(), program_name(exe))
                for data in inputs:
                    with self.subTest(program=program_name(exe), input=data[:20], via="pipe"):
                        self.check(run(data, exe=exe), b"", refused, 1)
                    with self.subTest(program=program_name(exe), input=data[:20], via="file"):
                        with from_file(data) as f:
                            self.check(run(f, exe=exe), b"", refused, 1)
                            self.assertEqual(os.lseek(f.fileno(), 0, os.SEEK_CUR), 0,
                                             "read nothing")

    print(f"this processor has no {path} path: the build must refuse every run", file=sys.stderr)
    suite = unittest.TestLoader().loadTestsFromTestCase(PinnedPathLacking)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    print(f"skipped: the {path} path is not run here, only its refusal was checked",
          file=sys.stderr)
    sys.exit(SKIPPED)


def main(programs=1):
    """Runs the suite on the paths of the `programs` programs that begin its
    command line."""
    global EXE, NAME
    if len(sys.argv) <= programs:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM-PATH{' ...' * (programs > 1)} [unittest options]")
    EXES[:] = [os.path.abspath(sys.argv.pop(1)) for _ in range(programs)]
    EXE, NAME = EXES[0], program_name(EXES[0])
    if NAME not in TEXTS:
        sys.exit(f"{EXE}: not one of {', '.join(TEXTS)}")
    refuse_if_lacking(EXES)
    result = unittest.main(module="__main__", verbosity=2, exit=False).result
    # Every test skipped whole (not only some of its cases): skipped, not
    # passed, whatever unittest's own status says of such a run.
    whole = {test.id() for test, _ in result.skipped if not hasattr(test, "test_case")}
    if result.wasSuccessful() and result.testsRun > 0 and len(whole) == result.testsRun:
        print(f"skipped: {result.skipped[0][1]}", file=sys.stderr)
        sys.exit(SKIPPED)
    sys.exit(0 if result.wasSuccessful() else 1)


# A suite that finds nothing to test here ends with this status, which
# CTest shows as skipped.
SKIPPED = 77


# Where the pieces in which a word from a pipe comes end, as running sums,
# up to the room asked for after them, as the build sizes them: 64 KiB,
# then each twice as long as the one before.
def piece_ends():
    return list(itertools.accumulate(
        min(size("elso_darab") << k, size("legnagyobb_darab"))
        for k in range(size("darabok_a_terem_elott"))))
