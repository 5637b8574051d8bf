// The font file: the generated file read back glyph for glyph, the fit of the trainer's
// layouts on its grids, and damaged files refused.
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "graphics/glyph_slots.h"
#include "graphics/graf_bib.h"
#include "graphics_fixture.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/host_files.h"

namespace {

using gt::GraphicsTest;

// Binary mode keeps the picture bytes unchanged. A file that cannot be opened gives an empty
// string, which the caller's header check then rejects.
std::string read_host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One row of a run's screen (UTF-8).
std::string screen_row(const std::string& screen, int row) {
    // The row has to exist: a search past the last line break gives npos, and npos + 1 starts
    // again at row 0.
    std::size_t pos = 0;
    for (int r = 0; r < row; ++r) pos = screen.find('\n', pos) + 1;
    return screen.substr(pos, screen.find('\n', pos) - pos);
}

// Numbers in the file are four hex digits as text, while the pictures between them are raw bytes.
// std::stoi throws if there is no digit at pos.
int hex_field(const std::string& bytes, std::size_t pos) { return std::stoi(bytes.substr(pos, 4), nullptr, 16); }

class FontFile : public GraphicsTest {};

// Walks the file with pos in step with the loaded tables: 4 characters of glyph count, then for
// each font 12 characters of size, height and width followed by 75 pictures of that size.
TEST_F(FontFile, GeneratedFileLoadsGlyphForGlyph) {
    const std::string file = read_host_file(std::string(TM_BIN_DIR) + "/VGA_HELV.FON");
    ASSERT_EQ(file.substr(0, 4), "004B");
    th::Run run = th::run([] { ASSERT_EQ(gr::g_init_graphics(gt::font_path(), 1), 0); });
    ASSERT_FALSE(run.exited) << run.message;
    EXPECT_EQ(gr::graf.glyphs_per_font, 75);
    std::size_t pos = 4;
    for (int f = 0; f < gr::FONTS; ++f) {
        const int size = hex_field(file, pos), h = hex_field(file, pos + 4), w = hex_field(file, pos + 8);
        pos += 12;
        const gr::FontGrid& grid = gr::graf.font_grid[f];
        EXPECT_EQ(grid.image_size, size);
        EXPECT_EQ(grid.height, h);
        EXPECT_EQ(grid.width, w);
        // W and H are the last column and row of a picture, so it has W + 1 by H + 1 pixels of one
        // byte each behind a 4-byte header. For W 16 and H 22 that is 4 + 17 * 23 = 395.
        EXPECT_EQ(size, 4 + (w + 1) * (h + 1));
        for (int slot = 0; slot < 75; ++slot, pos += size) {
            const std::vector<uint8_t>& pic = gr::graf.glyph_table[f][slot];
            ASSERT_EQ(std::string(pic.begin(), pic.end()), file.substr(pos, size)) << f << "/" << slot;
            EXPECT_EQ(pic[0] | pic[1] << 8, w + 1);
            EXPECT_EQ(pic[2] | pic[3] << 8, h + 1);
            // Ink stays out of column W, which the next cell shares.
            for (int y = 0; y <= h; ++y) EXPECT_EQ(pic[4 + y * (w + 1) + w], 0);
        }
    }
    // Nothing may follow the last picture of the third font.
    EXPECT_EQ(pos, file.size());
}

// What the trainer draws must fit the grid of the font it chooses for a word.
TEST_F(FontFile, TrainerLayoutsFitTheGrids) {
    th::run([] { gr::g_init_graphics(gt::font_path(), 1); });
    struct Use { int font, longest_word, min_columns, word_box; };
    for (Use u : {Use{0, 12, 21, 11}, Use{1, 20, 36, 14}, Use{2, 27, 31, 16}}) {
        const gr::FontGrid& g = gr::graf.font_grid[u.font];
        SCOPED_TRACE(u.font);
        // The answer field has three cells more than the longest word but at most 27, so the fonts
        // get 15, 23 and 27 cells. Starting in column 2, a field of n cells ends in column 2 + n -
        // 1, which is 30 for the correction.
        const int answer = std::min(u.longest_word + 3, 27), correction = 29;
        EXPECT_LE(2 + answer - 1, g.last_column);
        EXPECT_LE(2 + correction - 1, g.last_column);
        EXPECT_GE(g.columns, u.min_columns);
        EXPECT_LE(g.rows / 2 + 5, g.last_row);
        EXPECT_LT((u.word_box + 0.5) * g.width, 450);  // left of the card box
    }
    // The heights have to fall from font 0 to font 2, as the longest words above go to the smaller
    // fonts.
    EXPECT_GT(gr::graf.font_grid[0].height, gr::graf.font_grid[1].height);
    EXPECT_GT(gr::graf.font_grid[1].height, gr::graf.font_grid[2].height);
}

// The glyph message boxes of the trainer's screens: each lies wholly on the screen, frame
// included, and is narrow enough for the box to be shown at all.
TEST_F(FontFile, TrainerBoxesFitTheScreen) {
    th::run([] { gr::g_init_graphics(gt::font_path(), 1); });
    struct Box { const char* what; int font; int count; int row; int col; int len; };
    std::vector<Box> boxes;
    const gr::FontGrid& small = gr::graf.font_grid[2];
    // The Space prompt and the title boxes stand on font 2's bottom row.
    boxes.push_back({"Weiter mit Leertaste", 2, 1, small.rows - 1, 4, 22});
    for (const char* title : {" Merke Dir die Wörter ", " Nenne das verdeckte Wort ", " Ordne die Wortteile "}) {
        // strlen counts bytes, which equals cells only because each umlaut is a single CP437 byte
        // in these literals. A title of 22 characters starts 13 columns left of the middle.
        const int len = static_cast<int>(std::strlen(title));
        boxes.push_back({title, 2, 1, small.rows - 1, small.columns / 2 - len / 2 - 2, len});
    }
    // The praise at the end of a list, in whichever font the last word had.
    for (int f = 0; f < gr::FONTS; ++f)
        boxes.push_back({"Gut gemacht", f, 5, 2, gr::graf.font_grid[f].columns / 2 - 20 / 2, 20});
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::string(b.what) + " in font " + std::to_string(b.font));
        const gr::FontGrid& g = gr::graf.font_grid[b.font];
        ASSERT_LE(b.row, g.last_row);
        EXPECT_LT(b.col + b.len, g.columns);
        // The frame starts half a cell above the text row. With one line and H 22 it begins 11
        // pixels above the row's y and is 22 * 3 - 11 = 55 high, so it ends 44 below that y.
        const int y = g.y[b.row] - g.height / 2;
        const int height = g.height * (b.count + 2) - g.height / 2;
        EXPECT_GE(y, 0);
        EXPECT_LE(y + height, 479);
        EXPECT_LE(g.x[b.col] + g.width * (b.len + 2), 639);
    }
    // "Verbesserung" in font 1 covers the key line of font 2 below it, row and columns.
    const gr::FontGrid& mid = gr::graf.font_grid[1];
    // Both lines stand on the bottom row of their own font, whose y differs. The cover therefore
    // has to start no lower and end no higher than the key line, and its 24 cells from column 1
    // must span the 12 small cells from column 4.
    const int key_top = small.y[small.rows - 1], cover_top = mid.y[mid.rows - 1];
    EXPECT_LE(cover_top, key_top);
    EXPECT_GE(cover_top + mid.height, key_top + small.height);
    EXPECT_LE(mid.x[1], small.x[4]);
    EXPECT_GE(mid.x[1] + 24 * mid.width, small.x[4] + 12 * small.width);
}

