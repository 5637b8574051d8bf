// The push-button box: a centred framed box of text lines over a row of buttons, or a bare
// bar of buttons on a given row. The caller fills box_lines and box_buttons first.
#pragma once

#include <initializer_list>

namespace tk {

constexpr int MAX_BOX_LINES = 16;
constexpr int MAX_BOX_BUTTONS = 5;
constexpr int BOX_SLOT_LEN = 78;

struct ButtonBoxState {
    char box_lines[MAX_BOX_LINES][BOX_SLOT_LEN] = {};      // display strings
    char box_buttons[MAX_BOX_BUTTONS][BOX_SLOT_LEN] = {};  // "<ƒOk, weiter>"
};
extern ButtonBoxState button_box;
void reset_button_box_state();

// lines 1..16: box form; 103..124: bar on row lines - 100, 0: bar on row 12 (min_width + 1
// wide).
// buttons 2..5. Returns the chosen button's index, or -1 for Esc.
int m_button(int lines, int buttons, int min_width);
// The box form of these lines over these buttons (what does not fit the slots is dropped).
int m_button_box(std::initializer_list<const char*> lines,
                 std::initializer_list<const char*> buttons, int min_width = 0);
// A bar of these buttons on screen row 3 to 24.
int m_button_bar(int row, std::initializer_list<const char*> buttons, int min_width);

}  // namespace tk
