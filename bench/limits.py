#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Tells what each program does under an address-space limit (`ulimit -v`)
too small for it: where it cannot start, and how it ends there.

    python3 bench/limits.py PROGRAM... [--from 2048] [--to 8192] [--step 16]
                            [--trials 20]

Runs each PROGRAM on the word 01 through a pipe, --trials times at each
limit from --from to --to KiB in steps of --step, and prints one row for
each band of limits where the runs ended alike: how they ended (the result
written, or the first line on standard error with the exit status or
signal) and in how many of the trials. Where the system places a program
at random addresses, the same limit can end two ways; such a limit gets a
row of its own. Linux only.
"""

import argparse
import resource
import signal
import subprocess


def ending(program, limit_kib):
    """How one run of the program on 01 ends under the limit."""
    limit = limit_kib * 1024

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    run = subprocess.run([program], input=b"01\n", capture_output=True, preexec_fn=limited)
    if run.returncode == 0 and run.stdout.count(b"\n") == 2 and not run.stderr:
        return "the result written, status 0"
    line = run.stderr.split(b"\n")[0].decode("ascii", "replace")
    line = line.replace(program, "PROGRAM")
    if run.returncode < 0:
        how = signal.Signals(-run.returncode).name
    else:
        how = "status %d" % run.returncode
    return "%s (%s)" % (line or "nothing on standard error", how)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--from", dest="start", type=int, default=2048)
    parser.add_argument("--to", type=int, default=8192)
    parser.add_argument("--step", type=int, default=16)
    parser.add_argument("--trials", type=int, default=20)
    args = parser.parse_args()
    for program in args.programs:
        print("%s, %d trials a limit:" % (program, args.trials))
        print()
        print("| limit, KiB | how the runs ended |")
        print("| --- | --- |")
        rows = []  # [first limit, last limit, what]
        for limit in range(args.start, args.to + 1, args.step):
            counts = {}
            for _ in range(args.trials):
                how = ending(program, limit)
                counts[how] = counts.get(how, 0) + 1
            what = "; ".join(how if n == args.trials else "%s: %d" % (how, n)
                             for how, n in sorted(counts.items(), key=lambda c: -c[1]))
            if rows and rows[-1][2] == what and len(counts) == 1:
                rows[-1][1] = limit
            else:
                rows.append([limit, limit, what])
        for first, last, what in rows:
            band = "%d" % first if first == last else "%d to %d" % (first, last)
            print("| %s | %s |" % (band, what))
        print()


if __name__ == "__main__":
    main()
