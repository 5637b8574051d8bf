/*
 * Puts the graphics layer into a known state for each test and starts it on the built font file.
 * SetUp resets the toolkit first, then the graphics state, and then maps drive P, which
 * font_path() relies on; start_graphics() needs all three done.
 */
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
    // A failed assertion here returns only from this function, so the calling test goes on and is
    // marked as failed.
    ASSERT_EQ(gr::g_init_graphics(font_path(), 1), 0);
    ASSERT_EQ(gr::g_graphics_on(), 1);
}

std::string screenshot_path(const char* name) {
    std::filesystem::path dir = std::filesystem::path(TM_BIN_DIR).parent_path() / "screenshots";
    // Creating a directory that already exists is no error, so every test can ask for its path.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::vector<uint8_t> screen_pixels() {
    const uint8_t* fb = gfx::framebuffer();
    return {fb, fb + gfx::WIDTH * gfx::HEIGHT};
}

}  // namespace gt
