// SPDX-License-Identifier: MIT
// The fuzz targets' models of the two programs: what each must do with
// any bytes on standard input, worked out one byte at a time, in the
// plainest way, and sharing no code with the programs, so that a fault in
// them cannot pass its own model. Each also tells the last byte of the
// input that the program must read before it can answer, so that a read
// that fails can be placed before or after it.

#ifndef MODELLEK_HPP
#define MODELLEK_HPP

#include <cstddef>
#include <string>

#include "szabalyok.hpp"

// The result of `szo`, one run at a time: its first character, then for a
// run of n equal bytes "F0" while n is over fifteen, fifteen less each time,
// and the digit for what is left.
inline std::string tomoritve(const std::string& szo)
{
    std::string ki = szo.substr(0, 1);
    std::size_t i = 0;
    while (i < szo.size()) {
        std::size_t n = 0;
        while (i + n < szo.size() && szo[i + n] == szo[i]) {
            ++n;
        }
        i += n;
        for (; n > 15; n -= 15) {
            ki += "F0";
        }
        ki += "0123456789ABCDEF"[n];
    }
    return ki;
}

// What tomorito must do with `be`: write its prompt line, its label, the
// result of the first word and a line feed, with status 0, and leave a
// file just past the word. `kell` is set to the byte that ends the word, the
// last that it reads: `be.size()` where the end of input ends it. On Windows
// the word is read as it stands, 0x1A and all, before its end is found.
inline lefutas tomorito_modell(const std::string& be, std::size_t& kell)
{
    const std::size_t vege = bemenet_vege(be);
    std::size_t eleje = 0;
    while (eleje < vege && szabaly::feher_bajt(be[eleje])) {
        ++eleje;
    }
    std::size_t utana = eleje;
    while (utana < vege && !szabaly::feher_bajt(be[utana])) {
        ++utana;
    }
    kell = utana; // the word holds no white space: on from its end
    while (kell < be.size() && !szabaly::feher_bajt(be[kell])) {
        ++kell;
    }
    const std::string szo = be.substr(eleje, utana - eleje);
    return { sora(tomorito_kerdese) + tomorito_cimkeje + tomoritve(szo) + "\n", "", 0,
        static_cast<long long>(utana) };
}

