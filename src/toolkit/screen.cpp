/*
 * Draws on the text page by turning row and column into a linear cell index and writing words of
 * character and attribute through the pc layer. The shared state scr holds the page width, the
 * mode and the seven attributes; scr_init and the mode and colour calls fill it, and the writers
 * read it. A mode change therefore has to update the width too, because offset builds cell indexes
 * from it. One pair of helpers defines the inline display codes for both the coded writer and the
 * length count, so the two agree on what is shown.
 */
#include "toolkit/screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "toolkit/files.h"
#include "toolkit/mouse.h"
#include "toolkit/stops.h"

namespace tk {

ScreenState scr;

void reset_screen_state() { scr = ScreenState{}; }

namespace {

// In the BIOS cursor shape, bit 5 of the high byte, which holds the start line, switches the
// cursor off.
constexpr uint16_t CURSOR_HIDDEN = 0x2000;

// Cells count row by row: (2, 5) is cell 165 with 80 columns and 85 with 40. A column past the
// edge lands on the next row.
int offset(int row, int col) { return row * scr.screen_cols + col; }

int columns_of(int text_mode) { return text_mode <= 1 ? 40 : 80; }

// Attribute in the high byte, character in the low one: 'A' with attribute 7 gives 0x0741. The
// masks let callers pass a negative char or, as set_attr does, a whole cell word.
uint16_t word_of(int ch, int attr) {
    return static_cast<uint16_t>(((attr & 0xFF) << 8) | (ch & 0xFF));
}

void set_attr(int row, int col, int attr) {
    const int at = offset(row, col);
    pc::set_cell(at, word_of(pc::cell(at), attr));
}

int attr_at(int row, int col) { return pc::cell(offset(row, col)) >> 8; }

// The same values that scr_set_colours(7, 0) derives.
void set_mono_attributes() {
    scr.attr_normal = 7;
    scr.attr_bright = 15;
    scr.attr_blink = 135;
    scr.attr_bright_blink = 143;
    scr.attr_inverse = 112;
    scr.attr_inverse_bright = 120;
    scr.attr_inverse_blink = 240;
}

void register_exit_hook() {
    if (!scr.exit_hook_registered) {
        pc::at_exit(scr_exit_hook);
        scr.exit_hook_registered = true;
    }
}

// Has to list the same codes as code_attr: one missing here would be drawn as a character, one
// missing there would fall into the default and come out bright and blinking.
bool is_code(unsigned char b) {
    return b == HOTKEY_MARK || b == CODE_INVERSE || b == CODE_INVERSE_BRIGHT ||
           b == CODE_ATTR_ONE || b == CODE_BRIGHT_BLINK;
}

int code_attr(unsigned char b) {
    switch (b) {
        case HOTKEY_MARK: return scr.attr_bright;
        case CODE_INVERSE: return scr.attr_inverse;
        case CODE_INVERSE_BRIGHT: return scr.attr_inverse_bright;
        case CODE_ATTR_ONE: return 1;
        default: return scr.attr_bright_blink;
    }
}

}  // namespace

// The mode found is kept for the way out, whatever it is; anything but 7 is then run as colour
// mode 3. The mode is not set here but in scr_text_mode.
void scr_init() {
    const int mode = scr_bios_mode();
    scr.start_mode = mode;
    if (mode == 7) {
        scr.cursor_end_line = 13;
        scr.screen_mode = 7;
        set_mono_attributes();
    } else {
        scr.screen_mode = 3;
        scr.cursor_end_line = 7;
        scr_set_colours(7, 0);
    }
    scr.screen_cols = 80;
    file_scan_drives();
}

int scr_bios_mode() { return pc::bios_mode(); }

// With fg 7 and bg 1, normal is 23, bright 31, blink 151 and bright blink 159; the inverse, with
// the colours swapped, is 113, then 121 and 241.
void scr_set_colours(int fg, int bg) {
    fg = std::clamp(fg, 0, 7);
    bg = std::clamp(bg, 0, 7);
    scr.attr_normal = fg + 16 * bg;
    scr.attr_bright = scr.attr_normal + 8;
    scr.attr_blink = scr.attr_normal + 128;
    scr.attr_bright_blink = scr.attr_normal + 136;
    scr.attr_inverse = bg + 16 * fg;
    scr.attr_inverse_bright = scr.attr_inverse + 8;
    scr.attr_inverse_blink = scr.attr_inverse + 128;
}

void scr_text_mode(int leave) {
    if (leave == 0) {
        pc::set_text_mode(scr.screen_mode);
        // Read before the cursor is hidden, so that leaving can give this shape back.
        scr.saved_cursor_shape = pc::cursor_shape();
        scr_cursor_shape(0);
    } else {
        pc::set_text_mode(scr.start_mode);
        scr_cursor_shape(1);
        pc::set_cursor_shape(scr.saved_cursor_shape);
    }
    // Once is enough: each registration would run again at exit.
    register_exit_hook();
}

uint16_t scr_cursor_shape(int kind) {
    const uint16_t before = pc::cursor_shape();
    const int end = scr.cursor_end_line;
    uint16_t shape = CURSOR_HIDDEN;
    if (kind == 1) shape = static_cast<uint16_t>(((end - 2) << 8) | end);
    if (kind == 2) shape = static_cast<uint16_t>(end);
    pc::set_cursor_shape(shape);
    return before;
}

int scr_set_mode(int mode) {
    if (mode == RESTORE_MODE) {
        // RESTORE_MODE as the remembered mode means that no mode has been remembered yet, so there
        // is nothing to go back to.
        if (scr.start_video_mode == RESTORE_MODE || !pc::set_text_mode(scr.start_video_mode))
            return -1;
        scr.screen_mode = scr.start_video_mode;
        // The columns go back with the mode, or every later write would land out of place.
        if (scr.screen_mode != 7) scr.screen_cols = columns_of(scr.screen_mode);
        return 0;
    }
    // Remembered before the change, even if the mode is then refused. A second call overwrites it,
    // so restoring goes back one step.
    scr.start_video_mode = pc::bios_mode();
    if (pc::monochrome_adapter()) {
        if (mode == 1) mode = 0;
        if (mode == 3) mode = 2;
    }
    // A refusal leaves screen_mode and the columns as they were.
    if (!pc::set_text_mode(mode)) return -1;
    scr.screen_mode = mode;
    if (mode != 7) scr.screen_cols = columns_of(mode);
    m_reset();
    return 0;
}

void scr_exit_hook() {
    // Setting the mode again would only wipe the last message; the terminal restore follows.
    if (pc::bios_mode() != scr.start_mode) pc::set_text_mode(scr.start_mode);
    scr_cursor_shape(1);
    if (mouse.has_mouse == 1) m_show();
}

void scr_goto(int row, int col) { pc::set_cursor(row, col); }

void scr_get_cursor(int& row, int& col) { pc::get_cursor(row, col); }

uint16_t scr_get_cell(int row, int col) { return pc::cell(offset(row, col)); }

void scr_set_cell_attr(int row, int col, int attr) { set_attr(row, col, attr); }

void scr_set_cell_char(int row, int col, int ch) {
    const int at = offset(row, col);
    pc::set_cell(at, word_of(ch, pc::cell(at) >> 8));
}

void scr_cell_bright_on(int row, int col) { set_attr(row, col, attr_at(row, col) | 0x08); }
void scr_cell_bright_off(int row, int col) { set_attr(row, col, attr_at(row, col) & ~0x08); }
// Mask 0x88 covers blink and bright together: 0x0F becomes 0x8F, and blink off then gives 0x07, so
// a cell that was bright before does not get its brightness back.
void scr_cell_blink_on(int row, int col) { set_attr(row, col, attr_at(row, col) | 0x88); }
void scr_cell_blink_off(int row, int col) { set_attr(row, col, attr_at(row, col) & ~0x88); }

void scr_set_background(int row, int col, int bg) {
    // Mask 0x8F keeps blink, brightness and foreground; attribute 0x07 with bg 1 becomes 0x17.
    set_attr(row, col, (attr_at(row, col) & 0x8F) | ((bg & 7) << 4));
}

void scr_put_run(int row, int col, int ch, int count, int attr) {
    const int at = offset(row, col);
    for (int i = 0; i < count; ++i) pc::set_cell(at + i, word_of(ch, attr));
}

void scr_put_column(int row, int col, int height, int ch, int attr) {
    for (int i = 0; i < height; ++i) pc::set_cell(offset(row + i, col), word_of(ch, attr));
}

// Needs a width that matches the mode: right 79 is fine with 80 columns but stops the program with
// 40. The other edges are not checked.
void cls3(int top, int left, int bottom, int right, int ch, int attr) {
    if (right > scr.screen_cols - 1)
        stop_on_row(24, "Fehler 40/80 bei cls3", scr.attr_bright, StopKey::none, pc::EXIT_FATAL);
    for (int row = top; row <= bottom; ++row)
        scr_put_run(row, left, ch, right - left + 1, attr);
    scr_goto(0, 0);
}

void scr_put_text(int row, int col, const char* text, int attr) {
    const int at = offset(row, col);
    for (int i = 0; text[i] != '\0'; ++i) pc::set_cell(at + i, word_of(text[i], attr));
}

// The low byte 0x81 shows as 'A' (0x41). A code of 0 does not end the list, so it needs a negative
// last entry.
void scr_put_code_list(int row, int col, const int16_t* codes, int attr) {
    const int at = offset(row, col);
    for (int i = 0; codes[i] >= 0; ++i)
        pc::set_cell(at + i, word_of((codes[i] & 0xFF) - CODE_LIST_SHIFT, attr));
}

void scr_put_chars(int row, int col, const char* text) {
    const int at = offset(row, col);
    for (int i = 0; text[i] != '\0'; ++i)
        pc::set_cell(at + i, word_of(text[i], pc::cell(at + i) >> 8));
}

// A code takes no cell and holds for one character, after which attr applies again. Of several
// codes in a row the last one counts.
void scr_put_coded(int row, int col, const char* text, int attr) {
    int at = offset(row, col);
    int next_attr = attr;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (is_code(b)) {
            next_attr = code_attr(b);
            continue;
        }
        pc::set_cell(at++, word_of(b, next_attr));
        next_attr = attr;
    }
}

