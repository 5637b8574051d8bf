// The card box in the upper half of a word step's screen: one slot per compartment, the
// learnt one on top, the current word's card in its slot, a move flashed and blinked.
#pragma once

#include <array>
#include <cstdint>

#include "trainer/exercise.h"

namespace tr {

constexpr int CARD_BOX_TOP = 40, CARD_BOX_LEFT = 450, CARD_BOX_WIDTH = 36;
constexpr int SLOT_PITCH = 27;
constexpr int MOVE_FLASH_MS = 250, BLINK_MS = 150, BLINKS = 4;

struct slot_rect {
    int16_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

struct CardBoxState {
    int16_t card_slot = 0;       // slot of the last drawing
    int16_t card_prev_slot = 0;
    std::array<slot_rect, MAX_COMPARTMENTS + 1> slot_rects{};
};
extern CardBoxState card_box;
void reset_card_box_state();

// The box at pixel (left, top) for n compartments, the card moving from slot number from to
// to (numbers count compartments from 1); from = to draws the whole box at rest.
void tr_draw_card_box(int top, int left, int width, int n, int from, int to);
// 1: the upper half of the screen with the card box; 2: without it (DIKTAT_OHNE); 3: only
// the area right of the frame cleared.
void tr_show_card_box(int mode);

}  // namespace tr
