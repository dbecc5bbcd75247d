#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times tomorito and kitomorito side by side with `cat FILE | wc -c`.

    python3 bench/bench.py [--exe build/tomorito] [--kitomorito build/kitomorito]
                           [--sizes 1M,100M] [--runs 5] [--baseline OTHER-BUILD]

Sizes are 1M, 100M and, on request, 1G (MB = 10^6 bytes). For each kind of
input and size it makes a file and times the program twice: reading the
file as its standard input (`tomorito < FILE | wc -c`, via "file") and
reading it through a pipe (`cat FILE | tomorito | wc -c`, via "pipe"),
where no size is known beforehand. After a warm-up it runs the program and
`cat FILE | wc -c` alternately and reports the median wall time of each,
the program's throughput and its ratio to `cat FILE | wc -c`, and the
program's peak resident memory (from one more run, under /usr/bin/time).
With --baseline, another build is timed in the same alternation, and its
time and the ratio to it are added. A last row times a ten-bit word
against /bin/true, in batches of launches.

A second table times kitomorito on the results of the bit kinds, made by
tomorito, and on a result of F digits as long as a tenth of the size, which
expands to fifteen bits a digit. Each from a file and through a pipe, into
`wc -c`, alternately with tomorito making that result from the bits and
with `cat BITS | wc -c` of the bits. Beside each figure it says whether a
target is met: kitomorito in at most the time tomorito took to make the
result (at most twice `cat BITS | wc -c` for the F digits), and a peak
memory of at most the result's size plus 16 MiB from a file, or one and a
half times it plus 16 MiB through a pipe, where the word grows step by
step.

Before any timing, each program's output on each 1 MB input is checked
against an independent computation; a bit word's result must also expand
back to exactly the word, and kitomorito must give it back. The benchmark
fails on a wrong output, never on a figure.
"""

import argparse
import array
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

# The tests' helpers, imported without writing their bytecode into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from common import KI_LABEL, KI_PROMPT, LABEL, PROMPT, WHITE, encode, expand  # noqa: E402

SIZES = {"1M": 10**6, "100M": 10**8, "1G": 10**9}
BITS = bytes(b"01"[c & 1] for c in range(256))
# Random bytes with the six white-space bytes moved to letters.
NOT_WHITE = bytes(b"abcdef"[WHITE.index(c)] if c in WHITE else c for c in range(256))


def random_bytes(rng, n):
    """n random bytes, made in pieces that the generator can handle."""
    piece = 10**8
    return b"".join(rng.randbytes(min(piece, n - i)) for i in range(0, n, piece))


def geometric(u):
    """The run length for a quantile u of a geometric law of mean 8."""
    return 1 + int(math.log(1 - u) / math.log(7 / 8))


# A run of zeros and a run of ones for each 16-bit random value.
PAIRS = [b"0" * geometric((hi + 0.5) / 256) + b"1" * geometric((lo + 0.5) / 256)
         for hi in range(256) for lo in range(256)]


def runs_of_mean_8(rng, n):
    pairs = array.array("H", random_bytes(rng, 2 * (n // 14 + 16)))
    word = b"".join(map(PAIRS.__getitem__, pairs))
    assert len(word) >= n
    return word[:n]


KINDS = [
    ("random bits", True, lambda rng, n: random_bytes(rng, n).translate(BITS)),
    ("runs of mean 8", True, runs_of_mean_8),
    ("alternating 01", True, lambda rng, n: (b"01" * (n // 2 + 1))[:n]),
    ("one run of zeros", True, lambda rng, n: b"0" * n),
    ("random bytes", False, lambda rng, n: random_bytes(rng, n).translate(NOT_WHITE)),
]


def f_digits(rng, n):
    """The bits of a result of n / 10 F digits: runs of fifteen."""
    return (b"0" * 15 + b"1" * 15) * (n // 20)


# The kinds whose results kitomorito expands: tomorito's bit kinds, and runs
# of fifteen, whose result is all F digits.
EXPANDED = [(name, make) for name, is_bits, make in KINDS if is_bits]
EXPANDED.append(("F digits", f_digits))
# The targets, as factors: of tomorito's time, of cat's for the F digits.
AT_MOST_TOMORITO, AT_MOST_CAT = 1.0, 2.0


def spawn_wait(argv, stdin, stdout):
    """Runs argv to its end; returns (wall seconds, exit status)."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0),
                                       (os.POSIX_SPAWN_DUP2, stdout, 1)])
    _, status = os.waitpid(pid, 0)
    return time.perf_counter() - start, os.waitstatus_to_exitcode(status)


