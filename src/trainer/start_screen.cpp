#include "trainer/start_screen.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/graf_bib.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "trainer/exercise.h"

namespace tr {

namespace {

namespace gfx = pc::gfx;

constexpr uint32_t LIGHT_BLUE = 0x3F1515;
constexpr int32_t CYCLE_MS = 2000;  // a new background every two seconds
constexpr std::array<uint32_t, 10> cycle_colours = {0x2A0000, 0x002A00, 0x00002A, 0x2A2A00, 0x2A002A,
                                                    0x00152A, 0x151515, 0x15153F, 0x3F153F, 0x3F1515};

const char* const credit_lines[] = {
    "Lernsoftware für die Grundschule",
    "Rechtschreibung üben mit Wortlisten",
    "Alle Rechte vorbehalten",
};
constexpr int credit_rows[] = {3, 5, 7};
constexpr int credit_colours[] = {15, 14, 14};
// Glyph characters only, and short enough to end left of " Wortlistentraining ", whose ROM
// cells would cover the glyphs where the two meet.
constexpr const char* TITLE_LINE = "MIRK  V1";
constexpr const char* PROMPT =
    "                  < Programmstart mit beliebiger Taste >                      ";

// Centred over the upper oval.
int centre_col(std::string_view text) { return 40 - static_cast<int>(text.size()) / 2; }

// Waits up to two seconds, woken only by input; true when a key is waiting.
bool key_within_cycle() {
    const auto deadline = pc::clock_ms() + CYCLE_MS;
    while (!pc::key_waiting()) {
        if (pc::clock_ms() >= deadline) return false;
        pc::idle_until(deadline);  // a mouse press ends it early: wait on for the rest
    }
    return true;
}

}  // namespace

void tr_calibrate_delay() { trainer.loops_per_second = 1000; }

void tr_start_screen() {
    gr::g_graphics_on();
    gfx::set_bk_color(LIGHT_BLUE);
    gfx::clear_screen();
    gr::graf.current_font = 2;
    gfx::set_color(1);
    gfx::ellipse(false, 95, 10, 550, 160);
    gfx::ellipse(false, 95, 180, 550, 420);
    gfx::flood_fill(1, 1, 1);
    for (int i = 0; i < 3; ++i)
        gr::g_colour_text(credit_rows[i], centre_col(credit_lines[i]), credit_lines[i], credit_colours[i]);
    gfx::set_color(9);
    gr::g_type_text(12, 6, TITLE_LINE);
    gr::g_colour_text(19, 31, " Wortlistentraining ", 15);
    tr_calibrate_delay();
    // The prompt belongs on the bottom row, the last the screen has.
    gr::g_colour_text(gfx::video_config().text_rows - 1, 1, PROMPT, 15);
    for (std::size_t next = 0; !key_within_cycle(); next = (next + 1) % cycle_colours.size())
        gfx::set_bk_color(cycle_colours[next]);
    // The key starts the program and is used up here: the menu bar drops the typeahead anyway.
    pc::key_read_word();
    gr::g_graphics_off();
}

}  // namespace tr
