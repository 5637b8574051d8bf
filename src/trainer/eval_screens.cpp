/*
 * Shows the evaluation screens from the figures and word records held in trainer. A figure screen
 * opens the full-screen window, puts labels and numbers into cells and then loops over a button
 * bar until the pupil leaves. The word table opens from that loop as a further window, so every
 * tr_eval_window needs its own tk::win_close before control goes back. WordTable serves both the
 * session and the whole exercise, with a flag that picks the counters. Printing is handed to the
 * functions of eval_print.h.
 */
#include "trainer/eval_screens.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "trainer/eval_print.h"
#include "trainer/exercise.h"

namespace tr {

namespace {

constexpr int FIRST_ROW = 10, LAST_ROW = 21;  // twelve word rows a page
constexpr int PAGE_WORDS = LAST_ROW - FIRST_ROW + 1;
constexpr int LIST_NAME_ROOM = 5;  // header row 1, columns 45 to 49

// Indexed by the stored type minus 1, in the order of exercise_type: type 3 is entry 2,
// "Zeitlupe". A further type needs an entry here and a wider range check in tr_eval_header.
constexpr const char* SCREEN_TYPE_NAMES[] = {
    "Eigenstart", "Blitzlicht", "Zeitlupe", "Worteileblitz", "Fehlbuchstabe", "Rückwärts_schr",
    "Wort Diktat", "Diktat o. Verb.", "Viel_wort", "Mix_wort", "Abschreiben", "Auswahl",
    "Arbeitsblatt",
};

int inverse() { return tk::scr.attr_inverse; }
int normal() { return tk::scr.attr_normal; }

// The AUSWAHL card rows: label of each compartment's type, its parameter where it has one.
void draw_card_rows() {
    tr_eval_text(5, 3, "Übgen:", inverse());
    for (int k = 0; k < CARD_ROWS; ++k) {
        const card_row& row = trainer.header.card_rows[k];
        // Compartments stand 11 cells apart from column 11 on: k = 2 puts the label at column 33
        // and its parameter at 40, right behind a label of seven characters.
        const int c = 11 + 11 * k;
        const char* label = nullptr;
        bool with_param = false;
        switch (row.type) {
            case EIGENSTART: label = "Eig_st:"; break;
            case BLITZLICHT: label = "Blitzl:"; with_param = true; break;
            case ZEITLUPE: label = "Zeit_l:"; with_param = true; break;
            case WORTTEILEBLITZ: label = "W_t_bl:"; with_param = true; break;
            case FEHLBUCHSTABE: label = "F_Buch"; break;
            case RUECKWAERTSLESEN: label = "R_w_s "; break;
            case VIELWORT: label = "Viel_w:"; with_param = true; break;
            case MIXWORT: label = "Mix_w"; break;
            case ABSCHREIBEN: label = "Abschr"; break;
            default: break;
        }
        // A row whose type has no label, such as 0 or a dictation, leaves its cells empty, and the
        // compartments after it keep their places.
        if (!label) continue;
        tr_eval_text(5, c, label, inverse());
        if (with_param) tr_eval_number(5, c + 7, row.param, normal());
    }
}

// One table of the words practised: the session's counters or the whole exercise's.
class WordTable {
public:
    // An object serves one showing: next_ and row_ start at the first word and run does not reset
    // them.
    explicit WordTable(bool whole) : whole_(whole) {}

    // Alternates between fill_page, which lists words and stops at full pages, and end_buttons
    // after the last word. Leaving from either one ends the loop, so the window is closed at a
    // single place.
    void run(bool with_header) {
        tr_eval_window();
        if (with_header) tr_eval_header(1);
        tr_eval_text(6, 25, whole_ ? " Sitzungsauswertung aller Wörter " : " Sitzungsauswertung Wörter ",
                     normal());
        tr_eval_text(8, 3, "Nr. Wort                  Karteistand  Durchgänge  Fehler  Verbesserungen",
                     inverse());
        for (;;) {
            if (!fill_page()) break;  // zurück on a full page
            if (!end_buttons()) break;
        }
        tk::win_close();
    }

private:
    // A word is listed when this is above 0. fill_page and more_listed have to apply the same
    // test, or a full page would announce words that do not follow.
    int passes(const exercise_word& w) const { return whole_ ? w.total_passes : w.session_passes; }
    // Taken from the stored figures, not counted from the records. The two can differ, which is
    // why fill_page also asks more_listed.
    int worked() const {
        return whole_ ? trainer.header.totals.words_worked : trainer.header.session.words_worked;
    }
    // Looks ahead without moving next_, which already stands behind the word just drawn.
    bool more_listed() const {
        for (int i = next_; i < tr_record_count(); ++i)
            if (passes(trainer.exercise_words[i]) > 0) return true;
        return false;
    }
    void clear_page() {
        // The clearing starts below row 8, so the column headings stay.
        tk::cls3(9, 3, LAST_ROW, 78, ' ', inverse());
        row_ = FIRST_ROW;
    }
    void draw_word(int index) {
        const exercise_word& w = trainer.exercise_words[index];
        char plain[WORD_FIELD];
        tr_plain_word_at(index, plain, sizeof plain);
        // These columns belong to the heading line drawn in run; moving one means changing both.
        tr_eval_number(row_, 3, w.number, inverse());
        tr_eval_text(row_, 7, plain, inverse());
        tr_eval_number(row_, 39, w.compartment, inverse());
        tr_eval_number(row_, 48, passes(w), inverse());
        tr_eval_number(row_, 57, whole_ ? w.total_errors : w.session_errors, inverse());
        tr_eval_number(row_, 66, whole_ ? w.total_corrections : w.session_corrections, inverse());
        ++row_;
    }
    void print() const {
        // tr_print_word_table does not ask the printer prompt itself, so it has to wait for a 1
        // from tr_print_start.
        if (tr_print_start() == 1) tr_print_word_table(whole_ ? 1 : 0);
    }