def program_into_wc(exe, path, through):
    """The wall time of `exe < path | wc -c`, or of `cat path | exe | wc -c`
    where `through` is "pipe"."""
    with open(path, "rb") as stdin:
        start = time.perf_counter()
        r, w = os.pipe()
        wc = subprocess.Popen(["wc", "-c"], stdin=r, stdout=subprocess.DEVNULL)
        os.close(r)
        if through == "pipe":
            cat = subprocess.Popen(["cat", path], stdout=subprocess.PIPE)
            _, status = spawn_wait([exe], cat.stdout.fileno(), w)
            cat.stdout.close()
            cat.wait()
        else:
            _, status = spawn_wait([exe], stdin.fileno(), w)
        os.close(w)
        wc.wait()
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{exe} ended with status {status} on {path}")
    return wall


def peak_memory(exe, path, through):
    """The program's peak resident memory in KiB, as /usr/bin/time reports it.

    It is measured apart from the timed runs: a child started by this
    script would also count the memory of the script itself."""
    with open(path, "rb") as f, tempfile.NamedTemporaryFile("r") as report:
        cat = subprocess.Popen(["cat", path], stdout=subprocess.PIPE) if through == "pipe" else None
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, exe],
                       stdin=cat.stdout if cat else f, stdout=subprocess.DEVNULL, check=True)
        if cat:
            cat.stdout.close()
            cat.wait()
        return int(report.read().split()[-1])


def cat_into_wc(path):
    start = time.perf_counter()
    cat = subprocess.Popen(["cat", path], stdout=subprocess.PIPE)
    wc = subprocess.Popen(["wc", "-c"], stdin=cat.stdout, stdout=subprocess.DEVNULL)
    cat.stdout.close()
    cat.wait()
    wc.wait()
    return time.perf_counter() - start


def check(exe, name, is_bits, word):
    out = subprocess.run([exe], input=word, capture_output=True, check=True).stdout
    result = out[len(PROMPT + LABEL):-1]
    if out != PROMPT + LABEL + encode(word) + b"\n":
        sys.exit(f"wrong output of {exe} on 1 MB of {name}")
    if is_bits and expand(result) != word:
        sys.exit(f"the result on 1 MB of {name} does not expand back to the word")


def result_file(tomorito, bits_path, path):
    """Writes tomorito's result for the bits at bits_path to path, as one
    word and a line feed; returns its size."""
    with open(bits_path, "rb") as bits:
        out = subprocess.run([tomorito], stdin=bits, capture_output=True, check=True).stdout
    with open(path, "wb") as f:
        f.write(out[len(PROMPT + LABEL):])
    return len(out) - len(PROMPT + LABEL)


def check_expansion(kitomorito, name, bits, result):
    out = subprocess.run([kitomorito], input=result + b"\n", capture_output=True).stdout
    if out != KI_PROMPT + KI_LABEL + bits + b"\n":
        sys.exit(f"wrong output of {kitomorito} on the result of 1 MB of {name}")


def met(figure, limit):
    """A target and whether the figure meets it."""
    return f"<={limit:.1f}: {'met' if figure <= limit else 'MISSED'}"


def expansion_table(tomorito, kitomorito, sizes, runs, seed, tmp):
    """kitomorito on the results of the bit kinds, beside tomorito making
    them and cat of the bits; see the description at the top."""
    rng = random.Random(seed)
    for name, make in EXPANDED:
        bits = make(rng, SIZES["1M"])
        check_expansion(kitomorito, name, bits, encode(bits))
    print("kitomorito's outputs on the results of 1 MB checked")
    print(f"{'result of':<18}{'size':>6}{'via':>5}{'kito s':>9}{'tomo s':>9}{'x tomo':>7}"
          f"{'cat|wc s':>10}{'x cat':>7}  {'speed target':<18}{'peak MiB':>9}{'in MiB':>8}"
          f"  memory target")
    bits_path, path = os.path.join(tmp, "bits"), os.path.join(tmp, "result")
    for size in sizes:
        for name, make in EXPANDED:
            with open(bits_path, "wb") as f:
                f.write(make(rng, SIZES[size]))
            mib = result_file(tomorito, bits_path, path) / 2**20
            for through in ("file", "pipe"):
                (ki, to), cat, peak = time_input([(kitomorito, path), (tomorito, bits_path)],
                                                 through, runs, bits_path)
                if name == "F digits":
                    speed = "x cat " + met(ki / cat, AT_MOST_CAT)
                else:
                    speed = "x tomo " + met(ki / to, AT_MOST_TOMORITO)
                memory = met(peak / 1024, (1 if through == "file" else 1.5) * mib + 16)
                print(f"{name:<18}{size:>6}{through:>5}{ki:>9.4f}{to:>9.4f}{ki / to:>7.2f}"
                      f"{cat:>10.4f}{ki / cat:>7.2f}  {speed:<18}{peak / 1024:>9.1f}{mib:>8.1f}"
                      f"  {memory}", flush=True)
    os.remove(bits_path)
    os.remove(path)


