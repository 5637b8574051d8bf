// A clean headless layer with the graphics layer started on the built font file, and readers
// that turn the framebuffer back into text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace gt {

// The font file beside the programs, as the program drive sees it.
std::string font_path();

// The graphics layer's link of the fixture chain.
class GraphicsTest : public th::ToolkitFixture {
protected:
    void SetUp() override;
    // g_init_graphics and g_graphics_on on the built font file.
    static void start_graphics();
};

// Glyph OCR: each cell of the current font matched against its glyph pictures ('?' for none).
std::string glyph_text(int row, int col, int count);
// ROM-font OCR of one text row of the graphics screen (80 characters, CP437).
std::string rom_text_row(int row);
std::vector<uint8_t> screen_pixels();
// Where the tests leave their screenshots (build/screenshots).
std::string screenshot_path(const char* name);

}  // namespace gt
