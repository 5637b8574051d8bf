/*
 * Gathers the teacher's dialogs around one shared record, the trainer's header. The pupil comes
 * into it either from the form or from an existing result file; the set-up of a new exercise then
 * adds type, run number, compartments and helps, and writes the result file. The set-up never asks
 * for the pupil, so one of the two must have run before it. The key prompt and the text start
 * screen stand apart from this path.
 */
#include "trainer/teacher_functions.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dos.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"
#include "trainer/eval_print.h"
#include "trainer/eval_screens.h"
#include "trainer/exercise.h"
#include "trainer/exercise_setup.h"
#include "trainer/messages.h"
#include "trainer/result_file.h"
#include "trainer/start_screen.h"

namespace tr {

namespace {

int inverse() { return tk::scr.attr_inverse; }

// A one-line box in attr_bright on attr_normal.
void bright_box(int row, int col, const char* line) {
    tr_box(row, col, {line}, tk::scr.attr_bright, tk::scr.attr_normal, tk::scr.attr_bright);
}

}  // namespace

// The message box leaves the key that closed it in tk::input, and that key alone decides the
// result. Any other key simply counts as no teacher.
int tr_teacher_prompt() {
    tk::msg.msg_lines[0] = "                              ";  // the box's width
    tk::msg.msg_lines[1] = " Bitte Lehrermodus eingeben !";
    tk::msg.msg_lines[2] = "";
    tk::msg_box(8, 24, 3, inverse(), inverse(), inverse(), 1);
    return tk::input.key_word == TEACHER_KEY ? 2 : 1;
}

// Sets loops_per_second as well, just as the graphics start screen does, so the flash
// presentations have their value whichever screen is shown.
void tr_start_screen_text() {
    tk::win_open(0, 0, 23, 78, inverse(), inverse(), 2);
    tk::win_frame(4, 16, 10, 46, inverse(), inverse(), 2);
    tk::scr_put_text(6, 18, "                 M I R K  -  1", inverse());
    tk::scr_put_text(8, 18, "     W O R T L I S T E N T R A I N I N G", inverse());
    tk::scr_put_text(10, 18, "       S C H Ü L E R  -  V E R S I O N      ", inverse());
    tk::scr_put_text(13, 18, "   Lernsoftware für die Grundschule", inverse());
    tr_calibrate_delay();
    tk::scr_put_text(24, 20, " < Programmstart mit beliebiger Taste > ", inverse());
    tk::m_wait_input(1);
    tk::win_close();
}

int tr_print_header_ok(int kind) { return tr_print_header(kind) != 0 ? 1 : 0; }

int tr_pupil_dialog() {
    // Each buffer has one place more than the length given to its field, for the end zero: 18
    // characters in 19 bytes. The zero fill makes the form start empty.
    char name[19] = {}, first[19] = {}, class_name[5] = {}, number[4] = {};
    tk::sel_set_edit(0, 5, 6, "ƒName:", 0x3100, name, tk::INPUT_TEXT, 18);
    tk::sel_set_edit(1, 5, 39, "ƒVorname:", 0x2F00, first, tk::INPUT_TEXT, 18);
    tk::sel_set_edit(2, 8, 6, "ƒKlasse:", 0x2500, class_name, tk::INPUT_TEXT, 4);
    tk::sel_set_edit(3, 8, 39, "ƒId_Nr. Schüler:", 0x1700, number, tk::INPUT_NUMBER, 3);
    std::snprintf(tk::sel.select_title, sizeof tk::sel.select_title, "%s",
                  "Schülerdatei anlegen: Basisdaten eingeben");
    int result;
    // The box is entered again as long as it returns 0. A negative result cancels before the
    // header has been touched.
    while ((result = tk::SELECT_BOX(7)) == 0) {}
    if (result < 0) return 1;
    exercise_header& h = trainer.header;
    // Only the two names are put in capitals; class and number are taken as typed.
    tk::txt_copy_bounded(h.surname, 18, tk::txt_upper(name));
    tk::txt_copy_bounded(h.first_name, 18, tk::txt_upper(first));
    tk::txt_copy_bounded(h.class_name, 4, class_name);
    tk::txt_copy_bounded(h.pupil_no, 3, number);
    return 0;
}

// Decodes the file's header into a local record and tests it before anything of the running
// exercise is changed. Every failure therefore returns 0 with the trainer's data as they were.
int16_t lies_schuelerpers_anleg(const std::string& path) {
    std::unique_ptr<pc::File> file = pc::open_file(path, "rb");
    if (!file) {
        tk::err_report_errno();
        return 0;
    }
    std::vector<uint8_t> bytes(EXERCISE_HEADER_BYTES);
    const std::size_t got = file->read(bytes.data(), bytes.size());
    exercise_header read;
    // A file shorter than its header is as unreadable as a stream error.
    if (file->error() || got < bytes.size() || !tr_decode_header(bytes.data(), got, read)) {
        bright_box(10, 20, " FEHLER  beim Namenfinden ! ");
        file->close();
        return 0;
    }
    // The count is used only as a plausibility test, since no words are read here. Exactly
    // MAXWORTZAHL still passes.
    if (read.word_count > MAXWORTZAHL) {
        bright_box(10, 5, " Logikfehler in *.FC ! (lies_schuelerpers_anleg)");
        file->close();
        return 0;
    }
    // The old exercise is cleared only now, with all tests passed, and before the copying, so that
    // the pupil's fields land in the cleared header.
    tr_clear_data(2);
    exercise_header& h = trainer.header;
    // Both sides are fields of the same type, so whole arrays are copied and the end zeros come
    // along.
    std::memcpy(h.surname, read.surname, sizeof h.surname);
    std::memcpy(h.first_name, read.first_name, sizeof h.first_name);
    std::memcpy(h.class_name, read.class_name, sizeof h.class_name);
    std::memcpy(h.pupil_no, read.pupil_no, sizeof h.pupil_no);
    file->close();
    return 1;
}

// Each pass of the loop asks for everything once. Leaving it by break means cancelled and returns
// 0; only the create button returns from inside. The answers go straight into the header, so a
// cancel half-way keeps those already given there.
int16_t tr_new_exercise_old() {
    exercise_header& h = trainer.header;
    tk::win_open(0, 13, 21, 50, inverse(), inverse(), 2);
    tk::scr_put_text(1, 22, " Voreinstellung der Übungsvariablen ", tk::scr.attr_normal);
    std::string label;
    for (;;) {
        const int t = tr_choose_type_new(label);
        if (t < 0) break;
        // The chooser counts from 0, the exercise types from 1.
        h.type = static_cast<int16_t>(t + 1);
        tk::cls3(4, 20, 20, 59, ' ', inverse());
        tk::scr_put_text(4, 20, " Übungsart:", inverse());
        tk::scr_put_text(4, 33, label.c_str(), inverse());

        tk::scr_put_text(7, 20, " Übungsdurchführungs_Nr. (1 - 9) :", inverse());
        // The stored digit is offered again: '7' gives 7, and anything outside '1' to '9' gives 1.
        // The answer goes back as a digit with its end zero.
        int16_t run = static_cast<int16_t>(h.run_no[0] >= '1' && h.run_no[0] <= '9' ? h.run_no[0] - '0' : 1);
        if (!tr_read_number(7, 56, 1, 1, 9, run)) break;
        h.run_no[0] = static_cast<char>('0' + run);
        h.run_no[1] = '\0';
        // These types get one compartment without being asked. DIKTAT_OHNE also skips the help
        // questions below, so its spelling help stays 0.
        if (h.type == DIKTAT_MIT || h.type == DIKTAT_OHNE || h.type == ARBEITSBLATT) {
            h.compartments = 1;
            h.spelling_help = 0;
        } else {
            tk::scr_put_text(11, 20, " Karteikastenanzahl      (1 - 6) :", inverse());
            // A count out of range is put to 1 first, because the input field starts from the
            // stored value.
            if (h.compartments < 1 || h.compartments > MAX_COMPARTMENTS) h.compartments = 1;
            if (!tr_read_number(11, 56, 1, 1, MAX_COMPARTMENTS, h.compartments)) break;
        }
        if (h.type != DIKTAT_OHNE) {
            if (!tr_help_questions()) break;
            tr_show_help_line(15, " Rechtschreibehilfe :", h.spelling_help);
            tr_show_help_line(17, " Optische Hilfe     :", h.optical_help);
        }
        // 0 creates the file, 1 starts again with the choice of type, and any other answer
        // cancels.
        const int choice = tr_eval_buttons({"<ƒanlegen>", "<ƒEingabe ändern>", " <aƒbbrechen>"});
        if (choice == 1) continue;
        if (choice != 0) break;
        tr_finish_header();
        tk::win_close();
        // The writer reports success as 0, which is turned round here to 1.
        return tr_write_result_file(0) == 0 ? 1 : 0;
    }
    tk::win_close();
    return 0;
}

}  // namespace tr
