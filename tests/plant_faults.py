# SPDX-License-Identifier: MIT
"""Plants faults in the programs, one at a time, and tells which tests catch
each: a check of the tests themselves. Each fault is a slip that a developer
could make, one row of the table below: a piece of a source file and what it
becomes. A fault that changes what a program does must fail at least one
test of CTest; a row marked `same` cannot change it, and says why; a row
marked `refused` is a slip that the build itself must refuse, and says by
what.

    python3 tests/plant_faults.py [--jobs N] [--only NAME...] [--skip TREE...]
                                  [--list | --check | --prove]

The tracked files are copied into a scratch folder for each job, built
there in the kind of tree that the row names, configured by its preset
(`default`; `sanitized` for the faults that only a sanitizer sees, the
preset `sanitizers`; `arm64` for Advanced SIMD, under qemu; `i386` for a
32-bit build, natively where this machine runs it; `no-avx512` for the
paths' choice, the preset `x86-64-avx2`, under qemu as a processor
without AVX-512), and the fault's file is put back after its run. Each
tree is first built and tested as it stands: a fault is judged only
against tests that pass without it. It prints one line a fault as it
goes, then a table. It took 35 minutes with six jobs (--jobs 6, 127
rows, on a 15-core machine beside a run of CI), too long for CI:
CONTRIBUTING.md says when to run it.

Exits 0 where every row came out as its class says; 1 where a fault that
changes behaviour got past every test, one marked `same` was caught, or
one marked `refused` was built; 3 where a tree did not configure, build or
pass its tests as it stands, or a slip not marked `refused` did not build,
for then nothing was learnt of the tests; 4 where rows were not run, as
this machine lacks what their tree needs (--skip TREE... lets that pass
for the trees named). --check plants nothing: it tells whether each row's
piece stands once in its file, as the lint leg of CI asks, so that a row
that no longer matches the code is found when the code changes. --prove
runs the rows of PROOFS instead, each of which must come out as it says,
and so shows that a run cannot pass where it learnt nothing.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The trees: the preset that each is configured by, the tests that it
# runs, and the commands or files that this machine needs to build and
# run it, which a tree of the presets' own names would also fail on.
TREES = {
    "default": ("default", [], []),
    "sanitized": ("sanitizers", ["-LE", "memory"], []),
    "arm64": ("arm64", ["-R", "scan|fuzz|random|round"],
              ["aarch64-linux-gnu-g++", "/usr/bin/qemu-aarch64-static"]),
    "i386": ("i386", ["-R", "string_end|memory|pipe|scan_edges"], ["i686-linux-gnu-g++"]),
    "no-avx512": ("x86-64-avx2", ["-R", "_AVX512"], ["/usr/bin/qemu-x86_64-static"]),
}


def same(why):
    """A row's last field: its fault leaves the behaviour as it was, for
    the reason `why`."""
    return ("same", why)


def refused(why):
    """A row's last field: the build refuses its slip, by what `why` says."""
    return ("refused", why)


