// Text screen: cells of the 80 x 25 page, the seven colour attributes, display strings with
// inline codes, text mode and cursor shape. Writers do not clip: callers stay on the page
// (the page itself drops writes outside it).
#pragma once

#include <cstdint>

namespace tk {

// Inline display codes: not shown; the next shown character gets their attribute.
constexpr unsigned char HOTKEY_MARK = 0x9F;          // attr_bright (the hot letter)
constexpr unsigned char CODE_INVERSE = 0x8B;         // attr_inverse
constexpr unsigned char CODE_INVERSE_BRIGHT = 0x8C;  // attr_inverse_bright
constexpr unsigned char CODE_ATTR_ONE = 0x96;        // attribute 1, whatever the colours
constexpr unsigned char CODE_BRIGHT_BLINK = 0x9E;    // attr_bright_blink

constexpr int SCREEN_ROWS = 25;
constexpr int RESTORE_MODE = 99;    // scr_set_mode: back to the mode found by the last call
constexpr int CODE_LIST_SHIFT = 0x40;  // what the characters of a code list are shifted by

struct ScreenState {
    int screen_cols = 80;
    int screen_mode = 3;        // 3 colour, 7 monochrome
    int cursor_end_line = 7;    // 7 colour, 13 monochrome
    uint16_t saved_cursor_shape = 0x0507;
    int start_mode = 3;         // the BIOS mode found at scr_init, set again at exit
    int start_video_mode = RESTORE_MODE;  // the BIOS mode found by the last scr_set_mode
    int attr_normal = 7;
    int attr_bright = 15;
    int attr_blink = 135;
    int attr_bright_blink = 143;
    int attr_inverse = 112;
    int attr_inverse_bright = 120;
    int attr_inverse_blink = 240;
    bool exit_hook_registered = false;
    char read_buffer[81] = {};  // result of scr_read_text
};
extern ScreenState scr;
void reset_screen_state();

// Set-up at program start: mode, attributes, drive letters (before the mouse reset).
void scr_init();
int scr_bios_mode();
// fg and bg are clamped to 0..7, then the seven attributes are derived.
void scr_set_colours(int fg, int bg);
// 0 enters the text screen (cursor hidden), 1 leaves it (start mode, cursor restored).
void scr_text_mode(int leave);
// Text mode 0 or 1 (40 columns), 2 or 3 (80), 7, or RESTORE_MODE. On a monochrome adapter 1
// becomes 0 and 3 becomes 2. 0 when the mode was set (and the mouse reset), -1 when refused.
int scr_set_mode(int mode);
// kind 1 normal, 2 block, anything else hidden; returns the previous shape.
uint16_t scr_cursor_shape(int kind);
// Runs at every exit: start mode, normal cursor, mouse pointer shown when there is a mouse.
void scr_exit_hook();

void scr_goto(int row, int col);
void scr_get_cursor(int& row, int& col);

uint16_t scr_get_cell(int row, int col);
void scr_set_cell_attr(int row, int col, int attr);
void scr_set_cell_char(int row, int col, int ch);
void scr_cell_bright_on(int row, int col);
void scr_cell_bright_off(int row, int col);
void scr_cell_blink_on(int row, int col);   // bright and blink
void scr_cell_blink_off(int row, int col);
void scr_set_background(int row, int col, int bg);

void scr_put_run(int row, int col, int ch, int count, int attr);
void scr_put_column(int row, int col, int height, int ch, int attr);
// Fills rows top..bottom, columns left..right; then the cursor goes to (0, 0).
// right beyond the last column is a fatal stop.
void cls3(int top, int left, int bottom, int right, int ch, int attr);
void scr_put_text(int row, int col, const char* text, int attr);
void scr_put_chars(int row, int col, const char* text);          // attributes kept
// Cells from codes up to the first negative one; each low byte is its character shifted by
// CODE_LIST_SHIFT.
void scr_put_code_list(int row, int col, const int16_t* codes, int attr);
void scr_put_coded(int row, int col, const char* text, int attr);  // display codes honoured
// Attribute fg + 16 bg + 128 blink + 8 bright; on a monochrome screen characters only.
void scr_put_text_parts(int row, int col, const char* text, int fg, int bg, int blink, int bright);
// Attribute fg + 16 bg; on a monochrome screen fg.
void scr_put_text_colours(int row, int col, const char* text, int fg, int bg);
// The decimal value at the cursor (as last set by scr_goto); the cursor stays.
void scr_put_int(int value, int attr);
void scr_set_attr_run(int row, int col, int count, int attr);
// As scr_set_attr_run, but cells in attr_bright stay; count 0 or beyond the width: nothing.
void scr_recolour(int row, int col, int count, int attr);
int scr_is_blank_at(int row, int col, int len);
// Up to len characters from (row, col), stopping at the right edge; valid until the next call.
const char* scr_read_text(int row, int col, int len);
// dir 'u' / 'd': one line up / down (BIOS); 'l': one column left; any other letter: right.
void scr_scroll(int top, int left, int bottom, int right, char dir, int attr);

// Number of bytes that are not display codes.
int txt_display_len(const char* text);

}  // namespace tk
