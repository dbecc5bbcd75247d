#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the size of a pipe's read against how far ahead a pipe's room asks for its pages.

    python3 bench/sweep.py --baseline OTHER-BUILD/tomorito ... [--reads 8K,16K,32K,64K]
                           [--ahead 0,256K,1M,2M] [--via pipe] [--pairs 11] [--work DIR]

Builds this tree, as its files stand, once for each pair of a read size
(bemenet.hpp's cso_olvasas, the most bytes that a read of a pipe takes) and
a distance (olvaso.hpp's csobol_elore, how far ahead of its filling the
room of a word from a pipe asks for its pages; 0 for not at all), from the
no-tests preset, in a folder of its own under --work. It then times each
build against each --baseline as `bench.py --baseline` does (bench.py's
against_baselines), on the ways that --via names, and ends with a table a
baseline: for each build, the geometric mean of the medians of its ratios
in both orders on each row. It fails where a constant is not found to
change, rather than timing the tree as it stands under another name.
"""

import argparse
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile

import bench

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Each constant that a build of the sweep sets: its file, and its definition
# with the value in a group of its own.
CONSTANTS = {
    "cso_olvasas": ("bemenet.hpp", r"constexpr std::size_t cso_olvasas = (.+);"),
    "csobol_elore": ("olvaso.hpp", r"inline constexpr std::string::size_type csobol_elore = (.+);"),
}


def size(text):
    """Bytes from 8K, 1M and the like, in units of 1024."""
    units = {"K": 1 << 10, "M": 1 << 20}
    return int(text[:-1]) * units[text[-1]] if text[-1] in units else int(text)


def set_constant(tree, name, value):
    """Sets the constant `name` in the copy `tree` to `value`, or fails."""
    file, pattern = CONSTANTS[name]
    path = os.path.join(tree, file)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = list(re.finditer(pattern, text))
    if len(found) != 1:
        sys.exit(f"sweep: {name} is defined {len(found)} times in {file}, not once as {pattern}")
    start, end = found[0].span(1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:start] + f"{value}" + text[end:])


def build(work, read, ahead):
    """A build of this tree with the read size and the distance: its tomorito."""
    tree = os.path.join(work, f"src-{read}-{ahead}")
    # The tree's files as they stand, new ones too, none that git ignores.
    files = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others",
                            "--exclude-standard"], capture_output=True,
                           check=True).stdout.decode().split("\0")
    for file in filter(lambda f: os.path.isfile(os.path.join(ROOT, f)), files):
        os.makedirs(os.path.dirname(os.path.join(tree, file)), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, file), os.path.join(tree, file))
    set_constant(tree, "cso_olvasas", f"std::size_t {{ {size(read)} }}")
    set_constant(tree, "csobol_elore", f"std::string::size_type {{ {size(ahead)} }}")
    out = os.path.join(work, f"build-{read}-{ahead}")
    for command in (["cmake", "--preset", "no-tests", "-S", tree, "-B", out],
                    ["cmake", "--build", out, f"-j{os.cpu_count()}"]):
        done = subprocess.run(command, capture_output=True, text=True, cwd=tree)
        if done.returncode != 0:
            sys.exit(f"sweep: {' '.join(command)} failed:\n{done.stdout}{done.stderr}")
    return os.path.join(out, "tomorito")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--baseline", action="append", required=True,
                        help="another build's tomorito, with its kitomorito beside it")
    parser.add_argument("--reads", default="8K,16K,32K,64K")
    parser.add_argument("--ahead", default="0,256K,1M,2M")
    parser.add_argument("--via", default="pipe", help="of file, pipe")
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", help="where the builds are made (default: a scratch folder)")
    args = parser.parse_args()
    vias = args.via.split(",")
    if any(v not in ("file", "pipe") for v in vias) or args.pairs < 2:
        parser.error("vias are file or pipe; pairs at least 2")
    work = args.work or tempfile.mkdtemp()
    if not args.work:
        atexit.register(shutil.rmtree, work)
    points = [(r, a) for r in args.reads.split(",") for a in args.ahead.split(",")]
    builds = {point: build(work, *point) for point in points}  # all before any timing
    print(f"{len(builds)} builds of this tree, each a read size and a distance ahead", flush=True)
    means = {}
    for point, exe in builds.items():
        print(f"reads of {point[0]}, pages asked for {point[1]} ahead:", flush=True)
        ki = os.path.join(os.path.dirname(exe), "kitomorito")
        floor = os.path.join(os.path.dirname(exe), "bench", "padlo")
        new, new_ki, _, _, olds, old_kis = bench.checked_copies(
            exe, ki, floor, [os.path.abspath(b) for b in args.baseline], args.seed)
        with tempfile.TemporaryDirectory() as tmp:
            means[point] = bench.against_baselines(new, new_ki, olds, old_kis, args.pairs, 0, vias,
                                                   args.seed, tmp)
    short = {"random bits": "random", "runs of mean 8": "mean 8", "alternating 01": "alternating",
             "one run of zeros": "one run"}
    rows = [(program, kind, via) for program in ("tomorito", "kitomorito")
            for kind in bench.BASELINE_KINDS for via in vias]
    for k, baseline in enumerate(args.baseline, 1):
        print(f"each build's wall time / base{k}'s ({baseline}), the mean of both orders' medians")
        print(f"{'read':>5}{'ahead':>6}" + "".join(f"{p[:4]} {short[kind]} {via}".rjust(22)
                                               for p, kind, via in rows))
        for point in points:
            print(f"{point[0]:>5}{point[1]:>6}"
                  + "".join(f"{means[point][(k, *row)]:>22.3f}" for row in rows), flush=True)


if __name__ == "__main__":
    main()