# (name, kind, tree, file, the piece as it stands, what it becomes[,
# same(why) or refused(why)])
FAULTS = [
    # Boundary constants, one either side.
    ("F0 only past sixteen", "constant", "default", "main.cpp",
     "db > 15 ? 1 : 0", "db > 16 ? 1 : 0"),
    ("F0 already past fourteen", "constant", "default", "main.cpp",
     "db > 15 ? 1 : 0", "db > 14 ? 1 : 0"),
    ("vectors from a word of 71 bytes", "constant", "default", "main.cpp",
     "vektoros_hossz = 8 + 64;", "vektoros_hossz = 8 + 63;",
     same("a word of 71 bytes takes the first eight bytes' step, then no block, as 63 bytes are "
          "left: the table's steps go on from byte 8, as the portable scan would")),
    ("vectors from a word of 73 bytes", "constant", "default", "main.cpp",
     "vektoros_hossz = 8 + 64;", "vektoros_hossz = 8 + 65;",
     same("a word of 72 bytes then takes the portable scan, which gives the same result")),
    ("the digits' buffer emptied at 4095", "constant", "default", "tomorit.hpp",
     "puffer_meret = 4096;", "puffer_meret = 4095;",
     same("the buffer is emptied one digit earlier, within its margin of 93 (`blokk_irasa`): the same "
          "bytes go out, in other pieces")),
    ("the digits' buffer emptied at 4097", "constant", "default", "tomorit.hpp",
     "puffer_meret = 4096;", "puffer_meret = 4097;",
     same("at most 4096 + 93 digits before it is emptied, within the room of 4097 + 93")),
    ("the digits' buffer without its margin", "constant", "sanitized", "main.cpp",
     "char puffer[puffer_meret + blokk_irasa];", "char puffer[puffer_meret + 8];"),
    ("kitomorito's sections of 4095 bytes", "constant", "default", "kitomorit.hpp",
     "inline constexpr std::size_t szakasz = 4096;", "inline constexpr std::size_t szakasz = 4095;",
     same("a section is only a faster way to the byte loop's answer, which comes for any size")),
    ("kitomorito's sections of 4097 bytes", "constant", "default", "kitomorit.hpp",
     "inline constexpr std::size_t szakasz = 4096;", "inline constexpr std::size_t szakasz = 4097;",
     same("as for 4095")),
    ("kitomorito's buffer without the sixteen bytes past a step", "constant", "sanitized",
     "kitomorito.cpp", "char puffer[puffer_meret + lepes_bitjei + 16];",
     "char puffer[puffer_meret + lepes_bitjei];",
     same("a step's last copy of 16 bytes starts at most 105 past n, itself below 65,536, so it "
          "ends within the 65,536 + 120 bytes: the 16 are slack")),
    ("kitomorito's buffer a step short", "constant", "sanitized",
     "kitomorito.cpp", "char puffer[puffer_meret + lepes_bitjei + 16];",
     "char puffer[puffer_meret + 64];"),
    ("the first piece one byte longer", "constant", "default", "olvaso.hpp",
     "std::min<std::size_t>(elso_darab + darabok.size(), legnagyobb_darab);",
     "std::min<std::size_t>(elso_darab + darabok.size(), legnagyobb_darab)\n"
     "            | (darabok.empty() ? 1 : 0);",
     same("the pieces' sizes decide only where a word is cut and joined again")),
    # Pieces of 64 KiB come from the heap, which keeps what they free: a word
    # joined from them peaks at twice its size.
    ("pieces that never grow", "pieces", "default", "olvaso.hpp",
     "std::min<std::size_t>(elso_darab + darabok.size(), legnagyobb_darab);",
     "std::min<std::size_t>(elso_darab, legnagyobb_darab);"),
    # The read's pieces, and the word found many bytes at a time.
    ("a piece one byte short of its room", "pieces", "default", "olvaso.hpp",
     "while (szo.size() < meddig) {", "while (szo.size() + 1 < meddig) {",
     same("the next piece takes the byte: the word is cut and joined again elsewhere")),
    ("a pipe's word read without its room", "pieces", "default", "olvaso.hpp",
     "if (!vege && teremet_foglal(szo)) {", "if (false) {"),
    ("the room asked for after the third piece", "pieces", "default", "olvaso.hpp",
     "darabokat_olvas(o, darabok, darabok_a_terem_elott);",
     "darabokat_olvas(o, darabok, darabok_a_terem_elott - 1);",
     same("the pieces so far are copied into it a piece earlier, to the same bytes")),
    ("the room asked for once, at its most", "pieces", "default", "olvaso.hpp",
     "if (meret == legkevesebb) {", "if (true) {"),
    ("the room's least not asked for after the larger", "pieces", "default", "olvaso.hpp",
     "if (meret == legkevesebb) {", "if (meret / 2 < legkevesebb) {"),
    ("the room never asked for where its first size is its least", "pieces", "i386",
     "olvaso.hpp", "while (!helyet_foglal(szo, meret)) {",
     "while (meret == legkevesebb || !helyet_foglal(szo, meret)) {"),
    ("a pipe's word moved past its room by the bytes after it", "pieces", "default",
     "olvaso.hpp", "meddig - szo.size(), terem == 0 ? meddig : terem });",
     "meddig - szo.size() });"),
    ("a 32-bit pipe's word moved past its room by the bytes after it", "pieces", "i386",
     "olvaso.hpp", "meddig - szo.size(), terem == 0 ? meddig : terem });",
     "meddig - szo.size() });"),
    ("a word that fills its room moved past it by the white space after it", "pieces",
     "default", "olvaso.hpp", "if (terem == 0 && feher_bajt(static_cast<unsigned char>(c))) {", "if (false) {"),
    ("a pipe's word filled into the room only to a piece's size", "pieces", "default",
     "olvaso.hpp", "if (puffertol(o, szo, szo.max_size(), kert)) {",
     "if (puffertol(o, szo, std::string::size_type { 1 } << 19, kert)) {"),
    ("a pipe's word grown as a string grows, with no room", "pieces", "default", "olvaso.hpp",
     "if (!vege && teremet_foglal(szo)) {", "if (!vege) {"),
    ("a word ended in the fourth piece read on in the room", "pieces", "default", "olvaso.hpp",
     "    if (!vege && teremet_foglal(szo)) {",
     "    if ((!vege || darabok.size() == darabok_a_terem_elott) && teremet_foglal(szo)) {"),
    ("a piece read to its end before its white space is looked for", "pieces", "default",
     "olvaso.hpp", "static_cast<std::string::size_type>(std::max<std::streamsize>(o.be.in_avail(), 1)),",
     "meddig,"),
    ("the one piece copied instead of swapped", "pieces", "default", "olvaso.hpp",
     "szo.swap(darabok[0]);", "szo = darabok[0];",
     same("the one piece is a word of at most 64 KiB, which a copy doubles well within 16 MiB; a "
          "longer word goes on in the room, which is the word itself")),
    # The result made in the word's room where its own cannot be had.
    ("the result never made in the word's room", "pieces", "default", "main.cpp",
     "&& bitsorozat.capacity() > bitsorozat.size()) {", "&& false) {"),
    ("the last digit written over the byte before the next block", "pieces", "default",
     "main.cpp", "std::memcpy(eleje + irva, p, n - 1);", "std::memcpy(eleje + irva, p, n);"),
    ("the line on standard error written in two", "message", "default", "uzenetek.hpp",
     "std::cerr.write(sor, static_cast<std::streamsize>(n));",
     "std::cerr.write(sor, 1);\n    std::cerr.write(sor + 1, static_cast<std::streamsize>(n - 1));"),
    ("a result longer than a string not caught", "state", "i386", "main.cpp",
     "    } catch (const std::exception&) { // bad_alloc, or length_error past a string's size\n",
     "    } catch (const std::bad_alloc&) {\n"),
    ("room past a string's end not taken for a hint", "state", "i386", "hely.hpp",
     "    } catch (const std::length_error&) { // more than a string can hold\n    }\n",
     "    }\n"),
    ("the bytes past the word not put back", "read", "default", "olvaso.hpp",
     "                o.be.sungetc();\n", ""),
    ("one byte past the word not put back", "read", "default", "olvaso.hpp",
     "k = hossz; k < van; ++k", "k = hossz + 1; k < van; ++k"),
    ("the buffered reading's end of input without eofbit", "read", "default", "olvaso.hpp",
     "            o.allapot |= std::ios_base::eofbit;\n            return true;",
     "            return true;"),
    ("a file's over-read not sought back", "read", "default", "olvaso.hpp",
     "if (o.be.pubseekoff(-vissza, std::ios_base::cur, std::ios_base::in) == -1) {",
     "if (false) {"),
    ("a file's over-read sought back one byte short", "read", "default", "olvaso.hpp",
     "static_cast<std::streamoff>(jott - hossz);", "static_cast<std::streamoff>(jott - hossz - 1);"),
    ("a full read from a file taken for its end", "read", "default", "olvaso.hpp",
     "if (jott < fajl_olvasas) {", "if (jott <= fajl_olvasas) {"),
    ("the room for a file's word taken at the file's size", "read", "default", "olvaso.hpp",
     "    return vege - itt;", "    return vege;"),
    ("no room made for the word from a file", "read", "default", "olvaso.hpp",
     "        helyet_foglal(szo, static_cast<std::string::size_type>(maradek)); // address space only\n",
     ""),
    ("memory running out in the reading taken for the end of input", "state", "default",
     "olvaso.hpp", "        o.allapot |= std::ios_base::badbit;\n    }\n    if (szo.empty())",
     "    }\n    if (szo.empty())"),
    ("the portable finder's block one byte short", "finder", "default", "feher.hpp",
     "        for (unsigned k = 0; k < 64; ++k) {\n            van |= feher_bajt",
     "        for (unsigned k = 0; k < 63; ++k) {\n            van |= feher_bajt"),
    ("SSE2's finder misses the carriage return", "finder", "default", "feher.hpp",
     "_mm_set1_epi8(-123)", "_mm_set1_epi8(-124)"),
    ("SSE2's finder drops the high half of its mask", "finder", "default", "feher.hpp",
     "static_cast<unsigned>(_mm_movemask_epi8(f)) } << k;",
     "static_cast<unsigned>(_mm_movemask_epi8(f)) & 0xFFU } << k;"),
    ("Advanced SIMD's finder takes form feed for the last", "finder", "arm64", "feher.hpp",
     "vdupq_n_u8('\\t')), vdupq_n_u8(4))", "vdupq_n_u8('\\t')), vdupq_n_u8(3))"),
    ("AVX2's finder misses the carriage return", "finder", "default", "feher.hpp",
     "_mm256_set1_epi8(-123)", "_mm256_set1_epi8(-124)"),
    ("AVX-512's finder takes form feed for the last", "finder", "default", "feher.hpp",
     "_mm512_set1_epi8('\\t')), _mm512_set1_epi8(4))",
     "_mm512_set1_epi8('\\t')), _mm512_set1_epi8(3))"),
    # A regular file's word read where it lies, in a mapping.
    ("a file cut short under its mapping left to kill the program", "mapping", "default",
     "lekepezes.hpp", "    sigaction(SIGBUS, &megszakadt, &m.elotte);\n", ""),
    ("a mapped word's file left where it stood", "mapping", "default", "lekepezes.hpp",
     "if (lseek(0, itt + static_cast<off_t>(vege), SEEK_SET) == -1) {", "if (false) {"),
    ("a mapped word's leading white space kept", "mapping", "default", "lekepezes.hpp",
     "while (eleje < n && feher_bajt(p[eleje])) {", "while (false) {"),
    ("a mapped word's end a byte short", "mapping", "default", "lekepezes.hpp",
     "const std::size_t vege = eleje + feher_kereso(u)(p + eleje, n - eleje);",
     "const std::size_t vege = eleje + feher_kereso(u)(p + eleje, n - eleje) - (n > eleje);"),
    ("a mapping from the word's own offset, not its page's", "mapping", "default",
     "lekepezes.hpp", "const off_t tol = itt / lap * lap;", "const off_t tol = itt;",
     same("mmap refuses an offset that is not a page's, and the word is then read as a file's "
          "was before: the same bytes")),
    ("a 32-bit rest past a string's size mapped", "mapping", "i386", "lekepezes.hpp",
     "if (static_cast<std::uintmax_t>(allapot.st_size - itt) > std::string().max_size()\n"
     "        || static_cast", "if (static_cast"),
    ("a rest that one read takes mapped too", "mapping", "default", "lekepezes.hpp",
     "|| allapot.st_size - itt <= static_cast<off_t>(fajl_olvasas)) {",
     "|| allapot.st_size - itt <= 0) {",
     same("the word and the offset left are the same either way; only a short word's launch "
          "costs more calls")),
    # A pipe's own stream buffer, and the pages asked for ahead.
    ("a file read through the pipe's buffer", "read", "default", "bemenet.hpp",
     "if (sajat && lseek(0, 0, SEEK_CUR) == -1) {", "if (sajat) {"),
    ("a caller's streams replaced by the pipe's buffer", "read", "default", "bemenet.hpp",
     "if (sajat && lseek(0, 0, SEEK_CUR) == -1) {", "if (lseek(0, 0, SEEK_CUR) == -1) {"),
    ("a pipe read 128 KiB at a time", "read", "default", "bemenet.hpp",
     "cso_olvasas = std::size_t { 1 } << 16;", "cso_olvasas = std::size_t { 1 } << 17;"),
    ("a pipe's failed read taken for its end", "read", "default", "bemenet.hpp",
     "        if (jott == -1) {\n", "        if (jott == -1) {\n            return traits_type::eof();\n"),
    # A terminal's line that may have been cut short.
    ("a terminal's full line taken for a whole one", "terminal", "default", "bemenet.hpp",
     "sor == terminal_sora && kanonikus()", "sor > terminal_sora && kanonikus()"),
    ("a line one byte short of the terminal's taken for a full one", "terminal", "default",
     "bemenet.hpp", "sor == terminal_sora && kanonikus()",
     "sor + 1 >= terminal_sora && kanonikus()"),
    ("a full line marked in non-canonical mode too", "terminal", "default", "bemenet.hpp",
     "tcgetattr(fd_, &t) == 0 && (t.c_lflag & ICANON) != 0;", "tcgetattr(fd_, &t) == 0;"),
    ("a word that ends before the full line's end refused", "terminal", "default",
     "bemenet.hpp", "teli_sor_vege_ <= itt && teli_sor_vege_ > itt - h;",
     "teli_sor_vege_ + h > itt;"),
    ("a full line's word refused by tomorito and taken by kitomorito", "terminal", "default",
     "kitomorito.cpp", "        || !egeszen_jott(nev, cso, tomor, kitomorito_levagva)) {",
     "        || !egeszen_jott(nev, cso, std::string(), kitomorito_levagva)) {"),
    ("a pipe's read interrupted by a signal not tried again", "read", "default", "bemenet.hpp",
     "} while (jott == -1 && errno == EINTR);", "} while (false);"),
    ("a piped word's pieces not let go as they are joined", "pieces", "default", "olvaso.hpp",
     "        szo += resz;\n        std::string().swap(resz);", "        szo += resz;"),
    ("a word past a full string through a pipe taken for one cut short", "pieces", "i386",
     "olvaso.hpp", "} else if (!feher_bajt(static_cast<unsigned char>(c))) {", "} else if (feher_bajt(static_cast<unsigned char>(c))) {"),
    ("a file that cannot seek to its end taken for one whose start is lost", "read", "default",
     "olvaso.hpp", "    if (vege == -1) {\n        return -1;\n    }",
     "    if (vege == -1) {\n        return std::nullopt;\n    }"),
    ("the room not given back where the large reads' buffer cannot be had", "read", "default",
     "olvaso.hpp", "        szo.shrink_to_fit();\n", ""),
    ("the pages asked for past the room", "read", "default", "lapok.hpp",
     "std::min(s.capacity(), meddig + elore);", "meddig + elore;",
     same("a page is only asked for, never written: past the room, the call populates the pages of "
          "other memory or fails, and no byte changes")),
    ("failbit taken for a failed read", "state", "default", "uzenetek.hpp",
     "if (!std::cin.bad()) {", "if (!std::cin.fail()) {"),
    ("a failed read not reported by tomorito", "state", "default", "main.cpp",
     "    const bool kesz = vegigolvasva(nev, tomorito_olvasasi_hibaja)\n        && egeszen_jott(",
     "    const bool kesz = (vegigolvasva(nev, tomorito_olvasasi_hibaja) || true)\n        && egeszen_jott("),
    ("the programs read after their prompt failed", "state", "default", "parbeszed.hpp",
     "    if (!kiirva(nev)) {\n        return std::nullopt;\n    }\n    errno = 0;\n    return u;",
     "    errno = 0;\n    return u;"),
    ("the result line checked before it is flushed", "state", "default", "parbeszed.hpp",
     "    std::cout << '\\n' << std::flush;\n    return kiirva(nev)",
     "    std::cout << '\\n';\n    return kiirva(nev)"),
    ("the result line's failed write not reported", "state", "default", "parbeszed.hpp",
     "    return kiirva(nev) ? 0 : 1;", "    return 0;"),
    ("no memory for the result not caught", "state", "default", "main.cpp",
     "catch (const std::exception&) { // bad_alloc,",
     "catch (const std::out_of_range&) { // bad_alloc,"),
    # The seek back, and the offset left for the next reader.
    ("the file not sought back past the word", "offset", "default", "olvaso.hpp",
     "    if (itt != -1) {\n        be.rdbuf()->pubseekpos(itt, std::ios_base::in);\n    }\n}\n\n#endif",
     "}\n\n#endif"),
    ("a prompt-like text not put back", "offset", "default", "olvaso.hpp",
     "    if (itt != -1) {\n        csendben_keres(*be.rdbuf(), itt, std::ios_base::beg);\n    }\n    return false;",
     "    return false;"),
    ("the word's start not found again after its room is sized", "offset", "default",
     "olvaso.hpp", "if (be.pubseekpos(itt, std::ios_base::in) != itt) {",
     "if (be.pubseekpos(vege, std::ios_base::in) != vege) {"),
    # The scan's kernels, the blocks and the tail.
    # The features that a path's kernels are compiled for and asked for.
    ("AVX-512's kernels compiled for BMI2 beyond their list", "path", "default",
     "utasitasok.hpp", '"sse2" TOMORITO_AVX512_KEPESSEGEI(TOMORITO_KEPESSEG_CELJA))))',
     '"sse2" TOMORITO_AVX512_KEPESSEGEI(TOMORITO_KEPESSEG_CELJA) ",bmi2")))'),
    ("AVX2's kernels compiled for LZCNT beyond their list", "path", "default",
     "utasitasok.hpp", '"sse2" TOMORITO_AVX2_KEPESSEGEI(TOMORITO_KEPESSEG_CELJA))))',
     '"sse2" TOMORITO_AVX2_KEPESSEGEI(TOMORITO_KEPESSEG_CELJA) ",lzcnt")))'),
    ("the paths' run-time checks ask for nothing", "path", "default", "processzor.hpp",
     "#define TOMORITO_KEPESSEG_VAN(cel, linux_neve, van) [] { return (van) != 0; },",
     "#define TOMORITO_KEPESSEG_VAN(cel, linux_neve, van) [] { return true; },"),
    ("SSE2 compares each byte with itself", "kernel", "default", "blokkok.hpp",
     "reinterpret_cast<const __m128i*>(p + k - 1)", "reinterpret_cast<const __m128i*>(p + k)"),
    ("SSE2 drops the last byte of each 16", "kernel", "default", "blokkok.hpp",
     "~egyenlo & 0xFFFFU", "~egyenlo & 0x7FFFU"),
    ("Advanced SIMD puts each high half on its low one", "kernel", "arm64", "utasitasok.hpp",
     "unsigned { vaddv_u8(vget_high_u8(bit)) } << 8;", "unsigned { vaddv_u8(vget_high_u8(bit)) };"),
    ("Advanced SIMD compares with the byte after", "kernel", "arm64", "blokkok.hpp",
     "vld1q_u8(p + k - 1)", "vld1q_u8(p + k + 1)"),
    ("Advanced SIMD's digits let a run of sixteen through", "kernel", "arm64", "blokkok.hpp",
     "vmaxvq_u8(leghosszabb) > 15", "vmaxvq_u8(leghosszabb) > 16"),
    ("Advanced SIMD's digits take the start before each from the wrong byte", "kernel",
     "arm64", "blokkok.hpp", "vdupq_n_u8(static_cast<std::uint8_t>(elozo)), kezdet, 15)",
     "vdupq_n_u8(static_cast<std::uint8_t>(elozo)), kezdet, 14)"),
    ("AVX2 compares each byte with itself", "kernel", "default", "blokkok.hpp",
     "_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k - 1))",
     "_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k))"),
    ("a run of sixteen after fifteen bytes of no new run not told", "kernel", "default",
     "blokkok.hpp", "csend &= csend >> 7; // nor up to j + 14", "csend &= csend >> 8;"),
    ("a first run of sixteen not told", "kernel", "default", "blokkok.hpp",
     "if (db + static_cast<std::size_t>(__builtin_ctzll(m)) > 15) {",
     "if (db + static_cast<std::size_t>(__builtin_ctzll(m)) > 16) {"),
    ("a run's F0s counted from its first byte", "kernel", "default", "blokkok.hpp",
     "tabla[h][f0_bajtjai] = static_cast<std::uint8_t>(2 * ((h - 1) / 15));",
     "tabla[h][f0_bajtjai] = static_cast<std::uint8_t>(2 * (h / 15));"),
    ("a run's F0s stand for no bytes", "kernel", "default", "blokkok.hpp",
     "            elozo += f0k[f0_hossza];\n", ""),
    ("AVX2's F0s not written", "kernel", "default", "blokkok.hpp",
     "            _mm_storeu_si128(reinterpret_cast<__m128i*>(ki + n + hany), f0);\n", ""),
    ("AVX-512's block of a long run taken without its F0s", "kernel", "default", "blokkok.hpp",
     "return csoportok_avx2<true>(m, db, ki, n);", "return csoportok_avx2<false>(m, db, ki, n);"),
    ("AVX2's digits take the start before each from the wrong byte", "kernel", "default",
     "blokkok.hpp", "_mm_set1_epi8(static_cast<char>(elozo)), 15)",
     "_mm_set1_epi8(static_cast<char>(elozo)), 14)"),
    ("the starts of the second eight joined one place late", "kernel", "default",
     "blokkok.hpp", "const unsigned honnan = j < k ? j : 8 + j - k;",
     "const unsigned honnan = j <= k ? j : 8 + j - k;"),
    ("AVX-512 compares with the byte after", "kernel", "default", "blokkok.hpp",
     "_mm512_loadu_si512(p - 1));", "_mm512_loadu_si512(p + 1));"),
    ("AVX-512's digits let a run of sixteen through", "kernel", "default", "blokkok.hpp",
     "_mm512_set1_epi8(15)) != 0", "_mm512_set1_epi8(16)) != 0"),
    ("AVX-512's digits check the first run of a block not at all", "kernel", "default",
     "blokkok.hpp", "(__mmask64 { 1 } << hany) - 1;", "(__mmask64 { 1 } << hany) - 2;"),
    ("a block of one run counts 63", "kernel", "default", "main.cpp",
     "db += 64;", "db += 63;"),
    ("the F0 of a block's run counted from its first byte", "kernel", "default", "main.cpp",
     "const std::size_t f0k = (db - 1) / 15;", "const std::size_t f0k = db / 15;"),
    ("the blocks run past the buffer", "kernel", "sanitized", "main.cpp",
     "        if (n >= puffer_meret) {\n            break;\n        }\n", ""),
    ("the byte before the tail taken from the tail", "tail", "default", "main.cpp",
     "ch = bajtok[i - 1];", "ch = bajtok[i];"),
    ("eight bytes left to the tail", "tail", "default", "main.cpp",
     "for (; h - i >= 8; i += 8) {", "for (; h - i > 8; i += 8) {"),
    ("the word's end one byte late", "tail", "default", "main.cpp",
     "| 1U << (h - i), db, puffer, n);", "| 1U << (h - i + 1), db, puffer, n);"),
    # kitomorito: its section check, its byte loop, its expansion, its
    # reading of tomorito's output.
    ("the section check takes G for a digit", "check", "default", "kitomorito.cpp",
     "((ch >= 'A') & (ch <= 'F'));", "((ch >= 'A') & (ch <= 'G'));"),
    ("the section check takes a 0 after any digit but 0", "check", "default", "kitomorito.cpp",
     "(elozo[k] != 'F');", "(elozo[k] == '0');"),
    ("the section check refuses every 0", "check", "default", "kitomorito.cpp",
     "(elozo[k] != 'F');", "(p[k] != 'F');",
     same("a section that it refuses goes to the byte loop, which gives the answer")),
    ("the section check looks for the F after a 0", "check", "default", "kitomorito.cpp",
     "(elozo[k] != 'F');", "(p[k + 1] != 'F');"),
    ("the section check skips a section's last byte", "check", "default", "kitomorito.cpp",
     "for (std::size_t k = 0; k < n; ++k) {\n        const unsigned char ch = p[k];",
     "for (std::size_t k = 0; k + 1 < n; ++k) {\n        const unsigned char ch = p[k];"),
    ("a section checked from one byte on", "check", "default", "kitomorito.cpp",
     "jo_szakasz(bajtok + i, szakasz)) {", "jo_szakasz(bajtok + i + 1, szakasz - 1)) {"),
    ("the byte loop takes G for a digit", "check", "default", "kitomorito.cpp",
     "(ch < 'A' || ch > 'F')", "(ch < 'A' || ch > 'G')"),
    ("the byte loop looks for the F two bytes back", "check", "default", "kitomorito.cpp",
     "if (ch == '0' && tomor[i - 1] != 'F') {", "if (ch == '0' && tomor[i - 2] != 'F') {"),
    ("a bit with no digit taken", "check", "default", "kitomorito.cpp",
     "if (h == 1 || tomor[h - 1] == '0') {", "if (tomor[h - 1] == '0') {"),
    ("a last 0 taken", "check", "default", "kitomorito.cpp",
     "if (h == 1 || tomor[h - 1] == '0') {", "if (h == 1) {"),
    ("eight digits' values, 8 and 9 as 0 and 1", "expansion", "default", "kitomorito.cpp",
     "(nyolc & (0x0F * egyesek))", "(nyolc & (0x07 * egyesek))"),
    ("the last digits' values, 8 and 9 as 0 and 1", "expansion", "default", "kitomorito.cpp",
     "n += (ch & 0x0FU) + 9 * (ch >> 6U);", "n += (ch & 0x07U) + 9 * (ch >> 6U);"),
    ("the last digits' bits alternate from the wrong one", "expansion", "default",
     "kitomorito.cpp", "std::memcpy(puffer + n, k % 2 == 0 ? elso : masik, 16);",
     "std::memcpy(puffer + n, k % 2 == 1 ? elso : masik, 16);"),
    ("eight runs of one bit from the wrong one", "expansion", "default", "kitomorito.cpp",
     "valtakozva[k] = (k % 2 == 0 ? elso : masik)[0];",
     "valtakozva[k] = (k % 2 == 1 ? elso : masik)[0];"),
    ("the result line's end not checked", "parse", "default", "kitomorito.cpp",
     "if (sorveg_jon(std::cin)) {", "if (true) {"),
    ("white space in the result line taken for its end cut short", "parse", "default",
     "kitomorito.cpp", "return std::cin.eof() ? elozmeny::csonka_eredmenysor",
     "return true ? elozmeny::csonka_eredmenysor"),
    ("a carriage return last of the input taken for white space", "parse", "default",
     "kitomorito.cpp", "return std::cin.eof() ? elozmeny::csonka_eredmenysor",
     "return std::cin.rdbuf()->sgetc() == EOF ? elozmeny::csonka_eredmenysor"),
    ("white space in the result line named a byte early", "parse", "default", "kitomorito.cpp",
     "bajt_hibajat_irja(tomor.size() + 1, terkoz)", "bajt_hibajat_irja(tomor.size(), terkoz)"),
    ("a lower-case f taken for no digit", "check", "default", "kitomorito.cpp",
     "ch >= 'a' && ch <= 'f' ?", "ch >= 'a' && ch <= 'e' ?"),
    ("a lower-case g taken for a lower-case digit", "check", "default", "kitomorito.cpp",
     "ch >= 'a' && ch <= 'f' ?", "ch >= 'a' && ch <= 'g' ?"),
    ("tomorito's prompt line taken without its line end", "parse", "default", "kitomorito.cpp",
     "kovetkezik(std::cin, tomor, std::string(tomorito_kerdese) + '\\n')",
     "kovetkezik(std::cin, tomor, tomorito_kerdese)"),
    ("a carriage return looked past put back with unget", "parse", "default", "olvaso.hpp",
     "soremeles_jon(be);\n        be.rdbuf()->sungetc();",
     "soremeles_jon(be);\n        be.unget();"),
    ("a carriage return alone after the result not put back", "parse", "default",
     "olvaso.hpp", "        be.rdbuf()->sungetc();\n        return jon;",
     "        if (jon) {\n            be.rdbuf()->sungetc();\n        }\n        return jon;"),
    ("the word checked before its line", "parse", "default", "kitomorito.cpp",
     "if (!elozmeny_rendben(elotte, tomor) || !ervenyes(tomor)) {",
     "if (!ervenyes(tomor) || !elozmeny_rendben(elotte, tomor)) {"),
    # The path, chosen at the start.
    # On x86-64 with AVX2 the widest path is one that the build has; a
    # 32-bit build has no path but the portable one, and NEON, which every
    # arm64 runs, comes after it in the list.
    ("the unpinned programs choosing a path that the build has no code for", "path",
     "i386", "utak.hpp", "return megvan(u) && futnak[static_cast<int>(u)];",
     "return futnak[static_cast<int>(u)];"),
    ("the programs' check of the processor dropped", "path", "no-avx512", "parbeszed.hpp",
     "    if (!futhat(nev, u)) {\n        return std::nullopt;\n    }\n", ""),
    ("the pinned path's refusal in other words", "path", "no-avx512", "szovegek.hpp",
     ") ezen a processzoron nem fut\"", ") ezen a gepen nem fut\""),
    # The messages.
    ("a failed write's reason dropped", "message", "default", "uzenetek.hpp",
     "{ irasi_hiba }, errno);", "{ irasi_hiba }, 0);"),
    ("kitomorito's failed read in tomorito's words", "message", "default", "kitomorito.cpp",
     "vegigolvasva(nev, kitomorito_olvasasi_hibaja)",
     "vegigolvasva(nev, tomorito_olvasasi_hibaja)"),
    # The texts are the programs' alone: the fuzz models take them from the
    # same header, and only the tests' own copy catches a slip of a letter.
    ("a letter of tomorito's prompt", "message", "default", "szovegek.hpp",
     "\"Kerem a bitsorozatot\"", "\"Kerem a bitsorozatat\""),
    ("a letter of a refused byte's fault", "message", "default", "szovegek.hpp",
     "\"nem 0 es nem 1\"", "\"nem 0 es nem l\""),
    ("a pipe's failed seek leaves its errno", "message", "default", "olvaso.hpp",
     "    errno = regi;\n    return itt;", "    return itt;",
     same("every failure of a read that follows sets errno itself (EAGAIN, EIO, ENOMEM), over "
          "ESPIPE, and a read that does not fail shows no reason")),
    ("tomorito's prompt alone taken for an empty result", "parse", "default", "kitomorito.cpp",
     "return kerdes && tomor.empty() ? elozmeny::csak_kerdes : elozmeny::sajat_szo;",
     "return elozmeny::sajat_szo;"),
]

