// Glyph text, the graphic input field and the graphics guard, read back from the framebuffer.
#include "graphics/graf_bib.h"
#include "graphics_fixture.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "screen_png.h"
#include "support/harness.h"
#include "toolkit/input.h"

namespace {

using gt::GraphicsTest;

class GlyphText : public GraphicsTest {};

TEST_F(GlyphText, AllThreeFontsReadBack) {
    // Rows far enough apart that no font's line reaches into another's.
    static constexpr int rows[] = {1, 4, 9};
    th::run([] {
        start_graphics();
        for (int f = 0; f < 3; ++f) {
            gr::graf.current_font = static_cast<int16_t>(f);
            gr::g_put_text(rows[f], 1, "Übung 7 <Maß>/!_");
        }
    });
    for (int f = 0; f < 3; ++f) {
        // glyph_text takes no font, so the font used for drawing has to be current again when its
        // row is read. The framebuffer keeps its content after the run.
        gr::graf.current_font = static_cast<int16_t>(f);
        EXPECT_EQ(gt::glyph_text(rows[f], 1, 16), "Übung 7 <Maß>/!_") << f;
    }
}

TEST_F(GlyphText, TextWrapsToTheNextRowAndFromTheLastRowToTheTop) {
    th::run([] {
        start_graphics();
        gr::graf.current_font = 2;
        const gr::FontGrid& g = gr::g_grid();
        // A and B fill the last two cells of row 3 and C moves to column 0 of row 4. In the last
        // row X takes the last cell and Y goes on at row 0, column 0.
        gr::g_put_text(3, g.columns - 2, "ABC");
        gr::g_put_text(g.last_row, g.columns - 1, "XY");
    });
    // current_font is still 2 from the run, so this is the grid the text was drawn on.
    const gr::FontGrid& g = gr::g_grid();
    EXPECT_EQ(gt::glyph_text(3, g.columns - 2, 2), "AB");
    EXPECT_EQ(gt::glyph_text(4, 0, 1), "C");
    EXPECT_EQ(gt::glyph_text(g.last_row, g.columns - 1, 1), "X");
    EXPECT_EQ(gt::glyph_text(0, 0, 1), "Y");
}

TEST_F(GlyphText, InputScripts) {
    struct Case {
        const char* what;
        const char* initial;
        std::vector<std::string> keys;  // names for th::key, or "=text" typed
        const char* result;
        const char* field;  // what the field shows afterwards
        uint16_t key_word;
    };
    // Letters overwrite the cell under the cursor, which starts at the first cell. The result
    // loses its trailing blanks but keeps inner ones, and leaving by Esc or an exit key returns an
    // empty string while the field keeps its text. In "Del and Ins", Haus becomes Hus, then H us,
    // then Heus. The eight letters of Blumento are cut to seven, and Ins has no effect in that
    // full field; otherwise K would give KBlumen.
    const Case cases[] = {
        {"initial text, Enter", "Haus", {"Enter"}, "Haus", "Haus   ", tk::KEY_ENTER},
        {"only blanks", "", {"=  ", "Enter"}, "", "       ", tk::KEY_ENTER},
        {"Esc", "Haus", {"=x", "Esc"}, "", "xaus   ", tk::KEY_ESC},
        {"exit key stays", "Haus", {"F2"}, "", "Haus   ", 0x3C00},
        {"digits ignored, ä kept", "", {"=a1ä", "Enter"}, "aä", "aä     ", tk::KEY_ENTER},
        {"End, Right, letter", "Haus", {"End", "Right", "=x", "Enter"}, "Haus x", "Haus x ",
         tk::KEY_ENTER},
        {"Backspace at the first cell", "Haus", {"Backspace", "Enter"}, "Haus", "Haus   ",
         tk::KEY_ENTER},
        {"Backspace", "Haus", {"End", "Backspace", "Backspace", "Enter"}, "Ha", "Ha     ",
         tk::KEY_ENTER},
        {"Del and Ins", "Haus", {"Right", "Del", "Ins", "=e", "Enter"}, "Heus", "Heus   ",
         tk::KEY_ENTER},
        {"Ins in a full field", "Blumento", {"Ins", "Home", "=K", "Enter"}, "Klument", "Klument",
         tk::KEY_ENTER},
        {"cursor stops at the ends", "", {"Left", "=ab", "Right", "Right", "Right", "Right",
         "Right", "Right", "=z", "Enter"}, "ab    z", "ab    z", tk::KEY_ENTER},
    };
    for (const Case& c : cases) {
        // Every script needs its own fresh layer, so that keys and screen content of the case
        // before cannot reach it.
        SetUp();
        SCOPED_TRACE(c.what);
        for (const std::string& k : c.keys)
            if (k[0] == '=') th::type(k.substr(1));
            else th::key(k);
        std::string result;
        th::Run run = th::run([&] {
            start_graphics();
            // The field has 7 cells in row 5 from column 2. The two key words are F2 and F3, with
            // the scan code in the high byte and 0 in the low one, and they end the input as extra
            // exit keys.
            result = gr::g_input(5, 2, 7, c.initial, {0x3C00, 0x3D00});
        });
        ASSERT_FALSE(run.exited) << run.message;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(tk::input.key_word, c.key_word);
        EXPECT_EQ(gt::glyph_text(5, 2, 7), c.field);  // no cell left inverted
    }
}

TEST_F(GlyphText, FieldOffTheGridIsAVisibleStop) {
    th::key("Enter");
    th::Run run = th::run([] {
        start_graphics();
        // One row below the last is the first invalid position. The run has to end with the range
        // code and a text naming the module and function, not draw outside the grid.
        gr::g_input(gr::g_grid().last_row + 1, 2, 5, "");
    });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.code, pc::EXIT_RANGE);
    EXPECT_EQ(pc::last_fatal_text(), "Bereichsfehler in Modul graf_bib (g_input(..))!");
}

