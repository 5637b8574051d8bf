/*
 * Prepares and checks tests of the toolkit's services, largely by passing calls on to the th and
 * pc::headless helpers. SetUp brings up the base fixture first, then captures the printer and
 * resets screen, mouse and windows. A test queues keys, clicks and at_wait callbacks, runs the
 * code under test and can compare rows read back with those that compose builds. TearDown fails a
 * test that leaves queued steps unused.
 */
#include "service_fixture.h"

#include "support/harness.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/handlers.h"
#include "toolkit/input.h"
#include "toolkit/menu_bar.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace service_test {

void ServiceTest::SetUp() {
    th::ToolkitFixture::SetUp();
    pc::set_printer_capture();
    tk::scr_init();
    tk::m_reset();
    tk::win_reset(0);
}

void ServiceTest::TearDown() { EXPECT_EQ(pc::headless::steps_left(), 0u) << "script not used up"; }

void ServiceTest::keys(const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
        if (name.size() == 1) th::type(name);
        else th::key(name);
    }
}

void ServiceTest::type(std::string_view cp437) { th::type(cp437); }

void ServiceTest::click(int row, int col, bool right, bool twice) {
    // right takes precedence: with twice set as well, it is still one right click.
    if (right) th::right_click(row, col);
    else if (twice) th::double_click(row, col);
    else th::click(row, col);
}

void ServiceTest::at_wait(std::function<void()> fn) { pc::headless::snapshot(std::move(fn)); }

std::string ServiceTest::row_text(int row, int col, int width) { return th::row(row).substr(col, width); }

// Columns are screen columns: with from 10 and width 5, "ab" at column 12 fills the third and
// fourth cells. Text past the right end is cut, but a piece must not start left of from. Where
// pieces overlap, the later one wins.
std::string ServiceTest::compose(int from, int width,
                                 const std::vector<std::pair<int, std::string>>& pieces) {
    std::string cells(width, ' ');
    for (const auto& [col, text] : pieces)
        for (std::size_t i = 0; i < text.size(); ++i)
            if (col - from + static_cast<int>(i) < width) cells[col - from + i] = text[i];
    return cells;
}

int ServiceTest::attr_at(int row, int col) { return th::attr(row, col); }

void ServiceTest::expect_no_residue() {
    EXPECT_EQ(tk::win.window_top, -1);
    EXPECT_EQ(tk::mouse.hot_area_level, 0);
}

}  // namespace service_test
