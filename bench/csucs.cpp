// SPDX-License-Identifier: MIT
// Runs a program and reports its peak resident memory: csucs PROGRAM
// [ARGUMENT...] runs it with the same standard streams, then writes the
// peak in KiB as the last line on standard error, and ends with the
// program's status. A child that a large process starts inherits that
// process's high-water mark until it runs the program, so the benchmark
// starts the programs from this small one.

#include <cerrno>
#include <cstring>
#include <iostream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: csucs PROGRAM [ARGUMENT...]\n";
        return 2;
    }
    const pid_t gyerek = fork();
    if (gyerek == 0) {
        execv(argv[1], argv + 1);
        std::cerr << "csucs: " << argv[1] << ": " << std::strerror(errno) << '\n';
        _exit(127);
    }
    int allapot = 0;
    rusage ru {};
    if (gyerek < 0 || wait4(gyerek, &allapot, 0, &ru) != gyerek) {
        std::cerr << "csucs: " << std::strerror(errno) << '\n';
        return 2;
    }
    std::cerr << ru.ru_maxrss << '\n';
    if (WIFSIGNALED(allapot)) {
        return 128 + WTERMSIG(allapot);
    }
    return WEXITSTATUS(allapot);
}
