#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times tomorito and kitomorito side by side with `cat FILE | wc -c`.

    python3 bench/bench.py [--exe build/tomorito] [--kitomorito build/kitomorito]
                           [--floor build/bench/padlo] [--sizes 1M,100M] [--runs 5]
                           [--peer-size 10M] [--baseline OTHER-BUILD/tomorito ...]
                           [--pairs 41] [--launch-pairs 100] [--via file,pipe]
                           [--only-baseline]
    python3 bench/bench.py --scale [--runs 3]

It first names the processor and the path that the programs take on it
(bench/utja). Sizes are 1M, 100M and, on request, 1G (MB = 10^6 bytes);
with the sizes by default, random bits of 1 GB too where the machine has
the memory and the disk, with their time over 100 MB's. For each kind of
input and size it makes a file and times the program twice: reading the
file as its standard input (`tomorito < FILE | wc -c`, via "file") and
reading it through a pipe (`cat FILE | tomorito | wc -c`, via "pipe"),
where no size is known beforehand. After a warm-up it runs the program and
`cat FILE | wc -c` and the floor alternately, and reports the median wall
time of each, the program's throughput, its ratio to `cat FILE | wc -c` and
to the floor, and the program's peak resident memory (from one more run,
started by bench/csucs, which reports it). The floor, bench/padlo, is the
least that a reader of the word must do: large reads into one buffer, up to
the first white space. A last row times a ten-bit word against /bin/true,
in batches of launches.

A second table times kitomorito on the results of the bit kinds, made by
tomorito, and on a result of F digits as long as a tenth of the size, which
expands to fifteen bits a digit. Each from a file and through a pipe, into
`wc -c`, alternately with tomorito making that result from the bits, with
`cat BITS | wc -c` of the bits and with the floor reading the result. Beside
each figure it says whether a target is met: kitomorito through a pipe in
at most the time tomorito took to make the result (at most twice `cat BITS
| wc -c` for the F digits, both ways), and a peak memory of at most the result's size plus 16 MiB from a
file, or one and a tenth times it plus 16 MiB through a pipe, where a word
that has no room for 1 GiB at once is read in pieces and then joined. Also
tomorito's peak through a pipe at most its peak from the file plus 16 MiB.

A third table times each program against the floor of its data model,
bench/modell_tomorito and bench/modell_kitomorito beside padlo: the program
itself with its encoding or expansion replaced by a fill of a result as
long as the real one, whose length it is given. On the bit kinds and their
results, from a file and through a pipe, into `wc -c` and into /dev/null,
in turn: `x model` is the program's time over its model's, `x tomo`
kitomorito's over tomorito's. Targets, through a pipe: tomorito on random
bits at most 1.25 times its model into `wc -c`, 1.30 into /dev/null; `x tomo`
at most 1.0. From a file tomorito and its model take the word where it
lies, in a mapping, and kitomorito reads it into a room: the ratios are
shown, and held to no target (bench/README.md says why).

Each program is also timed against a Python one-liner that does the same
on --peer-size of random bits (or their result), from a file, once their
outputs are found to agree, under the Python that runs the benchmark,
whose version and build it prints.

Each --baseline, another build's tomorito with its kitomorito beside it, is
then timed against this build pair by pair on the same input: --pairs pairs
with this build first in each, then as many with the baseline first, on 100
MB of each bit kind (for kitomorito, their results), from a file and
through a pipe (--via: one of them), and --launch-pairs pairs of single
launches on a ten-bit word (0: none). Each row gives, for each order, the median of
the per-pair ratios of wall time, this build's over the baseline's, with
their quartiles, and both builds' peaks. The second run of a pair tends to
be the slower, so each order alone leans one way; the geometric mean of the
two medians, which cancels that, is held against the limits, "no slower" at
most 1.02 and the start-up at most 1.05. Where the same mean of the
medians' own 95% bounds reaches across the limit, the row says to run
again. --only-baseline skips the tables before it.

