# SPDX-License-Identifier: MIT
"""Every instruction of the kernels that a path compiles for features beyond
the processor's least (x86-64's AVX2 and AVX-512 paths), as the build's own
disassembler reads them out of the programs, held to the features that the
path's row names: an instruction that needs another feature would run on a
processor that the path's run-time check lets through and that lacks it,
as lzcnt runs as bsr, with another answer, without LZCNT.

The suite takes tomorito's path, then kitomorito's; the disassembler and the
symbol lister are the build's (TOMORITO_OBJDUMP, TOMORITO_NM), and only the
kernels' functions are disassembled. An instruction that the tables below do not
know fails the suite, so that it is placed once in them, by its feature."""

import os
import re
import subprocess

import common
from common import Case, main
from facts import path_rows

# The paths whose kernels are compiled beyond the processor's least, by the
# ending of their functions' names.
ENDINGS = {"AVX2": "_avx2", "AVX512": "_avx512"}

# The features that a processor with the feature on the left has too, as
# its run-time check finds them: every processor with AVX2 has AVX, and the
# check of AVX2 asks whether the system keeps the registers that both use.
IMPLIED = {"avx2": {"avx"}}

# Vector instructions, by the feature that each needs, as Linux names it,
# on 128-bit registers, on 256-bit ones, and on 512-bit ones or with a mask
# register (AVX-512's encoding).
VECTOR = {
    **{name: ("avx", "avx2", "avx512bw") for name in (
        "vpaddb", "vpsubb", "vpcmpeqb", "vpcmpgtb", "vpshufb", "vpalignr", "vpmovmskb",
        "vpminub", "vpmaxub", "vpsadbw", "vpslldq", "vpsrldq", "vpsllw", "vpsrlw", "vpunpcklbw",
        "vpunpcklwd")},
    **{name: ("avx", "avx2", "avx512f") for name in (
        "vpor", "vpand", "vpandn", "vpxor", "vpunpckldq", "vpunpcklqdq", "vpunpckhqdq", "vpaddq",
        "vpsubq", "vpsllq", "vpsrlq", "vpcmpeqq")},
    **{name: ("avx2", "avx2", "avx512bw") for name in ("vpbroadcastb", "vpbroadcastw")},
    **{name: ("avx2", "avx2", "avx512f") for name in ("vpbroadcastd", "vpbroadcastq")},
    **{name: ("avx", "avx", None) for name in (
        "vmovdqa", "vmovdqu", "vmovd", "vmovq", "vmovaps", "vmovups", "vpinsrb", "vpinsrq",
        "vpextrb", "vpextrq", "vzeroupper")},
}
# Instructions that need one feature whatever their registers.
FIXED = {
    **{name: "avx2" for name in ("vextracti128", "vinserti128", "vpermq", "vperm2i128")},
    **{name: "avx512f" for name in (
        "vmovdqa32", "vmovdqa64", "vmovdqu32", "vmovdqu64", "vpord", "vporq", "vpandd", "vpandq",
        "vpxord", "vpxorq", "vpternlogd", "vpternlogq", "vinserti32x4", "vinserti64x4",
        "vextracti32x4", "vextracti64x4", "kmovw", "kortestw", "kandw", "korw", "kxorw",
        "knotw")},
    **{name: "avx512bw" for name in (
        "vmovdqu8", "vmovdqu16", "kmovd", "kmovq", "kortestd", "kortestq", "kandd", "kandq",
        "kord", "korq", "kxord", "kxorq", "knotd", "knotq", "kshiftrq", "kshiftlq", "kshiftrd",
        "kshiftld", "kunpckdq", "kaddq", "ktestq")},
    **{name: "avx512vbmi" for name in ("vpermb", "vpermi2b", "vpermt2b", "vpmultishiftqb")},
    **{name: "avx512_vbmi2" for name in ("vpcompressb", "vpexpandb", "vpcompressw", "vpexpandw")},
    "popcnt": "popcnt",
    "lzcnt": "abm",
    **{name: "bmi1" for name in ("andn", "blsr", "blsi", "blsmsk", "bextr")},
    **{name: "bmi2" for name in ("shlx", "shrx", "sarx", "rorx", "bzhi", "pdep", "pext", "mulx")},
    **{name: "ssse3" for name in ("pshufb", "palignr")},
}
# AVX-512's comparisons of bytes into a mask, by their predicate.
COMPARE_BYTES = re.compile(r"vpcmp(eq|lt|le|neq|nlt|nle|gt|ge|false|true)?u?b")
# x86-64's own instructions, which every processor of the kind runs. tzcnt
# is bsf's encoding with a prefix, which runs as bsf where BMI1 is lacking,
# with the same answer for every input but 0, for which the compiler asks
# none (__builtin_ctz).
BASE = re.compile(
    r"(j[a-z]+|set[a-z]+|cmov[a-z]+|movabs[bwlq]?|movz[bw][wlq]?|movs[bwl][wlq]?|movslq|cltq"
    r"|cqto|cltd|cwtl|nop[wlq]?|ret[q]?|leave[q]?|endbr64|int3|ud2|hlt|tzcnt[wlq]?"
    r"|(mov|lea|add|sub|and|or|xor|cmp|test|inc|dec|neg|not|shl|shr|sar|rol|ror|imul|mul|div"
    r"|idiv|push|pop|call|jmp|xchg|bsf|bsr|bt|bts|btr|sbb|adc|cmpxchg)[bwlq]?"
    r"|(movdqa|movdqu|movd|movq|pcmpeqb|pmovmskb|por|pand|pxor|paddb|psubb|punpcklqdq)[a-z]*)")