// A font file put together in the test: G, then per font S, H, W and G pictures of S bytes.
struct FontSpec { int size, height, width; };
// Builds a file in the layout the loader expects without checking that the values agree, so a case
// can pair a size with a cell that does not fit it. The pictures hold only zero pixels.
std::string font_file(int glyphs, const std::array<FontSpec, 3>& fonts) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", glyphs);
    std::string out = buf;
    for (const FontSpec& f : fonts) {
        // Twelve digits and the terminator fit the buffer. A value above FFFF would take a fifth
        // digit and shift the fields after it.
        std::snprintf(buf, sizeof buf, "%04X%04X%04X", f.size, f.height, f.width);
        out += buf;
        std::string pic(f.size, '\0');
        // A size below 4 has no room for the picture header. Only the low bytes are written, so
        // width + 1 and height + 1 must stay below 256.
        if (f.size >= 4) {
            pic[0] = static_cast<char>(f.width + 1);
            pic[2] = static_cast<char>(f.height + 1);
        }
        for (int i = 0; i < glyphs; ++i) out += pic;
    }
    return out;
}

TEST_F(FontFile, DamagedFilesAreRefused) {
    // The valid font has a size of 395, and each case departs from it in one respect.
    const FontSpec ok{4 + 17 * 23, 22, 16};
    const std::string load_failed = "Fehler: Schriftsätze können nicht initialisiert werden!";
    struct Case { const char* what; std::string bytes; std::string message; int row; };
    // The headers take 4 + 3 * 12 = 40 characters, so the cut file lacks just the last byte of its
    // last picture. Size 99 would hold its 8 by 8 cell (68 bytes) and fails only on the minimum of
    // 100. A cell with W 17 and H 28 needs 526 bytes but is given 395. 0x8000 is negative as a
    // 16-bit number.
    const Case cases[] = {
        {"too many glyphs", font_file(81, {ok, ok, ok}), load_failed, 10},
        {"too few glyphs", font_file(74, {ok, ok, ok}), load_failed, 10},
        {"ends in a picture", font_file(75, {ok, ok, ok}).substr(0, 40 + 3 * 75 * ok.size - 1),
         load_failed, 10},
        {"no hex header", "zz" + font_file(75, {ok, ok, ok}), load_failed, 10},
        {"glyph width 0", font_file(75, {ok, FontSpec{ok.size, 22, 0}, ok}), "Fontdatei beschädigt!", 0},
        {"glyphs too narrow", font_file(75, {ok, ok, FontSpec{ok.size, 22, 6}}), "Fontdatei beschädigt!", 0},
        {"image size below 100", font_file(75, {FontSpec{99, 7, 7}, ok, ok}),
         "Fehler: Beschädigte Fontdatei!", 0},
        {"image size below the cell", font_file(75, {ok, FontSpec{ok.size, 28, 17}, ok}),
         "Fehler: Beschädigte Fontdatei!", 0},
        {"image size negative", font_file(75, {ok, ok, FontSpec{0x8000, 22, 16}}),
         "Fehler: Beschädigte Fontdatei!", 0},
    };
    const th::TempDir fonts("fonts");  // one per process: test runs may overlap
    const std::string dir = fonts.path().string();
    for (const Case& c : cases) {
        // Each case starts from a fresh layer, and drive F is mapped after that. The stream below
        // stands in its own block so that it is closed, and the bytes are in the file, before the
        // loader opens it.
        SetUp();
        pc::map_drive('F', dir);
        { std::ofstream(dir + "/VGA_HELV.FON", std::ios::binary) << c.bytes; }
        SCOPED_TRACE(c.what);
        // Keys are queued before the run starts, so that its message screens find their key when
        // they wait for one.
        th::key("Enter");
        th::key("Enter");
        int result = -1;
        th::Run run = th::run([&] { result = gr::g_init_graphics("F:\\VGA_HELV.FON", 1); });
        // A damaged file is reported on the screen and returned as 1; it must not end the program.
        ASSERT_FALSE(run.exited) << run.message;
        EXPECT_EQ(result, 1);
        const std::string message = pc::cp437_to_utf8(c.message);
        EXPECT_NE(run.screen.find(message), std::string::npos) << run.screen;
        if (c.row == 10) {
            // Load failures are shown in row 10 from column 5 under a heading in row 0. The other
            // messages are looked for anywhere on the screen.
            EXPECT_EQ(screen_row(run.screen, 10).find(message), 5u);
            EXPECT_EQ(screen_row(run.screen, 0).find("Fehler!"), 0u);
        }
        th::run([] { gr::g_init_graphics(gt::font_path(), 0); });
    }
}