inline bool hexa_jegy(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The line on standard error for a word wrong at its byte number `hol`.
inline std::string hibas_bajt_sora(std::size_t hol, const char* mi)
{
    return hiba_sora(
        "kitomorito", bajt_hibaja_elotte + std::to_string(hol) + bajt_hibaja_utana + mi);
}

// Where `tomor` is not a result that tomorito can write, the line that says
// so; empty where it is one.
inline std::string hibaja(const std::string& tomor)
{
    if (tomor.empty()) {
        return "";
    }
    if (tomor[0] != '0' && tomor[0] != '1') {
        return hibas_bajt_sora(1, nem_bit);
    }
    for (std::size_t k = 1; k < tomor.size(); ++k) {
        if (tomor[k] >= 'a' && tomor[k] <= 'f') {
            return hibas_bajt_sora(k + 1, kisbetu);
        }
        if (!hexa_jegy(tomor[k])) {
            return hibas_bajt_sora(k + 1, nem_jegy);
        }
        if (tomor[k] == '0' && tomor[k - 1] != 'F') {
            return hibas_bajt_sora(k + 1, nulla_f_nelkul);
        }
    }
    if (tomor.size() == 1 || tomor.back() == '0') {
        return hibas_bajt_sora(tomor.size() + 1, hianyzik);
    }
    return "";
}

// The bit sequence of a valid result: each digit is a run of the current
// bit, which changes after every digit.
inline std::string kitomoritve(const std::string& tomor)
{
    std::string ki;
    char bit = tomor.empty() ? '0' : tomor[0];
    for (std::size_t k = 1; k < tomor.size(); ++k) {
        const char c = tomor[k];
        for (int n = c <= '9' ? c - '0' : c - 'A' + 10; n > 0; --n) {
            ki += bit;
        }
        bit = bit == '0' ? '1' : '0';
    }
    return ki;
}

// The model's reading of kitomorito's input be, up to vege, the end of
// its input: i is where it stands, kell the last byte read so far.
struct ki_olvasas {
    const std::string& be;
    std::size_t vege;
    std::size_t i;
    std::size_t kell;
};

// Notes that the byte at j is read.
inline void olvas(ki_olvasas& o, std::size_t j) { o.kell = j > o.kell ? j : o.kell; }

// The next word, past the white space before it.
inline std::string szot(ki_olvasas& o)
{
    while (o.i < o.vege && szabaly::feher_bajt(o.be[o.i])) {
        ++o.i;
    }
    const std::size_t eleje = o.i;
    while (o.i < o.vege && !szabaly::feher_bajt(o.be[o.i])) {
        ++o.i;
    }
    olvas(o, o.i);
    return o.be.substr(eleje, o.i - eleje);
}

// How many bytes of `s` come from i on; the byte that differs is read, and
// the end of input where `s` is cut short.
inline std::size_t egyezo(ki_olvasas& o, const std::string& s)
{
    std::size_t j = 0;
    while (j < s.size() && o.i + j < o.vege && o.be[o.i + j] == s[j]) {
        ++j;
    }
    if (j < s.size()) {
        olvas(o, o.i + j);
    }
    return j;
}

// The length of a line end at `j`: a line feed, or a carriage return and a
// line feed, on every platform; 0 where none is there. Reads the byte at `j`,
// and after a carriage return the next.
inline std::size_t sorveg(ki_olvasas& o, std::size_t j)
{
    olvas(o, j);
    if (j < o.vege && o.be[j] == '\n') {
        return 1;
    }
    if (j < o.vege && o.be[j] == '\r') {
        olvas(o, j + 1);
        if (j + 1 < o.vege && o.be[j + 1] == '\n') {
            return 2;
        }
    }
    return 0;
}

// Tells whether the word `szo` and what comes after it are the text `szoveg`,
// of which `szo` must be the first word, and takes what comes after it.
inline bool szoveg_jon(ki_olvasas& o, const std::string& szo, const char* szoveg)
{
    const std::string teljes = szoveg;
    const std::string elso = teljes.substr(0, teljes.find(' '));
    const std::string tobbi = teljes.substr(elso.size());
    if (szo != elso || egyezo(o, tobbi) != tobbi.size()) {
        return false;
    }
    o.i += tobbi.size();
    return true;
}

// What kitomorito must do with `be`, read one byte at a time; `kell` is set to
// the last byte that it reads (be.size() for the end of input). Where `be`
// holds a 0x1A on Windows, `kell` is not worked out.
inline lefutas kitomorito_modell(const std::string& be, std::size_t& kell)
{
    ki_olvasas o { be, bemenet_vege(be), 0, 0 };
    std::string tomor = szot(o);
    bool kerdes_volt = false;
    const std::size_t kerdes_elott = o.i;
    if (szoveg_jon(o, tomor, tomorito_kerdese)) {
        const std::size_t n = sorveg(o, o.i);
        o.i = n > 0 ? o.i + n : kerdes_elott;
        kerdes_volt = n > 0;
        tomor = kerdes_volt ? szot(o) : tomor;
    }
    const bool cimkes = szoveg_jon(o, tomor, tomorito_cimkeje);
    if (cimkes) {
        const std::size_t eleje = o.i;
        while (o.i < o.vege && !szabaly::feher_bajt(be[o.i])) {
            ++o.i;
        }
        tomor = be.substr(eleje, o.i - eleje);
    }

    lefutas f { sora(kitomorito_kerdese), "", 1, static_cast<long long>(o.i) };
    if (kerdes_volt && !cimkes && tomor.empty()) {
        f.hiba = hiba_sora("kitomorito", nincs_eredmenysor);
    } else if (cimkes && sorveg(o, o.i) == 0) {
        // Cut short where the input ends in the line end's place, or after
        // a carriage return there; white space stands there otherwise.
        const bool vege = o.i == o.vege || (be[o.i] == '\r' && o.i + 1 == o.vege);
        f.hiba = vege ? hiba_sora("kitomorito", nincs_sorveg)
                      : hibas_bajt_sora(tomor.size() + 1, terkoz);
    } else {
        f.hiba = hibaja(tomor);
    }
    if (f.hiba.empty()) {
        f.ki += kitomorito_cimkeje + kitomoritve(tomor) + "\n";
        f.allapot = 0;
    }
    kell = o.kell;
    return f;
}

#endif