    // Lists words from the next one on; false when the pupil leaves on a full page.
    bool fill_page() {
        while (next_ < tr_record_count()) {
            // Moved on before the test, so that skipped and drawn words alike are behind next_
            // when more_listed looks ahead.
            const int index = next_++;
            if (passes(trainer.exercise_words[index]) <= 0) continue;
            draw_word(index);
            // Figures that do not match the records still never run past the page.
            if (row_ > LAST_ROW && (worked() > PAGE_WORDS || more_listed())) {
                // Reached with rows 10 to 21 filled. With 12 words worked and none left to list,
                // this bar is passed over and end_buttons asks instead; with 13, it comes up after
                // the twelfth word.
                for (;;) {
                    // Printing comes back to the same bar. Esc gives -1 and leaves the table like
                    // zurück.
                    const int b = tr_eval_buttons({"<ƒblättern>", "<ƒdrucken>", "<ƒzurück>"});
                    if (b == 0) break;
                    if (b == 1) print();
                    else return false;
                }
                clear_page();
            }
        }
        return true;
    }
    // After the last word; true to start again from the first word.
    bool end_buttons() {
        for (;;) {
            // Paging from the end back to the start is offered when more words were worked than
            // fit on one page. Index 1 is drucken in both bars, and index 2 exists in the longer
            // one alone.
            const int b = worked() > PAGE_WORDS
                              ? tr_eval_buttons({"<ƒzurück>", "<ƒdrucken>", "<ƒblättern>"})
                              : tr_eval_buttons({"<ƒzurück>", "<ƒdrucken>"});
            if (b == 1) {
                print();
            } else if (b == 2) {
                clear_page();
                // After true, run calls fill_page again, which then starts with the first record
                // on the cleared page.
                next_ = 0;
                return true;
            } else {
                return false;
            }
        }
    }

