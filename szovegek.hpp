// SPDX-License-Identifier: MIT
// tomorito's prompt line, without its line end, and the label of its result
// line: what tomorito writes, and what kitomorito knows it by.

#ifndef SZOVEGEK_HPP
#define SZOVEGEK_HPP

inline constexpr char tomorito_kerdese[] = "Kerem a bitsorozatot";
inline constexpr char tomorito_cimkeje[] = "A pelunares eredmenye:";

#endif
