// SPDX-License-Identifier: MIT
// The facts of the build that the suites and scripts need, as the
// programs' own headers give them, so that none of them reads C++ text:
// the runner in process prints them (sorban tenyek), one a line, their
// fields split by tabs:
//   ut NAME PROCESSORS FEATURES CHECK BUILT RUNS   a path of the scan, in
//       the list's order: its name, the processors that the build has it
//       for, the features that it needs as Linux names them, how the
//       processor is asked for them ("true": never), and, as 1 or 0,
//       whether this build has it and whether this processor runs it;
//   meret NAME BYTES   a size of the programs' reading or writing.

#include <cstdio>

#include "../bemenet.hpp"
#include "../kitomorit.hpp"
#include "../olvaso.hpp"
#include "../tomorit.hpp"
#include "../utak.hpp"

void tenyek();

void tenyek()
{
#define TOMORITO_UT_TENYEI(ut_, nev, hol, kepessegek, fut)                                         \
    std::printf("ut\t%s\t%s\t%s\t%s\t%d\t%d\n", nev, #hol, kepessegek, #fut,                       \
        megvan(ut::ut_) ? 1 : 0, fut_itt(ut::ut_) ? 1 : 0);
    TOMORITO_UTAK(TOMORITO_UT_TENYEI)
#undef TOMORITO_UT_TENYEI
    const struct {
        const char* nev;
        unsigned long long ertek;
    } meretek[] = {
        { "elso_darab", 1ULL << elso_darab },
        { "legnagyobb_darab", 1ULL << legnagyobb_darab },
        { "darabok_a_terem_elott", darabok_a_terem_elott },
        { "cso_olvasas", cso_olvasas },
        { "fajl_olvasas", fajl_olvasas },
        { "puffer_meret", puffer_meret },
        { "szakasz", szakasz },
    };
    for (const auto& m : meretek) {
        std::printf("meret\t%s\t%llu\n", m.nev, m.ertek);
    }
}