void scr_put_text_parts(int row, int col, const char* text, int fg, int bg, int blink,
                        int bright) {
    if (scr.screen_mode == 7)
        scr_put_chars(row, col, text);
    else
        scr_put_text(row, col, text, fg + 16 * bg + 128 * blink + 8 * bright);
}

void scr_put_text_colours(int row, int col, const char* text, int fg, int bg) {
    scr_put_text(row, col, text, scr.screen_mode == 7 ? fg : fg + 16 * bg);
}

// The position comes from the pc cursor, not from scr, and is not moved on, so a second call
// writes over the first number.
void scr_put_int(int value, int attr) {
    int row = 0, col = 0;
    pc::get_cursor(row, col);
    scr_put_text(row, col, std::to_string(value).c_str(), attr);
}

void scr_set_attr_run(int row, int col, int count, int attr) {
    for (int i = 0; i < count; ++i) set_attr(row, col + i, attr);
}

// Sparing attr_bright keeps the hot letters visible when a label changes colour, as the select box
// does for its focus.
void scr_recolour(int row, int col, int count, int attr) {
    if (count == 0 || count > scr.screen_cols) return;
    for (int i = 0; i < count; ++i)
        if (attr_at(row, col + i) != scr.attr_bright) set_attr(row, col + i, attr);
}

