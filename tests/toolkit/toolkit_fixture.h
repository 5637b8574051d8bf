// Every toolkit test starts from a clean layer and clean toolkit state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc.h"
#include "toolkit/dates.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"
#include "stub_script.h"

namespace tk {

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_for_test();
        reset_screen_state();
        reset_input_state();
        reset_mouse_state();
        reset_window_state();
        reset_message_state();
        reset_text_state();
        reset_date_state();
        reset_file_state();
    }

    // The characters of cols columns of a row, as CP437 bytes.
    static std::string row_text(int row, int col = 0, int cols = 80) {
        std::string s;
        for (int c = col; c < col + cols; ++c) s += static_cast<char>(pc::cell(row * 80 + c) & 0xFF);
        return s;
    }
    // A key that arrives when the program next waits.
    static void key_later(uint16_t word, uint8_t shift = 0) { key_at(pc::clock_ms() + 1, word, shift); }
    // A key already in the buffer when the program looks (typeahead).
    static void key_now(uint16_t word) { key_at(pc::clock_ms(), word, 0); }
    static void key_at(int32_t t, uint16_t word, uint8_t shift = 0) { stub::key_at(t, word, shift); }
    // A press of button (0 left, 1 right) on a text cell, held for hold ms.
    static void press_at(int32_t t, int button, int row, int col, int32_t hold = 50) {
        stub::press_at(t, button, row, col, hold);
    }
    // The page as it stands when the program next waits for input.
    static void snapshot_at_next_wait() { stub::on_wait([] { waiting_page() = page(); }); }
    static std::vector<uint16_t>& waiting_page() {
        static std::vector<uint16_t> cells;
        return cells;
    }
    static std::vector<uint16_t> page() {
        std::vector<uint16_t> cells(pc::TEXT_CELLS);
        for (int i = 0; i < pc::TEXT_CELLS; ++i) cells[i] = pc::cell(i);
        return cells;
    }
    static int attr_at(int row, int col) { return pc::cell(row * 80 + col) >> 8; }
    static int char_at(int row, int col) { return pc::cell(row * 80 + col) & 0xFF; }
};

}  // namespace tk
