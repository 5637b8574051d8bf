// The text page (the B800 segment), BIOS video services and the DOS console writer.
#include <algorithm>
#include <array>

#include "platform/backend.h"
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

// Attribute 0x07 in the high byte, a space (0x20) in the low one.
constexpr uint16_t BLANK = 0x0720;
constexpr uint16_t CURSOR_COLOUR = 0x0607, CURSOR_MONO = 0x0B0C;

struct VideoState {
    std::array<uint16_t, TEXT_CELLS> cells;
    int text_mode = 3;
    bool mono_adapter = false;
    bool graphics = false;
    int row = 0, col = 0;
    uint16_t shape = CURSOR_COLOUR;
    long dropped = 0;
    long beeps = 0;
    VideoState() { cells.fill(BLANK); }
};

VideoState video;

// A rectangle wholly off the page comes out inverted (top > bottom or left > right), which both
// scroll functions test for before they touch a cell.
void clamp_rect(int& top, int& left, int& bottom, int& right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, TEXT_ROWS - 1);
    right = std::min(right, TEXT_COLS - 1);
}

// Indexes the page unchecked, so the caller must have clipped row, left and right.
void blank_line(int row, int left, int right, uint8_t attr) {
    for (int c = left; c <= right; ++c) video.cells[row * TEXT_COLS + c] = static_cast<uint16_t>(attr << 8 | ' ');
}

// Teletype line feed: down one row, the page scrolls at the bottom (the new line takes the
// attribute of the cell under the cursor, as the BIOS does).
void line_feed() {
    if (video.row < TEXT_ROWS - 1) {
        ++video.row;
        return;
    }
    // put_teletype and '\n' set the column to 0 before they come here, so this is the attribute of
    // the bottom row's first cell. It must be read before the scroll moves that row up.
    const uint8_t attr = static_cast<uint8_t>(video.cells[video.row * TEXT_COLS + video.col] >> 8);
    scroll_up(0, 0, TEXT_ROWS - 1, TEXT_COLS - 1, attr);
}

void put_teletype(uint8_t ch) {
    uint16_t& c = video.cells[video.row * TEXT_COLS + video.col];
    // Only the character byte changes: writing 'B' (0x42) over 0x1F41 gives 0x1F42.
    c = static_cast<uint16_t>((c & 0xFF00) | ch);
    // The wrap comes at once, not with the next character, so filling the page's last cell already
    // scrolls it.
    if (++video.col == TEXT_COLS) {
        video.col = 0;
        line_feed();
    }
}

}  // namespace

void layer::reset_video() { video = VideoState{}; }

void layer::set_monochrome(bool mono) {
    video.mono_adapter = mono;
    video.text_mode = mono ? 7 : 3;
    video.shape = mono ? CURSOR_MONO : CURSOR_COLOUR;
}

uint16_t cell(int offset) {
    if (offset < 0 || offset >= TEXT_CELLS) return BLANK;
    return video.cells[offset];
}

void set_cell(int offset, uint16_t word) {
    if (offset < 0 || offset >= TEXT_CELLS) {
        ++video.dropped;
        return;
    }
    video.cells[offset] = word;
}

long dropped_cell_writes() { return video.dropped; }

// text_mode is kept during graphics, so its number is reported again once
// note_graphics_mode(false) clears the flag.
int bios_mode() { return video.graphics ? 0x12 : video.text_mode; }

bool monochrome_adapter() { return video.mono_adapter; }

bool set_text_mode(int mode) {
    // Both adapters know 7 and the black-and-white modes 0 and 2; only colour has 1 and 3.
    const bool known = mode == 7 || mode == 0 || mode == 2 || (!video.mono_adapter && (mode == 1 || mode == 3));
    if (!known) return false;
    video.text_mode = mode;
    video.graphics = false;
    video.cells.fill(BLANK);
    video.row = video.col = 0;
    video.shape = video.text_mode == 7 ? CURSOR_MONO : CURSOR_COLOUR;
    return true;
}

int text_columns() { return !video.graphics && video.text_mode <= 1 ? 40 : TEXT_COLS; }

// In the 40-column modes 0 and 1 two screen columns share one cell: row 2, columns 10 and 11 both
// read cell 2 * 40 + 5 = 85.
uint16_t shown_cell(int row, int col) {
    if (text_columns() == TEXT_COLS) return cell(row * TEXT_COLS + col);
    return cell(row * text_columns() + col / 2);
}

void note_graphics_mode(bool on) { video.graphics = on; }

// Keeps the position on the page; put_teletype and line_feed index the cells with it unchecked.
void set_cursor(int row, int col) {
    video.row = std::clamp(row, 0, TEXT_ROWS - 1);
    video.col = std::clamp(col, 0, TEXT_COLS - 1);
}

void get_cursor(int& row, int& col) {
    row = video.row;
    col = video.col;
}

uint16_t cursor_shape() { return video.shape; }
void set_cursor_shape(uint16_t shape) { video.shape = shape; }

void scroll_up(int top, int left, int bottom, int right, uint8_t attr) {
    clamp_rect(top, left, bottom, right);
    if (top > bottom || left > right) return;
    // Top row first, so each row is read before it is overwritten; a one-row rectangle skips the
    // loop and is just blanked.
    for (int r = top; r < bottom; ++r)
        std::copy_n(&video.cells[(r + 1) * TEXT_COLS + left], right - left + 1, &video.cells[r * TEXT_COLS + left]);
    blank_line(bottom, left, right, attr);
}

void scroll_down(int top, int left, int bottom, int right, uint8_t attr) {
    clamp_rect(top, left, bottom, right);
    if (top > bottom || left > right) return;
    // Bottom row first, for the same reason in the other direction.
    for (int r = bottom; r > top; --r)
        std::copy_n(&video.cells[(r - 1) * TEXT_COLS + left], right - left + 1, &video.cells[r * TEXT_COLS + left]);
    blank_line(top, left, right, attr);
}

void console_write(std::string_view bytes) {
    for (char c : bytes) {
        const uint8_t b = static_cast<uint8_t>(c);
        switch (b) {
        case '\r': video.col = 0; break;
        case '\n':
            video.col = 0;
            line_feed();
            break;
        case '\a': beep(); break;
        case '\b':
            if (video.col > 0) --video.col;
            break;
        case '\t':
            // Writes at least one space, so column 3 moves to 8 and column 8 to 16; a wrap to
            // column 0 ends the loop too.
            do put_teletype(' ');
            while (video.col % 8 != 0);
            break;
        default: put_teletype(b);
        }
    }
}

void beep() {
    ++video.beeps;
    backend().beep();
}
long beep_count() { return video.beeps; }

void refresh() { backend().present(); }

}  // namespace pc
