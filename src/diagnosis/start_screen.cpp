/*
 * Draws the opening screen in one window, waits for an input and closes the window again. The
 * drawing order matters, as later characters replace parts of the lines drawn before.
 */
#include "diagnosis/start_screen.h"

#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

constexpr int DIVIDER_COL = 22;
constexpr int CYAN = 3, WHITE = 7, BLUE = 1;

// dg_start_screen reads exactly seven entries, one for each of rows 1 to 7 beside the divider.
const char* const credit_lines[] = {
    "",
    "Diagnose und Förderung der Rechtschreibung",
    "",
    "Fehleranalyse in 98 Fehlergruppen",
    "",
    "für Schule und Unterricht",
    "",
};

void separator(int row) {
    const int a = tk::scr.attr_inverse;
    // The line is drawn first, then its ends are joined to the window's border at columns 0 and
    // 79.
    tk::scr_put_run(row, 1, '═', 78, a);
    tk::scr_put_run(row, 0, '╠', 1, a);
    tk::scr_put_run(row, 79, '╣', 1, a);
}

}  // namespace

void dg_start_screen() {
    const int a = tk::scr.attr_inverse;
    tk::win_open(0, 0, 23, 78, a, a, 2);
    tk::scr_put_run(0, DIVIDER_COL, '╦', 1, a);
    tk::scr_put_column(1, DIVIDER_COL, 7, '║', a);
    for (int i = 0; i < 7; ++i) tk::scr_put_text(1 + i, DIVIDER_COL + 3, credit_lines[i], a);
    tk::scr_put_text_parts(4, 4, "Lernsoftware", CYAN, BLUE, 0, 1);
    separator(8);
    // Must follow separator(8), which would otherwise overwrite this joint with a plain line.
    tk::scr_put_run(8, DIVIDER_COL, '╩', 1, a);
    tk::scr_put_text_parts(10, 5, "TAVO   Version 1.0", WHITE, BLUE, 0, 1);
    tk::scr_put_text(13, 5, "Rechtschreibdiagnose: Wortvergleich und Fehleranalyse", a);
    tk::scr_put_text(15, 5, "Alle Rechte vorbehalten.", a);
    separator(16);
    tk::scr_put_text(23, 21, "< Programmstart mit beliebiger Taste >", a);
    tk::m_wait_input(1);
    tk::win_close();
}

}  // namespace dg