# Rows that prove the run itself, each with the status that a run of it
# alone must end with, whatever the tests: a slip that does not build is a
# failure of the run, not a fault caught, unless its row says that the
# build refuses it; and a tree that does not configure leaves every row of
# it unjudged.
PROOFS = [
    (("a slip that does not compile", "proof", "default", "main.cpp",
      "int main()", "int main(nincs)"), 3),
    (("a slip that the compiler is to refuse", "proof", "default", "main.cpp",
      "int main()", "int main(nincs)", refused("no type is named nincs")), 0),
    (("a tree that does not configure", "proof", "no-such-preset", "main.cpp",
      "int main()", "int main()"), 3),
]

# The tests that failed, from ctest's closing lines.
FAILED = re.compile(r"^\s*\d+ - (\S+) \(", re.M)


def copy_tree(scratch):
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True,
                           capture_output=True).stdout.decode().split("\0")
    for name in filter(None, files):
        target = os.path.join(scratch, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, name), target)


def run(command, cwd, log):
    with open(log, "ab") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def last_words(log):
    """The last lines that the log `log` holds, where a build said why it
    stopped: the log itself goes with its scratch folder."""
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = [line.strip() for line in f if line.strip()]
    cmake = next((k for k, line in enumerate(lines) if line.startswith("CMake Error")), None)
    if cmake is not None:  # CMake's error, and the lines of its message
        return " ".join(lines[cmake:cmake + 3])
    said = [line for line in lines if "error:" in line] or lines
    return " / ".join(said[-3:])


