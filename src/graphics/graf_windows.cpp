/*
 * Keeps a stack of areas on the graphics screen, each with a copy of the pixels it covers.
 * g_win_open saves the pixels before drawing, and g_win_close puts back those of the top entry, so
 * windows must be closed in the reverse order of opening. The message boxes and the status band
 * use this pair around their text: open, write, refresh, wait, close. The boxes take their text
 * from gmsg_lines, which must be filled before the call.
 */
#include "graphics/graf_windows.h"

#include <algorithm>
#include <new>

#include "graphics/graf_bib.h"
#include "graphics/graf_messages.h"
#include "platform/pc.h"
#include "toolkit/input.h"

namespace gr {

namespace gfx = pc::gfx;

GwinState gwin;
std::array<std::string, GMSG_LINES> gmsg_lines;

// Drops the saved pictures without putting them back on the screen.
void reset_gwin_stack() {
    for (GwinEntry& entry : gwin.stack) entry = GwinEntry{};
    gwin.top = -1;
}

namespace {

constexpr char NO_MEMORY_TEXT[] = "Zu wenig Speicher für Grafikfenster";

// Keeps the loops inside gmsg_lines: 12 becomes 10 and -1 becomes 0.
int line_count(int count) { return std::clamp(count, 0, GMSG_LINES); }

// Two bells and the error band instead of a box that does not fit.
void box_too_wide() {
    pc::beep();
    pc::beep();
    // The band is a window itself, so it needs a free stack entry and waits for a key.
    g_status_band("Fehler r_GMLDG!", 1, 7);
}

}  // namespace

void g_win_open(int y, int x, int height, int width, int colour, int framed) {
    g_guard();
    // top runs from -1 to 4, so a sixth window is refused.
    if (gwin.top + 1 >= MAX_GWINDOWS) {
        message_at(9, 9, " FEHLER: Zu viele offene Grafikfenster! ");
        return;
    }
    GwinEntry& entry = gwin.stack[gwin.top + 1];
    // The window has its own answer to a failed save, not the toolkit's out-of-memory stop.
    const std::new_handler toolkit_handler = std::set_new_handler(nullptr);
    bool saved = true;
    try {
        // With no handler installed a failed allocation throws bad_alloc, which is caught here so
        // that the toolkit's handler is put back on both paths.
        entry.saved.assign(gfx::image_size(x, y, x + width, y + height), 0);
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    std::set_new_handler(toolkit_handler);
    if (!saved) {
        message_at(9, 9, NO_MEMORY_TEXT);
        g_graphics_off();
        pc::note_fatal_text(NO_MEMORY_TEXT);
        pc::exit(pc::EXIT_RANGE);
    }
    // The entry counts as open only once its buffer exists.
    ++gwin.top;
    // Must come before any drawing, or the window would save its own pixels.
    gfx::get_image(x, y, x + width, y + height, entry.saved.data());
    entry.x = x;
    entry.y = y;
    const int previous_colour = gfx::color();
    if (colour > -1) gfx::set_color(colour);
    if (!framed) {
        gfx::rectangle(true, x, y, x + width, y + height);
    } else {
        const uint16_t previous_style = gfx::line_style();
        // The frame is solid whatever line style the caller has set.
        gfx::set_line_style(gfx::SOLID);
        gfx::rectangle(false, x, y, x + width, y + height);
        // A window one or two pixels across has no inside; a reversed region would clear
        // the frame or the pixels beside the window.
        if (width >= 2 && height >= 2) {
            gfx::set_viewport(x + 1, y + 1, x + width - 1, y + height - 1);
            gfx::clear_viewport();
            gfx::reset_viewport();
        }
        gfx::set_line_style(previous_style);
    }
    gfx::set_color(previous_colour);
}

void g_win_close() {
    g_guard();
    if (gwin.top == -1) {
        message_at(9, 9, " Kein offenes Grafikfenster! ");
        return;
    }
    GwinEntry& entry = gwin.stack[gwin.top];
    gfx::put_image(entry.x, entry.y, entry.saved.data(), gfx::PutMode::pset);
    // Frees the saved picture and marks the entry as unused.
    entry = GwinEntry{};
    --gwin.top;
}

void r_GMLDG(int count, int row, int col, int colour, int framed) {
    g_guard();
    const FontGrid& grid = g_grid();
    const int len = static_cast<int>(gmsg_lines[0].size());
    int x, y;
    if (col + len >= grid.columns || !g_cell_corner(row, col, x, y)) {
        box_too_wide();
        return;
    }
    count = line_count(count);
    // The window starts half a cell above the text: with height 16 and two lines it runs from y -
    // 8 to y + 48. The text stands one column in from the left edge.
    const int h = grid.height, half = static_cast<int>(h * 0.5);
    g_win_open(y - half, x, h * (count + 2) - half, grid.width * (len + 2), colour, framed);
    for (int i = 0; i < count; ++i) g_put_text(row + i, col + 1, gmsg_lines[i].c_str());
    pc::refresh();
    tk::m_wait_input(1);
    g_win_close();
}

void g_status_band(const char* text, int colour, int text_colour) {
    g_guard();
    const int x_pixels = graf.screen_x_pixels, y_pixels = graf.screen_y_pixels;
    const int rows = graf.display_config.text_rows, q = y_pixels / rows;
    g_win_open(y_pixels - 3 * q, 0, 3 * q - 1, x_pixels - 1, colour, 0);
    g_rom_text(rows - 2, 0, text, text_colour);
    pc::refresh();
    tk::key_read(0);
    g_win_close();
}

void g_message_box_rom(int count, int row, int col, int text_colour, int colour, int framed) {
    g_guard();
    const pc::gfx::VideoConfig& vc = graf.display_config;
    const int len = static_cast<int>(gmsg_lines[0].size());
    if (vc.text_cols <= col + len) {
        box_too_wide();
        return;
    }
    count = line_count(count);
    // Pixel size of one text cell, 8 x 16 for 80 x 30 text on 640 x 480. Two lines of ten
    // characters then get a window 96 wide and 64 high, with an empty text row above and below.
    const int cw = vc.x_pixels / vc.text_cols, ch = vc.y_pixels / vc.text_rows;
    g_win_open(ch * row, cw * col, ch * (count + 2), cw * (len + 2), colour, framed);
    for (int i = 0; i < count; ++i)
        g_rom_text(row + i + 1, col + 1, gmsg_lines[i].c_str(), text_colour);
    pc::refresh();
    tk::m_wait_input(1);
    g_win_close();
}

}  // namespace gr
