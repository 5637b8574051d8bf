/*
 * Shows the figures of the last evaluation on one screen and on the printer. Both outputs take
 * their summary from dg_short_figures, which gathers it from the shared header and evaluation
 * data, while the main group lines are read directly from an::group_tables. These must therefore
 * be filled before a call. The screen part opens a window, draws once and then stays in a button
 * loop, from which notes and printing are started.
 */
#include "diagnosis/short_analysis.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/kinds.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/notes.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

constexpr int CYAN = 3, BLUE = 1, WHITE = 7;
// Used for the printed total only; the screen caption in draw_figures has the same 98 inside its
// text, so a change has to touch both.
constexpr int FINE_GROUPS = 98;
// Group numbers for dg_group_count. The first two are added up to one figure, the other two fill
// non_agreement[1] and [2].
constexpr int MISSING_WORD = 191, INSERTED_WORD = 192, NON_AGREEMENT_II = 193,
              NON_AGREEMENT_III = 194;

void put_number(int row, int col, int value, int attr) {
    tk::scr_goto(row, col);
    tk::scr_put_int(value, attr);
}

void put_bright(int row, int col, const char* text) {
    tk::scr_put_text_parts(row, col, text, WHITE, BLUE, 0, 1);
}

void put_bright_cyan(int row, int col, const char* text) {
    tk::scr_put_text_parts(row, col, text, CYAN, BLUE, 0, 1);
}

// The index is not checked; the loops here run from 1 to MAIN_GROUP_COUNT - 1 and leave out entry
// 0.
int main_count(int g) { return an::group_tables.main_group_table[static_cast<std::size_t>(g)].count; }
const char* main_label(int g) { return an::group_tables.main_group_table[static_cast<std::size_t>(g)].text; }

void draw_figures(const ShortFigures& f) {
    const int a = tk::scr.attr_inverse;
    struct Figure {
        int row;
        const char* label;
        int label_col, number_col, value;
    };
    // Each number column must lie behind the end of its label: "Wortanzahl:" has 11 characters
    // from column 4 and ends at 14, so its number can stand at 16.
    const Figure figures[] = {
        {2, "Wortanzahl:", 4, 16, f.words},
        {2, "Oberzeichenfehler (OZF):", 24, 49, f.over_sign},
        {2, "Fehler ohne OZF:", 58, 75, f.wrong},
        {3, "Nichtübereinstimmung I:", 4, 28, f.non_agreement[0]},
        {3, "N_Ü II:", 34, 42, f.non_agreement[1]},
        {3, "N_Ü III:", 48, 58, f.non_agreement[2]},
        {3, "falsche W.:", 63, 75, f.wrong_words},
    };
    for (const Figure& fig : figures) {
        tk::scr_put_text(fig.row, fig.label_col, fig.label, a);
        put_number(fig.row, fig.number_col, fig.value, a);
    }
    tk::win_frame(6, 1, 13, 76, a, a, 1);
    put_bright_cyan(5, 4, " Summe Fehler aller Fehlerkat. ohne OZF:   ");
    // Numbers on this row are written after their captions because they land on the captions'
    // blanks. The first caption covers columns 4 to 46 and its number starts at 45; the second
    // begins with four blanks at 51, which leaves 52 to 54 for three digits.
    put_number(5, 45, f.category_sum, tk::scr.attr_normal);
    put_bright_cyan(5, 51, "    von  ");
    put_number(5, 52, f.groups_touched, tk::scr.attr_normal);
    put_bright_cyan(5, 60, "98 Fehlergruppen ");
    for (int g = 1; g < an::MAIN_GROUP_COUNT; ++g) {
        const bool left = g <= 10;
        // Groups 1 to 10 fill rows 8 to 17 on the left. Group 11 starts again at row 8 on the
        // right, since 11 - 3 = 8.
        const int row = left ? 7 + g : g - 3;
        tk::scr_put_text(row, left ? 2 : 41, main_label(g), a);
        put_number(row, left ? 36 : 75, main_count(g), a);
    }
}

}  // namespace

ShortFigures dg_short_figures() {
    ShortFigures f;
    f.words = header.item_count;
    f.over_sign = dg_group_count(0);
    f.wrong = header.wrong_items;
    f.wrong_words = dg_group_count(MISSING_WORD) + dg_group_count(INSERTED_WORD);
    f.non_agreement[1] = dg_group_count(NON_AGREEMENT_II);
    f.non_agreement[2] = dg_group_count(NON_AGREEMENT_III);
    f.non_agreement[0] = f.wrong - f.wrong_words - f.non_agreement[1] - f.non_agreement[2];
    f.category_sum = header.main_group_sum;
    f.groups_touched = evaluation.groups_touched;
    return f;
}

