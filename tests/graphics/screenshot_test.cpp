// The monitor picture of text mode and of the graphics screen, written as PNG files.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "screen_png.h"
#include "graphics_fixture.h"
#include "support/harness.h"

namespace {

// Width and height from the PNG header.
std::pair<int, int> png_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 1), 3), "PNG");
    return {b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19], b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23]};
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        th::reset();
        pc::gfx::reset();
    }
};

void put_text(int row, int col, std::string_view text, uint8_t attr) {
    for (unsigned char ch : text) pc::set_cell(row * pc::TEXT_COLS + col++, static_cast<uint16_t>(attr << 8 | ch));
}

TEST_F(Screenshot, TextMode) {
    put_text(0, 0, " Datei  Auswerten  Dienst  Ende ", 0x70);
    put_text(10, 20, "╔══════ Übung ══════╗", 0x1F);
    put_text(11, 20, "║ Größe: 12 Wörter  ║", 0x1E);
    put_text(12, 20, "╚═══════════════════╝", 0x1F);
    put_text(14, 20, "blinkend", 0x8C);
    pc::set_cursor(11, 30);
    const pc::Frame shown = pc::render_screen(true), hidden = pc::render_screen(false);
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 400);
    EXPECT_EQ(shown.rgb[0], 0xAAAAAAu);            // the inverse menu bar's grey
    EXPECT_EQ(shown.rgb[10 * 16 * 640 + 20 * 8], 0x0000AAu);  // blue behind the frame corner's blank
    EXPECT_NE(shown.rgb, hidden.rgb);              // blink and cursor phases differ
    ASSERT_TRUE(pc::write_png(gt::screenshot_path("text.png"), shown));
    EXPECT_EQ(png_size(gt::screenshot_path("text.png")), std::pair(640, 400));
}

}  // namespace
