#include "graphics_fixture.h"

#include <filesystem>

#include "graphics/glyph_slots.h"
#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "graphics/reset.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/rom_font.h"
#include "support/harness.h"

namespace gt {

namespace gfx = pc::gfx;

std::string font_path() { return "P:\\VGA_HELV.FON"; }

void GraphicsTest::SetUp() {
    th::ToolkitFixture::SetUp();
    gr::reset_graphics();
    pc::map_drive('P', TM_BIN_DIR);
}

void GraphicsTest::start_graphics() {
    ASSERT_EQ(gr::g_init_graphics(font_path(), 1), 0);
    ASSERT_EQ(gr::g_graphics_on(), 1);
}

std::string glyph_text(int row, int col, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        int x, y;
        char found = '?';
        if (gr::g_cell_corner(row, col + i, x, y)) {
            // The cell's own columns: its last one is the first of the next cell.
            for (std::size_t slot = 0; slot < gr::glyph_slots.size() && found == '?'; ++slot) {
                const std::vector<uint8_t>& pic = gr::graf.glyph_table[gr::graf.current_font][slot];
                const int w = pic[0] | pic[1] << 8, h = pic[2] | pic[3] << 8;
                bool same = true;
                for (int py = 0; py < h && same; ++py)
                    for (int px = 0; px < w - 1 && same; ++px)
                        same = gfx::pixel(x + px, y + py) == pic[4 + py * w + px];
                if (same) found = gr::glyph_slots[slot];
            }
        }
        out += found;
    }
    return out;
}

std::string rom_text_row(int row) {
    std::string out;
    for (int col = 0; col < gfx::TEXT_COLS; ++col) {
        char found = '?';
        for (int k = 0; k < 256 && found == '?'; ++k) {
            const int ch = (k + ' ') & 0xFF;  // a blank cell reads as ' ', not as 0
            bool same = true;
            for (int y = 0; y < gfx::CHAR_H && same; ++y)
                for (int x = 0; x < gfx::CHAR_W && same; ++x) {
                    bool ink = gfx::pixel(col * 8 + x, row * 16 + y) != 0;
                    same = ink == ((pc::rom_font[ch][y] & (0x80 >> x)) != 0);
                }
            if (same) found = static_cast<char>(ch);
        }
        out += found;
    }
    return out;
}

std::string screenshot_path(const char* name) {
    std::filesystem::path dir = std::filesystem::path(TM_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::vector<uint8_t> screen_pixels() {
    const uint8_t* fb = gfx::framebuffer();
    return {fb, fb + gfx::WIDTH * gfx::HEIGHT};
}

}  // namespace gt