TEST_F(GlyphText, DrawingWithGraphicsOffStops) {
    th::key("Enter");
    th::Run run = th::run([] {
        // Only the initialisation is done here. start_graphics() would also call g_graphics_on,
        // and then the guard in g_put_text would have nothing to stop.
        ASSERT_EQ(gr::g_init_graphics(gt::font_path(), 1), 0);
        gr::g_put_text(0, 0, "A");
    });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.code, pc::EXIT_FATAL);
    EXPECT_NE(run.screen.find("         Grafik nicht eingeschaltet!"), std::string::npos);
}

TEST_F(GlyphText, ShapeBoxesFollowTheHeightClasses) {
    th::run([] {
        start_graphics();
        gr::graf.current_font = 2;
        pc::gfx::set_color(4);
        gr::g_shape_help("Jagd zu", 2, 1);
    });
    const gr::FontGrid& g = gr::g_grid();
    // A box loses 0.3 of the height at the top if its letter has no tall part and 0.2 at the
    // bottom if it has no descender. With a height of 22 that is 6 and 4 pixels, as the fractions
    // are cut off.
    const int h = g.height, upper = static_cast<int>(0.3 * h), lower = static_cast<int>(0.2 * h);
    // Top and bottom edge of each cell's box, read from the left edge of the cell.
    auto edges = [&](int col) {
        // The column is one pixel inside the cell because the box's left side would colour every
        // row of the edge itself. There only the horizontal edges are met: the first hit is the
        // top and later hits overwrite bottom, so the last one stays. Without a box both remain
        // -1.
        int x = g.x[col] + 1, y0 = g.y[2], top = -1, bottom = -1;
        for (int y = y0; y <= y0 + h; ++y)
            if (pc::gfx::pixel(x, y) == 4) (top < 0 ? top : bottom) = y - y0;
        return std::pair{top, bottom};
    };
    EXPECT_EQ(edges(1), std::pair(0, h - lower));       // J
    EXPECT_EQ(edges(2), std::pair(upper, h - lower));   // a
    EXPECT_EQ(edges(3), std::pair(upper, h));           // g
    EXPECT_EQ(edges(4), std::pair(0, h - lower));       // d
    EXPECT_EQ(edges(5), std::pair(-1, -1));             // blank: no box
    EXPECT_EQ(edges(6), std::pair(upper, h - lower));   // z
}

TEST_F(GlyphText, ScreenshotWithAllThreeFonts) {
    th::run([] {
        start_graphics();
        const char* lines[] = {"Übung Maß", "Schöne Äpfel <gut>", "Straßenbahnhaltestelle fünf"};
        for (int f = 0; f < 3; ++f) {
            gr::graf.current_font = static_cast<int16_t>(f);
            gr::g_put_text(f == 0 ? 1 : f == 1 ? 4 : 9, 1, lines[f]);
        }
        gr::graf.current_font = 2;
        gr::g_rect(12, 1, 15, 20, 14, 1, pc::gfx::SOLID);
        // The shape boxes and the word share the same cells, so the picture shows how the letters
        // sit in their boxes.
        gr::g_shape_help("Jagd", 13, 2);
        gr::g_put_text(13, 2, "Jagd");
        gr::g_rom_text(28, 2, "ROM-Schrift: Weiter mit Leertaste", 15);
    });
    const pc::Frame frame = pc::render_screen(true);
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    // Index 479 * 640 is the first pixel of the bottom row, which nothing above draws on.
    EXPECT_EQ(frame.rgb[479 * 640], 0x5555FFu);  // the light blue background
    ASSERT_TRUE(pc::write_png(gt::screenshot_path("graphics.png"), frame));
}

}  // namespace