--scale times each program alone on a word of all 1 bytes (for kitomorito a
result of runs of one) at 100 MB, 1.2 GB and 3.5 GB, from a file and through
a pipe: the median wall time, the time a byte over the 100 MB word's the same
way (through a pipe at most 1.1), and the peak, through a pipe at most the
file's plus 16 MiB. It needs about 8 GB of free memory and 4 GB of disk.

Before any timing, each program's output on each 1 MB input is checked
against an independent computation; a bit word's result must also expand
back to exactly the word, and kitomorito must give it back. The benchmark
fails on a wrong output, never on a figure.
"""

import argparse
import array
import atexit
import math
import os
import platform
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The tests' helpers, imported without writing their bytecode into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from common import KI_LABEL, KI_PROMPT, LABEL, PROMPT, WHITE, encode, expand  # noqa: E402

# bench/csucs, which runs a program and reports its peak memory: beside the floor.
CSUCS = None
SIZES = {"1M": 10**6, "10M": 10**7, "100M": 10**8, "1G": 10**9}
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


def spawn_wait(argv, stdin, stdout, env=None):
    """Runs argv to its end, with the environment variables of env added;
    returns (wall seconds, exit status)."""
    environment = dict(os.environ, **(env or {}))
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, environment,
                         file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0),
                                       (os.POSIX_SPAWN_DUP2, stdout, 1)])
    _, status = os.waitpid(pid, 0)
    return time.perf_counter() - start, os.waitstatus_to_exitcode(status)


def program_into_wc(exe, path, through, into="wc -c", env=None):
    """The wall time of `exe < path | wc -c`, or of `cat path | exe | wc -c`
    where `through` is "pipe"; into /dev/null in place of `wc -c` where
    `into` says so; `exe` is a path or a whole command, run with the
    environment variables of env added."""
    argv = exe if isinstance(exe, list) else [exe]
    with open(path, "rb") as stdin:
        start = time.perf_counter()
        if into == "/dev/null":
            w, wc = os.open(os.devnull, os.O_WRONLY), None
        else:
            r, w = os.pipe()
            wc = subprocess.Popen(["wc", "-c"], stdin=r, stdout=subprocess.DEVNULL)
            os.close(r)
        if through == "pipe":
            cat = subprocess.Popen(["cat", path], stdout=subprocess.PIPE)
            _, status = spawn_wait(argv, cat.stdout.fileno(), w, env)
            cat.stdout.close()
            cat.wait()
        else:
            _, status = spawn_wait(argv, stdin.fileno(), w, env)
        os.close(w)
        if wc:
            wc.wait()
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{exe} ended with status {status} on {path}")
    return wall


def peak_memory(exe, path, through):
    """The program's peak resident memory in KiB, as bench/csucs reports it.

    It is measured apart from the timed runs, from a small launcher: a child
    started by this script would also count the memory of the script
    itself."""
    with open(path, "rb") as f:
        cat = subprocess.Popen(["cat", path], stdout=subprocess.PIPE) if through == "pipe" else None
        report = subprocess.run([CSUCS, exe], stdin=cat.stdout if cat else f,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
        if cat:
            cat.stdout.close()
            cat.wait()
        return int(report.stderr.split()[-1])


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


# The Python one-liners that the programs are timed against.
PEERS = {
    "tomorito": "import sys,itertools; w=sys.stdin.read().split()[0]; print(w[0]+''.join('F0'*((n-1)//15)+'0123456789ABCDEF'[n-15*((n-1)//15)] for n in (len(list(g)) for _,g in itertools.groupby(w))))",
    "kitomorito": "import sys; r=sys.stdin.read().split()[0]; print(''.join('01'[(int(r[0])+k)%2]*int(d,16) for k,d in enumerate(r[1:])))",
}


def peer_rows(tomorito, kitomorito, size, runs, seed, tmp):
    """Each program against its Python one-liner, from a file of `size` of
    random bits, or of their result; see the description at the top."""
    rng = random.Random(seed)
    bits_path, result_path = os.path.join(tmp, "bits"), os.path.join(tmp, "result")
    with open(bits_path, "wb") as f:
        f.write(random_bytes(rng, SIZES[size]).translate(BITS))
    result_file(tomorito, bits_path, result_path)
    # One Python 3.11 ran the peers twice as fast as another on one machine:
    # the figures are of the one named here.
    print(f"the Python peers run under Python {platform.python_version()} "
          f"({platform.python_implementation()}, {sys.executable}, "
          f"built {platform.python_build()[1]} with {platform.python_compiler()})")
    print(f"{'against Python':<18}{'size':>6}{'program s':>11}{'python s':>10}{'x faster':>10}")
    for exe, name, path, label in ((tomorito, "tomorito", bits_path, PROMPT + LABEL),
                                   (kitomorito, "kitomorito", result_path, KI_PROMPT + KI_LABEL)):
        peer = [sys.executable, "-c", PEERS[name]]
        with open(path, "rb") as f:
            theirs = subprocess.run(peer, stdin=f, capture_output=True, check=True).stdout
        with open(path, "rb") as f:
            ours = subprocess.run([exe], stdin=f, capture_output=True, check=True).stdout
        if ours != label + theirs:
            sys.exit(f"{name} and its Python one-liner disagree on {size} of random bits")
        mine, python = [], []
        for _ in range(runs):
            mine.append(program_into_wc(exe, path, "file"))
            python.append(program_into_wc(peer, path, "file"))
        m, p = statistics.median(mine), statistics.median(python)
        print(f"{name:<18}{size:>6}{m:>11.4f}{p:>10.4f}{p / m:>10.1f}", flush=True)
    os.remove(bits_path)
    os.remove(result_path)


def processor(utja):
    """This processor's name, as Linux gives it, and the path that the
    programs take on it, as bench/utja tells."""
    name = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            names = [line.split(":", 1)[1].strip() for line in f
                     if line.startswith(("model name", "Processor", "CPU part"))]
        name = names[0] if names else name
    except OSError:
        pass
    path = subprocess.run([utja], capture_output=True, check=True, text=True).stdout.strip()
    return f"on {name}, {os.cpu_count()} processors; the programs' path {path}"


def met(figure, limit):
    """A target and whether the figure meets it."""
    return f"<={limit:.4g}: {'met' if figure <= limit else 'MISSED'}"


def expansion_table(tomorito, kitomorito, floor, sizes, runs, seed, tmp):
    """kitomorito on the results of the bit kinds, beside tomorito making
    them and cat of the bits; see the description at the top."""
    rng = random.Random(seed)
    print(f"{'result of':<18}{'size':>6}{'via':>5}{'kito s':>9}{'tomo s':>9}{'x tomo':>7}"
          f"{'cat|wc s':>10}{'x cat':>7}{'x floor':>8}  {'speed target':<18}{'peak MiB':>9}"
          f"{'in MiB':>8}  memory target")
    bits_path, path = os.path.join(tmp, "bits"), os.path.join(tmp, "result")
    for size in sizes:
        for name, make in EXPANDED:
            with open(bits_path, "wb") as f:
                f.write(make(rng, SIZES[size]))
            mib = result_file(tomorito, bits_path, path) / 2**20
            for through in ("file", "pipe"):
                (ki, to, fl), cat, peak = time_input(
                    [(kitomorito, path), (tomorito, bits_path), (floor, path)], through, runs,
                    bits_path)
                if name == "F digits":
                    speed = "x cat " + met(ki / cat, AT_MOST_CAT)
                elif through == "pipe":
                    speed = "x tomo " + met(ki / to, AT_MOST_TOMORITO)
                else:
                    speed = ""
                memory = met(peak / 1024, (1 if through == "file" else 1.1) * mib + 16)
                print(f"{name:<18}{size:>6}{through:>5}{ki:>9.4f}{to:>9.4f}{ki / to:>7.2f}"
                      f"{cat:>10.4f}{ki / cat:>7.2f}{ki / fl:>8.2f}  {speed:<18}{peak / 1024:>9.1f}"
                      f"{mib:>8.1f}  {memory}", flush=True)
    os.remove(bits_path)
    os.remove(path)


# The targets against the data models: tomorito on random bits through a
# pipe, into `wc -c` and into /dev/null, as factors of its model's time.
AT_MOST_MODEL = {"wc -c": 1.25, "/dev/null": 1.30}


def model_table(tomorito, kitomorito, models, sizes, runs, seed, tmp):
    """Each program against the floor of its data model, on the bit kinds
    and their results; see the description at the top."""
    rng = random.Random(seed)
    print(f"{'input':<18}{'size':>6}{'via':>5}{'into':>10}{'tomo s':>9}{'model s':>9}"
          f"{'x model':>8}{'kito s':>9}{'model s':>9}{'x model':>8}{'x tomo':>7}  targets")
    bits_path, path = os.path.join(tmp, "bits"), os.path.join(tmp, "result")
    for size in sizes:
        for name, make in EXPANDED[:-1]:
            bits = make(rng, SIZES[size])
            with open(bits_path, "wb") as f:
                f.write(bits)
            length = result_file(tomorito, bits_path, path) - 1  # without the line end
            tomo_env = {"TOMORITO_MODELL_HOSSZA": str(length)}
            kito_env = {"TOMORITO_MODELL_HOSSZA": str(len(bits))}
            for through in ("file", "pipe"):
                for into in ("wc -c", "/dev/null"):
                    timed = [(tomorito, bits_path, None), (models[0], bits_path, tomo_env),
                             (kitomorito, path, None), (models[1], path, kito_env)]
                    for exe, inp, env in timed:  # the warm-up
                        program_into_wc(exe, inp, through, into, env)
                    walls = [[] for _ in timed]
                    for _ in range(runs):
                        for (exe, inp, env), times in zip(timed, walls):
                            times.append(program_into_wc(exe, inp, through, into, env))
                    to, tm, ki, km = (statistics.median(t) for t in walls)
                    targets = []
                    if through == "pipe":
                        targets.append("x tomo " + met(ki / to, AT_MOST_TOMORITO))
                    if name == "random bits" and through == "pipe":
                        targets.insert(0, "x model " + met(to / tm, AT_MOST_MODEL[into]))
                    print(f"{name:<18}{size:>6}{through:>5}{into:>10}{to:>9.4f}{tm:>9.4f}"
                          f"{to / tm:>8.2f}{ki:>9.4f}{km:>9.4f}{ki / km:>8.2f}{ki / to:>7.2f}  "
                          f"{', '.join(targets)}", flush=True)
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


def quartiles(ratios):
    """The median of the ratios with the spread between their quartiles, as
    shown, and the bounds within which the median itself lies in 95 runs of
    100: the order statistics n/2 -+ 0.98 sqrt(n), whatever the law."""
    q1, median, q3 = statistics.quantiles(ratios, n=4, method="inclusive")
    ordered, n = sorted(ratios), len(ratios)
    low = max(0, math.floor(n / 2 - 0.98 * math.sqrt(n)))
    high = min(n - 1, math.ceil(n / 2 + 0.98 * math.sqrt(n)) - 1)
    return f"{median:.3f} ({q1:.2f}-{q3:.2f})", median, ordered[low], ordered[high]


def paired(timed, new, old, pairs):
    """The ratios new / old of `timed(program)`, the wall time of one run,
    pair by pair: `pairs` pairs with the new build first in each, then
    `pairs` with the old first. Gives both lists."""
    timed(new)  # the warm-up, which also brings the files into the cache
    timed(old)
    new_first, old_first = [], []
    for _ in range(pairs):
        a = timed(new)
        new_first.append(a / timed(old))
    for _ in range(pairs):
        b = timed(old)
        old_first.append(timed(new) / b)
    return new_first, old_first


# The limits against a baseline, the build of an older commit: (program,
# kind, via) at 100M, or the ten-bit word's start-up, and the most that the
# median of the ratios may be in each order.
# The bit kinds that the baselines are timed on.
BASELINE_KINDS = ("random bits", "runs of mean 8", "alternating 01", "one run of zeros")
TARGETS = {
    **{(program, kind, through): 1.02 for program in ("tomorito", "kitomorito")
       for kind in BASELINE_KINDS for through in ("file", "pipe")},
    ("tomorito", "ten-bit word", "start-up"): 1.05,
    ("kitomorito", "ten-bit word", "start-up"): 1.05,
}


def limit_row(key, new_first, old_first):
    """One row of the paired comparison: the medians and spreads in each
    order, and their geometric mean against the limit, with that mean. The
    second run of a pair tends to be the slower, so that each order alone
    leans one way: the mean of the two cancels that."""
    shown_a, med_a, low_a, high_a = quartiles(new_first)
    shown_b, med_b, low_b, high_b = quartiles(old_first)
    both = math.sqrt(med_a * med_b)
    verdict = f"{both:.3f}"
    limit = TARGETS.get(key)
    if limit is not None:
        verdict += " " + met(both, limit)
        if math.sqrt(low_a * low_b) <= limit < math.sqrt(high_a * high_b):
            verdict += ", straddled: run again"
    return f"{shown_a:>20}{shown_b:>20}  {verdict:<44}", both


def against_baselines(exe, kitomorito, baselines, ki_baselines, pairs, launch_pairs, vias, seed,
                      tmp):
    """Each program against each baseline, pair by pair, on the same input:
    100 MB of each bit kind (for kitomorito, their results), from a file
    and through a pipe (those of `vias`), and the ten-bit word's start-up,
    one launch a run, unless launch_pairs is 0. Prints the medians of the
    ratios of wall time with their quartiles in each order, and the peaks
    of both; gives the geometric means of the medians, by (baseline's
    number, program, kind, via)."""
    rng = random.Random(seed)
    bits_path, result_path = os.path.join(tmp, "bits"), os.path.join(tmp, "result")
    words = {program: os.path.join(tmp, program + "-word") for program in ("tomorito", "kitomorito")}
    kinds = [(name, make) for name, _, make in KINDS if name in BASELINE_KINDS]
    means = {}
    for k, (old, ki_old) in enumerate(zip(baselines, ki_baselines)):
        print(f"against base{k + 1}, {pairs} pairs in each order ({launch_pairs} for the "
              f"ten-bit word): this build's wall time / base{k + 1}'s, median (quartiles)")
        print(f"{'program':<11}{'input':<18}{'via':>5}{'new first':>20}{'old first':>20}"
              f"  {'both, limit':<44}peak MiB new / old")
        for name, make in kinds:
            with open(bits_path, "wb") as f:
                f.write(make(rng, SIZES["100M"]))
            result_file(exe, bits_path, result_path)
            for program, new, base, path in (("tomorito", exe, old, bits_path),
                                             ("kitomorito", kitomorito, ki_old, result_path)):
                for through in vias:
                    ratios = paired(lambda e: program_into_wc(e, path, through), new, base, pairs)
                    peaks = [peak_memory(e, path, through) / 1024 for e in (new, base)]
                    row, means[(k + 1, program, name, through)] = limit_row(
                        (program, name, through), *ratios)
                    print(f"{program:<11}{name:<18}{through:>5}{row}"
                          f"{peaks[0]:.1f} / {peaks[1]:.1f}", flush=True)
        for program, new, base in (("tomorito", exe, old), ("kitomorito", kitomorito, ki_old)):
            if launch_pairs == 0:
                break
            with open(words[program], "wb") as f:
                f.write(b"0110100111\n" if program == "tomorito" else b"01122112\n")
            ratios = paired(lambda e: time_launches([e], words[program], 1), new, base,
                            launch_pairs)
            row, means[(k + 1, program, "ten-bit word", "start-up")] = limit_row(
                (program, "ten-bit word", "start-up"), *ratios)
            print(f"{program:<11}{'ten-bit word':<18}{'':>5}{row}".rstrip(), flush=True)
    for path in (bits_path, *words.values()):
        if os.path.exists(path):
            os.remove(path)
    return means


# The sizes of the scale table, in bytes.
SCALE = {"100M": 10**8, "1.2G": 12 * 10**8, "3.5G": 35 * 10**8}


def scale_table(exe, kitomorito, runs, tmp):
    """Each program on a word of all 1 bytes (for kitomorito a result of runs
    of one) at 100 MB, 1.2 GB and 3.5 GB, from a file and through a pipe:
    the median wall time and the time a byte against 100 MB the same way,
    and the peak memory, through a pipe against the file's plus 16 MiB."""
    path = os.path.join(tmp, "ones")
    print(f"{'program':<11}{'size':>6}{'via':>5}{'wall s':>9}{'ns/byte':>9}{'x 100M':>8}"
          f"  {'time target':<16}{'peak MiB':>10}  memory target")
    per_byte, peaks = {}, {}
    for size, n in SCALE.items():
        with open(path, "wb") as f:
            piece = b"1" * (10**8)
            for _ in range(n // 10**8):
                f.write(piece)
            f.write(b"\n")
        for program, e in (("tomorito", exe), ("kitomorito", kitomorito)):
            for through in ("file", "pipe"):
                program_into_wc(e, path, through)  # the warm-up
                wall = statistics.median(program_into_wc(e, path, through) for _ in range(runs))
                peak = peak_memory(e, path, through) / 1024
                per_byte[(program, size, through)] = wall / n
                peaks[(program, size, through)] = peak
                ratio = wall / n / per_byte[(program, "100M", through)]
                time_target = met(ratio, 1.1) if through == "pipe" and size != "100M" else ""
                memory = (met(peak, peaks[(program, size, "file")] + 16) if through == "pipe"
                          else "")
                print(f"{program:<11}{size:>6}{through:>5}{wall:>9.3f}{wall / n * 1e9:>9.3f}"
                      f"{ratio:>8.2f}  {time_target:<16}{peak:>10.1f}  {memory}", flush=True)
    os.remove(path)


def checked_copies(exe, kitomorito, floor, baselines, seed):
    """Copies the programs to time, this build's (with its floor, csucs,
    utja and data models beside the floor) and each baseline's tomorito
    with its kitomorito, into a scratch folder that goes at exit, as an
    installed program is: one that the linker has just written took 5 to
    7 more page faults to start (perf stat), which made a build tree's
    ten-bit word look up to 7% slower than a copy. Checks each program's
    output on 1 MB of each kind (made from `seed`), and the floor's, and ends the benchmark on
    a wrong one. Gives the copies: this build's tomorito, kitomorito,
    floor, utja and models, then the baselines' and their kitomoritos."""
    global CSUCS
    copies = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, copies)

    def copied(path, build):
        os.makedirs(os.path.join(copies, build), exist_ok=True)
        return shutil.copy2(path, os.path.join(copies, build))

    beside = os.path.dirname(floor)
    CSUCS = copied(os.path.join(beside, "csucs"), "floor")
    utja = copied(os.path.join(beside, "utja"), "floor")
    models = [copied(os.path.join(beside, "modell_" + name), "floor")
              for name in ("tomorito", "kitomorito")]
    exe, kitomorito, floor = copied(exe, "0"), copied(kitomorito, "0"), copied(floor, "floor")
    ki_baselines = [copied(os.path.join(os.path.dirname(b), "kitomorito"), str(k + 1))
                    for k, b in enumerate(baselines)]
    baselines = [copied(b, str(k + 1)) for k, b in enumerate(baselines)]
    rng = random.Random(seed)
    for name, is_bits, make in KINDS:
        word = make(rng, SIZES["1M"])
        for e in [exe, *baselines]:
            check(e, name, is_bits, word)
        for k in [kitomorito, *ki_baselines]:
            if is_bits:
                check_expansion(k, name, word, encode(word))
        floor_out = subprocess.run([floor], input=word + b"\n", capture_output=True,
                                   check=True).stdout
        if floor_out != b"%d\n" % len(word):
            sys.exit(f"the floor, {floor}, did not find the end of 1 MB of {name}")
    print("outputs on 1 MB checked against an independent computation")
    print(processor(utja), flush=True)
    return exe, kitomorito, floor, models, baselines, ki_baselines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", default=os.path.join(here, "..", "build", "tomorito"))
    parser.add_argument("--kitomorito", default=os.path.join(here, "..", "build", "kitomorito"))
    parser.add_argument("--floor", help="the floor, padlo (default: bench/padlo beside --exe)")
    parser.add_argument("--sizes", default="1M,100M", help="of 1M, 100M, 1G")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each command")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--peer-size", default="10M", help="of 1M, 10M: for the Python peers")
    parser.add_argument("--baseline", action="append", default=[],
                        help="another build's tomorito, timed against this one pair by pair, "
                        "with its kitomorito")
    parser.add_argument("--pairs", type=int, default=41,
                        help="pairs in each order against a baseline")
    parser.add_argument("--launch-pairs", type=int, default=100,
                        help="pairs of launches in each order for the ten-bit word (0: none)")
    parser.add_argument("--via", default="file,pipe",
                        help="of file, pipe: the ways the baselines are timed")
    parser.add_argument("--only-baseline", action="store_true",
                        help="the comparison with the baselines alone, not the tables")
    parser.add_argument("--scale", action="store_true",
                        help="the scale table alone: 100 MB, 1.2 GB and 3.5 GB (about 8 GB of "
                        "free memory and 4 GB of disk)")
    args = parser.parse_args()
    sizes, vias = args.sizes.split(","), args.via.split(",")
    if (any(s not in ("1M", "100M", "1G") for s in sizes) or args.runs < 1
            or any(v not in ("file", "pipe") for v in vias)
            or args.peer_size not in ("1M", "10M") or args.pairs < 2
            or args.launch_pairs < 0 or args.launch_pairs == 1):
        parser.error("sizes are 1M, 100M or 1G; the peers' 1M or 10M; vias file or pipe; "
                     "runs at least 1, pairs 2, launch pairs 0 or at least 2")
    floor = args.floor or os.path.join(os.path.dirname(os.path.abspath(args.exe)), "bench", "padlo")
    exe, kitomorito, floor, models, baselines, ki_baselines = checked_copies(
        os.path.abspath(args.exe), os.path.abspath(args.kitomorito), os.path.abspath(floor),
        [os.path.abspath(b) for b in args.baseline], args.seed)

    if args.scale:
        with tempfile.TemporaryDirectory() as tmp:
            scale_table(exe, kitomorito, args.runs, tmp)
        return
    if not args.only_baseline:
        tables(exe, kitomorito, floor, models, sizes, args)
    if baselines:
        with tempfile.TemporaryDirectory() as tmp:
            against_baselines(exe, kitomorito, baselines, ki_baselines, args.pairs,
                              args.launch_pairs, vias, args.seed, tmp)