void dg_draw_pupil_title() {
    tk::scr_put_text_colours(0, 0,
                             "  Übung               Name                     Schüler_Nr.      "
                             "Übungs_Nr.      ",
                             CYAN, BLUE);
    // The caption row is drawn first; the values then go into its gaps at columns 8, 28, 59 and
    // 75.
    const pupil_header& h = header;
    put_bright(0, 8, dg_short_word_file_name(h.word_file).c_str());
    char name[32];
    // The surname is cut to 12 characters, so the result has at most 15 and fits the buffer. With
    // an empty first name, %c writes a zero byte and the text ends after the blank.
    std::snprintf(name, sizeof name, "%-.12s %c.", h.surname, h.first_name[0]);
    put_bright(0, 28, name);
    put_bright(0, 59, h.pupil_number);
    put_bright(0, 75, h.exercise_number);
}

void dg_short_analysis() {
    // Without errors there is nothing to summarise, and the function returns before a window is
    // open.
    if (dg_check_has_errors() == 0) return;
    const int a = tk::scr.attr_inverse;
    tk::win_open(0, 0, 23, 78, a, a, 1);
    dg_draw_pupil_title();
    draw_figures(dg_short_figures());
    enum { OK, PRINT, NOTES };
    for (;;) {
        // The button texts are filled in again on each round, because box_buttons is shared by the
        // toolkit and notes or printing may have used it. The slot order must match the enum
        // above.
        tk::txt_copy_bounded(tk::button_box.box_buttons[0], tk::BOX_SLOT_LEN - 1, "<ƒOk, weiter>");
        tk::txt_copy_bounded(tk::button_box.box_buttons[1], tk::BOX_SLOT_LEN - 1, "<ƒDrucken>");
        tk::txt_copy_bounded(tk::button_box.box_buttons[2], tk::BOX_SLOT_LEN - 1, "<ƒNotizen>");
        // OK is the one answer that leaves the loop; a result outside the enum asks again.
        const int choice = tk::m_button(123, 3, 50);
        if (choice == OK) break;
        if (choice == NOTES) dg_open_notes();
        // The body is printed only if the page header returned 0. Argument 0 adds the main groups
        // and ends the print job.
        if (choice == PRINT && dg_print_header(PRINT_SHORT_ANALYSIS) == 0) dg_print_short_analysis(0);
    }
    tk::win_close();
}

void dg_print_short_analysis(int summary_only) {
    const ShortFigures f = dg_short_figures();
    tk::prt_print("\tAnzahl der Wörter:  %i \n\n", f.words);
    tk::prt_print("\tAnzahl der Feinfehlergruppen ohne OZF: %d \n\n", FINE_GROUPS);
    tk::prt_print("\tangesprochene Feinfehlergruppen:  %d \n\n", f.groups_touched);
    tk::prt_print("\tOberzeichenfehler (OZF):  %d \n\n", f.over_sign);
    tk::prt_print("\tFehler ohne Oberzeichenfehler:  %d \n\n", f.wrong);
    tk::prt_print("\tNichtübereinstimmung I   :  %i \n\n", f.non_agreement[0]);
    tk::prt_print("\tNichtübereinstimmung II  :  %i \n\n", f.non_agreement[1]);
    tk::prt_print("\tNichtübereinstimmung III :  %i \n\n", f.non_agreement[2]);
    tk::prt_print("\tnicht oder falsch eingesetzte Wörter:  %i \n\n", f.wrong_words);
    tk::prt_print("\tFehler aller Fehlerkatergorien ohne OZF :  %i \n\n", f.category_sum);
    tk::prt_print("\t---------------------------------------------- \n\n");
    // The short form returns with the print job still open, so the caller can print more and has
    // to end it.
    if (summary_only != 0) return;
    // Clears an error result left from earlier work before the group list starts.
    tk::err.crit_error_result = 0;
    for (int g = 1; g < an::MAIN_GROUP_COUNT; ++g) {
        // A stopped list ends the job without handing over the closing page end that a complete
        // one gets.
        if (!dg_print_may_go_on()) return dg_end_print_job(nullptr);
        tk::prt_print("\t%s  %i \n", main_label(g), main_count(g));
    }
    dg_end_print_job("\a\f");
}

}  // namespace dg
