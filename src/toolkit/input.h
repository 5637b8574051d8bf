// Keyboard reader and the single input wait for a key or a mouse click, with the shared
// input variables every screen reads, the help hook on F1 and the millisecond wait.
#pragma once

#include <cstdint>

#include "platform/key_table.h"

namespace tk {

// Key words the toolkit's dialogs treat (the _GREY forms are the grey block's keys).
constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_PAD_ENTER = 0xE00D;
constexpr uint16_t KEY_TAB = 0x0F09;
constexpr uint16_t KEY_SHIFT_TAB = 0x0F00;
constexpr uint16_t KEY_SPACE = 0x3920;
constexpr uint16_t KEY_BACKSPACE = 0x0E08;
constexpr uint16_t KEY_F1 = 0x3B00;
constexpr uint16_t KEY_UP = 0x4800, KEY_UP_GREY = 0x48E0;
constexpr uint16_t KEY_DOWN = 0x5000, KEY_DOWN_GREY = 0x50E0;
constexpr uint16_t KEY_LEFT = 0x4B00, KEY_LEFT_GREY = 0x4BE0;
constexpr uint16_t KEY_RIGHT = 0x4D00, KEY_RIGHT_GREY = 0x4DE0;
constexpr uint16_t KEY_HOME = 0x4700, KEY_HOME_GREY = 0x47E0;
constexpr uint16_t KEY_END = 0x4F00, KEY_END_GREY = 0x4FE0;
constexpr uint16_t KEY_PGUP = 0x4900, KEY_PGUP_GREY = 0x49E0;
constexpr uint16_t KEY_PGDN = 0x5100, KEY_PGDN_GREY = 0x51E0;
constexpr uint16_t KEY_INS = 0x5200, KEY_INS_GREY = 0x52E0;
constexpr uint16_t KEY_DEL = 0x5300, KEY_DEL_GREY = 0x53E0;
constexpr uint16_t KEY_CTRL_LEFT = 0x7300, KEY_CTRL_LEFT_GREY = 0x73E0;
constexpr uint16_t KEY_CTRL_RIGHT = 0x7400, KEY_CTRL_RIGHT_GREY = 0x74E0;
constexpr uint16_t KEY_CTRL_Y = pc::KEY_CTRL_Y;  // as a German keyboard gives it
constexpr uint16_t KEY_CTRL_T = 0x1414;
constexpr uint16_t KEY_CTRL_Q = 0x1011;
constexpr uint16_t KEY_BREAK = 0xFFFF;   // Ctrl-Break (the BIOS word 0)
// Alt-letters the dialogs answer (scan code, low byte 0).
constexpr uint16_t KEY_ALT_A = 0x1E00, KEY_ALT_B = 0x3000, KEY_ALT_D = 0x2000,
                   KEY_ALT_H = 0x2300, KEY_ALT_L = 0x2600, KEY_ALT_N = 0x3100,
                   KEY_ALT_O = 0x1800, KEY_ALT_P = 0x1900;

constexpr int CLICK_NONE = 0;
constexpr int CLICK_LEFT = 1;
constexpr int CLICK_LEFT_DOUBLE = 2;
constexpr int CLICK_RIGHT = 3;
constexpr int CLICK_RIGHT_DOUBLE = 4;

using HelpHook = void (*)();

struct InputState {
    uint16_t key_word = 0;  // last key; 0 after a click
    char shift_flag = 'n';  // at most one of the three flags is 'j'
    char ctrl_flag = 'n';
    char alt_flag = 'n';
    int click_state = CLICK_NONE;
    int click_row = 0;
    int click_col = 0;
    int help_enabled = 0;
    const char* help_context = "";
    HelpHook help_hook = nullptr;  // bound by each program at start
};
extern InputState input;
void reset_input_state();

// A dialog's own help key while it lives; the caller's key comes back afterwards.
class HelpContextScope {
public:
    explicit HelpContextScope(const char* key) : kept_(input.help_context) { input.help_context = key; }
    ~HelpContextScope() { input.help_context = kept_; }
    HelpContextScope(const HelpContextScope&) = delete;
    HelpContextScope& operator=(const HelpContextScope&) = delete;

private:
    const char* kept_;
};

// Reads one key (waiting); flush != 0 drops the typeahead first. Returns the character code,
// 0 for extended keys (low byte 0 or 0xE0) and for Ctrl-Break. F1 runs the help hook.
int key_read(int flush);
// Drops the typeahead, then waits for a key or (mouse != 0) a click. Returns the character
// code as key_read does, or 0 after a click (click_state, click_row, click_col set).
int m_wait_input(int mouse);
// Waits ms milliseconds; returns the clock value at the end.
int64_t m_delay(int32_t ms);

}  // namespace tk
