// A clean headless layer with the graphics layer started on the built font file, and readers
// that turn the framebuffer back into text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/screen_ocr.h"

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

using th::glyph_text;
using th::rom_text_row;
std::vector<uint8_t> screen_pixels();
// Where the tests leave their screenshots (build/screenshots).
std::string screenshot_path(const char* name);

}  // namespace gt
