// Dialog tests: a clean headless layer and toolkit, scripted keys, the page as the dialog
// showed it while it waited for input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit_fixture.h"

namespace tk {

// The text page at one moment.
struct Page {
    std::vector<uint16_t> cells;

    static Page now() {
        Page page;
        for (int i = 0; i < pc::TEXT_CELLS; ++i) page.cells.push_back(pc::cell(i));
        return page;
    }
    // CP437 characters of n cells.
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(cells[row * 80 + c] & 0xFF);
        return s;
    }
    int attr(int row, int col) const { return cells[row * 80 + col] >> 8; }
    // One letter a cell: n normal, b bright, i inverse, I inverse bright, B bright blink,
    // x inverse blink, '?' any other attribute.
    std::string attrs(int row, int col, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) {
            const int a = attr(row, c);
            s += a == scr.attr_normal           ? 'n'
                 : a == scr.attr_bright         ? 'b'
                 : a == scr.attr_inverse        ? 'i'
                 : a == scr.attr_inverse_bright ? 'I'
                 : a == scr.attr_bright_blink   ? 'B'
                 : a == scr.attr_inverse_blink  ? 'x'
                                                : '?';
        }
        return s;
    }
    bool operator==(const Page&) const = default;
};

class DialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        scr_init();
    }

    // Keeps the page as it stands when the program next waits for input.
    static void snapshot(Page& page) {
        pc::headless::snapshot([&page] { page = Page::now(); });
    }
    // Steps of a script: key names ("Enter", "Shift-Tab", "0x4DE0"), or "'" and typed text.
    static void script(std::initializer_list<std::string_view> steps) {
        for (std::string_view step : steps) {
            if (step.size() > 1 && step[0] == '\'')
                th::type(step.substr(1));
            else
                th::key(step);
        }
    }
    // Runs fn headless; a run that waits after the script ran out fails the test.
    static th::Run run(const std::function<void()>& fn) {
        th::Run r = th::run(fn);
        EXPECT_FALSE(r.waiting) << r.message;
        return r;
    }
};

}  // namespace tk