def lacking(tree):
    """What this machine lacks of what the tree `tree` needs, or None."""
    missing = [need for need in TREES[tree][2]
               if not (os.path.exists(need) if need.startswith("/") else shutil.which(need))]
    return ", ".join(missing) or None


# What became of a row: its outcome's kind, and what to show of it.
CAUGHT, MISSED, REFUSED, DOES_NOT_BUILD, TREE_FAILS, NOT_RUN, STALE = (
    "caught", "not caught", "refused by the build", "does not build", "tree fails", "not run",
    "stale")


class Worker:
    """A scratch copy of the tree, with a build tree of each kind once it is
    needed, built and tested as it stands before any fault is planted."""

    def __init__(self, jobs, trees):
        self.scratch = tempfile.mkdtemp(prefix="tomorito-faults-")
        self.jobs = jobs
        self.trees = trees
        copy_tree(self.scratch)

    def ctest(self, build, tests):
        """The tests of `build` that failed, or the reason why CTest said
        nothing of them."""
        result = subprocess.run(["ctest", "--test-dir", build, "-j", str(self.jobs),
                                 "--timeout", "1200", "--no-tests=error", *tests],
                                cwd=self.scratch, capture_output=True, text=True)
        failed = sorted(set(FAILED.findall(
            result.stdout.partition("The following tests FAILED:")[2])))
        if result.returncode != 0 and not failed:
            # A tree with no tests, or CTest's own failure, says nothing of the fault.
            return f"CTest failed in {build}: {result.stderr.strip() or result.stdout[-300:]}"
        return failed

    def prepared(self, tree, log):
        """Configures, builds and tests the tree `tree` as it stands, once
        for all workers; the reason where it cannot be used, or None."""
        build = os.path.join(self.scratch, "build-" + tree)
        with self.trees.lock:
            known = self.trees.state.get(tree)
        if known is not None and (known != "ok" or os.path.isdir(build)):
            return None if known == "ok" else known
        preset, tests, _ = TREES.get(tree, (tree, [], []))
        if run(["cmake", "--preset", preset, "-B", build], self.scratch, log) != 0:
            state = f"the tree does not configure (cmake --preset {preset}): {last_words(log)}"
        elif run(["cmake", "--build", build, "-j", str(self.jobs)], self.scratch, log) != 0:
            state = f"the tree does not build as it stands: {last_words(log)}"
        elif known == "ok":
            state = "ok"
        else:
            failed = self.ctest(build, tests)
            state = ("ok" if failed == [] else f"its tests fail as it stands: "
                     f"{failed if isinstance(failed, str) else ', '.join(failed)}")
        with self.trees.lock:
            self.trees.state[tree] = state
        return None if state == "ok" else state

    def plant(self, fault):
        """The outcome of the fault `fault`: its kind, and the tests that
        caught it or the reason."""
        name, _, tree, path, old, new, *_ = fault
        source = os.path.join(self.scratch, path)
        with open(source, encoding="utf-8") as f:
            text = f.read()
        if text.count(old) != 1:
            return STALE, f"the piece stands {text.count(old)} times in {path}"
        if tree in TREES and lacking(tree):
            return NOT_RUN, f"this machine lacks {lacking(tree)}"
        log = os.path.join(self.scratch, "log.txt")
        open(log, "wb").close()
        reason = self.prepared(tree, log)
        if reason:
            return TREE_FAILS, reason
        build = os.path.join(self.scratch, "build-" + tree)
        try:
            with open(source, "w", encoding="utf-8") as f:
                f.write(text.replace(old, new))
            if run(["cmake", "--build", build, "-j", str(self.jobs)], self.scratch, log) != 0:
                return DOES_NOT_BUILD, f"the build stops on it: {last_words(log)}"
            failed = self.ctest(build, TREES[tree][1])
            if isinstance(failed, str):
                raise RuntimeError(failed)
            return (CAUGHT, failed) if failed else (MISSED, None)
        finally:
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)


