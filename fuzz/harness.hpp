// SPDX-License-Identifier: MIT
// Runs tomorito and kitomorito in this process, on bytes given as their
// standard input, as a fuzz target needs them: each program's own main,
// compiled with its name changed, with the standard streams' buffers
// swapped for ours.
//
// Every input is given twice: as a regular file, through a file buffer
// that reads ahead, so that where the program leaves the file for its next
// reader can be read back; and through a pipe, which cannot seek. Both runs
// must write the same bytes with the same status.

#ifndef HARNESS_HPP
#define HARNESS_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define ftruncate _chsize
#define lseek _lseeki64
#else
#include <csignal>
#include <unistd.h>
#define O_BINARY 0
#endif

// The programs' main functions, renamed by the build.
int tomorito_main();
int kitomorito_main();

// A finished run of a program: what it wrote on standard output and on
// standard error, its status, and where it left its input (-1 for a pipe).
struct futas {
    std::string ki;
    std::string hiba;
    int allapot;
    long long hol;
};

// Each program's prompt line and the label of its result line.
constexpr const char* tomorito_kerdes = "Kerem a bitsorozatot\n";
constexpr const char* tomorito_cimke = "A pelunares eredmenye:";
constexpr const char* kitomorito_kerdes = "Kerem a tomoritett bitsorozatot\n";
constexpr const char* kitomorito_cimke = "A kitomorites eredmenye:";

// The six white-space bytes.
inline bool feher(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where the programs see the end of input in be: on Windows, at a 0x1A,
// which ends the input where it stands; elsewhere, at its end.
inline std::size_t bemenet_vege(const std::string& be)
{
#ifdef _WIN32
    const std::size_t ctrl_z = be.find('\x1A');
    if (ctrl_z != std::string::npos) {
        return ctrl_z;
    }
#endif
    return be.size();
}

// The bytes of s, shown so that every byte can be seen, at most n of them.
inline std::string lathato(const std::string& s, std::size_t n = 200)
{
    std::string ki;
    char hex[8];
    for (std::size_t i = 0; i < s.size() && i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            ki += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            ki += hex;
        }
    }
    if (s.size() > n) {
        ki += "... (" + std::to_string(s.size()) + " bytes)";
    }
    return ki;
}

// Says on standard error what was expected of the input be and what came,
// and ends the process as a fuzzer's crash.
[[noreturn]] inline void elteres(
    const char* mi, const std::string& be, const std::string& vart, const std::string& kapott)
{
    std::fprintf(stderr, "%s differs\n  input:    %s\n  expected: %s\n  got:      %s\n", mi,
        lathato(be).c_str(), lathato(vart).c_str(), lathato(kapott).c_str());
    std::abort();
}

// Checks that a run of a program on be is the expected one, byte for byte;
// a position of -1 is not checked.
inline void egyezik(const std::string& be, const futas& vart, const futas& kapott)
{
    if (kapott.ki != vart.ki) {
        elteres("standard output", be, vart.ki, kapott.ki);
    }
    if (kapott.hiba != vart.hiba) {
        elteres("standard error", be, vart.hiba, kapott.hiba);
    }
    if (kapott.allapot != vart.allapot) {
        elteres("exit status", be, std::to_string(vart.allapot), std::to_string(kapott.allapot));
    }
    if (vart.hol != -1 && kapott.hol != vart.hol) {
        elteres("where the next reader starts", be, std::to_string(vart.hol),
            std::to_string(kapott.hol));
    }
}

// Runs program with standard input read through the file descriptor fd,
// in a buffer of puffer bytes, and closes fd.
inline futas futtat_fd(int (*program)(), int fd, std::size_t puffer)
{
    futas f {};
    {
        __gnu_cxx::stdio_filebuf<char> be(fd, std::ios_base::in, puffer);
        std::stringbuf ki;
        std::stringbuf hiba;
        std::streambuf* regi_be = std::cin.rdbuf(&be);
        std::streambuf* regi_ki = std::cout.rdbuf(&ki);
        std::streambuf* regi_hiba = std::cerr.rdbuf(&hiba);
        f.allapot = program();
        std::cin.rdbuf(regi_be);
        std::cout.rdbuf(regi_ki);
        std::cerr.rdbuf(regi_hiba);
        f.ki = ki.str();
        f.hiba = hiba.str();
        f.hol = lseek(fd, 0, SEEK_CUR);
    }
    return f;
}

// Writes the n bytes at p to fd, as far as fd takes them.
inline void beir(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const auto irt = write(fd, p, static_cast<unsigned>(n < (1U << 20) ? n : 1U << 20));
        if (irt <= 0) {
            return;
        }
        p += irt;
        n -= static_cast<std::size_t>(irt);
    }
}

// The scratch file that holds each input, made once and removed at exit.
inline int munkafajl()
{
    static const int fd = [] {
        const std::filesystem::path ut = std::filesystem::temp_directory_path()
            / ("tomorito-fuzz-" + std::to_string(getpid()));
        const int uj = open(ut.string().c_str(), O_RDWR | O_CREAT | O_EXCL | O_BINARY, 0600);
        if (uj == -1) {
            std::perror(ut.string().c_str());
            std::exit(2);
        }
#ifdef _WIN32
        static const std::string nev = ut.string();
        std::atexit([] { std::remove(nev.c_str()); });
#else
        std::remove(ut.string().c_str());
#endif
        return uj;
    }();
    return fd;
}

// Runs program on be from the scratch file, read ahead as far as the
// program's own input buffer would read it.
inline futas fajlbol(int (*program)(), const std::string& be)
{
    const int fd = munkafajl();
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) {
        std::perror("the scratch file");
        std::exit(2);
    }
    beir(fd, be.data(), be.size());
    lseek(fd, 0, SEEK_SET);
    // A second descriptor of the same open file shares its offset, which
    // stays to be read once the buffer has closed its own.
    return futtat_fd(program, dup(fd), BUFSIZ);
}

// Runs program on be through a pipe, written by a thread of its own as the
// program reads, in pieces of 61 bytes or whatever the pipe gives.
inline futas csobol(int (*program)(), const std::string& be)
{
    int cso[2];
#ifdef _WIN32
    const int lett = _pipe(cso, 1 << 16, _O_BINARY);
#else
    const int lett = pipe(cso);
#endif
    if (lett != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::thread iro([&be, fd = cso[1]] {
        beir(fd, be.data(), be.size());
        close(fd);
    });
    futas f = futtat_fd(program, cso[0], 61);
    iro.join(); // the read end is closed: the rest fails to be written
    return f;
}

// Runs program on be from a file and through a pipe, checks that both runs
// wrote the same, and gives the run from the file.
inline futas futtat(int (*program)(), const std::string& be)
{
    futas fajl = fajlbol(program, be);
    const futas cso = csobol(program, be);
    egyezik(be, { fajl.ki, fajl.hiba, fajl.allapot, -1 }, cso);
    return fajl;
}

// What the harness does once, before the first run, in a fuzzer and in the
// replay alike. The first call in a process makes the standard streams
// read and write the file descriptors straight, replacing their buffers;
// the programs' own calls then change nothing, and the buffers swapped in
// for each run stay. A reader gone from a pipe must not end the process.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    std::ios_base::sync_with_stdio(false);
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return 0;
}

#endif
