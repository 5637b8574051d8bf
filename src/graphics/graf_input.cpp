// The graphic one-line input field: letters and blanks, cursor keys, Backspace, Del, Ins.
#include <algorithm>
#include <cstring>

#include "graphics/graf_bib.h"
#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/text.h"

namespace gr {

namespace {

constexpr char RANGE_TEXT[] = "Bereichsfehler in Modul graf_bib (g_input(..))!";

// A field that does not fit is a mistake of the caller, who would ask again for ever.
[[noreturn]] void range_stop() {
    g_rom_text(0, 0, RANGE_TEXT, 5);
    pc::refresh();
    pc::key_read_word();
    g_graphics_off();
    pc::note_fatal_text(RANGE_TEXT);
    pc::exit(pc::EXIT_RANGE);
}

bool is_key(uint16_t word, uint16_t plain, uint16_t grey) { return word == plain || word == grey; }

int text_length(const char* field, int width) {
    int n = width;
    while (n > 0 && field[n - 1] == ' ') --n;
    return n;
}

// The trimmed field as the result.
const char* result_of(char* field) {
    tk::txt_rtrim(field);
    tk::txt_ltrim(field);
    return field;
}

}  // namespace

const char* g_input(int row, int col, int width, const char* initial,
                    std::initializer_list<uint16_t> exit_keys) {
    g_guard();
    const FontGrid& grid = g_grid();
    if (width < 1 || width > MAX_INPUT_WIDTH || col < 0 || row < 0 ||
        col + width - 1 > grid.last_column || row > grid.last_row)
        range_stop();
    char* field = graf.input_field;
    std::memset(field, ' ', width);
    field[width] = '\0';
    tk::txt_overlay(field, initial);
    const int last = col + width - 1;
    int c = col;
    for (;;) {
        g_put_text(row, col, field);
        g_cursor(row, c, 1);
        int ch = tk::key_read(1);
        g_cursor(row, c, 0);
        const uint16_t key = tk::input.key_word;
        if (std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end()) {
            field[0] = '\0';
            return field;
        }
        const int p = c - col;
        char* rest = field + p;
        if (key == tk::KEY_ESC) {
            field[0] = '\0';
            return field;
        } else if (key == tk::KEY_ENTER || key == tk::KEY_PAD_ENTER) {
            return result_of(field);
        } else if (is_key(key, tk::KEY_RIGHT, tk::KEY_RIGHT_GREY)) {
            if (c < last) ++c;
        } else if (is_key(key, tk::KEY_LEFT, tk::KEY_LEFT_GREY)) {
            if (c > col) --c;
        } else if (is_key(key, tk::KEY_HOME, tk::KEY_HOME_GREY)) {
            c = col;
        } else if (is_key(key, tk::KEY_END, tk::KEY_END_GREY)) {
            c = std::min(col + text_length(field, width), last);
        } else if (key == tk::KEY_BACKSPACE) {
            if (c > col) {
                --c;
                std::memmove(rest - 1, rest, width - p);
                field[width - 1] = ' ';
            }
        } else if (is_key(key, tk::KEY_DEL, tk::KEY_DEL_GREY)) {
            std::memmove(rest, rest + 1, width - p - 1);
            field[width - 1] = ' ';
        } else if (is_key(key, tk::KEY_INS, tk::KEY_INS_GREY)) {
            if (text_length(field, width) < width) {
                std::memmove(rest + 1, rest, width - p - 1);
                *rest = ' ';
            }
        } else if (ch == ' ' || tk::txt_is_letter(ch)) {
            *rest = static_cast<char>(ch);
            if (c < last) ++c;
        }
    }
}

}  // namespace gr
