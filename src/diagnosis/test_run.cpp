#include "diagnosis/test_run.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "diagnosis/analysis_run.h"
#include "diagnosis/data_entry_flow.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/list_field.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

// These keys end the entry field in dg_test_entry, which then reads tk::input.key_word to see
// which one it was.
const std::vector<uint16_t> move_keys = {tk::KEY_UP, tk::KEY_UP_GREY, tk::KEY_DOWN, tk::KEY_DOWN_GREY};

// Clamping keeps the loops inside the word table even if the header holds a negative or too large
// count.
int item_total() { return std::clamp<int>(header.item_count, 0, MAXWORTZAHL); }

bool is_up(uint16_t k) { return k == tk::KEY_UP || k == tk::KEY_UP_GREY; }
bool is_down(uint16_t k) { return k == tk::KEY_DOWN || k == tk::KEY_DOWN_GREY; }

void draw_test_screen() {
    const int inv = tk::scr.attr_inverse, bright = tk::scr.attr_inverse_bright;
    tk::win_open(0, 0, 23, 78, inv, inv, 1);
    tk::scr_put_text(0, 2, " Übung:           Name:                    Schüler_Nr.:     Übungs_Nr.:    ", inv);
    tk::scr_put_text(0, 10, dg_short_word_file_name(header.word_file).c_str(), bright);
    tk::scr_put_text(0, 26, header.surname, bright);
    tk::scr_put_text(0, 58, header.pupil_number, bright);
    tk::scr_put_text(0, 74, header.exercise_number, bright);
    tk::win_frame(6, 6, 10, 63, inv, inv, 1);
    tk::scr_put_text(5, 14, " Testübung ", tk::scr.attr_normal);
    tk::scr_put_text(5, 52, " Itemzahl: ", inv);
    tk::scr_goto(5, 63);
    tk::scr_put_int(header.item_count, inv);
    tk::scr_put_coded(18, 10, "ï< <─┘ = neue Zeile ï>", tk::scr.attr_normal);
    tk::scr_put_coded(18, 35, "ï< ESC = Abbruch ï>", tk::scr.attr_normal);
}

void entry_box() {
    const int inv = tk::scr.attr_inverse;
    tk::win_frame(9, 13, 1, 47, inv, inv, 1);
}

// The field holds a pupil text: no more than 27 characters can be typed.
std::string edit_answer(const char* initial, const std::vector<uint16_t>& exits) {
    return tk::inp_field(10, 20, MAX_ITEM_LEN, initial, tk::INPUT_LETTERS, tk::scr.attr_inverse, 0, exits);
}

void set_pupil_text(int i, const std::string& text) {
    // The size limit cuts a longer text to ITEM_FIELD - 1 characters and keeps the closing zero.
    std::snprintf(words.word_table[i].pupil, ITEM_FIELD, "%s", text.c_str());
}

}  // namespace

int dg_ask_test_interrupted() {
    // Esc gives -1. The caller goes on with the test only for 0, so Esc breaks it off like the
    // second button.
    return dg_button_box({" Der Test ist unterbrochen!           "}, {"<ƒweitermachen>", "<ƒabbrechen>"});
}

int dg_test_entry() {
    const int n = item_total();
    if (n == 0) {
        const int a = tk::scr.attr_normal;
        dg_message_box(2, 25, {" FEHLER:  Die Wortdatei ist leer! "}, a, a, a);
        return 1;
    }
    const tk::HelpContextScope help(help_keys::TESTEDIT);
    entry_box();
    int i = 0;
    while (i < n) {
        char number[12];  // room for any int; items stay below 301
        std::snprintf(number, sizeof number, "%-4d", i + 1);
        tk::scr_put_text(10, 15, number, tk::scr.attr_normal);
        const std::string answer = edit_answer(words.word_table[i].pupil, move_keys);
        const uint16_t k = tk::input.key_word;
        if (k == tk::KEY_ESC) {
            if (dg_ask_test_interrupted() == 0) continue;
            return 1;
        }
        if (is_up(k)) {
            if (!answer.empty()) set_pupil_text(i, answer);
            if (i > 0) --i;
        } else if (is_down(k)) {
            if (i < n - 1 && !tk::txt_is_blank(words.word_table[i].pupil)) ++i;
        } else if (!answer.empty()) {
            set_pupil_text(i, answer);
            ++i;
        }
    }
    return 0;
}

int dg_test_review() {
    const int first = dg_button_box({" Der Test ist beendet! Sollen die Eingaben vom Schüler ",
                                     " durchgesehen und korrigiert werden? ", " "},
                                    {"<ƒja, Schülerkorrektur>", "<ƒnein, auswerten>", "<ƒabbrechen>"});
    // Only the second and third buttons are handled here; the first one and Esc both lead into the
    // review list.
    if (first == 1) return 1;
    if (first == 2) return 0;
    const int n = item_total();
    std::vector<const char*> answers(n);
    // The list holds pointers into the word table, so a corrected answer shows up in the next
    // round without rebuilding it.
    for (int i = 0; i < n; ++i) answers[i] = words.word_table[i].pupil;
    const int inv = tk::scr.attr_inverse;
    // A selected index opens that answer for editing; a negative result ends the review.
    for (int k; (k = tk::list_field(answers.data(), n, inv, inv)) >= 0;) {
        entry_box();
        const std::string answer = edit_answer(words.word_table[k].pupil, {});
        if (!answer.empty()) set_pupil_text(k, answer);
    }
    return dg_button_box({" Der Test ist abgeschlossen!           "}, {"<ƒOk, auswerten>", "<ƒabbrechen>"}) == 0 ? 1 : 0;
}

void dg_test_run(char* pupil_path) {
    if (!dg_prepare_new_test(pupil_path)) return;
    // Blank texts mark items as unanswered, which is what the Down key tests in dg_test_entry.
    for (int i = 0; i < item_total(); ++i) set_pupil_text(i, std::string(MAX_ITEM_LEN, ' '));
    draw_test_screen();
    // The review follows only a finished entry, and the analysis only a review that returned 1.
    // The window is closed in every case.
    if (dg_test_entry() == 0 && dg_test_review() == 1) dg_analyse_items();
    tk::win_close();
}

}  // namespace dg
