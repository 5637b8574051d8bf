#include "service_fixture.h"

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/key_names.h"
#include "platform/pc.h"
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
    pc::reset_for_test();
    pc::headless::reset();
    pc::set_backend(pc::headless::make_backend());
    pc::set_printer_capture();
    tk::reset_screen_state();
    tk::reset_window_state();
    tk::reset_input_state();
    tk::reset_mouse_state();
    tk::reset_text_state();
    tk::reset_message_state();
    tk::reset_button_box_state();
    tk::reset_error_state();
    tk::reset_menu_state();
    tk::reset_select_box_state();
    tk::reset_handler_state();
    tk::reset_service_state();
    tk::scr_init();
    tk::m_reset();
    tk::win_reset(0);
}

void ServiceTest::TearDown() { EXPECT_EQ(pc::headless::steps_left(), 0u) << "script not used up"; }

void ServiceTest::keys(const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
        if (pc::utf8_to_cp437(name).size() == 1) {
            type(name);
            continue;
        }
        const auto stroke = pc::key_by_name(name);
        ASSERT_TRUE(stroke.has_value()) << name;
        pc::headless::key(stroke->word, stroke->shift);
    }
}

void ServiceTest::type(std::string_view utf8) {
    for (unsigned char c : pc::utf8_to_cp437(utf8)) {
        const auto stroke = pc::key_for_char(c);
        ASSERT_TRUE(stroke.has_value()) << int(c);
        pc::headless::key(stroke->word, stroke->shift);
    }
}

void ServiceTest::click(int row, int col, bool right, bool twice) {
    pc::headless::click(row, col, right ? 1 : 0, twice ? 2 : 1);
}

void ServiceTest::at_wait(std::function<void()> fn) { pc::headless::snapshot(std::move(fn)); }

std::string ServiceTest::row_text(int row, int col, int width) {
    std::string bytes;
    for (int c = col; c < col + width; ++c) bytes += static_cast<char>(tk::scr_get_cell(row, c) & 0xFF);
    return pc::cp437_glyphs_to_utf8(bytes);
}

std::string ServiceTest::compose(int from, int width,
                                 const std::vector<std::pair<int, std::string>>& pieces) {
    std::u32string cells(width, U' ');
    for (const auto& [col, text] : pieces) {
        std::size_t pos = 0;
        for (int c = col - from; pos < text.size(); ++c) {
            const char32_t cp = pc::next_utf8(text, pos);
            if (c >= 0 && c < width) cells[c] = cp;
        }
    }
    std::string out;
    for (char32_t cp : cells) pc::append_utf8(out, cp);
    return out;
}

int ServiceTest::attr_at(int row, int col) { return tk::scr_get_cell(row, col) >> 8; }

char32_t ServiceTest::glyph_at(int row, int col) {
    return pc::cp437_glyph(static_cast<uint8_t>(tk::scr_get_cell(row, col) & 0xFF));
}

void ServiceTest::expect_no_residue() {
    EXPECT_EQ(tk::win.window_top, -1);
    EXPECT_EQ(tk::mouse.hot_area_level, 0);
}

}  // namespace service_test
