// The wait of every modal dialog: the mouse pointer is shown only while the dialog waits.
#pragma once

#include "toolkit/input.h"
#include "toolkit/mouse.h"

namespace tk {

// Returns what m_wait_input returns (the character code, 0 after a click).
inline int wait_with_pointer() {
    m_show();
    int c = m_wait_input(1);
    m_hide();
    return c;
}

// The letter after the first hot-key mark of a display string, upper-cased; 0 without one.
int hot_letter(const char* label);

}  // namespace tk
