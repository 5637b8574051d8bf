// Every help key the trainer can set; MIRK.HLP holds a page for each of them.
#pragma once

#include "toolkit/help_keys.h"

namespace tr::help_keys {

inline constexpr const char MENUE[] = ".MENUE";
// The session's key is ".ÜBUNG" followed by the type number 1 to 13 (UEBUNG[type - 1]).
inline constexpr const char* UEBUNG[13] = {
    ".ÜBUNG1", ".ÜBUNG2", ".ÜBUNG3",  ".ÜBUNG4",  ".ÜBUNG5",  ".ÜBUNG6", ".ÜBUNG7",
    ".ÜBUNG8", ".ÜBUNG9", ".ÜBUNG10", ".ÜBUNG11", ".ÜBUNG12", ".ÜBUNG13",
};
inline constexpr const char UEBUNGSARTEN[] = ".ÜBUNGSARTEN";      // the type lists
inline constexpr const char VOREINSTELLUNG[] = ".VOREINSTELLUNG";  // a new exercise's set-up
inline constexpr const char ZEIGITEMS[] = ".ZEIGITEMS";
inline constexpr const char ZEIGITEMINFO[] = ".ZEIGITEMINFO";
inline constexpr const char PFAD[] = ".PFAD";
inline constexpr const char KURZ[] = ".KURZ";
inline constexpr const char GESAMT[] = ".GESAMT";
inline constexpr const char FARBE[] = ".FARBE";
inline constexpr const char PRINTER[] = ".PRINTER";
using tk::help_keys::ZEIGETEXT;

// All of them, for the check that the help file has each page.
inline constexpr const char* all[] = {
    MENUE,     UEBUNG[0], UEBUNG[1],    UEBUNG[2], UEBUNG[3], UEBUNG[4],  UEBUNG[5], UEBUNG[6],
    UEBUNG[7], UEBUNG[8], UEBUNG[9],    UEBUNG[10], UEBUNG[11], UEBUNG[12], ZEIGITEMS,
    ZEIGITEMINFO, PFAD, KURZ, GESAMT, FARBE, PRINTER, ZEIGETEXT, UEBUNGSARTEN, VOREINSTELLUNG,
};

}  // namespace tr::help_keys
