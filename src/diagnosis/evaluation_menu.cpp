#include "diagnosis/evaluation_menu.h"

#include "diagnosis/analysis_print.h"
#include "diagnosis/analysis_screens.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/short_analysis.h"
#include "toolkit/input.h"

namespace dg {

namespace {

// Compared with the answer of dg_ask_output_target; an answer that is neither ends the item
// without output.
enum Target { SCREEN, PRINTER };

}  // namespace

void dg_menu_choose_file() { dg_choose_and_load(); }

void dg_menu_short_analysis() {
    if (dg_require_analysis(0) == 0) dg_short_analysis();
}

void dg_menu_fine_analysis() {
    if (dg_require_analysis(0) != 0) return;
    // Stored only now: the guard's file choice has shown its own page.
    tk::input.help_context = help_keys::ANALYSE_UG;
    const int target = dg_ask_output_target();
    if (target == SCREEN) dg_choose_fine_group();
    else if (target == PRINTER && dg_print_header(PRINT_FINE_ANALYSIS) == 0) dg_print_fine_analysis();
}

void dg_menu_word_groups() {
    if (dg_require_analysis(0) != 0) return;
    const int target = dg_ask_output_target();
    if (target == SCREEN) dg_word_groups_screen();
    else if (target == PRINTER) dg_print_word_groups();
}

void dg_menu_group_words() {
    if (dg_require_analysis(0) == 0) dg_group_words_screen();
}

}  // namespace dg
