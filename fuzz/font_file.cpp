// The glyph font file: any file is refused with a message, or gives fonts whose pictures,
// grids and cursor cell can be drawn everywhere on their grid.
#include <string>

#include "fuzz_env.h"
#include "graphics/glyph_slots.h"
#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "graphics/reset.h"
#include "toolkit/reset.h"

namespace {

void draw_every_glyph() {
    const std::string text(gr::glyph_slots);
    for (int f = 0; f < gr::FONTS; ++f) {
        gr::graf.current_font = static_cast<int16_t>(f);
        const gr::FontGrid& grid = gr::g_grid();
        gr::g_put_text(0, 0, text.c_str());
        gr::g_put_text(grid.last_row, grid.columns - 1, text.c_str());
        gr::g_cursor(grid.last_row, grid.last_column, 1);
        gr::g_cursor(0, 0, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fz::reset_layer();
    tk::reset_toolkit();
    gr::reset_graphics();
    const std::string path = fz::put_file("VGA_HELV.FON", data, size);

    if (gr::g_init_graphics(path, 1) == 0) {
        fz::check(gr::g_graphics_on() == 1, "graphics on");
        draw_every_glyph();
        gr::g_graphics_off();
    }
    gr::g_init_graphics(path, 0);
    return 0;
}
