# SPDX-License-Identifier: MIT
"""Failing streams: reported on standard error with status 1, never passed
off as a result, in one line that names the program and the system's
reason. The table runs against either program."""

import contextlib
import errno
import os
import resource
import signal
import subprocess
import tempfile
import time
import unittest

import common
import facts
from common import (BASE_ENV, TEXTS, WINDOWS, Case, at_once, dialogue, each_line_whole, encode,
                    main, read_failed, run, write_failed)

WORD = b"0011 0101\n"
PIPE = subprocess.PIPE
GONE = "a pipe whose reader has gone"
FILE = "a file holding WORD"
NOTHING_YET = "a non-blocking pipe with nothing in it yet"
NO_ROOM = "a non-blocking pipe with no room left"


# The reasons as msvcrt words them, for the programs built for Windows and
# run under wine: there the platform's words are its C runtime's, not the
# host's.
MSVCRT = {
    errno.EBADF: "Bad file descriptor",
    errno.ENOSPC: "No space left on device",
    errno.EPIPE: "Broken pipe",
    errno.EAGAIN: "Resource temporarily unavailable",
    errno.EINVAL: "Invalid argument",
}


def reason(code):
    """The system's words for the errno `code`, as the programs write them."""
    return (MSVCRT[code] if WINDOWS else os.strerror(code)).encode()


def read_error(code):
    return read_failed(reason(code))


def write_error(code):
    return write_failed(reason(code))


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
        # msvcrt, under wine, gives EINVAL where Linux gives EPIPE, EISDIR
        # and EBADF for a reader gone, a directory and a closed input.
        gone = errno.EINVAL if WINDOWS else errno.EPIPE
        cases = [
            ("standard output is full", FILE, "/dev/full", None, None,
             write_error(errno.ENOSPC), 1),
            ("standard output closed", FILE, PIPE, closing(1), None, write_error(errno.EBADF), 1),
            # Windows has no SIGPIPE: there the write fails.
            ("reader gone: ended by SIGPIPE", FILE, GONE, None, None,
             *((write_error(gone), 1) if WINDOWS else (b"", -signal.SIGPIPE))),
            ("reader gone, SIGPIPE ignored", FILE, GONE, ignoring_sigpipe, None,
             write_error(gone), 1),
            ("standard output non-blocking and full", FILE, NO_ROOM, None, None,
             write_error(errno.EAGAIN), 1),
            ("standard input a directory", directory, PIPE, None, prompt,
             read_error(errno.EINVAL if WINDOWS else errno.EISDIR), 1),
            ("standard input closed", None, PIPE, closing(0), prompt,
             read_error(errno.EINVAL if WINDOWS else errno.EBADF), 1),
            ("standard input non-blocking, nothing in it yet", NOTHING_YET, PIPE, None, prompt,
             read_error(errno.EAGAIN), 1),
        ]
        for name, stdin, stdout, before, out, err, status in cases:
            with self.subTest(name), contextlib.ExitStack() as stack:
                if WINDOWS and {stdin, stdout} & {NOTHING_YET, NO_ROOM}:
                    self.skipTest("non-blocking pipes block under wine")
                fd = opened(stdin, os.O_RDONLY, stack)
                proc = run(fd, stdout=opened(stdout, os.O_WRONLY, stack), preexec_fn=before)
                if out is not None:
                    self.assertEqual(proc.stdout, out)
                self.assertEqual(proc.stderr, err)
                self.assertEqual(proc.returncode, status)
                if stdin == FILE:
                    self.assertEqual(os.lseek(fd, 0, os.SEEK_CUR), 0, "input was read")
        os.rmdir(directory)


def word_and_output(bits):
    """The word that the program under test takes for the bit sequence
    `bits`, or its result, and the whole output for it."""
    if common.NAME == "tomorito":
        return bits, dialogue(encode(bits))
    return encode(bits), dialogue(bits, "kitomorito")


