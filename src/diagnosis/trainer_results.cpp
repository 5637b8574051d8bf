#include "diagnosis/trainer_results.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "analysis/kinds.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/analysis_run.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/free_text.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/notes.h"
#include "diagnosis/pupil_choice.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/name_chooser.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"

namespace dg {

TrainerResultState trainer_results;

void reset_trainer_result_state() { trainer_results = TrainerResultState{}; }

namespace {

constexpr uint16_t KEY_ESC = 0x011B;
constexpr int MAIN_GROUPS = 19;
constexpr int GROUP_19_ENTRY = 19;
constexpr int ENTRY_NUE_II = 92;   // code 193
constexpr int ENTRY_NUE_III = 93;  // code 194
constexpr int FIRST_WORD_END_ENTRY = 90, LAST_WORD_END_ENTRY = 97;  // codes 191 to 198

void msg_file_error() {
    const int a = tk::scr.attr_normal;
    dg_message_box(10, 25, {" Dateifehler in MIRK-Datei! "}, a, a, a);
}

// strnlen keeps the scan inside the field even when no NUL ends it. An empty field fails; with
// max_len 3, "12" passes and "1234" does not.
bool digits(const char* text, std::size_t width, std::size_t max_len) {
    const std::size_t len = strnlen(text, width);
    if (len == 0 || len > max_len) return false;
    return std::all_of(text, text + len, [](char c) { return c >= '0' && c <= '9'; });
}

bool base_name_ok(const char* name) {
    const std::size_t len = std::strlen(name);
    return len <= 8 && std::all_of(name, name + len, [](char c) { return dos_name_char(static_cast<unsigned char>(c)); });
}

// The whole file; empty when it cannot be opened (reported).
bool read_file(const char* path, std::vector<uint8_t>& bytes) {
    // False is returned only when the file cannot be opened.
    auto file = pc::open_file(path, "rb");
    if (!file) {
        tk::err_report_errno();
        return false;
    }
    uint8_t chunk[4096];
    for (;;) {
        const std::size_t n = file->read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + n);
        // A short block means the end of the file or a read error; the error test below tells them
        // apart.
        if (n < sizeof chunk) break;
    }
    // After a read error the result is still true, but with no bytes, and an empty vector cannot
    // pass the size test in read_head.
    if (file->error()) bytes.clear();
    file->close();
    return true;
}

// The head and its mark: 0 read, else after the file-error box.
bool read_head(const std::vector<uint8_t>& bytes) {
    const std::size_t mark_at = tr::EXERCISE_HEADER_BYTES;
    // The size is tested before the two mark bytes behind the header are touched, so this order
    // must stay. The mark is stored low byte first: 0x34, 0x12 would read as 0x1234.
    if (!tr::tr_decode_header(bytes.data(), bytes.size(), trainer_results.trainer_head) ||
        bytes.size() < mark_at + 2 || (bytes[mark_at] | bytes[mark_at + 1] << 8) != tr::BLOCK_MARK) {
        msg_file_error();
        return false;
    }
    return true;
}

// The header from the file's first bytes; false after the format-error box.
bool take_header(const std::vector<uint8_t>& bytes) {
    // The old header is dropped before the check, so a rejected file leaves none of the previous
    // pupil's data behind.
    reset_pupil_header();
    if (!dg_trainer_header_ok(bytes)) {
        // scratch_text serves as the file name here; dg_choose_trainer_file puts the chosen path
        // there.
        dg_msg_format_error(tk::txt.scratch_text);
        return false;
    }
    dg_decode_header(bytes.data(), bytes.size(), header);
    return true;
}

// The first entry with the code decides; a code that is not in the tally counts as 0.
int tally_count(int code) {
    for (const tr::tally_entry& e : trainer_results.trainer_head.tally)
        if (e.code == code) return e.count;
    return 0;
}

void draw_title() {
    tk::scr_put_text_colours(0, 0, "  Übung               Name                     Schüler_Nr.      Übungs_Nr.      ", 3, 1);
    char name[40];
    // The surname is cut to 12 characters to stay within its part of the title row. With an empty
    // first name, %c writes a NUL and the text ends after the blank.
    std::snprintf(name, sizeof name, "%-s %c.", std::string(header.surname).substr(0, 12).c_str(), header.first_name[0]);
    tk::scr_put_text_parts(0, 8, dg_short_word_file_name(header.word_file).c_str(), 7, 1, 0, 1);
    tk::scr_put_text_parts(0, 28, name, 7, 1, 0, 1);
    tk::scr_put_text_parts(0, 59, header.pupil_number, 7, 1, 0, 1);
    tk::scr_put_text_parts(0, 75, header.exercise_number, 7, 1, 0, 1);
}

void put_number(int row, int col, int value) {
    tk::scr_goto(row, col);
    tk::scr_put_int(value, tk::scr.attr_inverse);
}

void draw_figures(const char* path) {
    const int inv = tk::scr.attr_inverse;
    const tr::exercise_header& h = trainer_results.trainer_head;
    tk::scr_put_text_colours(2, 3, " MIRK - Übungsreport ", 3, 1);
    tk::scr_put_text(2, 29, "Datei: ", inv);
    const std::string p = path;
    // Paths of 36 characters or more are shortened to 28: the first 10, the 5 of "\...\" and the
    // last 13, which keep the file name in view.
    const std::string shown = p.size() >= 36 ? p.substr(0, 10) + "\\...\\" + p.substr(p.size() - 13) : p;
    tk::scr_put_text(2, 36, shown.c_str(), inv);
    tk::scr_put_text(4, 3, "Wortanzahl:", inv);
    put_number(4, 14, h.word_count);
    tk::scr_put_text(4, 21, "Durchgänge:", inv);
    put_number(4, 33, h.tally_totals[0]);
    tk::scr_put_text(4, 40, "Verbesserungen:", inv);
    put_number(4, 56, h.tally_totals[2]);
    tk::scr_put_text(4, 64, "Σ-Fehler:", inv);
    put_number(4, 74, h.tally_totals[1]);
    const int nue_ii = h.tally[ENTRY_NUE_II].count, nue_iii = h.tally[ENTRY_NUE_III].count;
    tk::scr_put_text(6, 4, "Nichtübereinstimmung I:", inv);
    // The first kind has no entry of its own here; it is what remains of the error total. With 20
    // errors, 3 of kind II and 2 of kind III, 15 is shown.
    put_number(6, 28, h.tally_totals[1] - nue_ii - nue_iii);
    tk::scr_put_text(6, 34, "N_Ü II:", inv);
    put_number(6, 42, nue_ii);
    tk::scr_put_text(6, 48, "N_Ü III:", inv);
    put_number(6, 58, nue_iii);
    tk::win_frame(8, 1, 13, 76, inv, inv, 1);
}

// The main errors on screen, or with print on the printer stream.
void show_main_errors(const char* path, bool print) {
    // The figures are redrawn on the screen even when the groups go to the printer.
    draw_figures(path);
    tr::exercise_header& h = trainer_results.trainer_head;
    int sum = 0;
    // Group 19 is the sum of the word-end entries and is written into the tally so that
    // tally_count finds it like the others. It is built afresh from entries 90 to 97, which stay
    // unchanged, so showing and then printing gives the same number.
    for (int e = FIRST_WORD_END_ENTRY; e <= LAST_WORD_END_ENTRY; ++e) sum += h.tally[e].count;
    h.tally[GROUP_19_ENTRY] = {MAIN_GROUPS, static_cast<int16_t>(sum)};
    int shown = 0;
    for (int k = 1; k < an::KIND_COUNT && shown < MAIN_GROUPS; ++k) {
        const an::GroupEntry& g = an::group_tables.group_table[k];
        if (g.code >= 20) continue;
        const int count = tally_count(g.code);
        if (print) {
            tk::prt_print("\n\t%s\t%-d", g.text, count);
        } else {
            // Eleven groups fill rows 10 to 20 on the left, the rest start again at row 10 on the
            // right: shown 12 lands in row 11, column 41.
            const int row = shown < 11 ? 10 + shown : 10 + shown - 11;
            const int col = shown < 11 ? 2 : 41;
            tk::scr_put_text(row, col, g.text, tk::scr.attr_inverse);
            put_number(row, col + 34, count);
        }
        ++shown;
    }
    if (print) dg_end_print_job("\f\a");
}

// The all-errors list; false when there was none.
bool show_all_errors() {
    std::vector<std::string> lines;
    // The outer loop runs over the group table, so the list follows its order and not that of the
    // tally. Code 0 marks no error and is passed over; the break takes one entry per group.
    for (int k = 1; k < an::KIND_COUNT; ++k) {
        const an::GroupEntry& g = an::group_tables.group_table[k];
        for (const tr::tally_entry& e : trainer_results.trainer_head.tally) {
            if (e.code != g.code || e.code == 0) continue;
            char line[51];
            std::snprintf(line, sizeof line, "%s   %d ", g.text, e.count);
            lines.push_back(line);
            break;
        }
    }
    if (lines.empty()) {
        const int a = tk::scr.attr_normal;
        dg_message_box(10, 30, {" Keine Fehler gefunden! "}, a, a, a);
        return false;
    }
    std::vector<const char*> ptrs;
    // The pointers lead into the strings of lines, which must not grow or change until show_arr is
    // done with them.
    for (const std::string& l : lines) ptrs.push_back(l.c_str());
    tk::txt_copy_bounded(tk::sel.select_title, tk::SELECT_TITLE_LEN, " MIRK-Report:  Gesamtfehlerausgabe ");
    tk::show_arr(ptrs.data(), static_cast<int>(ptrs.size()), tk::sel.select_title, "------------------------------------",
                 4, 13, 10, 50, tk::scr.attr_inverse_bright, PRINT_TRAINER_ALL);
    return true;
}

// Reads the chosen file for the report; false after its messages.
bool read_for_report(const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, bytes)) return false;
    // A bad header brings two boxes, the format error from take_header and then the file error.
    if (!take_header(bytes)) {
        msg_file_error();
        return false;
    }
    if (!read_head(bytes)) return false;
    dg_build_notes_path();
    return true;
}

