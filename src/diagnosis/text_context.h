// The two lines of the free text around the current word, shown above the correction list.
#pragma once

#include <cstdint>

namespace dg {

struct TextContextState {
    bool open = false;
    int first = 0;  // word numbers of the two lines shown last: first to last - 1
    int last = 0;
    int line = 0;   // the upper of the two lines
};
extern TextContextState text_context;
void reset_text_context_state();

// Shows the lines around word (0-based) in a window whose frame starts at row; close 1
// closes the window.
void such(int16_t word, int16_t row, int16_t close);

}  // namespace dg