def at_most(size):
    """Limits the size of a file that the program writes to `size` bytes,
    past which a write fails with EFBIG, SIGXFSZ ignored."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


class ResultLine(Case):
    # (what the row shows, the bit sequence) for a result line that the
    # stream holds until its end, and one longer than the stream's buffer,
    # written at once but for its line end, which the stream holds: where
    # the write fails at the line end, the failure must still be reported,
    # as the line is checked only once it has been written out.
    LINES = [("a short result", b"0011"), ("a long result", b"01" * 10_000)]

    @unittest.skipIf(WINDOWS, "Windows has no limit of a file's size")
    def test_file_full_at_the_line_end(self):
        for name, bits in self.LINES:
            word, out = word_and_output(bits)
            with self.subTest(name), tempfile.TemporaryFile() as f:
                proc = run(word + b"\n", stdout=f, preexec_fn=at_most(len(out) - 1))
                f.seek(0)
                self.assertEqual(f.read(), out[:-1])
                self.assertEqual(proc.stderr, write_error(errno.EFBIG))
                self.assertEqual(proc.returncode, 1)

    def test_reader_gone_after_the_prompt(self):
        # The prompt is read, then the reader goes; SIGPIPE is ignored, as
        # Windows has none.
        prompt = TEXTS[common.NAME][0]
        for name, bits in self.LINES:
            word, _ = word_and_output(bits)
            with self.subTest(name):
                proc = subprocess.Popen(common.command(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=BASE_ENV,
                                        preexec_fn=None if WINDOWS else ignoring_sigpipe)
                self.assertEqual(proc.stdout.read(len(prompt)), prompt)
                proc.stdout.close()
                proc.stdin.write(word + b"\n")
                proc.stdin.close()
                self.assertEqual(proc.stderr.read(),
                                 write_error(errno.EINVAL if WINDOWS else errno.EPIPE))
                proc.stderr.close()
                self.assertEqual(proc.wait(timeout=600), 1)


class FileCutShort(Case):
    def test_file_cut_short_while_its_word_is_read(self):
        # tomorito reads a regular file's word where it lies, in a mapping
        # of the file's rest: a file that another process cuts short while
        # the word is scanned must end the run as a failed read does, with
        # one line and status 1, never a signal's death nor a result line.
        # A sparse file of 4 GiB of NUL bytes, one word, is cut to 1 MiB
        # once the program has mapped it, as /proc tells.
        if common.NAME != "tomorito":
            self.skipTest("tomorito's own: kitomorito reads a file as it reads a pipe")
        if WINDOWS or common.EMULATED or not os.path.exists("/proc/self/maps"):
            self.skipTest("needs Linux's /proc and the program's own process, not an emulator's")
        if facts.BITS_32:
            self.skipTest("a 32-bit build has no room to map 4 GiB, and reads the file instead")
        with tempfile.NamedTemporaryFile() as f:
            f.truncate(4 << 30)
            f.seek(0)
            proc = subprocess.Popen(common.command(), stdin=f, stdout=PIPE, stderr=PIPE,
                                    env=BASE_ENV)
            prompt = TEXTS["tomorito"][0]
            self.assertEqual(proc.stdout.read(len(prompt)), prompt)
            maps = f"/proc/{proc.pid}/maps"
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline:
                with open(maps) as mapped:
                    if f.name in mapped.read():
                        break
                time.sleep(0.001)
            os.truncate(f.name, 1 << 20)
            out, err = proc.communicate(timeout=600)
        self.assertEqual((out, err, proc.returncode), (b"", read_failed(), 1))


@unittest.skipIf(WINDOWS, "no SIGPIPE to ignore, and a slow start for each process under wine")
class SharedStandardError(Case):
    def test_lines_of_many_runs_at_once_come_out_whole(self):
        # Runs whose writes fail at the same moment, all with one pipe as
        # their standard error: each line comes whole, never mixed with
        # another run's.
        n = 50 if common.EMULATED else 300
        shared = at_once(n, lambda: open(os.devnull, "rb"), "close", ignoring_sigpipe)
        each_line_whole(self, shared, write_error(errno.EPIPE), n)


if __name__ == "__main__":
    main()
