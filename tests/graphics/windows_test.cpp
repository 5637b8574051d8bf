// Graphics windows restore the screen exactly; the message boxes and the status band.
#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "graphics_fixture.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "toolkit/errors.h"

namespace {

namespace gfx = pc::gfx;
using gt::GraphicsTest;

class Windows : public GraphicsTest {};

// Colours run from 1 to 15 and start again at 1, so no line is drawn in background colour 0. The
// upper ends move right while the lower ends move left, so the lines cross over the whole screen
// and a restored block that is shifted or cut short shows in the comparison.
void scribble() {
    for (int i = 0; i < 40; ++i) {
        gfx::set_color(i % 15 + 1);
        gfx::line(i * 16, 0, 639 - i * 16, 479);
    }
}

// The first two arguments are top and left, the next two height and width: 400 + 150 passes row
// 479 and 500 + 200 passes column 639. The windows overlap, so each one saves parts of the older
// ones and the picture only comes back if they close newest first.
TEST_F(Windows, NestedWindowsRestoreThePixelsAlsoOffScreen) {
    th::key("Enter");  // the sixth window's message
    th::Run run = th::run([] {
        start_graphics();
        scribble();
        const std::vector<uint8_t> before = gt::screen_pixels();
        gr::g_win_open(-20, -10, 100, 200, 4, 0);
        gr::g_win_open(400, 500, 150, 200, 14, 1);  // beyond the right and bottom edges
        gr::g_win_open(100, 100, 50, 50, -1, 1);
        gr::g_win_open(0, 0, 479, 639, 2, 0);
        gr::g_win_open(10, 10, 10, 10, 3, 0);
        // top is the index of the newest window: 4 means five are open, and the refused sixth
        // leaves it at 4. So five closes, not six, bring it to -1.
        EXPECT_EQ(gr::gwin.top, 4);
        gr::g_win_open(50, 50, 10, 10, 5, 0);
        EXPECT_EQ(gr::gwin.top, 4);
        EXPECT_NE(gt::rom_text_row(9).find(" FEHLER: Zu viele offene Grafikfenster! "), std::string::npos);
        for (int i = 0; i < 5; ++i) gr::g_win_close();
        EXPECT_EQ(gr::gwin.top, -1);
        EXPECT_TRUE(gt::screen_pixels() == before);
    });
    ASSERT_FALSE(run.exited) << run.message;
}

TEST_F(Windows, DrawingColourIsKept) {
    th::run([] {
        start_graphics();
        gfx::set_color(6);
        // Colour -1 without a frame fills the window with the current drawing colour, here 6. The
        // framed window below uses 4 for its outline and 0 inside, and the program's colour must
        // still be 6 afterwards.
        gr::g_win_open(10, 10, 20, 20, -1, 0);
        EXPECT_EQ(gfx::pixel(15, 15), 6);
        EXPECT_EQ(gfx::color(), 6);
        gr::g_win_open(50, 50, 20, 20, 4, 1);
        EXPECT_EQ(gfx::pixel(50, 50), 4);   // outline
        EXPECT_EQ(gfx::pixel(55, 55), 0);   // inside cleared
        EXPECT_EQ(gfx::color(), 6);
        gr::g_win_close();
        gr::g_win_close();
    });
}

TEST_F(Windows, FramedWindowWithoutAnInsideKeepsItsFrameAndNeighbours) {
    th::run([] {
        start_graphics();
        struct Size { int h, w; };
        // Both edges belong to the window: height h covers h + 1 rows, so 0x0 is a single pixel
        // and 1x20 is 2 rows by 21 columns. At these sizes every pixel is frame and no inside is
        // left to clear.
        for (Size s : {Size{0, 0}, Size{1, 1}, Size{20, 0}, Size{0, 20}, Size{1, 20}}) {
            gfx::set_color(7);
            // The patch reaches 10 pixels past the largest window, which ends at 120, so a close
            // that restores too little or in the wrong place shows against the grey.
            gfx::rectangle(true, 90, 90, 130, 130);
            const std::vector<uint8_t> before = gt::screen_pixels();
            gr::g_win_open(100, 100, s.h, s.w, 4, 1);
            SCOPED_TRACE(testing::Message() << s.h << "x" << s.w);
            for (int y = 100; y <= 100 + s.h; ++y)
                for (int x = 100; x <= 100 + s.w; ++x) EXPECT_EQ(gfx::pixel(x, y), 4);
            gr::g_win_close();
            EXPECT_TRUE(gt::screen_pixels() == before);
        }
    });
}

TEST_F(Windows, NoMemoryForTheSaveEndsWith99AlsoUnderTheToolkitHandler) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator refuses the request itself";
#endif
    th::key("Enter");
    th::Run run = th::run([] {
        tk::err_install();
        start_graphics();
        // 2^30 by 2^30 pixels cannot be allocated, so saving the background fails. The toolkit's
        // handler is installed first because the window code's own text and exit code must win
        // over it.
        gr::g_win_open(0, 0, 1 << 30, 1 << 30, 4, 0);
    });
    // The new-handler is process-wide and would stay in force for the tests that follow.
    std::set_new_handler(nullptr);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.code, pc::EXIT_RANGE);
    EXPECT_EQ(pc::last_fatal_text(), "Zu wenig Speicher für Grafikfenster");
    EXPECT_FALSE(pc::gfx::mode_on());
}