def time_input(programs, through, runs, cat_path):
    """Median wall times of each (program, input) pair in `programs` and of
    `cat cat_path | wc -c`, run alternately after a warm-up, and the first
    program's peak memory on its input."""
    for exe, path in programs:  # the warm-up, which also brings the files into the cache
        program_into_wc(exe, path, through)
    cat_into_wc(cat_path)
    walls, bases = [[] for _ in programs], []
    for _ in range(runs):
        for (exe, path), times in zip(programs, walls):
            times.append(program_into_wc(exe, path, through))
        bases.append(cat_into_wc(cat_path))
    return ([statistics.median(t) for t in walls], statistics.median(bases),
            peak_memory(*programs[0], through))


def time_launches(argv, stdin_path, batch):
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        for _ in range(batch):
            os.lseek(stdin.fileno(), 0, os.SEEK_SET)
            if spawn_wait(argv, stdin.fileno(), null.fileno())[1] != 0:
                sys.exit(f"{argv[0]} failed")
        return (time.perf_counter() - start) / batch


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", default=os.path.join(here, "..", "build", "tomorito"))
    parser.add_argument("--kitomorito", default=os.path.join(here, "..", "build", "kitomorito"))
    parser.add_argument("--sizes", default="1M,100M", help="of 1M, 100M, 1G")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each command")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--baseline", help="another build of the program, timed alongside")
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    exes = [exe] + ([os.path.abspath(args.baseline)] if args.baseline else [])
    sizes = args.sizes.split(",")
    if any(s not in SIZES for s in sizes) or args.runs < 1:
        parser.error("sizes are 1M, 100M or 1G; runs at least 1")

    rng = random.Random(args.seed)
    for name, is_bits, make in KINDS:
        word = make(rng, SIZES["1M"])
        for e in exes:
            check(e, name, is_bits, word)
    print("outputs on 1 MB checked against an independent computation")

    base_head = f"{'baseline s':>11}{'x base':>7}" if args.baseline else ""
    print(f"{'input':<18}{'size':>6}{'via':>5}{'program s':>11}{'MB/s':>8}{'cat|wc s':>10}"
          f"{'ratio':>7}{'peak MiB':>10}{'x input':>9}{base_head}")
    totals = {}
    with tempfile.TemporaryDirectory() as tmp:
        for size in sizes:
            n = SIZES[size]
            for name, _, make in KINDS:
                path = os.path.join(tmp, "input")
                with open(path, "wb") as f:
                    f.write(make(rng, n))
                for through in ("file", "pipe"):
                    walls, base, peak = time_input([(e, path) for e in exes], through,
                                                   args.runs, path)
                    wall = walls[0]
                    totals[(name, size, through)] = wall
                    mib = peak / 1024
                    vs = f"{walls[1]:>11.4f}{wall / walls[1]:>7.2f}" if args.baseline else ""
                    print(f"{name:<18}{size:>6}{through:>5}{wall:>11.4f}{n / wall / 1e6:>8.0f}"
                          f"{base:>10.4f}{wall / base:>7.2f}{mib:>10.1f}{mib * 2**20 / n:>9.2f}{vs}",
                          flush=True)
                os.remove(path)

        word = os.path.join(tmp, "word")
        with open(word, "wb") as f:
            f.write(b"0110100111\n")
        batch = 200
        mine, true = [], []
        time_launches([exe], word, batch)
        time_launches(["/bin/true"], word, batch)
        for _ in range(max(args.runs, 5)):
            mine.append(time_launches([exe], word, batch))
            true.append(time_launches(["/bin/true"], word, batch))
        m, t = statistics.median(mine), statistics.median(true)
        print(f"ten-bit word: {m * 1e3:.3f} ms a launch, /bin/true {t * 1e3:.3f} ms, "
              f"ratio {m / t:.2f} (median of {len(mine)} batches of {batch})")

    if "100M" in sizes and "1G" in sizes:
        for name, _, _ in KINDS:
            for through in ("file", "pipe"):
                ratio = totals[(name, "1G", through)] / totals[(name, "100M", through)]
                print(f"1G / 100M time, {name}, {through}: {ratio:.2f}")

    with tempfile.TemporaryDirectory() as tmp:
        expansion_table(exe, os.path.abspath(args.kitomorito), sizes, args.runs, args.seed, tmp)


if __name__ == "__main__":
    main()