// The screens of the report; dg_trainer_report runs them until done.
enum class Step { choose, main_errors, all_errors, bar, done };

// Printing and notes come back to the bar, the other buttons leave it with the next step. Any
// answer outside 1 to 4 ends the report, and nothing is printed unless dg_print_header returns 0.
Step bar_choice(const char* path) {
    for (;;) {
        switch (dg_button_bar({"<ƒOk, zurück>", "<alle ƒFehler>", "<ƒDrucken>", "<ƒNotizen>", "<ƒandere Datei>"}, 70)) {
            case 1: return Step::all_errors;
            case 2:
                if (dg_print_header(PRINT_TRAINER_SHORT) == 0) show_main_errors(path, true);
                continue;
            case 3: dg_open_notes(); continue;
            case 4: return Step::choose;
            default: return Step::done;
        }
    }
}

// With no errors to list there is nothing to choose from, so control goes straight to the button
// bar.
Step all_errors_then() {
    if (!show_all_errors()) return Step::bar;
    const int answer = dg_button_box({" Bitte auswählen!                                    "},
                                     {"<ƒzurück>", "<ƒHauptfehlerausgabe>", "<ƒandere Datei>"});
    if (answer == 1) return Step::main_errors;
    if (answer == 2) return Step::choose;
    return Step::done;
}

}  // namespace

