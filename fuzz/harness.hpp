// SPDX-License-Identifier: MIT
// Runs tomorito and kitomorito in this process, on bytes given as their
// standard input, as a fuzz target needs them: each program's own main,
// compiled with its name changed, with the standard streams' buffers
// swapped for ours.
//
// Every input is given twice: as a regular file, through a file buffer
// that reads ahead, so that where the program leaves the file for its next
// reader can be read back; and through a pipe, which cannot seek. Both runs
// must write the same bytes with the same status. Then it is given once
// more with a read that fails, and once with a write that fails, each at a
// byte that the input chooses.

#ifndef HARNESS_HPP
#define HARNESS_HPP

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// A bit word from the bytes: each byte is a run of 1 to 64 equal bits, the
// bit changing from run to run, and the first byte's top bit says the
// first.
inline std::string bitszo(const std::uint8_t* adat, std::size_t meret)
{
    std::string szo;
    char bit = meret > 0 && adat[0] >= 0x80 ? '1' : '0';
    for (std::size_t k = 0; k < meret; ++k) {
        szo.append(1 + adat[k] % 64U, bit);
        bit = bit == '0' ? '1' : '0';
    }
    return szo;
}

// The bytes of `s`, shown so that every byte can be seen, at most `n` of them.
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

// Says on standard error what was expected of the input `be` and what came,
// and ends the process as a fuzzer's crash.
[[noreturn]] inline void elteres(
    const char* mi, const std::string& be, const std::string& vart, const std::string& kapott)
{
    std::fprintf(stderr, "%s differs\n  input:    %s\n  expected: %s\n  got:      %s\n", mi,
        lathato(be).c_str(), lathato(vart).c_str(), lathato(kapott).c_str());
    std::abort();
}

// Checks that a run of a program on `be` is the expected one, byte for byte;
// a position of -1 is not checked.
inline void egyezik(const std::string& be, const lefutas& vart, const lefutas& kapott)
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

// A standard input that cannot seek, as a pipe, whose read fails at byte
// hiba of be (at be.size(): where the end of input would be read): the
// bytes before it are there to be read, and asking for more throws, as a
// file buffer's failed read(2) does, which the stream turns into badbit.
class hibas_bemenet : public std::streambuf {
public:
    hibas_bemenet(const std::string& be, std::size_t hiba)
        : be_(be.substr(0, hiba < be.size() ? hiba : be.size()))
        , vege_(hiba > be.size())
    {
        setg(be_.data(), be_.data(), be_.data() + be_.size());
    }

protected:
    int_type underflow() override
    {
        if (vege_) {
            return traits_type::eof();
        }
        throw std::ios_base::failure("a read that fails");
    }

private:
    std::string be_;
    bool vege_; // the read never fails: the end of input comes
};

// A standard output that takes the first hiba bytes written to it, and
// fails every write from there on.
class hibas_kimenet : public std::streambuf {
public:
    explicit hibas_kimenet(std::size_t hiba)
        : hiba_(hiba)
    {
    }
    const std::string& kiirt() const { return ki_; }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::size_t fer = hiba_ - (ki_.size() < hiba_ ? ki_.size() : hiba_);
        const std::size_t irt
            = static_cast<std::size_t>(n) < fer ? static_cast<std::size_t>(n) : fer;
        // A file descriptor's write sets no errno where it succeeds: the
        // string's growth, whose allocator may, must not either.
        const int regi = errno;
        ki_.append(s, irt);
        errno = regi;
        return static_cast<std::streamsize>(irt);
    }

private:
    std::size_t hiba_;
    std::string ki_;
};

// Runs program with standard input read through the stream buffer
// bemenet, and standard output written through kimenet, or into a string
// where kimenet is null; the position is where bemenet is left (-1 where it
// cannot seek).
inline lefutas futtat_ezekkel(int (*program)(), std::streambuf& bemenet, hibas_kimenet* kimenet)
{
    lefutas f {};
    std::stringbuf ki;
    std::stringbuf hiba;
    f.allapot = cserelt_folyamokkal(
        program, bemenet, hiba, kimenet != nullptr ? static_cast<std::streambuf&>(*kimenet) : ki);
    std::cin.clear();
    std::cout.clear();
    f.ki = kimenet != nullptr ? kimenet->kiirt() : ki.str();
    f.hiba = hiba.str();
    f.hol = bemenet.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    return f;
}

// A number made of the bytes of `be`, which chooses where its streams fail.
inline std::size_t valaszto(const std::string& be)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : be) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return static_cast<std::size_t>(h ^ h >> 32);
}

// A place in `s`, from 0 to its size, that the number `v` chooses: `at`, or one
// either side of it, in three cases of four, and anywhere in the rest.
inline std::size_t hely(std::size_t at, const std::string& s, std::size_t v)
{
    const std::size_t n = s.size();
    switch (v % 4) {
    case 0:
        return at > n ? n : at;
    case 1:
        return at + 1 > n ? n : at + 1;
    case 2:
        return at == 0 ? 0 : (at - 1 > n ? n : at - 1);
    default:
        return v / 4 % (n + 1);
    }
}

// Checks `program` on `be` with a read that fails, and with a write that
// fails, each at a byte that `be` chooses. `nev` is the program's name;
// `vart` is the run where nothing fails; `kerdes` is its prompt line and
// `olvasasi_hiba` its text for a failed read; `kell` is the
// last byte of `be` that the program reads, be.size() where it reads the
// end of input. A read that fails at a byte that the program reads is
// reported: the prompt, the message, status 1. A write that fails leaves what was
// written before it, then the message and status 1; a prompt that could
// not be written leaves the input unread.
inline void hibas_folyamokkal(int (*program)(), const char* nev, const std::string& be,
    const lefutas& vart, const std::string& kerdes, const char* olvasasi_hiba, std::size_t kell)
{
    const std::size_t v = valaszto(be);
    const std::size_t olvas = hely(kell, be, v);
    {
        hibas_bemenet bemenet(be, olvas);
        const lefutas kapott = futtat_ezekkel(program, bemenet, nullptr);
        const lefutas ok { vart.ki, vart.hiba, vart.allapot, -1 };
        const lefutas olvasasi_hibaval { kerdes, hiba_sora(nev, olvasasi_hiba), 1, -1 };
        egyezik(be, olvas <= kell ? olvasasi_hibaval : ok, kapott);
    }
    const std::size_t ir = hely(v / 16 % 2 == 0 ? kerdes.size() : vart.ki.size(), vart.ki, v / 4);
    if (ir < vart.ki.size()) {
        std::stringbuf bemenet(be, std::ios_base::in);
        hibas_kimenet kimenet(ir);
        const lefutas kapott = futtat_ezekkel(program, bemenet, &kimenet);
        const long long hol = ir < kerdes.size() ? 0 : vart.hol;
        egyezik(be, { vart.ki.substr(0, ir), hiba_sora(nev, irasi_hiba), 1, hol }, kapott);
    }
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
