/*
 * Runs the key loop for one note line: an EditBuffer holds the text and cursor, and the row is
 * redrawn after a text change. Each key is first compared with the caller's exit keys, then
 * handled as an editing key, and the loop ends with the cursor column and the trimmed text handed
 * back. Marking works on screen columns kept in note_state, which outlives a single call, so a
 * range marked during editing can be copied afterwards by note_copy_marked.
 */
#include "toolkit/note_line_editor.h"

#include <algorithm>

#include "platform/pc.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/edit_buffer.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace tk {

NoteState note_state;

void reset_note_state() { note_state = NoteState{}; }

namespace {

constexpr uint16_t KEY_CTRL_A = 0x1E01;
constexpr uint16_t KEY_CTRL_E = 0x1205;
// 74 - 5 + 1 = 70 columns, which has to stay equal to NOTE_LINE_LEN or edited lines would no
// longer fit the note.
constexpr int WIDTH = NOTE_LAST_COL - NOTE_FIRST_COL + 1;

bool is_letter(int c) { return txt_is_letter(c) != 0; }

EditBuffer at_column(EditBuffer buffer, int col) {
    buffer.move_to(col - NOTE_FIRST_COL);
    return buffer;
}

bool ends_with_modifier() { return input.alt_flag == 'j' || input.shift_flag == 'j'; }

// Del and Ins are the line's own keys unless Alt or Shift is held.
bool is_exit(uint16_t k, const std::vector<uint16_t>& exit_keys) {
    // The key is looked up as it came, so exit_keys must hold the codes that input.key_word
    // delivers; folding serves only the Del and Ins test.
    if (std::find(exit_keys.begin(), exit_keys.end(), k) == exit_keys.end()) return false;
    const uint16_t plain = key_fold(k);
    if (plain == KEY_DEL || plain == KEY_INS) return ends_with_modifier();
    return true;
}

}  // namespace

int note_word_right(const std::string& text, int pos) {
    // The search runs in a scratch buffer, so the caller's cursor does not move. The width is at
    // least 1 even for an empty text.
    EditBuffer buffer(std::max<int>(1, static_cast<int>(text.size())), text, false);
    buffer.move_to(pos);
    return pos < static_cast<int>(text.size()) ? buffer.word_right(is_letter) : -1;
}

int note_word_left(const std::string& text, int pos) {
    if (pos <= 0) return -1;
    EditBuffer buffer(std::max<int>(1, static_cast<int>(text.size())), text, false);
    buffer.move_to(pos);
    return buffer.word_left(is_letter);
}

void note_mark_cells(int row, int from, int to) {
    for (int c = from; c <= to; ++c) scr_cell_blink_on(row, c);
}

void note_unmark_cells(int row, int from, int to) {
    for (int c = from; c <= to; ++c) scr_cell_blink_off(row, c);
}

// Ctrl-A marks from the cursor to the end of the row, and Ctrl-E then cuts the marking off at the
// cursor. mark_end is exclusive after Ctrl-E: Ctrl-A at column 10 and Ctrl-E at column 15 leave 10
// to 14 blinking, and 15 - 10 = 5 characters are copied. Ctrl-E without a start does nothing.
void note_mark_key(int row, int col, int first_col, int last_col) {
    NoteState& s = note_state;
    if (key_fold(input.key_word) == KEY_CTRL_A) {
        if (s.mark_start >= 0) note_unmark_cells(row, first_col, last_col);
        note_mark_cells(row, col, last_col);
        s.mark_start = col;
        s.mark_end = last_col;
    } else if (s.mark_start >= 0) {
        note_unmark_cells(row, col, last_col);
        s.mark_end = col;
    }
}

void note_copy_marked(int row) {
    NoteState& s = note_state;
    std::string part;
    if (s.mark_start >= 0 && s.mark_end > s.mark_start)
        part = scr_read_text(row, s.mark_start, s.mark_end - s.mark_start);
    // For an empty or all-blank part find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // everything is erased. Without a valid range the clipboard therefore becomes empty.
    part.erase(part.find_last_not_of(' ') + 1);
    s.clipboard = part;
    s.mark_start = s.mark_end = -1;
}

std::string note_line_editor(int row, int& col, const std::string& line, int attr, int mode,
                             bool& alt_exit, const std::vector<uint16_t>& exit_keys) {
    alt_exit = false;
    // The column is clamped to 5 to 74 before it becomes a buffer position from 0 to 69.
    EditBuffer field = at_column(EditBuffer(WIDTH, line, mode == 1), std::clamp(col, NOTE_FIRST_COL, NOTE_LAST_COL));
    const auto draw = [&] { scr_put_text(row, NOTE_FIRST_COL, field.text().c_str(), attr); };
    const auto cursor_home = [&] { field.move_home(); };
    draw();
    for (;;) {
        // Brought up to date before each wait, so the caller's col is already right when an exit
        // key leaves the loop.
        col = NOTE_FIRST_COL + field.pos();
        scr_goto(row, col);
        scr_cursor_shape(field.insert_mode() ? 1 : 2);
        const int c = wait_with_pointer();
        scr_cursor_shape(0);
        const uint16_t k = input.key_word;
        // Tested before the switch, so a key in exit_keys loses its editing function here and
        // leaves the text as it is.
        if (k != 0 && is_exit(k, exit_keys)) {
            alt_exit = ends_with_modifier();
            break;
        }
        bool end = false;
        switch (key_fold(k)) {
            case KEY_ESC: end = true; break;
            // No key means that something else ended the wait; only a click finishes the line,
            // otherwise the loop waits again.
            case 0: end = input.click_state != CLICK_NONE; break;
            case KEY_ENTER: cursor_home(); end = true; break;
            case KEY_TAB:
            case KEY_SHIFT_TAB:
                if (!field.blank()) cursor_home();
                end = true;
                break;
            case KEY_CTRL_Y:
                field.clear();
                draw();
                end = true;
                break;
            case KEY_HOME: field.move_home(); break;
            case KEY_END: field.move_behind_text(); break;
            case KEY_LEFT: field.move_left(); break;
            case KEY_RIGHT: field.move_right(); break;
            case KEY_CTRL_LEFT:
                // A result of -1 means there is no such word, and the cursor stays where it is.
                if (const int p = note_word_left(field.text(), field.pos()); p > 0) field.move_to(p);
                break;
            case KEY_CTRL_RIGHT:
                if (const int p = note_word_right(field.text(), field.pos()); p > 0) field.move_to(p);
                break;
            case KEY_INS:
                if (mode < 2) field.toggle_insert();
                break;
            case KEY_DEL: field.delete_char(); draw(); break;
            case KEY_BACKSPACE:
                if (field.backspace()) draw();
                break;
            case KEY_CTRL_Q: {
                const int next = key_read(1);
                if (next == 'y' || next == 'Y') field.clear_to_end();
                draw();
                break;
            }
            case KEY_CTRL_A:
            case KEY_CTRL_E:
                note_mark_key(row, NOTE_FIRST_COL + field.pos(), NOTE_FIRST_COL, NOTE_LAST_COL);
                break;
            default: {
                // A low byte of 0 or 0xE0 marks an extended key such as a function key, which has
                // no character to type.
                const int code = k & 0xFF;
                // Control characters would end or split the line when the file is read back.
                if (code == 0 || code == 0xE0 || c < 0x20 || c == 0x7F) break;
                if (!field.type(static_cast<char>(c))) pc::console_write("\a");
                draw();
                break;
            }
        }
        if (end) break;
    }
    col = NOTE_FIRST_COL + field.pos();
    return field.blank() ? std::string() : field.right_trimmed();
}

}  // namespace tk
