# SPDX-License-Identifier: MIT
"""The build under test, as CTest tells the suites of it in their
environment, and its facts as its runner in process prints them
(`sorban tenyek`, tests/tenyek.cpp): the scan's paths and the sizes of the
programs' reading and writing, from the programs' own headers."""

import functools
import os
import shlex
import subprocess

# Set when the programs are built for Windows, and run under wine: there the
# text mode writes every line end, on standard output and standard error,
# as a carriage return and a line feed; a reader that has gone makes a
# write fail, as there is no SIGPIPE; and there is no pseudo-terminal.
WINDOWS = bool(os.environ.get("TOMORITO_WINDOWS"))

# Set when the program under test is built with sanitizers, which reserve
# far more address space than any memory limit of a test leaves.
SANITIZED = bool(os.environ.get("TOMORITO_SANITIZED"))

# Set when the programs are a 32-bit build, whose string holds at most
# STRING_32 bytes: half of what an allocator can give, less one.
BITS_32 = bool(os.environ.get("TOMORITO_32_BITS"))
STRING_32 = (1 << 30) - 1

# What runs a program built for another machine, as its build names it
# (qemu for another architecture), put in front of every run of a program.
EMULATOR = shlex.split(os.environ.get("TOMORITO_EMULATOR", ""))
EMULATED = bool(EMULATOR)


@functools.lru_cache(maxsize=None)
def _printed():
    """The runner's lines of facts, each split into its fields."""
    runner = os.environ.get("TOMORITO_RUNNER")
    if not runner:
        raise SystemExit("the suites need the build's runner, TOMORITO_RUNNER, which CTest "
                         "gives them: run them through ctest")
    out = subprocess.run([*EMULATOR, runner, "tenyek"], check=True, capture_output=True,
                         stdin=subprocess.DEVNULL).stdout.decode()
    return [line.rstrip("\r").split("\t") for line in out.splitlines()]


def path_rows():
    """The scan's paths, from the narrowest to the widest, as the build lists
    them: (name, the processors that the build has it for, the features
    that it needs as Linux names them, whether every processor of those
    runs it, whether this build has it, whether the processor that runs
    the runner runs it)."""
    return [(name, processors, needs, check == "true", built == "1", runs == "1")
            for kind, name, processors, needs, check, built, runs in
            (line for line in _printed() if line[0] == "ut")]


def size(name):
    """The size in bytes that the programs' headers name `name`."""
    sizes = {line[1]: int(line[2]) for line in _printed() if line[0] == "meret"}
    return sizes[name]
