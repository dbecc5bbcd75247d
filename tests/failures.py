"""Failing streams and scarce memory: reported on standard error with
status 1, never passed off as a result."""

import os
import resource
import signal
import tempfile
import unittest

from common import (PROMPT, READ_FAILED, SANITIZED, WRITE_FAILED, Case, dialogue, encode,
                    main, run)


def closing(fd):
    return lambda: os.close(fd)


def ignoring_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def closed_pipe():
    """The write end of a pipe whose reader has gone."""
    r, w = os.pipe()
    os.close(r)
    return w


class Streams(Case):
    def test_failing_streams(self):
        directory = tempfile.mkdtemp()
        # (what fails, how the program is run, stdout expected or None if not
        # captured, stderr, status)
        cases = [
            ("standard output is full", dict(stdout="/dev/full"), None, WRITE_FAILED, 1),
            ("standard output closed", dict(preexec_fn=closing(1)), None, WRITE_FAILED, 1),
            ("reader gone: killed by SIGPIPE", dict(stdout=closed_pipe), None, b"",
             -signal.SIGPIPE),
            ("reader gone, SIGPIPE ignored",
             dict(stdout=closed_pipe, preexec_fn=ignoring_sigpipe), None, WRITE_FAILED, 1),
            ("standard input a directory", dict(stdin=directory), PROMPT, READ_FAILED, 1),
            ("standard input closed", dict(stdin=None, preexec_fn=closing(0)), PROMPT,
             READ_FAILED, 1),
        ]
        for name, how, stdout, stderr, status in cases:
            with self.subTest(name):
                opened = []

                def open_(what, flags):
                    if callable(what):
                        fd = what()
                    elif isinstance(what, str):
                        fd = os.open(what, flags)
                    else:
                        return what
                    opened.append(fd)
                    return fd

                options = dict(how)
                stdin = open_(options.pop("stdin", b"0011\n"), os.O_RDONLY)
                if "stdout" in options:
                    options["stdout"] = open_(options["stdout"], os.O_WRONLY)
                try:
                    proc = run(stdin, **options)
                finally:
                    for fd in opened:
                        os.close(fd)
                if stdout is not None:
                    self.assertEqual(proc.stdout, stdout)
                self.assertEqual(proc.stderr, stderr)
                self.assertEqual(proc.returncode, status)
        os.rmdir(directory)


def limited(limit):
    """Runs the program with its address space limited to `limit` bytes."""
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


@unittest.skipIf(SANITIZED, "sanitizers need more address space than the limits leave")
class Memory(Case):
    SIZE = 300 * 1000 * 1000

    @classmethod
    def setUpClass(cls):
        cls.word = tempfile.TemporaryFile()  # a word of 300 MB
        cls.word.write(b"0" * cls.SIZE + b"\n")

    @classmethod
    def tearDownClass(cls):
        cls.word.close()

    def test_too_little_memory_is_a_failed_read(self):
        self.word.seek(0)
        self.check(run(self.word, preexec_fn=limited(128 << 20)), PROMPT, READ_FAILED, 1)

    def test_enough_memory_gives_the_exact_result(self):
        self.word.seek(0)
        self.check(run(self.word, preexec_fn=limited(4 << 30)), dialogue(encode(b"0" * self.SIZE)))

    def test_short_word_in_a_file_far_larger_than_the_memory(self):
        with tempfile.TemporaryFile() as f:
            f.write(b"0011\n")
            f.truncate(64 << 30)  # a hole: takes no room on the disk
            f.seek(0)
            self.check(run(f, preexec_fn=limited(128 << 20)), dialogue(b"022"))

if __name__ == "__main__":
    main()
