# SPDX-License-Identifier: MIT
"""A session at a real terminal: the program, tomorito or kitomorito, runs on
a pseudo-terminal, and what it shows is read as a person would see it (the
terminal echoes what is typed and ends each line with a carriage return and
a line feed)."""

import errno
import os
import pty
import select
import signal
import termios
import time
import tty
import unittest

import common
import facts
from common import TEXTS, WINDOWS, Case, main, read_from

# For each program, a word to type and what the program makes of it.
TYPED = {"tomorito": (b"0001101111", b"03214"), "kitomorito": (b"03214", b"0001101111")}


def on_screen(line):
    """A line as the terminal shows it."""
    return line.replace(b"\n", b"\r\n")


def start(output=None):
    """Starts the program on a new terminal; returns its pid and the terminal's
    master side. If `output` is a file descriptor, standard output and
    standard error go there instead, and the program ignores the hangup of
    its terminal, as under nohup."""
    pid, master = pty.fork()
    if pid == 0:
        try:
            if output is not None:
                signal.signal(signal.SIGHUP, signal.SIG_IGN)
                os.dup2(output, 1)
                os.dup2(output, 2)
            argv = common.command()
            os.execve(argv[0], argv, common.BASE_ENV)
        finally:
            os._exit(127)
    return pid, master



# The number of the read system call, as /proc/PID/syscall shows it: a
# 32-bit program's, run natively on x86-64, is i386's; under an emulator,
# the emulator's.
NATIVE_32 = facts.BITS_32 and not common.EMULATED
READ_CALL = ({"x86_64": "3"} if NATIVE_32 else {"x86_64": "0", "aarch64": "63"}).get(
    os.uname().machine)


def waiting_for_input(pid, has_read=0, wait=60):
    """Waits until the program is blocked reading its standard input, having
    read at least `has_read` bytes in all; returns how many it has read."""
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        # The count first: a read that is seen blocked after the count has
        # reached has_read is one that began after those bytes came in, not
        # the one that was about to take them.
        with open(f"/proc/{pid}/io") as f:
            read = int(f.readline().split()[1])  # rchar
        with open(f"/proc/{pid}/syscall") as f:
            call = f.read().split()
        if call[:2] == [READ_CALL, "0x0"] and read >= has_read:
            return read
        time.sleep(0.01)
    raise AssertionError(f"the program is not waiting for input after {wait} s")


def exit_status(pid):
    return os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])