TEST_F(Windows, GlyphBoxGeometryAndEnd) {
    pc::headless::snapshot([] {
        const gr::FontGrid& g = gr::g_grid();
        // The frame starts in column 2, the third argument of r_GMLDG, and the text one column
        // further right. It is 13 cells wide: 11 letters and one cell on each side. With glyphs 22
        // high and a gap of 4, row 3 starts at 78, so top is 67 and bottom 67 + 110 - 11 = 166.
        const int x = g.x[2], top = g.y[3] - g.height / 2, bottom = top + g.height * 5 - g.height / 2;
        EXPECT_EQ(gfx::pixel(x, top), 4);
        EXPECT_EQ(gfx::pixel(x, top - 1), 0);
        EXPECT_EQ(gfx::pixel(x, bottom), 4);
        EXPECT_EQ(gfx::pixel(x, bottom + 1), 0);
        EXPECT_EQ(gfx::pixel(x + g.width * 13, top), 4);
        EXPECT_EQ(gt::glyph_text(3, 3, 11), "Gut gemacht");
        EXPECT_EQ(gt::glyph_text(5, 3, 6), "fertig");
    });
    th::click(5, 5);  // a click ends the box
    th::Run run = th::run([] {
        start_graphics();
        gr::graf.current_font = 1;
        gr::gmsg_lines[0] = "Gut gemacht";
        gr::gmsg_lines[1] = "";
        gr::gmsg_lines[2] = "fertig";
        const std::vector<uint8_t> before = gt::screen_pixels();
        gr::r_GMLDG(3, 3, 2, 4, 1);
        EXPECT_TRUE(gt::screen_pixels() == before);
    });
    ASSERT_FALSE(run.exited) << run.message;
    // No steps left means that the snapshot ran and the click was taken; otherwise its checks
    // could be skipped unnoticed.
    EXPECT_EQ(pc::headless::steps_left(), 0u);
}

TEST_F(Windows, TooWideBoxShowsTheBandInstead) {
    pc::headless::snapshot([] {
        EXPECT_EQ(gfx::pixel(0, 432), 1);
        EXPECT_EQ(gt::rom_text_row(28).substr(0, 15), "Fehler r_GMLDG!");
    });
    th::key("Enter");
    long bells = 0;
    th::Run run = th::run([&] {
        start_graphics();
        gr::graf.current_font = 2;
        gr::gmsg_lines[0] = std::string(20, 'x');
        const long before = th::beeps();
        // From column columns - 20 the 20 letters and the two side cells end beyond the last
        // column, so no box can be drawn.
        gr::r_GMLDG(1, 2, gr::g_grid().columns - 20, 4, 1);
        bells = th::beeps() - before;
    });
    ASSERT_FALSE(run.exited) << run.message;
    EXPECT_EQ(bells, 2);
    EXPECT_EQ(gr::gwin.top, -1);
}

}  // namespace