TEST_F(FontFile, MissingFileAndRefusedModeAreReported) {
    th::key("Enter");
    th::key("Enter");
    int result = -1;
    th::Run run = th::run([&] { result = gr::g_init_graphics("P:\\NOFONT.FON", 1); });
    EXPECT_EQ(result, 1);
    EXPECT_NE(run.screen.find("Fehler!"), std::string::npos);
    EXPECT_EQ(screen_row(run.screen, 10).find(pc::cp437_to_utf8("Fehler: Schriftsätze können")), 5u);

    // The second half starts from a fresh layer, this time with a good font file but no graphics
    // adapter. The adapter is switched on again at the end so that later tests find it.
    SetUp();
    pc::headless::set_graphics_available(false);
    th::key("Enter");
    run = th::run([&] { result = gr::g_init_graphics(gt::font_path(), 1); });
    EXPECT_EQ(result, 1);
    EXPECT_NE(run.screen.find("Fehler: VGA-Grafikadapter erforderlich!"), std::string::npos);
    pc::headless::set_graphics_available(true);
}

TEST_F(FontFile, CharactersWithoutAGlyphGiveTheBlankAndABell) {
    th::run([] { start_graphics(); });
    for (std::size_t slot = 0; slot < gr::glyph_slots.size(); ++slot)
        EXPECT_EQ(gr::g_glyph_of(static_cast<unsigned char>(gr::glyph_slots[slot])),
                  gr::graf.glyph_table[0][slot].data());
    // The count is taken after the loop, so the difference covers the one unknown character, which
    // gives slot 0 and one beep.
    const long bells = th::beeps();
    EXPECT_EQ(gr::g_glyph_of('{'), gr::graf.glyph_table[0][0].data());
    EXPECT_EQ(th::beeps(), bells + 1);
}

TEST_F(FontFile, MonochromeMonitorGivesAGreyBackground) {
    // The text mode has to be set before the graphics start, since the background is chosen from
    // it. The SetUp() below undoes mode 7, and the same start then gives light blue.
    pc::set_text_mode(7);
    th::run([] { start_graphics(); });
    EXPECT_EQ(pc::gfx::palette(0), 0x2A2A2Au);
    SetUp();
    th::run([] { start_graphics(); });
    EXPECT_EQ(pc::gfx::palette(0), 0x3F1515u);
    EXPECT_EQ(pc::bios_mode(), 0x12);
}

}  // namespace
