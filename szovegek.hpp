// SPDX-License-Identifier: MIT
// Every text that the programs write, each once: the prompt lines,
// without their line ends, and the labels of the result lines (tomorito's
// are also what kitomorito knows its output by), then the texts of the
// lines on standard error, which follow the program's name and a colon.
// The fuzz models take them from here too; the tests hold their own copy.

#ifndef SZOVEGEK_HPP
#define SZOVEGEK_HPP

inline constexpr char tomorito_kerdese[] = "Kerem a bitsorozatot";
inline constexpr char tomorito_cimkeje[] = "A pelunares eredmenye:";
inline constexpr char kitomorito_kerdese[] = "Kerem a tomoritett bitsorozatot";
inline constexpr char kitomorito_cimkeje[] = "A kitomorites eredmenye:";

// A read that failed, in each program's words for what it reads; a write
// that failed; memory that ran out for tomorito's result; and a build
// pinned to a path that this processor does not run, whose name stands
// between the two halves.
inline constexpr char tomorito_olvasasi_hibaja[] = "Hiba: a bitsorozat beolvasasa nem sikerult";
inline constexpr char kitomorito_olvasasi_hibaja[]
    = "Hiba: a tomoritett bitsorozat beolvasasa nem sikerult";
// A word that reaches the end of a line that filled the terminal's line,
// whose end the terminal may have dropped, in each program's words.
inline constexpr char tomorito_levagva[] = "Hiba: a bitsorozat a terminal betelt soranak vegeig "
                                           "tart, ott levagodhatott; hosszabbat fajlbol vagy "
                                           "csobol kell adni";
inline constexpr char kitomorito_levagva[] = "Hiba: a tomoritett bitsorozat a terminal betelt "
                                             "soranak vegeig tart, ott levagodhatott; hosszabbat "
                                             "fajlbol vagy csobol kell adni";
inline constexpr char irasi_hiba[] = "Hiba: az eredmeny kiirasa nem sikerult";
inline constexpr char memoria_hiba[] = "Hiba: nincs eleg memoria az eredmenyhez";
inline constexpr char ut_hibaja_elotte[] = "Hiba: a rogzitett ut (";
inline constexpr char ut_hibaja_utana[] = ") ezen a processzoron nem fut";

// kitomorito's refusals of what tomorito cannot have written: of the lines
// around the result, then of one byte of the result, whose number (from
// 1) stands between the two halves, the byte's fault after them.
inline constexpr char nincs_eredmenysor[] = "Hiba: a tomorito kimenetebol hianyzik az eredmenysor";
inline constexpr char nincs_sorveg[] = "Hiba: a tomorito eredmenysora nem sorveggel er veget";
inline constexpr char bajt_hibaja_elotte[] = "Hiba: a tomoritett bitsorozat ";
inline constexpr char bajt_hibaja_utana[] = ". bajtja ";
inline constexpr char nem_bit[] = "nem 0 es nem 1";
inline constexpr char kisbetu[] = "kisbetu, de a tomorito nagybetut ir (A-F)";
inline constexpr char nem_jegy[] = "nem hexadecimalis szamjegy (0-9, A-F)";
inline constexpr char nulla_f_nelkul[] = "0, de nem F utan all";
inline constexpr char hianyzik[] = "hianyzik";
inline constexpr char terkoz[] = "terkoz, de nem sorveg";

#endif