// Decodes into a local header, so the check leaves the shared one alone; take_header decodes again
// once it has passed. The upper limit on item_count matters beyond the report:
// dg_analyse_trainer_file uses that count as its loop bound for word_table.
bool dg_trainer_header_ok(const std::vector<uint8_t>& head) {
    pupil_header h;
    if (!dg_decode_header(head.data(), head.size(), h)) return false;
    if (!tk::txt_is_letter(static_cast<unsigned char>(h.surname[0]))) return false;
    if (h.item_count < 1 || h.item_count > MAXWORTZAHL) return false;
    return dg_word_file_name_ok(h.word_file) && base_name_ok(h.base_name) &&
           digits(h.pupil_number, sizeof h.pupil_number, 3) && digits(h.exercise_number, sizeof h.exercise_number, 1);
}

int dg_choose_trainer_file(char* b) {
    std::string pattern = paths.pupil_mask;
    if (pattern.find("TAV_T\\*.FC") == std::string::npos) {
        // TAV_T stands beside the TAV_D directory, not beside a folder whose name holds TAV_D.
        const std::string root = dg_root_before(pattern, "TAV_D");
        pattern = root.empty() ? path_dir(pattern) + "TAV_T\\*.FC" : dg_root_subdir(root, "TAV_T\\*.FC");
    }
    char buffer[81] = {};
    tk::txt_copy_bounded(buffer, 50, pattern.c_str());
    const std::string chosen = tk::f_manage(buffer, 0, 'C');
    if (tk::input.key_word == KEY_ESC || chosen.empty() || chosen == "::") return 0;
    std::snprintf(b, 51, "%s", chosen.c_str());
    std::snprintf(tk::txt.scratch_text, tk::SCRATCH_LEN, "%s", chosen.c_str());
    return 1;
}