    bool whole_;
    int next_ = 0;
    int row_ = FIRST_ROW;
};

}  // namespace

void tr_eval_window() { tk::win_open(0, 0, 23, 78, inverse(), inverse(), 1); }

void tr_eval_text(int row, int col, const char* text, int attr) { tk::scr_put_text(row, col, text, attr); }

void tr_eval_number(int row, int col, int value, int attr) {
    // Room for the longest int, the 11 characters of "-2147483648", and the NUL.
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    tk::scr_put_text(row, col, text, attr);
}

// Copies the labels into the shared button_box, so the next box overwrites them. Labels beyond
// MAX_BOX_BUTTONS are dropped, long ones are cut to their slot, and n counts the copied ones.
int tr_eval_buttons(std::initializer_list<const char*> buttons) {
    int n = 0;
    for (const char* button : buttons)
        if (n < tk::MAX_BOX_BUTTONS) std::snprintf(tk::button_box.box_buttons[n++], tk::BOX_SLOT_LEN, "%s", button);
    return tk::m_button(124, n, 45);
}

void tr_eval_header(int /*mode*/) {
    const exercise_header& h = trainer.header;
    // The label line has blanks where the values go and would wipe them out if it were drawn after
    // them.
    tr_eval_text(1, 2, " Name:           Schüler_Nr.:       Übung:      Üb_Nr.:    Datum:      ", inverse());
    tr_eval_text(1, 9, h.surname, normal());
    tr_eval_text(1, 32, h.pupil_no, normal());
    // Only the list's name fits before "Üb_Nr.:"; its extension would overwrite the label.
    const std::string list(h.word_file_name, std::strcspn(h.word_file_name, "."));
    // "gw1.#wx" shows as "gw1"; a name without a dot is taken whole and then cut to five
    // characters.
    tr_eval_text(1, 45, list.substr(0, LIST_NAME_ROOM).c_str(), normal());
    tr_eval_text(1, 58, h.run_no, normal());
    tr_eval_text(1, 68, h.date, normal());
    tr_eval_text(3, 2, " Übungsart:                  Anz. Übungsw.:                   Kartei_k.:", inverse());
    // An unset or unknown type would index outside the 13 names; its field stays blank instead.
    if (h.type >= 1 && h.type <= 13) tr_eval_text(3, 14, SCREEN_TYPE_NAMES[h.type - 1], normal());
    tr_eval_number(3, 46, h.word_count, normal());
    tr_eval_number(3, 75, h.compartments, normal());
    if (h.type == AUSWAHL) draw_card_rows();
    // One cell, 78 cells and one cell make an unbroken line over columns 0 to 79.
    tk::scr_put_run(6, 0, 0xC3, 1, inverse());
    tk::scr_put_run(6, 1, 0xC4, 78, inverse());
    tk::scr_put_run(6, 79, 0xB4, 1, inverse());
}

// Computes nothing: header.session must hold the finished figures before the call. The screen is
// drawn once, and Wörter ansehen returns to its buttons until zurück or Esc.
void tr_short_evaluation() {
    const session_figures& s = trainer.header.session;
    tr_eval_window();
    tr_eval_text(7, 21, "Hallo ", inverse());
    tr_eval_text(7, 28, trainer.header.first_name, normal());
    tr_eval_text(10, 21, "Hier ist die Auswertung Deiner Übung:", inverse());
    // Singular and plural have the same gap, so the figure put in afterwards fits both at column
    // 30.
    tr_eval_text(13, 21, s.words_worked == 1 ? "Du hast       Wort bearbeitet" : "Du hast       Wörter bearbeitet",
                 inverse());
    tr_eval_number(13, 30, s.words_worked, normal());
    tr_eval_text(15, 21, s.minutes == 1 ? "und       Minute  gearbeitet." : "und       Minuten gearbeitet.",
                 inverse());
    tr_eval_number(15, 26, s.minutes, normal());
    tr_eval_text(18, 21, "Von 15 Punkten hast Du       erreicht.", inverse());
    tr_eval_number(18, 45, s.points, normal());
    while (tr_eval_buttons({"<ƒzurück>", "<ƒWörter ansehen>"}) == 1) tr_session_word_table(2);
    tk::win_close();
}

// 2, as tr_short_evaluation passes it, leaves out the exercise header while the table keeps its
// rows.
void tr_session_word_table(int with_header) { WordTable(false).run(with_header == 1); }

void tr_total_word_table() { WordTable(true).run(true); }

// The label goes first because a figure may lie inside its label's blanks. Both callbacks run from
// the button loop and come back to the same bar.
void tr_eval_figures(const char* title, std::initializer_list<figure_line> lines, void (*show_words)(),
                     void (*print)()) {
    tr_eval_window();
    tr_eval_header(1);
    tr_eval_text(7, 21, title, normal());
    for (const figure_line& line : lines) {
        tr_eval_text(line.row, line.col, line.label, inverse());
        tr_eval_number(line.row, line.value_col, line.value, line.emphasised ? normal() : inverse());
    }
    for (;;) {
        const int choice = tr_eval_buttons({"<ƒzurück>", "<ƒWörter ansehen>", "<ƒdrucken>"});
        if (choice == 1) show_words();
        else if (choice == 2) print();
        else break;
    }
    tk::win_close();
}

// Some value columns lie within the label: "Gesamtübungszeit:" fills columns 50 to 66, and the
// minutes go to column 68, in the gap before "Min.".
void tr_total_overview() {
    const total_figures& t = trainer.header.totals;
    tr_eval_figures(" Fehlerübersicht der gesamten Übung ",
                    {
                        {9, 10, "Wörter bearbeitet:", 44, t.words_worked, false},
                        {9, 50, "Gesamtübungszeit:       Min.", 68, t.minutes, false},
                        {11, 10, "Gesamt-Aufgabenwiederhol.:", 44, t.f2_presses, false},
                        {13, 10, "Fehler:", 44, t.errors, false},
                        {15, 10, "Wortdurchgänge:", 26, t.passes, false},
                        {15, 31, "Verbesserungen:", 48, t.corrections, false},
                        {15, 54, "Wort_d_g + Verb.:", 72, t.passes_and_corrections, true},
                        {17, 10, "Fehlerquotient_1: (Fehler/Wortdurchgänge) * 100", 72, t.fq1, true},
                        {19, 10, "Fehlerquotient_2: (Verbesserungen/Fehler) * 100", 72, t.fq2, true},
                        {21, 10, POINTS_LINE, 10, t.points, true},  // over the leading blanks
                    },
                    tr_total_word_table, tr_print_total_figures);
}

}  // namespace tr