def expected(fault):
    """The outcome that the row `fault` must come to."""
    note = fault[6] if len(fault) > 6 and isinstance(fault[6], tuple) else None
    return {"same": MISSED, "refused": DOES_NOT_BUILD}.get(note and note[0], CAUGHT)


def shown(outcome):
    """The tests that caught a fault, the first few of them, or what else
    became of it."""
    kind, what = outcome
    if kind != CAUGHT:
        return f"{kind}: {what}" if what else kind
    more = f" ({len(what)} tests)" if len(what) > 4 else ""
    return ", ".join(what[:4]) + more


def judged(faults, jobs, trees):
    """Plants each of `faults`, `jobs` at a time, and gives each with its
    outcome, as it prints them."""
    cores = os.cpu_count() or 2
    workers, free = [], threading.Lock()
    idle = []

    def one(fault):
        with free:
            worker = idle.pop() if idle else None
        if worker is None:
            worker = Worker(max(1, cores // jobs), trees)
            with free:
                workers.append(worker)
        try:
            outcome = worker.plant(fault)
        finally:
            with free:
                idle.append(worker)
        mark = ("ok " if outcome[0] == expected(fault) else "-- " if outcome[0] == NOT_RUN
                else "BAD")
        print(f"{mark} {fault[0]}: {shown(outcome)}", flush=True)
        return fault, outcome

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(one, faults))
    for worker in workers:
        shutil.rmtree(worker.scratch, ignore_errors=True)
    return results


def status(results, skipped):
    """The run's exit status for `results`, and a line for each reason that
    it is not 0."""
    fails = [f"{fault[0]}: {shown(outcome)}" for fault, outcome in results
             if outcome[0] in (TREE_FAILS, STALE) or outcome[0] == DOES_NOT_BUILD
             and expected(fault) != DOES_NOT_BUILD]
    if fails:
        return 3, fails
    wrong = [f"{fault[0]}: {shown(outcome)}" for fault, outcome in results
             if outcome[0] not in (NOT_RUN, expected(fault))]
    if wrong:
        return 1, wrong
    unrun = sorted({f"the {fault[2]} tree ({outcome[1]}): pass --skip {fault[2]} to allow it"
                    for fault, outcome in results
                    if outcome[0] == NOT_RUN and fault[2] not in skipped})
    return (4, unrun) if unrun else (0, [])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--jobs", type=int, default=4, help="faults planted side by side")
    parser.add_argument("--only", nargs="*", help="the faults whose names hold these words")
    parser.add_argument("--skip", nargs="*", default=[], choices=sorted(TREES),
                        help="trees whose rows may go unrun where this machine cannot build them")
    parser.add_argument("--list", action="store_true", help="list the faults and stop")
    parser.add_argument("--check", action="store_true",
                        help="tell whether each row's piece stands once in its file, and stop")
    parser.add_argument("--prove", action="store_true",
                        help="run the rows that prove the run's own statuses, and stop")
    args = parser.parse_args()
    faults = [f for f in FAULTS if not args.only or any(w in f[0] for w in args.only)]
    if args.list:
        for fault in faults:
            print(f"{fault[0]} ({fault[1]}, {fault[2]} tree)")
        return 0
    if args.check:
        stale = 0
        for name, _, _, path, old, *_ in faults:
            with open(os.path.join(ROOT, path), encoding="utf-8") as f:
                times = f.read().count(old)
            if times != 1:
                print(f"plant_faults.py: the row \"{name}\" does not match {path}: its piece "
                      f"stands there {times} times, not once", file=sys.stderr)
                stale += 1
        print(f"{len(faults) - stale} of {len(faults)} rows match the code")
        if stale:
            print("plant_faults.py: make each row above name the file that holds its code now, "
                  "and its piece and replacement that code as it stands, or take out a row "
                  "whose code is gone", file=sys.stderr)
        return 1 if stale else 0
    trees = argparse.Namespace(lock=threading.Lock(), state={})
    if args.prove:
        proved = True
        for proof, must in PROOFS:
            code, reasons = status(judged([proof], 1, trees), [])
            proved &= code == must
            print(f"{'ok ' if code == must else 'BAD'} proof: \"{proof[0]}\" alone ends with "
                  f"status {code}, as it must with {must}: {'; '.join(reasons) or 'passed'}")
        return 0 if proved else 1
    results = judged(faults, args.jobs, trees)
    print("\n| fault | kind | tree | caught by |\n| --- | --- | --- | --- |")
    for fault, outcome in results:
        what = ("behaves the same: " + fault[6][1] if outcome[0] == MISSED and expected(fault) == MISSED
                else "refused by the build: " + fault[6][1] if outcome[0] == expected(fault) == DOES_NOT_BUILD
                else "NOT CAUGHT" if outcome[0] == MISSED else shown(outcome))
        print(f"| {fault[0]} | {fault[1]} | {fault[2]} | {what} |")
    code, reasons = status(results, args.skip)
    for reason in reasons:
        print(f"plant_faults.py: {reason}", file=sys.stderr)
    return code


if __name__ == "__main__":
    sys.exit(main())
