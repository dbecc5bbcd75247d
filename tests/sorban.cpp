// SPDX-License-Identifier: MIT
// Runs the own main of the program that its argument names, tomorito or
// kitomorito, in this process, as fuzz/harness.hpp runs it, on the inputs
// that a suite gives on standard input, one after another, each from a
// file and through a pipe: the suite's cases go through the real program
// at the cost of a call, not of a launch. Each record is the input, then
// what the run must write on standard output and on standard error, each
// as its length in eight bytes, the lowest first, then its bytes; then the
// run's exit status in eight bytes. Says how many passed, or shows the
// first that did not and ends as a failed check does (abort). With a
// second argument, megszakitva, runs each input only through a pipe whose
// writer waits before each slice of it, while a timer interrupts the
// program's reads (megszakitott_csobol). With the argument ut, says
// instead which path the programs' code takes here; with tenyek, the
// build's facts that the suites and scripts need (tests/tenyek.cpp).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#include <sys/time.h>
#endif

#include "../fuzz/harness.hpp"
#include "../olvaso.hpp"

// The name of the path that the programs' code takes (tests/utja.cpp).
const char* programok_utja();
// Prints the build's facts (tests/tenyek.cpp).
void tenyek();

namespace {

// The number in the eight bytes at `hol` in `adat`, moving `hol` past them;
// false where fewer are left.
bool szam(const std::string& adat, std::size_t& hol, std::uint64_t& ki)
{
    if (adat.size() - hol < 8) {
        return false;
    }
    ki = 0;
    for (unsigned k = 0; k < 8; ++k) {
        ki |= std::uint64_t { static_cast<unsigned char>(adat[hol + k]) } << (8 * k);
    }
    hol += 8;
    return true;
}

// The bytes whose length stands at `hol` in `adat`, moving `hol` past them;
// false where they are not there whole.
bool reszlet(const std::string& adat, std::size_t& hol, std::string& ki)
{
    std::uint64_t hossz = 0;
    if (!szam(adat, hol, hossz) || adat.size() - hol < hossz) {
        return false;
    }
    ki = adat.substr(hol, static_cast<std::size_t>(hossz));
    hol += static_cast<std::size_t>(hossz);
    return true;
}

// The record at `hol` in `adat`, as the input `be` and the run expected of it.
bool rekord(const std::string& adat, std::size_t& hol, std::string& be, lefutas& vart)
{
    std::uint64_t allapot = 0;
    if (!reszlet(adat, hol, be) || !reszlet(adat, hol, vart.ki) || !reszlet(adat, hol, vart.hiba)
        || !szam(adat, hol, allapot)) {
        return false;
    }
    vart.allapot = static_cast<int>(allapot);
    vart.hol = -1;
    return true;
}

#ifndef _WIN32
// Has a timer interrupt this process every `kozt` microseconds from here on
// (0: no more), with a handler that does nothing, installed without
// SA_RESTART: a read that waits when it goes off fails with EINTR.
void megszakit(long kozt)
{
    struct sigaction kezelo { };
    kezelo.sa_handler = [](int) {};
    sigemptyset(&kezelo.sa_mask);
    sigaction(SIGALRM, &kezelo, nullptr);
    itimerval ido {};
    ido.it_interval.tv_usec = kozt;
    ido.it_value.tv_usec = kozt;
    setitimer(ITIMER_REAL, &ido, nullptr);
}

// Runs `program` on `be` through a pipe whose writer waits a millisecond
// before each slice of 4 KiB, so that the program's reads wait for it and
// the timer interrupts them; the writer's thread takes no SIGALRM, which
// goes to the program's instead.
lefutas megszakitott_csobol(int (*program)(), const std::string& be)
{
    int cso[2];
    if (pipe(cso) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    sigset_t ora;
    sigset_t regi;
    sigemptyset(&ora);
    sigaddset(&ora, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &ora, &regi);
    std::thread iro([&be, fd = cso[1]] {
        constexpr std::size_t szelet = 4096;
        for (std::size_t k = 0; k < be.size(); k += szelet) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::size_t n = std::min(szelet, be.size() - k);
            if (beir(fd, be.data() + k, n) < n) {
                break; // the program has stopped reading
            }
        }
        close(fd);
    });
    pthread_sigmask(SIG_SETMASK, &regi, nullptr);
    lefutas f = futtat_fd(program, cso[0], cso_olvasas, true);
    iro.join();
    return f;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int (*program)() = nullptr;
    const bool megszakitva = argc == 3 && std::strcmp(argv[2], "megszakitva") == 0;
    if (argc == 2 && std::strcmp(argv[1], "ut") == 0) {
        std::printf("%s\n", programok_utja());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "tenyek") == 0) {
        tenyek();
        return 0;
    }
    if ((argc == 2 || megszakitva) && std::strcmp(argv[1], "tomorito") == 0) {
        program = tomorito_main;
    } else if ((argc == 2 || megszakitva) && std::strcmp(argv[1], "kitomorito") == 0) {
        program = kitomorito_main;
    } else {
        std::fprintf(stderr,
            "usage: sorban tomorito|kitomorito [megszakitva] < RECORDS, or sorban ut|tenyek\n");
        return 2;
    }
#ifdef _WIN32
    if (megszakitva) {
        std::fprintf(stderr, "sorban: no signal interrupts a read on Windows\n");
        return 2;
    }
#endif
    bajtonkent_olvas(); // as the programs read it
    const std::string adat(
        (std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::size_t hol = 0;
    std::size_t hany = 0;
    std::string be;
    lefutas vart {};
#ifndef _WIN32
    if (megszakitva) {
        megszakit(100);
    }
#endif
    while (hol < adat.size()) {
        if (!rekord(adat, hol, be, vart)) {
            std::fprintf(stderr, "sorban: a record cut short after %zu\n", hany);
            return 2;
        }
#ifndef _WIN32
        if (megszakitva) {
            egyezik(be, vart, megszakitott_csobol(program, be));
            ++hany;
            continue;
        }
#endif
        egyezik(be, vart, futtat(program, be));
        ++hany;
    }
#ifndef _WIN32
    megszakit(0); // the count below is written whole
#endif
    std::printf("%zu inputs, each as expected\n", hany);
    return 0;
}
