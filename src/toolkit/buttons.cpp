/*
 * Shows a row of push buttons, under a framed text box or as a bare bar, and blocks until one is
 * chosen or Esc is pressed. The texts travel through the shared button_box slots: the two wrappers
 * fill them and call m_button, which measures the labels, draws them, makes each a mouse area and
 * loops over the input. Each call reads the slots afresh, so they must be filled again once
 * another dialog has used them. Bad arguments end the program instead of returning an error.
 */
#include "toolkit/buttons.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

ButtonBoxState button_box;

void reset_button_box_state() { button_box = ButtonBoxState{}; }

namespace {

constexpr int BAR_FORM_BASE = 100;  // lines 103..124: a bar on row lines - 100; 0: on row 12
constexpr int CENTRE_ROW = 12;
// Must differ from each button index and from -1, the answer for Esc.
constexpr int NO_CHOICE = -2;

struct Button {
    std::string label;
    int len = 0;  // byte length - 1: the display length of a label with one hot mark
    int col = 0;
    int hot = 0;  // upper-cased hot letter, 0 without one
};

[[noreturn]] void stop(const char* text) {
    stop_console(text, StopKey::none, pc::EXIT_BAD_ARGUMENTS);
}

// A slot that a caller filled to the brim has no NUL: never read past it.
std::string slot_text(const char (&slot)[BOX_SLOT_LEN]) {
    return std::string(slot, strnlen(slot, BOX_SLOT_LEN));
}

// The focused button: all but its closing bracket in attr, the hot letter stays bright.
void colour_button(int row, const Button& button, int attr) {
    scr_recolour(row, button.col, button.len - 1, attr);
}

// The window gets two rows more than the text: the separator at top + 1 + lines and the button row
// below it. The separator's end characters land on the frame columns, left and left + width + 1.
void draw_box(int top, int left, int lines, int width) {
    const int attr = scr.attr_inverse;
    win_open(top, left, lines + 2, width, attr, attr, 1, 8);
    for (int i = 0; i < lines; ++i)
        scr_put_coded(top + 1 + i, left + 2, slot_text(button_box.box_lines[i]).c_str(), attr);
    const int separator = top + 1 + lines;
    scr_put_run(separator, left, 0xC3, 1, attr);
    scr_put_run(separator, left + 1, 0xC4, width, attr);
    scr_put_run(separator, left + width + 1, 0xB4, 1, attr);
}

// The row cleared, top + 2, is the button row m_button works out when lines is 0.
void draw_bar(int top, int left, int width) {
    win_open(top, left, 1, width, scr.attr_inverse, NO_FRAME, 1, 8);
    cls3(top + 2, left, top + 2, left + width, ' ', scr.attr_inverse);
}

}  // namespace