int scr_is_blank_at(int row, int col, int len) {
    for (int i = 0; i < len; ++i)
        if ((scr_get_cell(row, col + i) & 0xFF) != ' ') return 0;
    return 1;
}

const char* scr_read_text(int row, int col, int len) {
    // At column 75 of 80, a len of 10 gives 5 characters; a column past the edge gives an empty
    // text. The upper bound keeps the 80 columns and the NUL within read_buffer.
    const int n = std::clamp(std::min(len, scr.screen_cols - col), 0, scr.screen_cols);
    for (int i = 0; i < n; ++i) scr.read_buffer[i] = static_cast<char>(scr_get_cell(row, col + i));
    scr.read_buffer[n] = '\0';
    return scr.read_buffer;
}

void scr_scroll(int top, int left, int bottom, int right, char dir, int attr) {
    if (dir == 'u') return pc::scroll_up(top, left, bottom, right, static_cast<uint8_t>(attr));
    if (dir == 'd') return pc::scroll_down(top, left, bottom, right, static_cast<uint8_t>(attr));
    const uint16_t blank = word_of(' ', attr);
    for (int row = top; row <= bottom; ++row) {
        if (dir == 'l') {
            // Goes from left to right, so that each cell is read before it is overwritten; the
            // other direction would smear one column over the line. Scrolling right runs backwards
            // for the same reason.
            for (int col = left; col < right; ++col)
                pc::set_cell(offset(row, col), pc::cell(offset(row, col + 1)));
            pc::set_cell(offset(row, std::max(left, right)), blank);
        } else {
            for (int col = right; col > left; --col)
                pc::set_cell(offset(row, col), pc::cell(offset(row, col - 1)));
            pc::set_cell(offset(row, std::min(left, right)), blank);
        }
    }
}

// Gives the number of cells scr_put_coded fills for the same text.
int txt_display_len(const char* text) {
    int n = 0;
    for (const char* p = text; *p != '\0'; ++p)
        if (!is_code(static_cast<unsigned char>(*p))) ++n;
    return n;
}

}  // namespace tk
