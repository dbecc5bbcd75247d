#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every command that the documents give for a figure is one of
the tree's: each `python3 SCRIPT ...` that they quote names a script of the
tree, and each option that it passes, `--NAME`, is one that the script's
own --help lists; each `cmake --preset NAME` names a preset that
`cmake --list-presets` lists.

    python3 tests/figure_commands.py

Prints each command checked; exits 1, naming what is wrong, where any is
not the tree's.
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCUMENTS = ["README.md", "CONTRIBUTING.md", "bench/README.md", "tomorito.1", "kitomorito.1"]


def commands(text):
    """Each command in the text that runs a script with python3, its lines
    joined where a backslash goes on, up to a backtick or the line's end;
    and each preset named with cmake --preset."""
    text = re.sub(r"\\\n\s*", " ", text.replace(r"\-", "-"))
    scripts = re.findall(r"python3 (?:-B )?([\w/]+\.py)([^`\n]*)", text)
    presets = re.findall(r"(?:cmake(?: --build)?|ctest) --preset[ =](?!NAME)([\w-]+)", text)
    return scripts, presets


def main():
    argparse.ArgumentParser(description=__doc__.split("\n\n")[0]).parse_args()
    faults = []
    helps = {}
    listed = subprocess.run(["cmake", "--list-presets"], cwd=ROOT, capture_output=True,
                            text=True, check=True).stdout
    known_presets = set(re.findall(r'^\s+"([\w-]+)"', listed, re.M))
    for document in DOCUMENTS:
        with open(os.path.join(ROOT, document), encoding="utf-8") as f:
            scripts, presets = commands(f.read())
        for script, rest in scripts:
            print(f"{document}: python3 {script}{rest}")
            if not os.path.isfile(os.path.join(ROOT, script)):
                faults.append(f"{document}: {script} is not in the tree")
                continue
            if script not in helps:
                helps[script] = subprocess.run([sys.executable, "-B", script, "--help"], cwd=ROOT,
                                               capture_output=True, text=True, timeout=60).stdout
            for option in re.findall(r"(?<![\w-])(--[a-z][\w-]*)", rest):
                if not re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])",
                                 helps[script]):
                    faults.append(f"{document}: {script} takes no {option}")
        for preset in presets:
            if preset not in known_presets:
                faults.append(f"{document}: no preset {preset}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("every command that the documents give is the tree's")


if __name__ == "__main__":
    main()