@unittest.skipIf(WINDOWS, "a pseudo-terminal is no Windows console")
class Terminal(Case):
    def setUp(self):
        super().setUp()
        self.prompt, self.label = (on_screen(text) for text in TEXTS[common.NAME])

    def test_session(self):
        word, result = TYPED[common.NAME]
        pid, master = start()
        try:
            # The prompt is there before anything is typed.
            self.assertEqual(read_from(master, until=b"\n"), self.prompt)
            # Blank lines do not end the wait.
            os.write(master, b"\n\n")
            self.assertEqual(read_from(master, until=b"\r\n\r\n"), b"\r\n\r\n")
            os.write(master, word + b"\n")
            self.assertEqual(read_from(master), word + b"\r\n" + self.label + result + b"\r\n")
        finally:
            os.close(master)
        self.assertEqual(exit_status(pid), 0)

    def test_end_of_input_typed(self):
        pid, master = start()
        try:
            self.assertEqual(read_from(master, until=b"\n"), self.prompt)
            os.write(master, b"\x04")  # Ctrl-D on an empty line
            self.assertEqual(read_from(master), self.label + b"\r\n")
        finally:
            os.close(master)
        self.assertEqual(exit_status(pid), 0)

    def test_end_of_input_typed_after_a_word(self):
        # Ctrl-D hands over the word, with no line end; the second Ctrl-D is
        # the end of input, which ends the word. Nothing is read after it: a
        # read past the end of input at a terminal would wait for a third.
        # kitomorito, given tomorito's result line, then looks for its line
        # end, and finds the end of input.
        if common.NAME == "tomorito":
            word, shown, status = b"0001101111", self.label + b"03214\r\n", 0
        else:
            word = TEXTS["tomorito"][1] + b"03214"
            line = common.NO_LINE_END
            shown, status = on_screen(line), 1
        pid, master = start()
        try:
            self.assertEqual(read_from(master, until=b"\n"), self.prompt)
            os.write(master, word + b"\x04")
            self.assertEqual(read_from(master, until=word), word)
            os.write(master, b"\x04")
            self.assertEqual(read_from(master, wait=10), shown)
        finally:
            os.close(master)
        self.assertEqual(exit_status(pid), status)

    def test_long_word_typed_in_parts_then_end_of_input(self):
        # A word typed in parts, each handed over by Ctrl-D, then a Ctrl-D
        # on an empty line, the end of input, which ends the word: the
        # result comes at once, wherever the word ends among the stages of
        # the reading (within the first of its pieces, just past the end of
        # each, and in the room after them). A read after the end of input
        # would wait for one more Ctrl-D.
        part = 2000  # within a terminal's line of 4095 bytes, two at a time
        for n in (1000, *(end + 1 for end in common.piece_ends())):
            word, result = common.ones(n)
            with self.subTest(length=n):
                pid, master = start()
                try:
                    self.assertEqual(read_from(master, until=b"\n"), self.prompt)
                    shown = b""
                    for k in range(0, n, part):
                        os.write(master, word[k:k + part] + b"\x04")
                        while len(shown) < min(n, k + part):  # its echo
                            ready, _, _ = select.select([master], [], [], 60)
                            self.assertTrue(ready, f"no echo after {len(shown)} bytes")
                            shown += os.read(master, 1 << 16)
                    self.assertEqual(shown, word)
                    os.write(master, b"\x04")
                    self.assertEqual(read_from(master, wait=10), self.label + result + b"\r\n")
                finally:
                    os.close(master)
                self.assertEqual(exit_status(pid), 0)

    @unittest.skipUnless(os.uname().sysname == "Linux", "the line's limit is Linux's")
    def test_line_that_fills_the_terminal(self):
        # Linux's terminal in canonical mode holds 4095 bytes of a line and
        # drops what is typed past them, unsaid: a word that reaches the end
        # of such a line may have lost its end, and is refused. One that
        # ends before it is whole, and so is a line read in non-canonical
        # mode, which holds no line.
        limit = 4095
        ten, ten_result = common.ones(10)
        whole = common.ones(limit - 1)
        filled = common.line_filled()
        cases = [
            ("a byte short of the line", True, whole[0], self.label + whole[1] + b"\n", 0),
            ("the line filled", True, common.ones(limit)[0], filled, 1),
            ("typed past the line", True, common.ones(5000)[0], filled, 1),
            ("a word, then blanks to the line's end", True, ten + b" " * (limit - 10),
             self.label + ten_result + b"\n", 0),
            ("the line filled in non-canonical mode", False, common.ones(limit)[0],
             self.label + common.ones(limit)[1] + b"\n", 0),
        ]
        prompt = TEXTS[common.NAME][0]
        for what, canonical, typed, shown, status in cases:
            with self.subTest(what):
                r, w = os.pipe()
                pid, master = start(output=w)
                os.close(w)
                with os.fdopen(r, "rb") as output:
                    try:
                        self.assertEqual(output.read(len(prompt)), prompt)
                        if not canonical:
                            tty.setraw(master, termios.TCSANOW)
                        os.write(master, typed + b"\n")
                        self.assertEqual(output.read(), shown)
                    finally:
                        os.close(master)
                self.assertEqual(exit_status(pid), status)

    @unittest.skipIf(READ_CALL is None, "needs the read system call's number on this machine")
    def test_terminal_gone_in_the_middle_of_a_word(self):
        # Ctrl-D hands over a part of a line; then, while the program waits
        # for the rest of the word, the terminal goes away and that read
        # fails. (A terminal that has already gone when a read begins reads
        # as the end of input.) Both output streams go to a pipe, which still
        # works: no result may be written there.
        r, w = os.pipe()
        pid, master = start(output=w)
        os.close(w)
        with os.fdopen(r, "rb") as output:
            try:
                prompt = TEXTS[common.NAME][0]
                self.assertEqual(output.read(len(prompt)), prompt)
                before = waiting_for_input(pid)
                os.write(master, b"0011\x04")
                self.assertEqual(read_from(master, until=b"0011"), b"0011")
                waiting_for_input(pid, has_read=before + 4)
            finally:
                os.close(master)
            self.assertEqual(output.read(), common.read_failed(os.strerror(errno.EIO).encode()))
        self.assertEqual(exit_status(pid), 1)


if __name__ == "__main__":
    main()
