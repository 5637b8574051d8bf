// Which word the next step presents: blocks of WORD_BLOCK words, a random draw that lower
// compartments overrule, dictations in list order; the AUSWAHL type of a card; card moves.
#pragma once

#include <cstdint>

namespace tr {

// 0: current_word is set; 1: the exercise is finished (box shown, finished set).
int16_t tr_next_word();
// AUSWAHL: type and presentation parameter from the card row of the current word's
// compartment; the type goes into the header too. Returns it.
int16_t tr_type_for_card();
// Moves the current word's card by the result of hint_list (0 up, else down) and animates it.
void tr_move_card();

}  // namespace tr
