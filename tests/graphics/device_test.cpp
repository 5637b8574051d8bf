// The graphics device: drawing primitives, flood fill, pictures and clipping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"

namespace gfx = pc::gfx;

namespace {

// The drawing device is global state, so each test starts from gfx::reset(). The checks below rely
// on that for a screen of colour 0, a solid line style and no viewport.
class Device : public ::testing::Test {
protected:
    void SetUp() override { gfx::reset(); }
};

// The pixels of a rectangle as text, one character per pixel ('0'..'9', 'a'..'f').
std::string area(int x1, int y1, int x2, int y2) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
        // The pixel value indexes the digit string, so the rectangle has to lie on the screen:
        // gfx::pixel can give a negative value off it, which would index before the first
        // character. Both corners are included.
        for (int x = x1; x <= x2; ++x) out += "0123456789abcdef"[gfx::pixel(x, y)];
        out += '\n';
    }
    return out;
}

// The picture has a 4-byte header, width and height with the low byte first, then one byte per
// pixel row by row. image_size must get the same corners as get_image, or the buffer would not
// match what is written.
std::vector<uint8_t> capture(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> pic(gfx::image_size(x1, y1, x2, y2));
    gfx::get_image(x1, y1, x2, y2, pic.data());
    return pic;
}

std::vector<uint8_t> whole_screen() {
    const uint8_t* fb = gfx::framebuffer();
    return {fb, fb + gfx::WIDTH * gfx::HEIGHT};
}

// Neighbouring pixels differ, by 7 across and 3 down modulo 16, so a picture put back one column
// or one row off changes the screen. It leaves the drawing colour changed.
void scribble() {
    for (int y = 0; y < gfx::HEIGHT; ++y)
        for (int x = 0; x < gfx::WIDTH; ++x) {
            gfx::set_color((x * 7 + y * 3) % 16);
            gfx::set_pixel(x, y);
        }
}

TEST_F(Device, LineStyleRunsOnAcrossTheRectangleOutline) {
    gfx::set_color(4);
    gfx::set_line_style(0xCCCC);  // two on, two off
    // The ten outline pixels are numbered clockwise from the top left. The pattern sets 0 and 1,
    // skips 2 and 3, sets 4 and 5 (the right side), skips 6 and 7 on the bottom and sets 8 and 9.
    // A pattern restarted on each side would give another picture.
    gfx::rectangle(false, 0, 0, 3, 2);
    EXPECT_EQ(area(0, 0, 3, 2), "4400\n"
                                "4004\n"
                                "4004\n");
    // The reset also drops the line style, so the line from right to left must come out solid with
    // both end points set.
    gfx::reset();
    gfx::set_color(2);
    gfx::line(5, 1, 0, 1);
    gfx::rectangle(true, 1, 3, 3, 4);
    EXPECT_EQ(area(0, 0, 5, 4), "000000\n"
                                "222222\n"
                                "000000\n"
                                "022200\n"
                                "022200\n");
}

