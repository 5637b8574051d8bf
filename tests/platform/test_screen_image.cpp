// The picture rendered again only where it changed: after every kind of change it equals a
// picture rendered whole, and the parts it lists hold every pixel that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "support/harness.h"

namespace {

class ScreenImage : public ::testing::Test {
protected:
    void SetUp() override {
        th::reset();
        pc::gfx::reset();
    }
    void TearDown() override { pc::gfx::set_text_mode(); }

    // Renders the changes in the blink phase given and checks them against a whole picture.
    void expect_up_to_date(bool blink_on, const std::string& step) {
        const pc::Frame before = picture_.frame;
        pc::render_changes(picture_, blink_on, changed_);
        const pc::Frame whole = pc::render_screen(blink_on);
        ASSERT_EQ(picture_.frame.width, whole.width) << step;
        ASSERT_EQ(picture_.frame.height, whole.height) << step;
        EXPECT_TRUE(picture_.frame.rgb == whole.rgb) << step;
        if (before.width != whole.width || before.height != whole.height) return;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * whole.width + x;
                if (before.rgb[i] != whole.rgb[i]) {
                    ASSERT_TRUE(listed(x, y)) << step << ": pixel " << x << "," << y << " changed unlisted";
                }
            }
    }
    bool listed(int x, int y) const {
        for (const pc::PictureRect& r : changed_)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    }

    pc::Picture picture_;
    std::vector<pc::PictureRect> changed_;
};

TEST_F(ScreenImage, TextChangesAreRenderedWhereTheyAre) {
    for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, static_cast<uint16_t>(0x1E00 | ('A' + i % 26)));
    pc::set_cell(3 * pc::TEXT_COLS + 5, 0x8C42);  // blinking
    pc::set_cursor_shape(0x2000);
    expect_up_to_date(true, "first picture");
    ASSERT_EQ(changed_.size(), 25u) << "all rows the first time";

    pc::render_changes(picture_, true, changed_);
    EXPECT_TRUE(changed_.empty()) << "nothing changed";

    pc::set_cell(12 * pc::TEXT_COLS + 40, 0x4F7A);
    expect_up_to_date(true, "one cell");
    ASSERT_EQ(changed_.size(), 1u);
    EXPECT_EQ(changed_[0].x, 40 * 8);
    EXPECT_EQ(changed_[0].y, 12 * 16);
    EXPECT_EQ(changed_[0].w, 8);
    EXPECT_EQ(changed_[0].h, 16);

    expect_up_to_date(false, "blink phase: the blinking cell");
    ASSERT_EQ(changed_.size(), 1u);
    EXPECT_EQ(changed_[0].y, 3 * 16);

    pc::set_cursor(20, 10);
    pc::set_cursor_shape(0x0607);
    expect_up_to_date(true, "cursor shown");
    pc::set_cursor(21, 11);
    expect_up_to_date(true, "cursor moved");
    pc::set_cell(21 * pc::TEXT_COLS + 11, 0x7100);
    expect_up_to_date(true, "colour under the cursor");
    expect_up_to_date(false, "cursor and blinking cell hidden");
    pc::set_cursor_shape(0x0007);
    expect_up_to_date(true, "cursor shape");
    pc::set_cursor_shape(0x2000);
    expect_up_to_date(true, "cursor hidden");

    pc::set_text_mode(7);
    pc::set_cell(0, 0x7041);
    expect_up_to_date(true, "monochrome mode");
    pc::set_text_mode(1);  // 40 columns: each cell two columns wide
    pc::set_cell(1, 0x1F42);
    expect_up_to_date(true, "40 columns");
}

TEST_F(ScreenImage, GraphicsChangesAreRenderedWhereTheyAre) {
    pc::set_cell(0, 0x1F41);
    expect_up_to_date(true, "text first");
    ASSERT_TRUE(pc::gfx::set_graphics_mode());
    pc::gfx::set_color(3);
    pc::gfx::rectangle(true, 10, 10, 200, 100);
    expect_up_to_date(true, "into graphics");

    pc::gfx::set_color(14);
    pc::gfx::set_pixel(300, 200);
    pc::gfx::set_pixel(310, 201);
    pc::gfx::set_pixel(5, 400);
    expect_up_to_date(true, "pixels");
    ASSERT_EQ(changed_.size(), 2u) << "rows that follow one another make one band";
    EXPECT_EQ(changed_[0].x, 300);
    EXPECT_EQ(changed_[0].y, 200);
    EXPECT_EQ(changed_[0].w, 11);
    EXPECT_EQ(changed_[0].h, 2);
    EXPECT_EQ(changed_[1].y, 400);

    pc::gfx::set_palette(3, 0x00003F);
    expect_up_to_date(true, "palette");
    pc::gfx::set_text_mode();
    expect_up_to_date(true, "back to text");
}

}  // namespace
