# SPDX-License-Identifier: MIT
"""What the manual pages, the README and the ZIP's page for Windows show of
the programs, against the programs: every example session of the manual
pages and the README, run as it stands, must print what the page shows,
and every message that a page quotes must be one that the programs write,
as the other suites hold them to it (tests/common.py); each manual page
must quote every message of its program.

The suite takes tomorito's path, then kitomorito's. Each example runs in
/bin/sh, in a scratch folder, with the programs first on PATH, its
standard output and standard error in one pipe, as a terminal shows them.
"""

import os
import re
import shlex
import subprocess
import tempfile

import common
from common import (NO_LINE_END, NO_RESULT_LINE, NOT_A_BIT, WORD_REFUSALS, Case, line_filled,
                    main, no_memory, read_failed, refused, write_failed)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = ("tomorito", "kitomorito")


def page(name, encoding="ascii"):
    """The text of a page of the tree's root."""
    with open(os.path.join(ROOT, name), encoding=encoding) as f:
        return f.read()


def text_of(line):
    """A line of a manual page as it reads, without its font changes."""
    line = re.sub(r"\\f[BIRP]", "", line)
    return line.replace(r"\-", "-").replace(r"\e", "\\")


def man_examples(name):
    """The sessions of a manual page's EXAMPLES, each a list of (command,
    typed lines, shown lines): a command is a line that begins with $, and
    what is typed at a terminal is set in bold."""
    lines = page(name).split("\n")
    sessions, session, examples = [], None, False
    for line in lines:
        if line.startswith(".SH"):
            examples = line == ".SH EXAMPLES"
        elif examples and line == ".nf":
            session = []
        elif examples and line == ".fi":
            sessions.append(session)
            session = None
        elif session is not None:
            if line.startswith("$ "):
                session.append((text_of(line[2:]), [], []))
            elif line.startswith(r"\fB"):
                session[-1][1].append(text_of(line))
            else:
                session[-1][2].append(text_of(line))
    return sessions


def readme_examples():
    """The README's sessions: its blocks whose first line begins with $. It
    marks nothing as typed: after a program run alone, its second line is
    what was typed, as the README says."""
    text = page("README.md", "utf-8")
    sessions = []
    for block in re.findall(r"^```\n(\$ .*?)^```$", text, re.M | re.S):
        session = []
        for line in block.rstrip("\n").split("\n"):
            if line.startswith("$ "):
                session.append((line[2:], [], []))
            else:
                session[-1][2].append(line)
        for command, typed, shown in session:
            if command in PROGRAMS:
                typed.append(shown.pop(1))
        sessions.append(session)
    return sessions


def message_text(line):
    """The text of a line on standard error, without the program's name
    before it or its line end."""
    return line.decode().rstrip("\r\n").split(": ", 1)[1]


# Every message of each program, with N for a byte's number where it names
# one.
N = 999_999
KNOWN = {
    "tomorito": {message_text(m) for m in (read_failed(name="tomorito"),
                                       line_filled(name="tomorito"),
                                       write_failed(name="tomorito"), no_memory())},
    "kitomorito": {message_text(m).replace(str(N), "N")
                   for m in (read_failed(name="kitomorito"), line_filled(name="kitomorito"),
                             write_failed(name="kitomorito"),
                             NO_RESULT_LINE, NO_LINE_END,
                             *(refused(1 if what == NOT_A_BIT else N, what)
                               for what in WORD_REFUSALS))},
}
# The system's reason that a failed read or write quotes, as the pages show it.
REASON = ": No space left on device"


def man_messages(name):
    """Each message that a manual page quotes: a bold line on standard
    error, `Hiba: ...`, with N where it names a byte."""
    found = []
    for line in page(name).splitlines():
        if re.match(r"\.B[IR]? \"(\w+: )?Hiba: ", line):
            words = shlex.split(text_of(line.split(" ", 1)[1]))
            found.append("".join(words if line.startswith(".BI") else words[:1]))
    return found


# The pages for users beside the manual pages: the README, and the ZIP's
# page for Windows users.
READMES = ("README.md", "packaging/windows-readme.md")


def readme_messages(name):
    """Each message that the README `name` quotes, `Hiba: ...` in
    backticks; one that ends in ... stands for every message that begins
    so."""
    text = page(name, "utf-8")
    return re.findall(r"`((?:\w+: )?Hiba: [^`]*)`", text)


def known(quoted, texts):
    """Whether a quoted message is one of `texts`: without the program's
    name before it and the system's reason after it."""
    quoted = re.sub(r"^\w+: (?=Hiba)", "", quoted)
    if quoted.endswith(REASON):
        quoted = quoted[:-len(REASON)]
    if quoted.endswith(" ..."):
        return any(text.startswith(quoted[:-3]) for text in texts)
    return quoted in texts


class Documents(Case):
    def run_session(self, where, session):
        with tempfile.TemporaryDirectory() as scratch:
            for name, exe in zip(PROGRAMS, common.EXES):
                wrapper = os.path.join(scratch, name)
                with open(wrapper, "w") as f:
                    f.write("#!/bin/sh\nexec %s \"$@\"\n"
                            % " ".join(shlex.quote(w) for w in common.command(exe)))
                os.chmod(wrapper, 0o755)
            for command, typed, shown in session:
                with self.subTest(where, command=command):
                    stdin = "".join(line + "\n" for line in typed).encode()
                    proc = subprocess.run(["/bin/sh", "-c", command], input=stdin, cwd=scratch,
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                          env={**common.BASE_ENV,
                                               "PATH": scratch + ":/usr/bin:/bin"},
                                          timeout=600)
                    expected = "".join(line + "\n" for line in shown).encode()
                    self.assertEqual(proc.stdout.replace(b"\r\n", b"\n"), expected)

    def test_examples_print_what_they_show(self):
        sessions = [(page, s) for page in ("tomorito.1", "kitomorito.1")
                    for s in man_examples(page)]
        sessions += [("README.md", s) for s in readme_examples()]
        self.assertGreaterEqual(len(sessions), 5)
        for where, session in sessions:
            self.run_session(where, session)

    def test_quoted_messages_are_the_programs(self):
        for name in PROGRAMS:
            quoted = man_messages(name + ".1")
            for message in quoted:
                with self.subTest(page=name + ".1", message=message):
                    self.assertTrue(known(message, KNOWN[name]), message)
            for message in KNOWN[name]:
                with self.subTest(page=name + ".1", unquoted=message):
                    self.assertTrue(any(known(q, {message}) for q in quoted), message)
        for name in READMES:
            for message in readme_messages(name):
                with self.subTest(page=name, message=message):
                    self.assertTrue(known(message, KNOWN["tomorito"] | KNOWN["kitomorito"]),
                                    message)


if __name__ == "__main__":
    main(programs=2)
