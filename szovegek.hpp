// SPDX-License-Identifier: MIT
// Each program's prompt line, without its line end, and the label of its
// result line; tomorito's are also what kitomorito knows its output by.

#ifndef SZOVEGEK_HPP
#define SZOVEGEK_HPP

inline constexpr char tomorito_kerdese[] = "Kerem a bitsorozatot";
inline constexpr char tomorito_cimkeje[] = "A pelunares eredmenye:";
inline constexpr char kitomorito_kerdese[] = "Kerem a tomoritett bitsorozatot";
inline constexpr char kitomorito_cimkeje[] = "A kitomorites eredmenye:";

#endif
