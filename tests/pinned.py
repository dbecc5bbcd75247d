# SPDX-License-Identifier: MIT
"""The scan's paths as the suites meet them: which one the programs take,
and which ones the processor that runs them has, told apart from the
programs' own choice by the processor's features."""

import os

from facts import EMULATED, WINDOWS, path_rows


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
    return {name for name, processors, needs, *_ in path_rows()
            if processors in ("minden", kind) and set(needs.split()) <= features}


def chosen_path():
    """The path that the programs take at their start: the one pinned
    (TOMORITO_PINNED), or else the widest of those that the build has for
    its processor (TOMORITO_BUILD_PATHS, as configuring read them, which
    must be the paths that the runner says the build has) that the
    processor runs: every processor of its kind, or one with the path's
    features, where they are known. None where the build's paths are not
    named, as by a suite run by hand."""
    pinned = os.environ.get("TOMORITO_PINNED")
    if pinned:
        return pinned
    if "TOMORITO_BUILD_PATHS" not in os.environ:
        return None
    built = os.environ["TOMORITO_BUILD_PATHS"].split()
    has = [name for name, *_, built_here, _ in path_rows() if built_here]
    if built != has:
        raise AssertionError(f"configuring read the paths {built}, the build has {has}")
    features = processor_features()
    runs = [name for name, _, needs, every, *_ in path_rows() if name in built
            and (every or features is not None and set(needs.split()) <= features)]
    return runs[-1]