int m_button(int lines, int buttons, int min_width) {
    if (lines < 0 || (lines > MAX_BOX_LINES && lines < BAR_FORM_BASE))
        stop("\nInterner Fehler Modul 'm_button m/p_zeilzahl'!\a\a");
    if (buttons > MAX_BOX_BUTTONS) stop("\nInterner Fehler Modul 'm_button push_zahl'!\a\a");
    m_push_areas();

    // A box is lines + 4 rows high (frame, separator and button row added), so 7 lines start at
    // row 12 - 5 = 7.
    int top = CENTRE_ROW - (lines + 4) / 2;
    const bool bar = lines == 0 || lines > BAR_FORM_BASE;
    // Puts the button row, top + 2, on the row asked for: 103 gives top 1 and buttons on row 3,
    // 124 gives top 22 and row 24.
    if (lines > BAR_FORM_BASE) top = lines - BAR_FORM_BASE - 2;
    if (bar) lines = 0;
    // At least two buttons are needed also because the gap below is divided by buttons - 1.
    if (top < 1 || top > 22 || buttons < 2)
        stop("\ninterner Fehler in Modul 'm_button zeilzahl'!\a\a");
    const int button_row = top + 2 + lines;

    std::array<Button, MAX_BOX_BUTTONS> button;
    int total = 0;
    for (int i = 0; i < buttons; ++i) {
        button[i].label = slot_text(button_box.box_buttons[i]);
        button[i].len = static_cast<int>(button[i].label.size()) - 1;
        button[i].hot = hot_letter(button[i].label.c_str());
        total += button[i].len;
    }

    int width;
    if (bar) {
        // Leaves room for at least two columns between neighbouring buttons.
        if (2 * (buttons - 1) + total + 2 > min_width)
            stop("\ninterner Fehler in Modul 'm_button breite'!\a\a");
        width = min_width + 1;
    } else {
        // The first text line alone sets the text width, so it must be the longest or padded to
        // that length; min_width counts only for a bar.
        width = static_cast<int>(strnlen(button_box.box_lines[0], BOX_SLOT_LEN)) + 2;
        // At this smallest width the gap comes to exactly one column.
        if (total + buttons + 1 > width) width = total + buttons + 1;
    }
    // Rounds down, and the rest stays at the right: width 43, labels 30 and 3 buttons give 11 / 2
    // = 5, one column over.
    const int gap = (width - total - 2) / (buttons - 1);
    // A box as wide as the screen would start left of column 0; win_open stops wider ones.
    int left = (scr.screen_cols == 80 ? 38 : 19) - width / 2;
    if (left < 0) left = 0;

    if (bar)
        draw_bar(top, left, width);
    else
        draw_box(top, left, lines, width);
    // Area i belongs to button i, which lets a hit be turned back into an index. The step must add
    // this button's length before i moves on.
    for (int i = 0, col = left + 2; i < buttons; col += button[i].len + gap, ++i) {
        button[i].col = col;
        mouse.hot_areas[i] = {static_cast<int16_t>(button_row), static_cast<int16_t>(col), 1,
                              static_cast<int16_t>(button[i].len)};
        scr_put_coded(button_row, col, button[i].label.c_str(), scr.attr_inverse);
    }

    int focus = 0;
    colour_button(button_row, button[focus], scr.attr_normal);
    auto move_focus = [&](int step) {
        colour_button(button_row, button[focus], scr.attr_inverse);
        // Adding buttons keeps the sum from going negative: from 0 a step of -1 among 3 gives 2.
        focus = (focus + step + buttons) % buttons;
        colour_button(button_row, button[focus], scr.attr_normal);
    };

    // The answer to one input: an index, -1 for Esc, or NO_CHOICE to wait again.
    auto answer = [&](int c, uint16_t key) {
        // Letters are settled here and never reach the key switch; when two buttons share a hot
        // letter, the first one wins.
        if (txt_is_letter(c)) {
            for (int i = 0; i < buttons; ++i)
                if (button[i].hot == txt_char_upper(c)) return i;
            return NO_CHOICE;
        }
        // Without a key word the input counts as a mouse event; m_hit_test numbers the areas from
        // 1, and 0 or less is no hit.
        if (key == 0) {
            const int hit = m_hit_test(buttons);
            return hit > 0 && input.click_state == CLICK_LEFT ? hit - 1 : NO_CHOICE;
        }
        switch (key_fold(key)) {
            case KEY_ESC: return -1;
            case KEY_ENTER: return focus;
            case KEY_TAB:
            case KEY_SPACE:
            case KEY_RIGHT: move_focus(1); break;
            case KEY_SHIFT_TAB:
            case KEY_LEFT: move_focus(-1); break;
            default: break;
        }
        return NO_CHOICE;
    };

    int result = NO_CHOICE;
    while (result == NO_CHOICE) {
        m_show();
        const int c = m_wait_input(1);
        // Hidden again before the answer is worked out, since that may recolour buttons.
        m_hide();
        result = answer(c, input.key_word);
    }
    // Undone in the reverse order of the setup: the window first, then the caller's mouse areas.
    win_close();
    m_pop_areas();
    return result;
}

namespace {

// The buttons into their slots; how many were taken.
int fill_buttons(std::initializer_list<const char*> buttons) {
    int b = 0;
    for (const char* button : buttons)
        if (b < MAX_BOX_BUTTONS)
            std::snprintf(button_box.box_buttons[b++], BOX_SLOT_LEN, "%s", button);
    return b;
}

}  // namespace

int m_button_box(std::initializer_list<const char*> lines,
                 std::initializer_list<const char*> buttons, int min_width) {
    // An empty list leaves n at 0, which m_button takes as the bar on row 12.
    int n = 0;
    for (const char* line : lines)
        if (n < MAX_BOX_LINES) std::snprintf(button_box.box_lines[n++], BOX_SLOT_LEN, "%s", line);
    return m_button(n, fill_buttons(buttons), min_width);
}

int m_button_bar(int row, std::initializer_list<const char*> buttons, int min_width) {
    return m_button(100 + row, fill_buttons(buttons), min_width);
}

}  // namespace tk
