"""Failing streams and scarce memory: reported on standard error with
status 1, never passed off as a result.

The table of failing streams runs against either program; the memory cases
are each program's own."""

import contextlib
import os
import resource
import signal
import subprocess
import tempfile
import unittest

import common
from common import (READ_FAILED, SANITIZED, TEXTS, WRITE_FAILED, Case, dialogue, encode,
                    ki_dialogue, main, run)

WORD = b"0011 0101\n"
PIPE = subprocess.PIPE
GONE = "a pipe whose reader has gone"
FILE = "a file holding WORD"
NOTHING_YET = "a non-blocking pipe with nothing in it yet"
NO_ROOM = "a non-blocking pipe with no room left"


def closing(fd):
    return lambda: os.close(fd)


def ignoring_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def opened(what, flags, stack):
    """A file descriptor for a path or one of the kinds above, closed when `stack` ends;
    anything else (bytes, PIPE, None) as it is."""
    if what == GONE:
        r, fd = os.pipe()
        os.close(r)
    elif what in (NOTHING_YET, NO_ROOM):
        r, w = os.pipe()
        stack.callback(os.close, r)
        stack.callback(os.close, w)
        fd = r if what == NOTHING_YET else w
        os.set_blocking(fd, False)
        if what == NO_ROOM:
            with contextlib.suppress(BlockingIOError):
                while True:
                    os.write(w, bytes(1 << 16))
        return fd
    elif what == FILE:
        f = stack.enter_context(tempfile.TemporaryFile())
        f.write(WORD)
        f.seek(0)
        return f.fileno()
    elif isinstance(what, str):
        fd = os.open(what, flags)
    else:
        return what
    stack.callback(os.close, fd)
    return fd


class Streams(Case):
    def test_failing_streams(self):
        prompt = TEXTS[common.NAME][0]
        directory = tempfile.mkdtemp()
        # (what fails, standard input, standard output, done in the child before
        # the program starts, expected standard output or None where it is not
        # captured, standard error, status). Where the prompt cannot be written,
        # nothing may be read: standard input, a file, is left where it was.
        cases = [
            ("standard output is full", FILE, "/dev/full", None, None, WRITE_FAILED, 1),
            ("standard output closed", FILE, PIPE, closing(1), None, WRITE_FAILED, 1),
            ("reader gone: ended by SIGPIPE", FILE, GONE, None, None, b"", -signal.SIGPIPE),
            ("reader gone, SIGPIPE ignored", FILE, GONE, ignoring_sigpipe, None, WRITE_FAILED, 1),
            ("standard output non-blocking and full", FILE, NO_ROOM, None, None, WRITE_FAILED, 1),
            ("standard input a directory", directory, PIPE, None, prompt, READ_FAILED, 1),
            ("standard input closed", None, PIPE, closing(0), prompt, READ_FAILED, 1),
            ("standard input non-blocking, nothing in it yet", NOTHING_YET, PIPE, None, prompt,
             READ_FAILED, 1),
        ]
        for name, stdin, stdout, before, out, err, status in cases:
            with self.subTest(name), contextlib.ExitStack() as stack:
                fd = opened(stdin, os.O_RDONLY, stack)
                proc = run(fd, stdout=opened(stdout, os.O_WRONLY, stack), preexec_fn=before)
                if out is not None:
                    self.assertEqual(proc.stdout, out)
                self.assertEqual(proc.stderr, err)
                self.assertEqual(proc.returncode, status)
                if stdin == FILE:
                    self.assertEqual(os.lseek(fd, 0, os.SEEK_CUR), 0, "input was read")
        os.rmdir(directory)


def limited(limit):
    """Limits the program's address space to `limit` bytes."""
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


class Limited(Case):
    """Cases under a memory limit, for the program `NAME` only."""
    NAME = None
    # A word of 300 MB of NUL bytes: in a file, a hole that takes no room on the disk.
    SIZE = 300 * 1000 * 1000

    def setUp(self):
        if SANITIZED:
            self.skipTest("sanitizers need more address space than the limits leave")
        if common.NAME != self.NAME:
            self.skipTest(f"{self.NAME}'s own")


class Memory(Limited):
    NAME = "tomorito"

    def test_word_of_300_MB_under_a_limit(self):
        word = bytes(self.SIZE)
        with tempfile.TemporaryFile() as f:
            f.truncate(self.SIZE)
            ok = (dialogue(encode(word)), b"", 0)
            failed = (TEXTS[self.NAME][0], READ_FAILED, 1)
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

    def test_memory_runs_out_while_the_result_is_built(self):
        # Room for the word, read from a file, but not for its result, which
        # is as long as the word: the program aborts without a result line,
        # and standard error has the C++ runtime's own message.
        with tempfile.TemporaryFile() as f:
            f.write(b"01" * (self.SIZE // 2))
            f.seek(0)
            proc = run(f, preexec_fn=limited(400 << 20))
        self.assertEqual(proc.stdout, TEXTS[self.NAME][0])
        self.assertIn(b"std::bad_alloc", proc.stderr)
        self.assertEqual(proc.returncode, -signal.SIGABRT)

    def test_short_word_in_a_file_far_larger_than_the_memory(self):
        with tempfile.TemporaryFile() as f:
            f.write(b"0011\n")
            f.truncate(64 << 30)  # a hole: takes no room on the disk
            f.seek(0)
            self.check(run(f, preexec_fn=limited(128 << 20)), dialogue(b"022"))


class KiMemory(Limited):
    NAME = "kitomorito"

    def test_word_of_300_MB_under_a_limit(self):
        # Read whole under a large limit, and then refused, as a NUL is no bit.
        refused = b"Hiba: a tomoritett bitsorozat 1. bajtja nem 0 es nem 1\n"
        word = bytes(self.SIZE)
        with tempfile.TemporaryFile() as f:
            f.truncate(self.SIZE)
            for through, limit, err in [("a pipe", 128 << 20, READ_FAILED),
                                        ("a file", 128 << 20, READ_FAILED),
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

    def test_short_word_in_a_file_far_larger_than_the_memory(self):
        with tempfile.TemporaryFile() as f:
            f.write(b"022\n")
            f.truncate(64 << 30)  # a hole: takes no room on the disk
            f.seek(0)
            self.check(run(f, preexec_fn=limited(128 << 20)), ki_dialogue(b"0011"))


if __name__ == "__main__":
    main()