# Prefixes that stand before an instruction's name.
PREFIXES = {"cs", "ds", "es", "ss", "fs", "gs", "data16", "rep", "repz", "repnz", "lock",
            "notrack", "bnd"}


def needs(name, operands):
    """The features that the instruction `name` with `operands` needs, as
    Linux names them; None where the tables do not know it."""
    if BASE.fullmatch(name):
        return set()
    evex = bool(re.search(r"%zmm|%k[0-7]|%[xy]mm(1[6-9]|2[0-9]|3[01])\b", operands))
    extra = set()
    if evex and "%zmm" not in operands and re.search(r"%[xy]mm", operands):
        extra.add("avx512vl")  # AVX-512's encoding on 128 or 256 bits
    if name not in FIXED and name[:-1] in FIXED and name[-1] in "wlq":
        name = name[:-1]  # LLVM's disassembler names the operands' size: popcntq
    if name in FIXED:
        return {FIXED[name]} | extra
    if name in VECTOR:
        feature = VECTOR[name][2 if evex else 1 if "%ymm" in operands else 0]
        return None if feature is None else {feature} | extra
    if COMPARE_BYTES.fullmatch(name) and evex:
        return {"avx512bw"} | extra
    return None


def own_name(symbol):
    """A C++ function's own name, without its namespace, template arguments
    and parameters; "" for a C function's, as the C library's own kernels
    (__memchr_avx2) are."""
    own = re.search(r"(?:^|::)(\w+)(?:<.*>)?\(", symbol)
    return own.group(1) if own else ""


def kernel_ranges(path):
    """Where each function of the program `path` whose name ends as a path's
    kernels do begins and ends, by the build's symbol lister: [(path's
    name, function, start, stop)]."""
    nm = os.environ.get("TOMORITO_NM") or "nm"
    text = subprocess.run([nm, "-C", "-n", "--defined-only", path], stdout=subprocess.PIPE,
                          check=True, text=True).stdout
    symbols = [(int(where, 16), name) for where, _, name in
               (line.split(" ", 2) for line in text.splitlines() if line.count(" ") >= 2)]
    ranges = []
    for k, (start, name) in enumerate(symbols):
        for path_name, ending in ENDINGS.items():
            if own_name(name).endswith(ending):
                stop = next((after for after, _ in symbols[k + 1:] if after > start), None)
                ranges.append((path_name, own_name(name), start, stop))
    return ranges


def listing(path, start, stop):
    """The instructions of the program `path` from `start` to `stop` (None:
    its end), as the build's disassembler reads them: [(where, instruction,
    operands)]."""
    objdump = os.environ.get("TOMORITO_OBJDUMP") or "objdump"
    options = [f"--start-address={start:#x}"] + ([f"--stop-address={stop:#x}"] if stop else [])
    text = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", *options, path],
                          stdout=subprocess.PIPE, check=True, text=True).stdout
    instructions = []
    for line in text.splitlines():
        code = re.match(r"\s+([0-9a-f]+):\s+(.*)", line)
        if code:
            words = code.group(2).split("#")[0].split()
            while words and words[0] in PREFIXES:
                words.pop(0)
            if words:
                instructions.append((int(code.group(1), 16), words[0], " ".join(words[1:])))
    return instructions


def kernels(path):
    """The instructions of each function of the program `path` whose name
    ends as a path's kernels do: {path's name: {function: [(instruction,
    operands)]}}. A jump at a function's first byte jumps over data, not
    instructions (clang's -fsanitize=function puts the function's type
    there): the function is read from where the jump lands."""
    found = {name: {} for name in ENDINGS}
    for path_name, function, start, stop in kernel_ranges(path):
        instructions = listing(path, start, stop)
        if instructions and instructions[0][1] == "jmp":
            instructions = listing(path, int(instructions[0][2].split()[0], 16), stop)
        found[path_name].setdefault(function, []).extend(
            (name, operands) for _, name, operands in instructions)
    return found


class Instructions(Case):
    def test_kernels_run_only_their_paths_features(self):
        rows = {name: set(features.split()) for name, _, features, *_ in path_rows()}
        built = os.environ.get("TOMORITO_BUILD_PATHS", "").split()
        paths = [name for name in ENDINGS if name in built]
        if not paths:
            self.skipTest("the build has no path whose kernels are compiled beyond the "
                          "processor's least (x86-64's AVX2 and AVX-512)")
        for exe in common.EXES:
            found = kernels(exe)
            for path in paths:
                allowed = rows[path] | {f for listed in rows[path] for f in IMPLIED.get(listed, ())}
                with self.subTest(program=common.program_name(exe), path=path):
                    self.assertTrue(found[path], f"no function of the {path} path's kernels "
                                    f"(names ending in {ENDINGS[path]}) in the program")
                    for function, instructions in sorted(found[path].items()):
                        for name, operands in instructions:
                            wanted = needs(name, operands)
                            self.assertIsNotNone(wanted, f"{function}: {name} {operands} is "
                                                 "in no table of this suite: place it by its "
                                                 "feature")
                            self.assertLessEqual(wanted, allowed, f"{function}: {name} "
                                                 f"{operands} needs {sorted(wanted - allowed)}, "
                                                 f"which the {path} path's row does not name")


if __name__ == "__main__":
    main(programs=2)
