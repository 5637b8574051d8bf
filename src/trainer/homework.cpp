/*
 * Edits, stores and assigns a list of homework texts, all held in the global homework. The editor
 * asks for the texts one by one and, on request, writes the whole table to a file of fixed name in
 * homework_dir. The assigning dialogue sets marks in memory and can print the marked texts, but
 * writes no file itself. tr_encode_homework puts the marks beside the texts when the editor saves.
 */
#include "trainer/homework.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "trainer/eval_print.h"
#include "trainer/eval_screens.h"
#include "trainer/session_overview.h"

namespace tr {

HomeworkState homework;

void reset_homework_state() { homework = HomeworkState{}; }

namespace {

constexpr const char* FILE_NAME = "HAUS_AUF.XXX";

int inverse() { return tk::scr.attr_inverse; }
int normal() { return tk::scr.attr_normal; }
// Entries take every second row: entry 0 is on row 2, entry 3 on row 8.
int row_of(int entry) { return 2 * entry + 2; }

const char* mark_sign(int16_t mark) {
    switch (mark) {
        case MARK_ASSIGNED: return "\xFB";
        case MARK_NOT_ASSIGNED: return "\xFE";
        default: return " ";
    }
}

// The editor's pass over the entries; false when it ended with Esc.
bool edit_entries() {
    for (int k = 0; k < HOMEWORK_COUNT; ++k) {
        const int r = row_of(k);
        tk::scr_put_text(r, 2, "Eingabe   :", inverse());
        tr_eval_number(r, 10, k + 1, inverse());
        homework_entry& entry = homework.homework_texts[k];
        for (;;) {
            const std::string text = tk::inp_field(r, 14, HOMEWORK_TEXT - 1, entry.text, tk::INPUT_LETTERS,
                                                   inverse(), 0);
            // Only the text and its NUL are replaced; the bytes after it stay as they were.
            std::memcpy(entry.text, text.c_str(), std::min<std::size_t>(text.size(), HOMEWORK_TEXT - 1) + 1);
            entry.text[HOMEWORK_TEXT - 1] = '\0';
            // Tested after the copy, so what the field returned is stored even on Esc; an empty
            // text without Esc is asked again.
            if (tk::input.key_word == tk::KEY_ESC) return false;
            if (!text.empty()) break;
        }
    }
    return true;
}

// Closes the editor's window on all three ways out, so tr_homework_edit returns the result without
// closing it again.
int save() {
    std::unique_ptr<pc::File> file = pc::open_file(tr_homework_path(), "wb");
    if (!file) {
        tk::err_report_errno();
        tk::win_close();
        return 1;
    }
    const std::vector<uint8_t> bytes = tr_encode_homework();
    file->write(bytes.data(), bytes.size());
    if (const int rc = file->close(); rc != 0) {
        pc::set_last_error(rc);
        tk::err_report_errno();
        tk::win_close();
        return 1;
    }
    tk::win_close();
    return 0;
}

void print_assigned() {
    if (tr_print_start() != 1) return;
    tr_print_header(PRINT_HOMEWORK);
    for (const homework_entry& entry : homework.homework_texts)
        if (entry.mark == MARK_ASSIGNED) tk::prt_print("\n\n\t- %s", entry.text);
    tk::prt_print("\f");
    pc::printer_flush();
}

}  // namespace

std::string tr_homework_path() {
    const std::string& dir = homework.homework_dir;
    return dir.size() > 3 ? dir + "\\" + FILE_NAME : dir + FILE_NAME;
}

std::vector<uint8_t> tr_encode_homework() {
    std::vector<uint8_t> bytes;
    bytes.reserve(HOMEWORK_FILE_BYTES);
    for (const homework_entry& entry : homework.homework_texts) {
        // The full HOMEWORK_TEXT bytes go out, including those after the NUL, so each entry has
        // the same size.
        bytes.insert(bytes.end(), entry.text, entry.text + HOMEWORK_TEXT);
        const auto mark = static_cast<uint16_t>(entry.mark);
        // Low byte first whatever the machine: a mark of 258 (0x0102) gives 02 01.
        bytes.push_back(static_cast<uint8_t>(mark & 0xFF));
        bytes.push_back(static_cast<uint8_t>(mark >> 8));
    }
    return bytes;
}

int tr_homework_edit() {
    tk::win_open(0, 0, 23, 78, inverse(), inverse(), 1);
    tk::scr_put_text(0, 20, " Eingabe der Hausaufgabenformulierungen ", normal());
    for (;;) {
        tk::scr_put_text(23, 2, " < ESC = beenden > ", inverse());
        edit_entries();
        tk::scr_put_run(23, 3, ' ', 20, inverse());
        const int b = tr_eval_buttons({"<ƒändern>", "<ƒspeichern>", "<ƒzurück>"});
        if (b == 0) continue;
        if (b == 1) return save();
        // Nothing is written here, but the edited texts stay in homework.
        tk::win_close();
        return 0;
    }
}

void tr_homework_assign() {
    auto& texts = homework.homework_texts;
    tk::win_open(0, 0, 23, 78, inverse(), inverse(), 1);
    tk::scr_put_text(0, 27, " Stellen von Übungsaufgaben ", normal());
    for (int k = 0; k < HOMEWORK_COUNT && texts[k].text[0]; ++k) {
        const int r = row_of(k);
        tr_eval_number(r, 3, k + 1, inverse());
        tk::scr_put_text(r, 5, ".", inverse());
        tk::scr_put_text(r, 10, texts[k].text, inverse());
        tk::scr_put_text(r, 70, "[ ]", inverse());
    }
    int p = 0;
    while (p < HOMEWORK_COUNT) {
        // When fewer than HOMEWORK_COUNT texts are filled, the turn after the last goes back to
        // the first: with three, p = 3 becomes 0. A full table ends the loop instead.
        if (!texts[p].text[0]) p = 0;
        const int r = row_of(p);
        tk::scr_put_text(r, 70, "[ ]", normal());
        tk::scr_put_text(r, 71, mark_sign(texts[p].mark), inverse());
        const int b = tr_eval_buttons({"<ƒja>", "<ƒnein>", "<ƒInfos>", "<ƒdrucken>", "<ƒzurück>"});
        if (b == 0 || b == 1) {
            texts[p].mark = b == 0 ? MARK_ASSIGNED : MARK_NOT_ASSIGNED;
            tk::scr_put_text(r, 70, b == 0 ? "[\xFB]" : "[\xFE]", inverse());
            ++p;
        } else if (b == 2) {
            // The index is left alone, so the same entry is asked again after the overview.
            tr_session_overview();
        } else {
            if (b == 3) print_assigned();
            break;
        }
    }
    tk::win_close();
}

}  // namespace tr
