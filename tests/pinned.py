# SPDX-License-Identifier: MIT
"""The scan's paths as the suites meet them: which one the programs take,
which ones the processor that runs them has, and, for a build pinned to a
path that it lacks, the refusal that stands in for a suite."""

import os
import re
import sys
import unittest

from common import (EMULATED, LABEL, PINNED_LACKING, PROMPT, SKIPPED, TEXTS, WINDOWS, Case, error,
                    from_file, program_name, run, source)

# The scan's paths, from the list in utak.hpp, from the narrowest to the
# widest: each path's name, the processors that the build has it for, the
# features that it needs, as Linux names them, and whether a processor runs
# it (true: every processor that the build has it for).
PATH_ROWS = re.findall(
    r'sor\([a-z0-9_]+, "([A-Z0-9]+)", ([a-z0-9_]+), "([a-z0-9_ ]*)",\s*(?:\\\s*)?([a-z0-9_]+)',
    source("utak.hpp"))


def processor_features():
    """The features of the processor that runs the programs: the emulated
    processor's, where its build names them (TOMORITO_PROCESSOR_FEATURES),
    or else this machine's, as Linux tells them, which are unknown under
    qemu (None); wine runs the programs on this machine's processor."""
    named = os.environ.get("TOMORITO_PROCESSOR_FEATURES")
    if named is not None:
        return set(named.split())
    if EMULATED and not WINDOWS:
        return None
    try:
        with open("/proc/cpuinfo") as f:
            return {word for line in f if line.startswith(("flags", "Features"))
                    for word in line.split(":", 1)[1].split()}
    except OSError:
        return set()


def processor_paths():
    """The scan's paths that the processor running the programs has, by the
    features that it has, for a processor of this machine's kind."""
    machine = os.uname().machine
    kind = {"x86_64": "x86_64", "amd64": "x86_64", "aarch64": "arm64", "arm64": "arm64"}.get(
        machine.lower(), "other")
    features = processor_features() or set()
    return {name for name, processors, needs, _ in PATH_ROWS
            if processors in ("minden", kind) and set(needs.split()) <= features}


def chosen_path():
    """The path that the programs take at their start: the one pinned
    (TOMORITO_PINNED), or else the widest of those that the build has for
    its processor (TOMORITO_BUILD_PATHS, as the build read them) that the
    processor runs: every processor of its kind, or one with the path's
    features, where they are known. None where the build's paths are not
    named, as by a suite run by hand."""
    pinned = os.environ.get("TOMORITO_PINNED")
    if pinned:
        return pinned
    if "TOMORITO_BUILD_PATHS" not in os.environ:
        return None
    built = os.environ["TOMORITO_BUILD_PATHS"].split()
    features = processor_features()
    runs = [name for name, _, needs, every in PATH_ROWS if name in built
            and (every == "true" or features is not None and set(needs.split()) <= features)]
    return runs[-1]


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
