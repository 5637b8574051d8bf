#include "toolkit/input.h"

#include "platform/pc.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"

namespace tk {

InputState input;

void reset_input_state() { input = InputState{}; }

namespace {

// How long one empty poll of the input wait sleeps at most; input ends it early, so an idle
// dialog does not wake the machine.
constexpr int32_t POLL_MS = 60000;

uint16_t read_word() {
    const uint16_t word = pc::key_read_word();
    return word == 0 ? KEY_BREAK : word;
}

void drop_typeahead() { pc::key_flush(); }

void take_key(uint16_t word) {
    input.key_word = word;
    const uint8_t shift = pc::shift_status();
    input.shift_flag = (shift & (pc::SHIFT_LEFT | pc::SHIFT_RIGHT)) ? 'j' : 'n';
    input.ctrl_flag = (input.shift_flag == 'n' && (shift & pc::SHIFT_CTRL)) ? 'j' : 'n';
    input.alt_flag =
        (input.shift_flag == 'n' && input.ctrl_flag == 'n' && (shift & pc::SHIFT_ALT)) ? 'j' : 'n';
}

void clear_flags() { input.shift_flag = input.ctrl_flag = input.alt_flag = 'n'; }

// Ctrl-Break keeps its key word but is no character, so it is never typed into a field.
int char_code(uint16_t word) {
    const int low = word & 0xFF;
    if (word == KEY_BREAK || low == 0 || low == 0xE0) return 0;
    return low;
}

// F1 with help on: runs the hook with the cursor saved; true when the wait must start over.
bool ran_help() {
    if (input.key_word != KEY_F1 || input.help_enabled != 1 || input.help_hook == nullptr)
        return false;
    const uint16_t shape = scr_cursor_shape(0);
    int row = 0, col = 0;
    pc::get_cursor(row, col);
    input.help_hook();
    pc::set_cursor(row, col);
    scr_cursor_shape(1);
    pc::set_cursor_shape(shape);
    input.click_state = CLICK_NONE;
    return true;
}

// A press of the button counts when the button is still down and the driver saw a press.
bool pressed(int button, pc::PressData& data) {
    data = pc::mouse_press_data(button);
    return (data.status & (1u << button)) != 0 && data.count != 0;
}

// After the first press: a second press within the window makes it a double click.
int click_kind(int button, pc::PressData& data) {
    const int single = button == 1 ? CLICK_RIGHT : CLICK_LEFT;
    const int64_t deadline = pc::clock_ms() + mouse.dbl_click_ms;
    while (pc::clock_ms() < deadline) {
        pc::PressData again{};
        if (pressed(button, again)) {
            data = again;
            return single + 1;
        }
        pc::idle_until(deadline);
    }
    return single;
}

// Polls key, right button, left button until one of them has something.
bool wait_key_or_click() {
    for (;;) {
        if (pc::key_waiting()) {
            take_key(read_word());
            return true;
        }
        for (int button : {1, 0}) {
            pc::PressData data{};
            if (!pressed(button, data)) continue;
            input.click_state = click_kind(button, data);
            input.click_col = data.x / (scr.screen_cols / 10);
            input.click_row = data.y / 8;
            input.key_word = 0;
            return false;
        }
        pc::idle_until(pc::clock_ms() + POLL_MS);
    }
}

}  // namespace

int key_read(int flush) {
    clear_flags();
    do {
        if (flush != 0) drop_typeahead();
        take_key(read_word());
    } while (ran_help());
    return char_code(input.key_word);
}

int m_wait_input(int mouse_allowed) {
    clear_flags();
    input.click_state = CLICK_NONE;
    for (;;) {
        drop_typeahead();
        if (mouse_allowed != 0 && mouse.has_mouse == 1) {
            if (!wait_key_or_click()) return 0;
        } else {
            take_key(read_word());
        }
        if (!ran_help()) return char_code(input.key_word);
    }
}

int64_t m_delay(int32_t ms) {
    const int64_t deadline = pc::clock_ms() + ms;
    int64_t now = pc::clock_ms();
    while (now < deadline) {
        pc::idle_until(deadline);
        now = pc::clock_ms();
    }
    return now;
}

}  // namespace tk
