// Start-up and shutdown of the layer, the switch between text mode and graphics, the palette.
#include "graphics/graf_bib.h"
#include "graphics/graf_messages.h"
#include "graphics/graf_windows.h"
#include "toolkit/screen.h"

namespace gr {

namespace gfx = pc::gfx;

GrafState graf;

void reset_graf_state() { graf = GrafState{}; }

namespace {

// Index into palette_colours for the background that g_graphics_on sets.
constexpr int LIGHT_BLUE = 9;

// Each value holds blue, green and red from the high byte down, with levels up to 0x3F: 0x2A0000
// is blue and 0x00002A is red.
constexpr std::array<uint32_t, gfx::COLOURS> colour_set = {
    0x000000, 0x2A0000, 0x002A00, 0x2A2A00, 0x00002A, 0x2A002A, 0x00152A, 0x2A2A2A,
    0x151515, 0x3F1515, 0x153F15, 0x3F3F15, 0x15153F, 0x3F153F, 0x153F3F, 0x3F3F3F};

// The cell picture of a font's cursor must fit its image size, and so must every glyph.
bool pictures_fit(int font) {
    const FontGrid& grid = graf.font_grid[font];
    // Both edges belong to the cell, so this is the size of a picture of width + 1 by height + 1
    // pixels.
    long cell = gfx::image_size(0, 0, grid.width, grid.height);
    // Checking the size first also guarantees that every glyph picture has the four header bytes
    // read below.
    if (grid.image_size < 100 || grid.image_size < cell) return false;
    for (int i = 0; i < graf.glyphs_per_font; ++i) {
        const std::vector<uint8_t>& p = graf.glyph_table[font][i];
        // A picture starts with its width and height, low byte first, followed by one byte per
        // pixel: 8, 0, 16, 0 means 8 x 16 and needs 4 + 128 = 132 bytes.
        long w = p[0] | p[1] << 8, h = p[2] | p[3] << 8;
        if (4 + w * h > grid.image_size) return false;
    }
    return true;
}

}  // namespace

// Reads the monitor kind from display_config, which must be filled first. On a mono monitor the
// colours 0, 1, 4 and 6 become black and the others one grey.
void g_init_palette() {
    bool mono = graf.display_config.monitor == gfx::Monitor::mono;
    for (int i = 0; i < gfx::COLOURS; ++i) {
        bool dark = i == 0 || i == 1 || i == 4 || i == 6;
        graf.palette_colours[i] = !mono ? colour_set[i] : dark ? 0x000000 : 0x2A2A2A;
    }
}

// Returns 0 for success and 1 for failure, unlike g_graphics_on, where 1 is success. After a
// successful start the screen is in text mode, and g_graphics_on must follow before anything is
// drawn.
int16_t g_init_graphics(const std::string& font_path, int on) {
    if (!on) {
        gfx::set_text_mode();
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        for (auto& font : graf.glyph_table)
            for (auto& picture : font) std::vector<uint8_t>().swap(picture);
        for (FontGrid& grid : graf.font_grid) std::vector<uint8_t>().swap(grid.cursor_image);
        return 0;
    }
    reset_gwin_stack();
    tk::scr_cursor_shape(0);
    // Graphics mode is entered only briefly, to prove that it works and to read the screen's
    // dimensions; fonts are loaded and checked in text mode.
    if (!gfx::set_graphics_mode()) {
        message_at_cursor("Fehler: VGA-Grafikadapter erforderlich!");
        return 1;
    }
    gfx::clear_screen();
    graf.display_config = gfx::video_config();
    gfx::set_bk_color(0x000000);
    gfx::set_text_mode();
    g_init_palette();
    tk::scr_cursor_shape(0);
    graf.screen_x_pixels = graf.display_config.x_pixels;
    graf.screen_y_pixels = graf.display_config.y_pixels;
    if (!g_load_fonts(font_path)) {
        message_at(10, 5, "Fehler: Schriftsätze können nicht initialisiert werden!");
        return 1;
    }
    for (int f = 0; f < FONTS; ++f) {
        FontGrid& grid = graf.font_grid[f];
        // Narrower or lower glyphs would never end the grid tables.
        if (grid.width < 7 || grid.height < 6) {
            message_at_cursor("Fontdatei beschädigt!");
            return 1;
        }
        g_compute_grid(grid, graf.screen_x_pixels, graf.screen_y_pixels);
        if (!pictures_fit(f)) {
            message_at_cursor("Fehler: Beschädigte Fontdatei!");
            return 1;
        }
        // pictures_fit has shown that image_size covers a whole cell, so g_cursor can store any
        // cell of this font here.
        grid.cursor_image.assign(grid.image_size, 0);
    }
    graf.graphics_state = 1;
    graf.current_font = 0;
    return 0;
}

int16_t g_graphics_on() {
    if (graf.graphics_state == 0) return 1;
    if (!gfx::set_graphics_mode()) {
        message_at_cursor("Fehler: VGA erforderlich!");
        return 0;
    }
    // Set only after the switch has succeeded, so g_guard keeps stopping drawing calls when it
    // fails.
    graf.graphics_state = 0;
    gfx::set_bk_color(graf.palette_colours[LIGHT_BLUE]);
    return 1;
}

void g_graphics_off() {
    if (graf.graphics_state != 0) return;
    gfx::set_text_mode();
    graf.graphics_state = 1;
    tk::scr_cursor_shape(0);
}

}  // namespace gr
