// The graphic one-line input field: letters and blanks, cursor keys, Backspace, Del, Ins.
#include <algorithm>
#include <cstdio>

#include "graphics/graf_bib.h"
#include "platform/pc.h"
#include "toolkit/edit_buffer.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/text.h"

namespace gr {

namespace {

constexpr char RANGE_TEXT[] = "Bereichsfehler in Modul graf_bib (g_input(..))!";

// A field that does not fit is a mistake of the caller, who would ask again for ever.
[[noreturn]] void range_stop() {
    // The message is drawn and acknowledged by a key before the switch to text mode takes the
    // graphics screen away.
    g_rom_text(0, 0, RANGE_TEXT, 5);
    pc::refresh();
    pc::key_read_word();
    g_graphics_off();
    pc::note_fatal_text(RANGE_TEXT);
    pc::exit(pc::EXIT_RANGE);
}

// The trimmed text as the result, in the layer's own storage.
const char* result_of(const tk::EditBuffer& text) {
    // The copy outlives the EditBuffer, which is local to g_input, and snprintf cuts it to the
    // size of input_field.
    std::snprintf(graf.input_field, sizeof graf.input_field, "%s", text.trimmed().c_str());
    return graf.input_field;
}

}  // namespace

const char* g_input(int row, int col, int width, const char* initial,
                    std::initializer_list<uint16_t> exit_keys) {
    g_guard();
    const FontGrid& grid = g_grid();
    // Both ends of the field are checked: width 10 at column 5 occupies columns 5 to 14, so
    // last_column must be at least 14.
    if (width < 1 || width > MAX_INPUT_WIDTH || col < 0 || row < 0 ||
        col + width - 1 > grid.last_column || row > grid.last_row)
        range_stop();
    // A null initial text starts the field empty.
    tk::EditBuffer text(width, initial != nullptr ? initial : "", false);
    for (;;) {
        g_put_text(row, col, text.text().c_str());
        g_cursor(row, col + text.pos(), 1);
        const int ch = tk::key_read(1);
        // The cursor comes off before the key is acted on, so the redraw of the next pass never
        // overwrites an inverted cell.
        g_cursor(row, col + text.pos(), 0);
        const uint16_t key = tk::input.key_word;
        // Exit keys are compared with the unfolded key word and before the switch, so a key passed
        // as an exit key loses its editing meaning here.
        if (std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end()) {
            graf.input_field[0] = '\0';
            return graf.input_field;
        }
        switch (tk::key_fold(key)) {
            case tk::KEY_ESC: graf.input_field[0] = '\0'; return graf.input_field;
            case tk::KEY_ENTER: return result_of(text);
            case tk::KEY_RIGHT: text.move_right(); break;
            case tk::KEY_LEFT: text.move_left(); break;
            case tk::KEY_HOME: text.move_home(); break;
            case tk::KEY_END:
                // A blank field has no text to stand behind, so End goes to its first cell.
                if (text.blank()) text.move_home();
                else text.move_behind_text();
                break;
            case tk::KEY_BACKSPACE: text.backspace(); break;
            case tk::KEY_DEL: text.delete_char(); break;
            case tk::KEY_INS: text.insert_blank(); break;
            default:
                // Any other character leaves the field and the cursor position as they are.
                if (ch == ' ' || tk::txt_is_letter(ch)) text.type(static_cast<char>(ch));
                break;
        }
    }
}

}  // namespace gr
