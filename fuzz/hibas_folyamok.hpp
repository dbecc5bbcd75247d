// SPDX-License-Identifier: MIT
// The failing streams of the fuzz targets of tomorito and kitomorito: each
// input is given once more with a read that fails, and once with a write
// that fails, each at a byte that the input chooses, and the program must
// say so as the model of its run without a failure has it.

#ifndef HIBAS_FOLYAMOK_HPP
#define HIBAS_FOLYAMOK_HPP

#include <cstddef>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>

#include "harness.hpp"
#include "jelentes.hpp"
#include "szabalyok.hpp"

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

#endif
