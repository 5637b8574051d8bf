#include "diagnosis/pupil_choice.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "platform/dos.h"
#include "toolkit/dates.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/name_chooser.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/text.h"

namespace dg {

namespace {

constexpr uint16_t KEY_ALT_N = 0x3100, KEY_ALT_V = 0x2F00, KEY_ALT_K = 0x2500,
                   KEY_ALT_I = 0x1700, KEY_ALT_T = 0x1400, KEY_ALT_L = 0x2600;
constexpr int MAX_EXERCISES = 9;

void box(int row, int col, const char* line) {
    dg_message_box(row, col, {line}, tk::scr.attr_bright_blink, tk::scr.attr_normal,
                   tk::scr.attr_bright);
}

// Clears the whole field first, so no bytes of a longer old value stay behind the new text, and
// copies at most N - 1 bytes, so a terminating zero always remains. Longer text is cut silently.
template <std::size_t N>
void set_field(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

std::string upper(std::string text) {
    tk::txt_upper(text.data());
    return text;
}

// The header of the chosen file, with the names and numbers the program relies on.
bool read_known_header(const std::string& path, pupil_header& out) {
    auto file = pc::open_file(path, "rb");
    if (!file) {
        tk::err_report_errno();
        return false;
    }
    uint8_t bytes[HEADER_BYTES];
    const std::size_t got = file->read(bytes, sizeof bytes);
    file->close();
    // The number is tested for being empty as well, since strspn and strlen are both 0 for an
    // empty text and would agree. A number with other characters would not survive into the file
    // name, which takes digits only.
    const bool ok = dg_decode_header(bytes, got, out) && tk::txt_is_letter(static_cast<unsigned char>(out.surname[0])) &&
                    out.pupil_number[0] != 0 &&
                    std::strspn(out.pupil_number, "0123456789") == std::strlen(out.pupil_number);
    if (!ok) box(10, 20, " FEHLER  beim Einlesen der Schülerdaten! ");
    return ok;
}

// 1 the date was confirmed, 0 cancelled.
int ask_test_date() {
    const tk::HelpContextScope help(help_keys::BASISDATEN);
    tk::txt_today();
    for (;;) {
        std::snprintf(tk::sel.select_title, sizeof tk::sel.select_title, "Datum der Testdurchführung eingeben");
        tk::sel_set_edit(0, 11, 15, "ƒTest-Datum:", KEY_ALT_T, tk::dates.today_text, tk::INPUT_DATE, 8);
        const int answer = tk::SELECT_BOX(4);
        if (answer == -1) return 0;
        if (answer == 1) return 1;
    }
}

// The path of exercise digit d of the header's pupil and word file, in the directory where
// the pupil error files are written.
std::string exercise_path(char digit) {
    // The digit is stored in the shared header because dg_pupil_base_name() reads it there; after
    // the call the header keeps the digit last tried. With word file WALD.#WN, pupil 12 and digit
    // 2 the name is WAL12_2.FD.
    set_field(header.exercise_number, std::string(1, digit));
    return path_dir(paths.pupil_mask) + dg_pupil_base_name(header) + ".FD";
}

// Each buffer is one byte larger than the input length given in run_form(), for the terminating
// zero. The initial blank is trimmed away after the input, so an untouched field counts as empty.
struct PupilForm {
    char surname[19] = " ";
    char first_name[19] = " ";
    char class_name[5] = " ";
    char pupil_number[4] = " ";
    char test_date[9] = " ";
    char exercise[2] = " ";
};

void trim(char* text) { tk::txt_ltrim(tk::txt_rtrim(text)); }

bool digits_only(const char* text) {
    // An empty text is refused, so an untouched number field cannot pass.
    return text[0] != 0 && std::strspn(text, "0123456789") == std::strlen(text);
}

// The refusal of a form that would give a bad file name or an unreadable file, or nullptr.
const char* form_refusal(const PupilForm& f) {
    if (!tk::txt_is_letter(static_cast<unsigned char>(f.surname[0])))
        return " Der Name muß mit einem Buchstaben beginnen! ";
    if (!digits_only(f.pupil_number)) return " Die Schüler_Nr. besteht nur aus Ziffern! ";
    // The field takes one character, so ruling out non-digits and '0' leaves exactly 1 to 9, the
    // range header_ok() demands when the file is loaded again.
    if (!digits_only(f.exercise) || f.exercise[0] == '0')
        return " Die Übungs_Nr. ist eine Ziffer von 1 bis 9! ";
    return nullptr;
}

// A field left empty is stored as the one blank it starts with.
std::string or_blank(const char* field) { return field[0] != 0 ? field : " "; }

// 1 the form was confirmed with acceptable data, -1 cancelled.
int run_form(PupilForm& f) {
    const tk::HelpContextScope help(help_keys::BASISDATEN);
    for (;;) {
        std::snprintf(tk::sel.select_title, sizeof tk::sel.select_title,
                      "Schülerdatei anlegen: Basisdaten eingeben");
        tk::sel_set_edit(0, 5, 6, "ƒName:", KEY_ALT_N, f.surname, tk::INPUT_TEXT, 18);
        tk::sel_set_edit(1, 5, 39, "ƒVorname:", KEY_ALT_V, f.first_name, tk::INPUT_TEXT, 18);
        tk::sel_set_edit(2, 8, 6, "ƒKlasse:", KEY_ALT_K, f.class_name, tk::INPUT_TEXT, 4);
        tk::sel_set_edit(3, 8, 39, "ƒId_Nr. Schüler:", KEY_ALT_I, f.pupil_number, tk::INPUT_NUMBER, 3);
        tk::sel_set_edit(4, 11, 6, "ƒTest-Datum:", KEY_ALT_T, f.test_date, tk::INPUT_DATE, 8);
        tk::sel_set_edit(5, 11, 39, "ƒlfd. Üb_Nr.:", KEY_ALT_L, f.exercise, tk::INPUT_NUMBER, 1);
        const int answer = tk::SELECT_BOX(9);
        if (answer == -1) return -1;
        if (answer == 0) continue;
        for (char* field : {f.surname, f.first_name, f.class_name, f.pupil_number, f.test_date, f.exercise})
            trim(field);
        const char* refusal = form_refusal(f);
        if (!refusal) return 1;
        box(10, 15, refusal);
    }
}

}  // namespace

void dg_build_list_line() {
    // The name up to its first dot; without a dot find() gives npos and the whole name is taken.
    const std::string word = std::string(header.word_file).substr(0, std::string(header.word_file).find('.'));
    // Surname cut to 11 characters, initial, class, exercise number and three characters of the
    // word file: MEIER, ANNA, 4b, 2 and WALD.#WN give "MEIER A 4b 2 WAL". A missing first name
    // leaves a blank as the initial.
    std::snprintf(header.list_line, sizeof header.list_line, "%s %c %s %s %s",
                  std::string(header.surname).substr(0, 11).c_str(), header.first_name[0] ? header.first_name[0] : ' ',
                  header.class_name, header.exercise_number, word.substr(0, 3).c_str());
    header.file_mark = PUPIL_FILE_MARK;
}

void dg_clear_analysis_fields() {
    header.wrong_items = 0;
    header.main_group_sum = 0;
    std::memset(header.trainer_bytes, 0, sizeof header.trainer_bytes);
    header.trainer_mark = 0;
    header.spare = 0;
}

int dg_choose_pupil_file(char* result, const char* pattern) {
    char chooser_pattern[PUPIL_PATH_LEN + 1] = {};
    std::string mask = paths.pupil_mask;
    // Building a file name puts a full name into pupil_mask. It is widened again here, for
    // instance C:\TAV_D\WAL12_1.FD to C:\TAV_D\*.FD, or the chooser would be given that one file
    // only.
    if (mask.find(pattern) == std::string::npos) mask = path_dir(mask) + "*" + path_ext(mask);
    std::snprintf(chooser_pattern, sizeof chooser_pattern, "%s", mask.c_str());
    std::memset(result, 0, PUPIL_PATH_LEN + 1);
    const std::string chosen = tk::f_manage(chooser_pattern, 1, 'C');
    std::snprintf(result, PUPIL_PATH_LEN + 1, "%s", chosen.c_str());
    // Esc is tested apart from the empty name, so whatever the chooser returned is dropped when
    // the user backed out.
    if (tk::input.key_word == tk::KEY_ESC || chosen.empty()) return -1;
    return chosen == tk::OTHER_NAME_RESULT ? 1 : 0;
}

int dg_next_exercise_name(char* path, int /*mode*/) {
    // Copied before path is overwritten with the new name and before the header is replaced by the
    // one from the file.
    const std::string chosen = path;
    const std::string word_file = header.word_file;
    const int16_t count = header.item_count;
    pupil_header known;
    if (!read_known_header(chosen, known)) return 0;
    // The pupil's data from the file; the word file and its items stay those just loaded.
    header = known;
    set_field(header.word_file, word_file);
    header.item_count = count;
    set_field(header.test_date, "");
    set_field(header.exercise_number, "");
    set_field(header.base_name, "");
    dg_clear_analysis_fields();
    if (!ask_test_date()) return 0;

    set_field(header.test_date, tk::dates.today_text);
    // Kept equal to header.item_count, as after loading a pupil file.
    words.item_count = count;
    dg_move_root_before(chosen, "TAV_D");

    // Takes the first gap, not the number after the highest: with exercises 1 and 3 on disk, 2 is
    // used. The bound '1' + 9 lies just behind '9'.
    for (char digit = '1'; digit < '1' + MAX_EXERCISES; ++digit) {
        const std::string next = exercise_path(digit);
        if (pc::exists(next)) continue;
        // exercise_path() has left the free digit in the header, so this base name matches the
        // path just tested.
        set_field(header.base_name, dg_pupil_base_name(header));
        std::snprintf(path, PUPIL_PATH_LEN + 1, "%s", next.c_str());
        paths.current_pupil_file = next;
        dg_build_list_line();
        return 1;
    }
    // All nine are taken; the '9' left by the last attempt is removed from the header.
    set_field(header.exercise_number, "");
    box(10, 20, " Es sind max. 9 Übungsnummern möglich!");
    return 0;
}

int dg_take_pupil(char* pupil_path) {
    enum { CANCELLED = -1, CHOSEN = 0, NEW_PUPIL = 1 };
    switch (dg_choose_pupil_file(pupil_path, "*.FD")) {
        // The dialog reports success as 0, this function as 1, hence the reversal.
        case NEW_PUPIL: return dg_new_pupil_dialog() == 0 ? 1 : 0;
        case CHOSEN: return dg_next_exercise_name(pupil_path, 0);
        default: return 0;
    }
}

int dg_new_pupil_dialog() {
    PupilForm form;
    if (run_form(form) == -1) return 1;
    set_field(header.surname, upper(form.surname));
    set_field(header.first_name, upper(or_blank(form.first_name)));
    set_field(header.class_name, or_blank(form.class_name));
    set_field(header.pupil_number, form.pupil_number);
    set_field(header.test_date, form.test_date);
    set_field(header.exercise_number, form.exercise);
    dg_clear_analysis_fields();
    dg_build_list_line();
    return dg_write_pupil_file(1) == -1 ? 1 : 0;
}

void dg_build_notes_path() {
    const std::string dir = path_dir(paths.notes_mask);
    // Both names are needed: a base name without a word file also falls back to the pattern, so
    // notes_path may hold "*.*" instead of a file.
    paths.notes_path = header.base_name[0] && header.word_file[0] ? dir + header.base_name + ".NOT" : dir + "*.*";
}

}  // namespace dg
