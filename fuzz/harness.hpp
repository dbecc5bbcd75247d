// SPDX-License-Identifier: MIT
// Runs tomorito and kitomorito in this process, on bytes given as their
// standard input, as a fuzz target needs them: each program's own main,
// compiled with its name changed, with the standard streams' buffers
// swapped for ours.
//
// Every input is given twice: as a regular file, through a file buffer
// that reads ahead, so that where the program leaves the file for its next
// reader can be read back; and through a pipe, which cannot seek. Both runs
// must write the same bytes with the same status. The failing streams are
// hibas_folyamok.hpp's, the report of a difference jelentes.hpp's.

#ifndef HARNESS_HPP
#define HARNESS_HPP

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>

#include "../bemenet.hpp"
#include "jelentes.hpp"
#include "szabalyok.hpp"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <csignal>
#include <unistd.h>
#endif

// The file calls that Windows spells otherwise: empties the file fd, and
// moves its offset, as ftruncate(fd, 0) and lseek do; and the flag that
// opens a file as bytes.
#ifdef _WIN32
inline int kiurit(int fd) { return _chsize(fd, 0); }
inline long long keres(int fd, long long hova, int honnan) { return _lseeki64(fd, hova, honnan); }
constexpr int bajtonkent = O_BINARY;
#else
inline int kiurit(int fd) { return ftruncate(fd, 0); }
inline long long keres(int fd, long long hova, int honnan) { return lseek(fd, hova, honnan); }
constexpr int bajtonkent = 0;
#endif

// The programs' main functions, renamed by the build.
int tomorito_main();
int kitomorito_main();

// Runs `program` with its standard input read through `be`, its standard
// error written into `hiba` and its standard output through `ki`, and gives its
// status; the streams' own buffers are put back.
inline int cserelt_folyamokkal(
    int (*program)(), std::streambuf& be, std::stringbuf& hiba, std::streambuf& ki)
{
    std::streambuf* regi_be = std::cin.rdbuf(&be);
    std::streambuf* regi_ki = std::cout.rdbuf(&ki);
    std::streambuf* regi_hiba = std::cerr.rdbuf(&hiba);
    const int allapot = program();
    std::cin.rdbuf(regi_be);
    std::cout.rdbuf(regi_ki);
    std::cerr.rdbuf(regi_hiba);
    return allapot;
}

// Runs program with standard input read through the file descriptor fd,
// in a buffer of puffer bytes, and closes fd: a file's stream buffer, or,
// where cso, the programs' own for a pipe, reading puffer bytes at most.
inline lefutas futtat_fd(int (*program)(), int fd, std::size_t puffer, bool cso = false)
{
    lefutas f {};
    {
        __gnu_cxx::stdio_filebuf<char> fajl(fd, std::ios_base::in, puffer); // closes fd
#ifdef _WIN32
        static_cast<void>(cso);
        std::streambuf& be = fajl;
#else
        cso_puffer sajat(fd, puffer);
        std::streambuf& be = cso ? static_cast<std::streambuf&>(sajat) : fajl;
#endif
        std::stringbuf ki;
        std::stringbuf hiba;
        f.allapot = cserelt_folyamokkal(program, be, hiba, ki);
        f.ki = ki.str();
        f.hiba = hiba.str();
        f.hol = keres(fd, 0, SEEK_CUR);
    }
    return f;
}

// Writes the `n` bytes at `p` to `fd`, as far as `fd` takes them, and gives how
// many it wrote.
inline std::size_t beir(int fd, const char* p, std::size_t n)
{
    std::size_t irt = 0;
    while (irt < n) {
        const auto most
            = write(fd, p + irt, static_cast<unsigned>(n - irt < (1U << 20) ? n - irt : 1U << 20));
        if (most <= 0) {
            break;
        }
        irt += static_cast<std::size_t>(most);
    }
    return irt;
}

