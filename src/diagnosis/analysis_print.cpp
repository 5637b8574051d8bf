/*
 * Prints the evaluations as printer jobs. A job begins with the header function, which asks for
 * the printer and must return 0 before any body is printed, and ends in dg_end_print_job.
 * dg_print_fine_analysis relies on its caller for the header, while dg_print_word_groups prints
 * its own. The full analysis lets the user retry after an error; the word assignment stops at the
 * first one.
 */
#include "diagnosis/analysis_print.h"


#include "analysis/kinds.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/item_groups.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/short_analysis.h"
#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/print_job.h"

namespace dg {

AnalysisPrintState analysis_print;

void reset_analysis_print_state() { analysis_print = AnalysisPrintState{}; }

namespace {

// The first sheet also carries the job header and breaks at 40 counted lines; later sheets break
// at multiples of 56.
constexpr int FIRST_SHEET_LINES = 40;
constexpr int SHEET_LINES = 56;
constexpr int FINE_PAGE_LINES = 40;
constexpr int FINE_FIRST_LINE = 22;  // the job header and the summary fill the first lines

struct PrintTitle {
    int type;
    const char* title;
    const char* underline;
};
constexpr PrintTitle titles[] = {
    {PRINT_FINE_ANALYSIS, "\n\tF E I N F E H L E R G R U P P E N - A N A L Y S E \n",
     "\t================================================= \n\n"},
    {PRINT_WORD_OUTPUT, "\n\tW O R T A U S G A B E  - A N A L Y S E \n",
     "\t====================================== \n\n"},
    {PRINT_SHORT_ANALYSIS, "\n\tF E H L E R Ü B E R S I C H T - K U R Z F O R M\n",
     "\t=============================================== \n\n"},
    {PRINT_TRAINER_SHORT, "\n\tMIRK-Übung ** FEHLERÜBERSICHT - KURZFORM\n",
     "\t======================================== \n\n"},
    {PRINT_TRAINER_ALL, "\n\tMIRK-Übung ** GESAMT-FEHLERÜBERSICHT\n",
     "\t==================================== \n\n"},
    {PRINT_TEST_TEXT, "\n\tA U S G A B E:   Test-/Übungsdatei \n",
     "\t================================== \n\n"},
};

// The job header; group_title ends the header of type 4.
int print_job_header(int type, const char* group_title) {
    // An abandoned job leaves no error behind for the next one.
    if (dg_printer_prompt() == 0) {
        pc::printer_clear_error();
        return 1;
    }
    // A type without a row here gets the pupil block with no title above it.
    for (const PrintTitle& t : titles)
        if (t.type == type) {
            tk::prt_print("%s", t.title);
            tk::prt_print("%s", t.underline);
        }
    // A failure in the title ends the job before the pupil block is sent.
    if (pc::printer_error()) {
        pc::printer_clear_error();
        return 1;
    }
    const pupil_header& h = header;
    tk::prt_print("\tSchülername:  %s  %s\tKlasse:  %s\n\n", h.surname, h.first_name, h.class_name);
    tk::prt_print("\tTestdatum: %s \n\n", h.test_date);
    tk::prt_print("\tSchüler_Nr: %s ", h.pupil_number);
    tk::prt_print("\tÜbung: %s", h.word_file);
    tk::prt_print("\tÜbungs_Nr.: %s\n\n", h.exercise_number);
    tk::prt_print("\tAuswertungsdaten aus Datei: ");
    tk::prt_print("<%s>\n\n", h.base_name);
    tk::prt_print("\t---------------------------------------------------------------- \n\n");
    tk::prt_print("\t\tA U S W E R T U N G  \n");
    tk::prt_print("\t\t=================== \n\n");
    if (type == PRINT_WORD_OUTPUT) tk::prt_print("\t\t%s\n", group_title);
    return 0;
}

// Also true for 0, so a counter that can restart at 0 needs its own test.
bool multiple_of(int lines, int n) { return lines % n == 0; }

}  // namespace

bool dg_print_may_go_on() {
    // Two separate signals count as failure: a critical error result of -1 and the error state of
    // the printer stream. Both have to be reset for a retry, or the next call would prompt again.
    if (tk::err.crit_error_result != -1 && !pc::printer_error()) return true;
    if (tk::err_io_prompt() == 1) return false;
    // Retried: the next line is tried afresh.
    tk::err.crit_error_result = 0;
    pc::printer_clear_error();
    return true;
}

void dg_end_print_job(const char* page_end) {
    if (page_end != nullptr) tk::prt_print("%s", page_end);
    // Flushing comes before clearing, because the flush itself can raise an error that would
    // otherwise reach the next job.
    pc::printer_flush();
    pc::printer_clear_error();
}

int dg_printer_prompt() {
    if (dg_button_box({"ACHTUNG:   Drucker bereitmachen!  "}, {"<ƒOk, drucken>", "<ƒabbrechen>"}) != 0)
        return 0;
    // The job is started only after the first button, so cancelling sends nothing to the printer.
    if (tk::prt_start_job() == 0) return 0;
    return pc::printer_error() ? 0 : 1;
}

// The stored title is the one dg_group_words_viewer set last; only PRINT_WORD_OUTPUT prints it.
int dg_print_header(int type) { return print_job_header(type, analysis_print.group_print_title); }

int dg_viewer_print_header(int print_kind) { return dg_print_header(print_kind); }

void dg_print_fine_analysis() {
    dg_print_short_analysis(1);
    // A critical error left by the summary would otherwise raise the prompt before the first
    // group. A stream error is still noticed.
    tk::err.crit_error_result = 0;
    const auto& table = an::group_tables.group_table;
    int lines = FINE_FIRST_LINE;
    for (int g = 1; g < an::MAIN_GROUP_COUNT; ++g) {
        if (!dg_print_may_go_on()) {
            dg_end_print_job(nullptr);
            return;
        }
        const an::MainGroupEntry& main = an::group_tables.main_group_table[static_cast<std::size_t>(g)];
        if (main.count == 0) continue;
        // The form feed replaces the newline when the page is full. With lines at 39 a newline is
        // printed, the count becomes 40, and the check after the heading ejects the page instead.
        tk::prt_print(multiple_of(lines, FINE_PAGE_LINES) ? "\f" : "\n");
        ++lines;
        tk::prt_print("\t%s      %i \n", main.text, main.count);
        if (multiple_of(lines, FINE_PAGE_LINES)) tk::prt_print("\f");
        ++lines;
        int first = 0, last = 0;
        if (!dg_subgroup_range(g, first, last)) continue;
        for (int k = first; k <= last; ++k) {
            if (multiple_of(lines, FINE_PAGE_LINES)) {
                tk::prt_print("\f");
                // Moves the counter off the multiple of 40. Without it, a following subgroup with
                // count 0 prints nothing and the next turn would eject another page.
                ++lines;
            }
            const an::GroupEntry& sub = table[static_cast<std::size_t>(k)];
            if (sub.count <= 0) continue;
            tk::prt_print("\t%s", sub.text);
            tk::prt_print("      %i \n", sub.count);
            ++lines;
        }
    }
    dg_end_print_job("\a\f");
}

int dg_print_page_break(int16_t* lines, int16_t* sheet) {
    const int l = *lines, s = *sheet;
    // The first sheet needs an exact hit on 40, so callers must add one line at a time and call
    // this after each step. The test for l > 0 keeps the fresh count of 0 on sheet 2 from breaking
    // again.
    if ((s == 1 && l == FIRST_SHEET_LINES) || (l > 0 && multiple_of(l, SHEET_LINES))) {
        tk::prt_print("\f\a");
        tk::prt_print("\n\t\t\t - Auswertung Blatt %d -\n\n", s + 1);
        *lines = static_cast<int16_t>(s == 1 ? 0 : l + 3);
        *sheet = static_cast<int16_t>(s + 1);
    }
    return pc::printer_error() ? 1 : 0;
}

void dg_print_word_groups() {
    int16_t lines = 0, sheet = 1;
    // The title of a group viewed before belongs to that group's printout, not to this one.
    if (print_job_header(PRINT_WORD_OUTPUT, "") != 0) return;
    const int n = header.item_count;
    // The item count comes from the header, so the table size limits the loop as well.
    for (int i = 0; i < n && i < MAXWORTZAHL; ++i) {
        const word_item& item = words.word_table[static_cast<std::size_t>(i)];
        if (!dg_item_is_wrong(item)) continue;
        if (pc::printer_error()) return dg_end_print_job(nullptr);
        tk::prt_print("\n\t%-2d\t\t%-28s %s\n", item.index + 1, dg_shown_model(item).c_str(), item.pupil);
        // The leading newline makes the item two lines, counted in two steps so that neither can
        // jump over a sheet limit.
        ++lines;
        if (dg_print_page_break(&lines, &sheet) != 0) return dg_end_print_job(nullptr);
        ++lines;
        if (dg_print_page_break(&lines, &sheet) != 0) return dg_end_print_job(nullptr);
        // The group list continues with the same counters, so its lines can start a new sheet too.
        if (dg_list_word_groups(i, 1, &lines, &sheet) != 0) return dg_end_print_job(nullptr);
    }
    dg_end_print_job("\f\a");
}

}  // namespace dg