void dg_analyse_trainer_result() {
    char path[51] = {};
    if (dg_choose_trainer_file(path)) dg_analyse_trainer_file(path);
}

// Every check of the header and the head comes before the first write to word_table, so a file
// refused there leaves the loaded items as they were.
void dg_analyse_trainer_file(const char* path) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, bytes)) return;
    if (!take_header(bytes)) return;
    dg_build_notes_path();
    if (!read_head(bytes)) return;

    const int n = header.item_count;
    for (int i = 0; i < n; ++i) {
        word_item& item = words.word_table[i];
        item = word_item{};
        // The 2 steps over the block mark that read_head has tested; the records follow it without
        // gaps.
        const std::size_t at = tr::EXERCISE_HEADER_BYTES + 2 + static_cast<std::size_t>(i) * tr::EXERCISE_WORD_BYTES;
        tr::exercise_word record;
        // A file that ends early reads its missing records as empty.
        if (at < bytes.size()) tr::tr_decode_word(bytes.data() + at, bytes.size() - at, record);
        // Stops at the first record that fails, when the items before it are already replaced;
        // words.item_count is set only after the loop.
        if (!dg_check_letters(record.kept_spelling) || !dg_check_letters(record.word)) {
            msg_file_error();
            return;
        }
        item.index = static_cast<int16_t>(i);
        std::snprintf(item.model, ITEM_FIELD, "%s", record.word);
        std::snprintf(item.pupil, ITEM_FIELD, "%s", record.kept_spelling);
        tk::txt_rtrim(tk::txt_ltrim(item.model));
        tk::txt_rtrim(tk::txt_ltrim(item.pupil));
    }
    // header came from the file, so both figures are cleared before the run.
    header.wrong_items = 0;
    header.main_group_sum = 0;
    words.item_count = n;
    dg_analyse_items();
}

// One window stays open for all steps, and every way out passes through Step::done to the single
// win_close. path points into trainer_results, so choosing another file overwrites it for all
// later steps.
void dg_trainer_report() {
    tk::input.help_context = help_keys::MIRK_REPORT;
    const int inv = tk::scr.attr_inverse;
    tk::win_open(0, 0, 23, 78, inv, inv, 1);
    char* path = trainer_results.report_path;
    Step step = Step::choose;
    while (step != Step::done) {
        switch (step) {
            case Step::choose: {
                // A cancelled choice or an unreadable file ends the whole report, even when
                // another file was shown before.
                if (!dg_choose_trainer_file(path) || !read_for_report(path)) {
                    step = Step::done;
                    break;
                }
                draw_title();
                const int answer = dg_button_box({" Was soll ausgegeben werden!                   "},
                                                 {"<ƒHauptfehler>", "<ƒalle Fehler>", "<ƒzurück>"});
                step = answer == 0 ? Step::main_errors : answer == 1 ? Step::all_errors : Step::done;
                break;
            }
            case Step::main_errors:
                // Clears what the previous screen left, since the groups are drawn at fixed places
                // without erasing.
                tk::cls3(1, 1, 23, 78, ' ', inv);
                show_main_errors(path, false);
                step = Step::bar;
                break;
            case Step::all_errors: step = all_errors_then(); break;
            case Step::bar: step = bar_choice(path); break;
            case Step::done: break;
        }
    }
    tk::win_close();
}

}  // namespace dg
