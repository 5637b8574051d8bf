// Every help key the diagnosis program can set; TAVO.HLP holds a page for each of them.
#pragma once

#include "toolkit/help_keys.h"

namespace dg::help_keys {

inline constexpr const char CHOOSER[] = "";  // Dienst / Information: the key chooser

inline constexpr const char FUNKTIONSWAHL[] = ".FUNKTIONSWAHL";
inline constexpr const char DATEIAENDERUNG[] = ".DATEIÄNDERUNG";
inline constexpr const char PFAD[] = ".PFAD";
inline constexpr const char ENDE[] = ".ENDE";
inline constexpr const char DATWAHL[] = ".DATWAHL";
inline constexpr const char ANALYSE_HG[] = ".ANALYSE-HG";
inline constexpr const char ANALYSE_UG[] = ".ANALYSE-UG";
inline constexpr const char WORT_FG[] = ".WORT-FG";
inline constexpr const char FG_WOERTER[] = ".FG-WÖRTER";
inline constexpr const char NOTIZEN[] = ".NOTIZEN";
inline constexpr const char ZEIGTESTDAT[] = ".ZEIGTESTDAT";
inline constexpr const char TAVOTEST[] = ".TAVOTEST";
inline constexpr const char MIRKREPORT[] = ".MIRKREPORT";  // menu entry; the report sets MIRK_REPORT
inline constexpr const char ZEP[] = ".ZEP";
inline constexpr const char SHELL[] = ".SHELL";
inline constexpr const char FARBE[] = ".FARBE";
inline constexpr const char PRINTER[] = ".PRINTER";
inline constexpr const char MAKEDIR[] = ".MAKEDIR";
inline constexpr const char DATLOESCH[] = ".DATLÖSCH";
inline constexpr const char TEXTFORMAT[] = ".TEXTFORMAT";
inline constexpr const char DATENEINGABE[] = ".DATENEINGABE";
inline constexpr const char MIRKANALYSE[] = ".MIRKANALYSE";
inline constexpr const char FREMDANALYSE[] = ".FREMDANALYSE";
inline constexpr const char COPYDIENST[] = ".COPYDIENST";
inline constexpr const char MIRK_REPORT[] = ".MIRK-REPORT";
inline constexpr const char TESTEDIT[] = ".TESTEDIT";
inline constexpr const char TEXTAUS[] = ".TEXTAUS";
inline constexpr const char BASISDATEN[] = ".BASISDATEN";  // base-data form and test date
using tk::help_keys::MARKIERFELD;
using tk::help_keys::UNTERSTREICHEN;
using tk::help_keys::ZEIGETEXT;

// All of them (the chooser's empty key aside), for the check that the help file has each page.
inline constexpr const char* all[] = {
    FUNKTIONSWAHL, DATEIAENDERUNG, PFAD,         ENDE,        DATWAHL,      ANALYSE_HG,
    ANALYSE_UG,    WORT_FG,        FG_WOERTER,   NOTIZEN,     ZEIGTESTDAT,  TAVOTEST,
    MIRKREPORT,    ZEP,            SHELL,        FARBE,       PRINTER,      MAKEDIR,
    DATLOESCH,     TEXTFORMAT,     DATENEINGABE, MIRKANALYSE, FREMDANALYSE, COPYDIENST,
    MIRK_REPORT,   TESTEDIT,       TEXTAUS,      UNTERSTREICHEN, ZEIGETEXT, MARKIERFELD,
    BASISDATEN,
};

}  // namespace dg::help_keys
