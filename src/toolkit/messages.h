// The message box over msg_lines and the " System-Fehler " box over syserr_lines, and the
// small fixed boxes built on them. Each waits for one key or click.
#pragma once

#include <array>

namespace tk {

constexpr int MAX_MSG_LINES = 23;
constexpr int MAX_SYSERR_LINES = 3;

struct MessageState {
    // Display strings; entry 0 sets the width of the box.
    std::array<const char*, MAX_MSG_LINES> msg_lines{};
    std::array<const char*, MAX_SYSERR_LINES> syserr_lines{};
};
extern MessageState msg;
void reset_message_state();

// Returns the character code of the key that closed the box (0 after a click).
int msg_box(int row, int col, int nlines, int frame_attr, int fill_attr, int text_attr,
            int style);
// Centred on the screen; F1 does not call the help hook while it waits.
int msg_system_error(int row, int spare, int nlines);
void msg_bad_date();
void msg_not_found();

}  // namespace tk
