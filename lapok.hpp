// SPDX-License-Identifier: MIT
// The pages of a string's room asked for ahead of its filling, where the
// system has a way to (Linux 5.14 and later): for a word as it is read,
// and for tomorito's result. A page that is touched first by a write costs
// a fault of its own; asked for 2 MiB at a time, the pages come in one
// call each, in less time (bench/README.md, "Pages asked for ahead").

#ifndef LAPOK_HPP
#define LAPOK_HPP

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// How far ahead of the filling the pages are asked for: of tomorito's
// result, and of the room of a word from a file.
constexpr std::string::size_type lapok_elore = std::string::size_type { 1 } << 21;

// Before `s` is filled up to `meddig` bytes, asks for the pages of its room
// from `kert`, where they were asked for up to (0 at first), to `elore`
// past `meddig`, within the room, and leaves `kert` there. Does nothing where
// `elore` is 0, the room is shorter than `elore` or `kert` is past `meddig`
// already, and nothing else where the system has no such call or refuses
// it: the pages then come as they are touched, and errno stays as it was.
inline void lapokat_ker(const std::string& s, std::string::size_type meddig,
    std::string::size_type& kert, std::string::size_type elore)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (elore == 0 || meddig <= kert || s.capacity() < elore) {
        return;
    }
    const int regi = errno;
    const std::string::size_type vege = std::min(s.capacity(), meddig + elore);
    // Whole pages, from the one that holds the first byte asked for to the
    // last that the room holds whole.
    const auto lap = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto eleje = reinterpret_cast<std::uintptr_t>(s.data());
    const std::uintptr_t tol = (eleje + kert) / lap * lap;
    const std::uintptr_t ig = (eleje + vege) / lap * lap;
    if (ig > tol) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the room's own pages
        madvise(reinterpret_cast<void*>(tol), ig - tol, MADV_POPULATE_WRITE);
    }
    kert = vege;
    errno = regi;
#else
    static_cast<void>(s);
    static_cast<void>(meddig);
    static_cast<void>(kert);
    static_cast<void>(elore);
#endif
}

#endif