def room_for_1g(tmp):
    """Why the machine has no room for the first table's rows of 1 GB, or
    None where it has: 4 GiB of memory available (the file in the page
    cache, the word's room, the result and the floor's buffer) and 2 GB of
    disk in `tmp`."""
    try:
        with open("/proc/meminfo", encoding="utf-8") as f:
            available = next(int(line.split()[1]) * 1024 for line in f
                             if line.startswith("MemAvailable:"))
    except (OSError, StopIteration):
        return "the memory available is not known"
    if available < 4 << 30:
        return f"{available / 2**30:.1f} GiB of memory available, 4 wanted"
    disk = shutil.disk_usage(tmp).free
    if disk < 2 * 10**9:
        return f"{disk / 10**9:.1f} GB of disk free in {tmp}, 2 wanted"
    return None


def tables(exe, kitomorito, floor, models, sizes, args):
    """The tables against cat and the floor; see the description at the top."""
    rng = random.Random(args.seed)
    print(f"{'input':<18}{'size':>6}{'via':>5}{'program s':>11}{'MB/s':>8}{'cat|wc s':>10}"
          f"{'ratio':>7}{'floor s':>9}{'x floor':>8}{'peak MiB':>10}{'x input':>9}")
    totals, peaks = {}, {}
    rows = [(size, kind) for size in sizes for kind in KINDS]
    with tempfile.TemporaryDirectory() as tmp:
        if "100M" in sizes and "1G" not in sizes:
            lacking = room_for_1g(tmp)
            if lacking:
                print(f"no 1G rows: {lacking}")
            else:
                rows += [("1G", kind) for kind in KINDS if kind[0] == "random bits"]
        for size, (name, _, make) in rows:
            n = SIZES[size]
            path = os.path.join(tmp, "input")
            with open(path, "wb") as f:
                f.write(make(rng, n))
            for through in ("file", "pipe"):
                (wall, fl), base, peak = time_input([(exe, path), (floor, path)], through,
                                                    args.runs, path)
                totals[(name, size, through)] = wall
                peaks[(name, size, through)] = mib = peak / 1024
                print(f"{name:<18}{size:>6}{through:>5}{wall:>11.4f}{n / wall / 1e6:>8.0f}"
                      f"{base:>10.4f}{wall / base:>7.2f}{fl:>9.4f}{wall / fl:>8.2f}{mib:>10.1f}"
                      f"{mib * 2**20 / n:>9.2f}", flush=True)
            os.remove(path)

        word = os.path.join(tmp, "word")
        with open(word, "wb") as f:
            f.write(b"0110100111\n")
        batch = 200
        launches = {e: [] for e in [exe, "/bin/true"]}
        for e in launches:
            time_launches([e], word, batch)
        for _ in range(max(args.runs, 5)):
            for e, times in launches.items():
                times.append(time_launches([e], word, batch))
        m, t = statistics.median(launches[exe]), statistics.median(launches["/bin/true"])
        print(f"ten-bit word: {m * 1e3:.3f} ms a launch, /bin/true {t * 1e3:.3f} ms, "
              f"ratio {m / t:.2f} (median of {len(launches[exe])} batches of {batch})")

    for name, size, through in list(totals):
        if size == "1G" and (name, "100M", through) in totals:
            ratio = totals[(name, "1G", through)] / totals[(name, "100M", through)]
            print(f"1G / 100M time, {name}, {through}: {ratio:.2f}")

    with tempfile.TemporaryDirectory() as tmp:
        expansion_table(exe, kitomorito, floor, sizes, args.runs, args.seed, tmp)
        model_table(exe, kitomorito, models, sizes, args.runs, args.seed, tmp)
        peer_rows(exe, kitomorito, args.peer_size, min(args.runs, 3), args.seed, tmp)

    for name, size, through in peaks:
        if through == "pipe":
            pipe, limit = peaks[(name, size, "pipe")], peaks[(name, size, "file")] + 16
            print(f"tomorito's peak through a pipe, {name}, {size}: {pipe:.1f} MiB, "
                  f"{met(pipe, limit)} (the file's plus 16 MiB)")


if __name__ == "__main__":
    main()
