// SPDX-License-Identifier: MIT
// Standard input read through a stream buffer of the program's own where
// it is a pipe or a terminal: each read takes as much as the input has,
// up to 64 KiB, what a pipe holds, where the stream's own buffer takes
// 8191 bytes, so that a long word through a pipe takes far fewer reads;
// larger reads were slower (bench/README.md, "Large reads through a
// pipe"). A typed line still ends its read at once, and the buffer marks
// a line that filled the terminal's line, whose end the terminal may have
// dropped. A file, which the reading after the word seeks back, keeps the
// stream's own buffer, as does Windows.

#ifndef BEMENET_HPP
#define BEMENET_HPP

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <iostream>
#include <streambuf>
#include <string>

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

// The most bytes that a read of a pipe or a terminal takes. The manual
// pages promise it (up to 64 KiB of a pipe past the word), and
// tests/unread_input.py (PIPE_READ) holds the programs to their words.
constexpr std::size_t cso_olvasas = std::size_t { 1 } << 16;

// The most bytes of a line, its line end not counted, that a terminal in
// canonical mode holds: Linux's drops what is typed past them without a
// word to the reader. Elsewhere the limit is not known, and 0 checks none.
#if defined(__linux__)
constexpr std::size_t terminal_sora = 4095;
#else
constexpr std::size_t terminal_sora = 0;
#endif

#ifndef _WIN32
// The stream buffer of a pipe or a terminal on the file descriptor fd,
// whose reads take at most meret bytes each, each as much as is there. The
// bytes of the last read can be put back, as those read past a word are.
// A read that fails throws, as the stream's own buffer does, and the
// stream goes bad with errno as the read left it. A read that gives a whole
// line of a terminal in canonical mode (terminal_sora) is marked where the
// line ends, so that a word that reaches that end can be told (teli_sorig).
// The one class of the programs: a stream buffer of one's own is made so.
class cso_puffer : public std::streambuf {
public:
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a descriptor, then a size
    explicit cso_puffer(int fd, std::size_t meret = cso_olvasas)
        : fd_(fd)
        , meret_(meret)
    {
    }

    // Tells whether the `h` bytes before where the buffer stands, a word
    // just read, reach the end of a line that filled a terminal's line: the
    // terminal may have dropped the rest of the word there.
    bool teli_sorig(std::uint64_t h) const
    {
        const std::uint64_t itt = olvasva_ - static_cast<std::uint64_t>(egptr() - gptr());
        return teli_sor_vege_ != 0 && teli_sor_vege_ <= itt && teli_sor_vege_ > itt - h;
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (puffer_.empty()) {
            puffer_.resize(meret_); // at the first read, and not before
        }
        char* const ide = &puffer_[0];
        ssize_t jott = 0;
        do {
            jott = read(fd_, ide, meret_);
        } while (jott == -1 && errno == EINTR);
        if (jott == -1) {
            const int hiba = errno;
            std::ios_base::failure kivetel("standard input cannot be read");
            errno = hiba;
            throw kivetel;
        }
        if (jott == 0) {
            return traits_type::eof();
        }
        olvasva_ += static_cast<std::uint64_t>(jott);
        const auto sor = static_cast<std::size_t>(jott) - (ide[jott - 1] == '\n' ? 1 : 0);
        if (terminal_sora != 0 && sor == terminal_sora && kanonikus()) {
            teli_sor_vege_ = olvasva_ - static_cast<std::uint64_t>(jott) + sor;
        }
        setg(ide, ide, ide + jott);
        return traits_type::to_int_type(*gptr());
    }

private:
    // Tells whether the input is a terminal in canonical mode, whose reads
    // give a line at a time; errno stays as it was.
    bool kanonikus() const
    {
        const int regi = errno;
        termios t {};
        const bool igen = tcgetattr(fd_, &t) == 0 && (t.c_lflag & ICANON) != 0;
        errno = regi;
        return igen;
    }

    int fd_;
    std::size_t meret_;
    std::string puffer_;
    std::uint64_t olvasva_ = 0; // the bytes read in all
    std::uint64_t teli_sor_vege_ = 0; // where the last full line ends, 0 for none
};
#else
// Windows keeps the stream's own buffer: nothing is put in its place.
struct cso_puffer {
    explicit cso_puffer(int /*fd*/) { }
    // A console's limit of a line is not known there: none is checked.
    static bool teli_sorig(std::uint64_t /*h*/) { return false; }
};
#endif

// Reads standard input through `be` from here on where it is a pipe or a
// terminal, and the standard streams were C's stdio's until now (sajat,
// the answer of the first sync_with_stdio): this process's own, not
// streams that a caller has put in their place. errno stays as it was.
inline void csobol_olvas([[maybe_unused]] bool sajat, [[maybe_unused]] cso_puffer& be)
{
#ifndef _WIN32
    const int regi = errno;
    if (sajat && lseek(0, 0, SEEK_CUR) == -1) {
        std::cin.rdbuf(&be);
    }
    errno = regi;
#endif
}

#endif
