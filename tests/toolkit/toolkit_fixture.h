// Every toolkit test starts from a clean layer and clean toolkit state (the fixture chain),
// with short ways to script input and read the page.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/fixtures.h"
#include "toolkit/dates.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

class ToolkitTest : public th::ToolkitFixture {
protected:
    // The characters of cols columns of a row, as CP437 bytes.
    static std::string row_text(int row, int col = 0, int cols = 80) {
        std::string s;
        for (int c = col; c < col + cols; ++c)
            s += static_cast<char>(pc::cell(row * 80 + c) & 0xFF);
        return s;
    }
    // A key that arrives delay_ms after the program next waits for input.
    static void key_later(uint16_t word, uint8_t shift = 0, int32_t delay_ms = 0) {
        pc::headless::key(word, shift, delay_ms);
    }
    // A key already in the buffer (typeahead).
    static void key_now(uint16_t word) { pc::push_input({pc::InputEvent::key, word}); }
    // Presses of button (0 left, 1 right) at a text cell when the program next waits.
    static void click_later(int row, int col, int button = 0, int presses = 1, int32_t gap_ms = 100,
                            int32_t hold_ms = 30) {
        pc::headless::click(row, col, button, presses, gap_ms, hold_ms);
    }
    // A press in the driver at once.
    static void press_now(int row, int col, int button) {
        pc::push_input({pc::InputEvent::mouse_down, 0, 0, button, col * 8, row * 8});
    }
    // Runs fn when the program next waits for input.
    static void at_next_wait(std::function<void()> fn) { pc::headless::snapshot(std::move(fn)); }
    // The page as it stands when the program next waits for input.
    static void snapshot_at_next_wait() { at_next_wait([] { waiting_page() = page(); }); }
    static std::vector<uint16_t>& waiting_page() {
        static std::vector<uint16_t> cells;
        return cells;
    }
    // Characters and attributes of that page.
    static std::string waiting_text(int row, int col, int n) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(waiting_page()[row * 80 + c]);
        return s;
    }
    static int waiting_attr(int row, int col) { return waiting_page()[row * 80 + col] >> 8; }
    static std::vector<uint16_t> page() {
        std::vector<uint16_t> cells(pc::TEXT_CELLS);
        for (int i = 0; i < pc::TEXT_CELLS; ++i) cells[i] = pc::cell(i);
        return cells;
    }
    static int attr_at(int row, int col) { return pc::cell(row * 80 + col) >> 8; }
    static int char_at(int row, int col) { return pc::cell(row * 80 + col) & 0xFF; }
};

}  // namespace tk
