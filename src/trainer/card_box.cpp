/*
 * Draws the card box in pixels, and the coloured frames around it in the upper half of the screen.
 * tr_draw_card_box either draws the whole box at rest or shows a card moving within a box already
 * on the screen. A move relies on the slot rectangles and the card_slot that an earlier whole
 * drawing left in card_box. tr_show_card_box prepares the screen and, in mode 1, ends with a whole
 * drawing for the current word.
 */
#include "trainer/card_box.h"

#include <algorithm>

#include "graphics/graf_bib.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "trainer/word_area.h"

namespace tr {

namespace gfx = pc::gfx;

CardBoxState card_box;

void reset_card_box_state() { card_box = CardBoxState{}; }

namespace {

constexpr int BOX_COLOUR = 15, FRAME_COLOUR = 8, FLASH_COLOUR = 8;
constexpr int CARD_NEW = 4, CARD_BETWEEN = 14, CARD_LEARNT = 2;

void fill(int x1, int y1, int x2, int y2, int colour) {
    gfx::set_color(colour);
    gfx::rectangle(true, x1, y1, x2, y2);
}

void fill_inside(int slot, int colour) {
    // Two pixels in from each edge, so that recolouring a slot leaves its outline standing.
    const slot_rect& r = card_box.slot_rects[slot];
    fill(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2, colour);
}

// The digit of font 2 put over the slot with exclusive-or, so a second put removes it.
void put_digit(int slot, int digit) {
    if (digit < 0 || digit > 9) return;
    // Font 2 is borrowed just for the glyph lookup and the earlier font put back at once, so
    // callers keep theirs.
    const int16_t font = gr::graf.current_font;
    gr::graf.current_font = 2;
    const uint8_t* glyph = gr::g_glyph_of('0' + digit);
    gr::graf.current_font = font;
    const slot_rect& r = card_box.slot_rects[slot];
    if (glyph != nullptr) gfx::put_image(r.x1 + 5, r.y1, glyph, gfx::PutMode::xor_);
}

}  // namespace

void tr_draw_card_box(int top, int left, int width, int n, int from, int to) {
    n = std::clamp(n, 1, MAX_COMPARTMENTS);
    const int colour_before = gfx::color();
    const bool whole = from == to;
    // from is only compared with to. The slot a move starts in is the one of the last drawing,
    // whatever number from holds.
    card_box.card_prev_slot = static_cast<int16_t>(whole ? n : card_box.card_slot);
    // Slots count from the top, compartments from the bottom. With n = 5, number 1 lies in slot 5,
    // number 5 in slot 1 and number 6, learnt, in slot 0.
    card_box.card_slot = static_cast<int16_t>(std::clamp(n - to + 1, 0, n));
    const bool learnt = to >= n + 1;
    const int card = learnt ? CARD_LEARNT : to <= 1 ? CARD_NEW : CARD_BETWEEN;

    if (whole) {
        fill(left, top, left + width, top + SLOT_PITCH * n + 32, BOX_COLOUR);
        gfx::set_color(FRAME_COLOUR);
        // n compartments need n + 1 slots because the learnt one is added. Each is 22 pixels high
        // at a pitch of 27: with top = 40, slot 0 spans 45 to 67 and slot 1 spans 72 to 94.
        for (int k = 0; k <= n; ++k) {
            slot_rect& r = card_box.slot_rects[k];
            r = {static_cast<int16_t>(left + 3), static_cast<int16_t>(left + width - 3),
                 static_cast<int16_t>(top + 5 + SLOT_PITCH * k),
                 static_cast<int16_t>(top + 27 + SLOT_PITCH * k)};
            gfx::rectangle(false, r.x1, r.y1, r.x2, r.y2);
        }
    } else {
        fill_inside(card_box.card_prev_slot, FLASH_COLOUR);
        tk::m_delay(MOVE_FLASH_MS);
        fill_inside(card_box.card_prev_slot, BOX_COLOUR);
    }
    fill_inside(card_box.card_slot, card);
    // The digit is one less than the number passed in, which gives back the stored compartment
    // that tr_show_card_box raised by one.
    put_digit(card_box.card_slot, to - 1);
    if (!whole)
        for (int k = 0; k < BLINKS; ++k) {
            tk::m_delay(BLINK_MS);
            fill_inside(card_box.card_slot, card);
            tk::m_delay(BLINK_MS);
            put_digit(card_box.card_slot, to - 1);
        }
    if (learnt) {
        // The text goes by character cells, so the pixel corner is divided by the cell size of
        // font 2, which must be current before the grid is asked for.
        gr::graf.current_font = 2;
        const gr::FontGrid& grid = gr::g_grid();
        gr::g_put_text(top / grid.height + 1, left / grid.width + 3, "Fertig!");
    }
    gfx::set_color(colour_before);
}

void tr_show_card_box(int mode) {
    tr_choose_font_size();
    if (mode != 3) gfx::clear_screen();
    const gr::FontGrid& grid = gr::g_grid();
    const int r = grid.rows / 2;
    const int w = tr_frame_width();
    if (mode != 3) {
        const bool help = trainer.header.spelling_help == 1;
        gr::g_rect(0, 0, r, w, help ? 2 : 10, 1, gfx::SOLID);
        gr::g_rect(2, 2, r - 2, w - 2, help ? 10 : 2, 1, gfx::SOLID);
    }
    gr::g_rect(0, w, r, grid.columns - 1, 13, 1, gfx::SOLID);
    if (mode != 1) return;
    // The clamp keeps the index inside exercise_words even when current_word is out of range.
    const int i = std::clamp<int>(trainer.current_word, 0, MAXWORTZAHL - 1);
    const int c = trainer.exercise_words[i].compartment;
    tr_draw_card_box(CARD_BOX_TOP, CARD_BOX_LEFT, CARD_BOX_WIDTH, trainer.header.compartments, c + 1,
                     c + 1);
    // Drawing a learnt card leaves font 2 current, so the font is chosen anew for whatever
    // follows.
    tr_choose_font_size();
}

}  // namespace tr