// The scratch file that holds each input, made once and removed at exit.
inline int munkafajl()
{
    static const int fd = [] {
        // A name of this process's own: one that another left, as a run
        // that failed does, is passed over.
        std::filesystem::path eleres;
        int uj = -1;
        for (unsigned k = 0; uj == -1 && k < 100; ++k) {
            eleres = std::filesystem::temp_directory_path()
                / ("tomorito-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(k));
            uj = open(eleres.string().c_str(), O_RDWR | O_CREAT | O_EXCL | bajtonkent, 0600);
            if (uj == -1 && errno != EEXIST) {
                break;
            }
        }
        if (uj == -1) {
            std::perror(eleres.string().c_str());
            std::exit(2);
        }
#ifdef _WIN32
        // Windows removes no file that is open: it is closed first.
        static const std::string nev = eleres.string();
        static const int nyitott = uj;
        std::atexit([] {
            close(nyitott);
            std::remove(nev.c_str());
        });
#else
        std::remove(eleres.string().c_str());
#endif
        return uj;
    }();
    return fd;
}

// Runs program on be from the scratch file, read ahead as far as the
// program's own input buffer would read it.
inline lefutas fajlbol(int (*program)(), const std::string& be)
{
    const int fd = munkafajl();
    if (kiurit(fd) != 0 || keres(fd, 0, SEEK_SET) != 0) {
        std::perror("the scratch file");
        std::exit(2);
    }
    beir(fd, be.data(), be.size());
    keres(fd, 0, SEEK_SET);
    // A second descriptor of the same open file shares its offset, which
    // stays to be read once the buffer has closed its own.
    return futtat_fd(program, dup(fd), BUFSIZ);
}

// The bytes that the harness's pipe is made to hold on Windows.
constexpr unsigned cso_merete = 1U << 16;

// Writes to the pipe's write end `fd` as many of the `n` bytes at `p` as it
// holds without a reader, and gives how many: on Windows all of them where
// they fit in the pipe as made, otherwise none.
inline std::size_t elore_beir(int fd, const char* p, std::size_t n)
{
#ifdef _WIN32
    if (n > cso_merete) {
        return 0;
    }
    return beir(fd, p, n);
#else
    fcntl(fd, F_SETFL, O_NONBLOCK);
    const std::size_t irt = beir(fd, p, n);
    fcntl(fd, F_SETFL, 0);
    return irt;
#endif
}

// Runs program on be through a pipe, into the programs' own stream buffer
// of a pipe, of 61 bytes, or of 4093 where the input is past 64 KiB, so that a large one takes no
// million reads; each read takes what the pipe gives, up to the buffer's
// size. What the pipe holds is written before the program runs, the rest
// by a thread of its own as the program reads: an input that fits needs
// no thread, whose start is the dearest part of a short run under wine.
inline lefutas csobol(int (*program)(), const std::string& be)
{
    int cso[2];
#ifdef _WIN32
    const int lett = _pipe(cso, cso_merete, _O_BINARY);
#else
    const int lett = pipe(cso);
#endif
    if (lett != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const std::size_t puffer = be.size() <= (1U << 16) ? 61 : 4093;
    const std::size_t elore = elore_beir(cso[1], be.data(), be.size());
    if (elore == be.size()) {
        close(cso[1]);
        return futtat_fd(program, cso[0], puffer, true);
    }
    std::thread iro([&be, elore, fd = cso[1]] {
        beir(fd, be.data() + elore, be.size() - elore);
        close(fd);
    });
    lefutas f = futtat_fd(program, cso[0], puffer, true);
    iro.join(); // the read end is closed: the rest fails to be written
    return f;
}

// Runs program on be from a file and through a pipe, checks that both runs
// wrote the same, and gives the run from the file.
inline lefutas futtat(int (*program)(), const std::string& be)
{
    lefutas fajl = fajlbol(program, be);
    const lefutas cso = csobol(program, be);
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