TEST_F(Device, EllipseOutlineIsClosedAndSymmetric) {
    struct Box { int x1, y1, x2, y2; };
    // After an ordinary ellipse come the degenerate boxes: 4 pixels wide, 2 high, and 2 by 2,
    // where the outline is all there is and the fill starts on the border and does nothing.
    for (Box b : {Box{10, 10, 50, 30}, Box{100, 100, 103, 140}, Box{200, 50, 260, 51},
                  Box{300, 300, 301, 301}}) {
        gfx::reset();
        gfx::set_color(4);
        gfx::ellipse(false, b.x1, b.y1, b.x2, b.y2);
        // A 4-connected fill from the centre must stay inside the box.
        gfx::set_color(2);
        gfx::flood_fill((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, 4);
        // The scan takes in a ring one pixel wide around the box, since a fill leaking through a
        // gap would show there first. Mirroring maps the ring onto itself: with x1 10 and x2 50,
        // column 9 is compared with column 51.
        for (int y = b.y1 - 1; y <= b.y2 + 1; ++y)
            for (int x = b.x1 - 1; x <= b.x2 + 1; ++x) {
                bool outside = x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2;
                if (outside) {
                    ASSERT_EQ(gfx::pixel(x, y), 0) << x << "," << y;
                }
                ASSERT_EQ(gfx::pixel(x, y), gfx::pixel(b.x1 + b.x2 - x, y)) << x << "," << y;
                ASSERT_EQ(gfx::pixel(x, y), gfx::pixel(x, b.y1 + b.y2 - y)) << x << "," << y;
            }
        // The box is touched on its top and left side (the others by symmetry).
        EXPECT_NE(area(b.x1, b.y1, b.x2, b.y1).find('4'), std::string::npos);
        EXPECT_NE(area(b.x1, b.y1, b.x1, b.y2).find('4'), std::string::npos);
    }
}

TEST_F(Device, FloodFillStopsAtTheBorderColourOnly) {
    gfx::set_color(4);
    gfx::rectangle(false, 0, 0, 6, 4);
    gfx::set_color(3);
    gfx::set_pixel(2, 2);  // not the border: painted over
    gfx::set_color(4);
    gfx::line(4, 1, 4, 3);  // a wall inside
    gfx::set_color(9);
    gfx::set_pixel(8, 2);   // outside: untouched
    gfx::set_color(2);
    // The wall in column 4 has the border colour, so the fill covers columns 1 to 3 and column 5
    // stays 0.
    gfx::flood_fill(1, 1, 4);
    EXPECT_EQ(area(0, 0, 8, 4), "444444400\n"
                                "422240400\n"
                                "422240409\n"
                                "422240400\n"
                                "444444400\n");
    gfx::set_color(5);
    gfx::flood_fill(4, 2, 4);  // start on the border: nothing
    EXPECT_EQ(gfx::pixel(4, 2), 4);
    EXPECT_EQ(gfx::pixel(5, 2), 0);
}

TEST_F(Device, PutModesOnASmallPicture) {
    // Width 2 and height 2, then the pixels 0, 1 and 7, 15. Over colour 5, pset stores them as
    // they are, preset stores 15 minus the value (f, e, 8, 0), and xor_ gives 0^5=5, 1^5=4, 7^5=2
    // and 15^5=a.
    const uint8_t pic[] = {2, 0, 2, 0, 0, 1, 7, 15};
    struct Case { gfx::PutMode mode; const char* expected; };
    for (Case c : {Case{gfx::PutMode::pset, "01\n7f\n"}, Case{gfx::PutMode::preset, "fe\n80\n"},
                   Case{gfx::PutMode::xor_, "54\n2a\n"}}) {
        gfx::reset();
        gfx::set_color(5);
        gfx::rectangle(true, 10, 10, 11, 11);
        gfx::put_image(10, 10, pic, c.mode);
        EXPECT_EQ(area(10, 10, 11, 11), c.expected);
    }
    // Capture gives the same form back.
    gfx::reset();
    gfx::put_image(3, 4, pic, gfx::PutMode::pset);
    EXPECT_EQ(capture(3, 4, 4, 5), std::vector<uint8_t>(pic, pic + sizeof pic));
}

TEST_F(Device, PictureAcrossTheScreenEdgeRestoresExactly) {
    scribble();
    const std::vector<uint8_t> before = whole_screen();
    struct Rect { int x1, y1, x2, y2; };
    // The rectangles cross the top left corner, the bottom right corner, and both sides together
    // with the bottom edge.
    for (Rect r : {Rect{-5, -3, 20, 10}, Rect{630, 470, 650, 490}, Rect{-10, 400, 700, 500}}) {
        std::vector<uint8_t> saved = capture(r.x1, r.y1, r.x2, r.y2);
        // Byte 4 is the first pixel after the header. A position off the screen is captured as 0,
        // so the picture keeps its full row length and the visible part goes back to the right
        // columns.
        EXPECT_EQ(saved[4], gfx::pixel(r.x1, r.y1) < 0 ? 0 : gfx::pixel(r.x1, r.y1));
        gfx::set_color(0);
        gfx::rectangle(true, r.x1, r.y1, r.x2, r.y2);
        gfx::put_image(r.x1, r.y1, saved.data(), gfx::PutMode::pset);
        EXPECT_EQ(whole_screen(), before);
    }
}

TEST_F(Device, ViewportClipsAndMovesTheOrigin) {
    // Both corners belong to the viewport, which is 3 by 2 pixels here. Its top left becomes the
    // origin, so the pixel at (1, 1) lands on screen position (11, 21).
    gfx::set_viewport(10, 20, 12, 21);
    gfx::set_color(6);
    gfx::rectangle(true, -100, -100, 100, 100);
    gfx::set_color(3);
    gfx::set_pixel(1, 1);
    gfx::reset_viewport();
    EXPECT_EQ(area(9, 19, 13, 22), "00000\n"
                                   "06660\n"
                                   "06360\n"
                                   "00000\n");
    gfx::set_viewport(11, 20, 11, 21);
    gfx::clear_viewport();
    gfx::reset_viewport();
    EXPECT_EQ(area(10, 20, 12, 21), "606\n"
                                    "606\n");
}

// A cell or window inside past the screen edge must not clear the edge pixels.
TEST_F(Device, ViewportOffTheScreenClipsEverything) {
    struct Rect { int x1, y1, x2, y2; };
    for (Rect r : {Rect{640, 10, 656, 32}, Rect{10, 480, 30, 500}, Rect{-20, 10, -1, 20},
                   Rect{700, 500, 720, 520}}) {
        gfx::reset();
        gfx::set_color(5);
        gfx::rectangle(true, 0, 0, 639, 479);
        gfx::set_viewport(r.x1, r.y1, r.x2, r.y2);
        gfx::clear_viewport();
        gfx::set_pixel(0, 0);
        gfx::reset_viewport();
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1);
        // Each probe is an edge pixel that would be cleared if one of the viewports were clamped
        // to the screen instead of being empty: (639, 20) for the first, (20, 479) for the second,
        // (0, 15) for the third and the corner for the last.
        EXPECT_EQ(gfx::pixel(639, 20), 5);
        EXPECT_EQ(gfx::pixel(20, 479), 5);
        EXPECT_EQ(gfx::pixel(0, 15), 5);
        EXPECT_EQ(gfx::pixel(639, 479), 5);
    }
}

TEST_F(Device, PaletteAndDisplayColours) {
    EXPECT_EQ(gfx::palette(9), 0x3F1515u);
    // The background colour is palette entry 0. A 6-bit channel of 0x15 is displayed as 0x55 and
    // 0x3F as 0xFF.
    gfx::set_bk_color(0x3F1515);
    EXPECT_EQ(gfx::palette(0), 0x3F1515u);
    EXPECT_EQ(gfx::display_rgb(0), 0x5555FFu);  // 0x00BBGGRR to 0xRRGGBB, 6 bits to 8
    EXPECT_EQ(gfx::display_rgb(6), 0xAA5500u);
}

}  // namespace
