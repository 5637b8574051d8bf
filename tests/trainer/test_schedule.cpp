#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "graphics/graf_bib.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/random.h"
#include "tr_test_env.h"
#include "trainer/card_box.h"
#include "trainer/judge.h"
#include "trainer/schedule.h"

namespace {

using namespace tr;
namespace gfx = pc::gfx;

class Schedule : public TrainerTest {
public:
    void SetUp() override {
        TrainerTest::SetUp();
        start_graphics();
    }
    static void compartments(std::initializer_list<std::pair<int, int>> list) {
        for (auto [i, c] : list) trainer.exercise_words[i].compartment = static_cast<int16_t>(c);
    }
    static void all_compartments(int from, int to, int c) {
        for (int i = from; i < to; ++i) trainer.exercise_words[i].compartment = static_cast<int16_t>(c);
    }
    // tr_next_word with these draws; the box of a finished exercise answered with a key.
    static int next(std::vector<int> draws = {}) {
        // Draws and key are queued before the run, since tr_next_word uses them while it is
        // running.
        pc::random_script(draws);
        th::key("Enter");
        // Stays -1 if tr_next_word does not return, which matches neither 0 (a word was chosen)
        // nor 1 (none to ask).
        int result = -1;
        th::run([&] { result = tr_next_word(); });
        return result;
    }
};

std::vector<std::string> words(int n) { return std::vector<std::string>(n, "Wort"); }

TEST_F(Schedule, LowerCompartmentsOverruleTheDrawAndTiesGoToTheLowerIndex) {
    set_words(words(10), 3);
    all_compartments(0, 10, 2);
    compartments({{5, 1}, {8, 1}});
    // Outside the list, so the first draw cannot count as a repeat and is not drawn again.
    trainer.last_pick = 99;
    for (int draw : {0, 3, 9}) {
        EXPECT_EQ(next({draw}), 0);
        EXPECT_EQ(trainer.current_word, 5) << draw;
        // last_pick keeps the draw, not the word that overruled it: after draw 3 it is 3 although
        // word 5 is asked.
        EXPECT_EQ(trainer.last_pick, draw);
    }
    // The drawn word stands when nothing lies lower.
    all_compartments(0, 10, 0);
    EXPECT_EQ(next({7}), 0);
    EXPECT_EQ(trainer.current_word, 7);
}

TEST_F(Schedule, TheLastPickIsDrawnAgainAtMostThirtyTimes) {
    set_words(words(2), 1);
    trainer.last_pick = 0;
    EXPECT_EQ(next({0, 2, 1, 4}), 0);  // 0 and 2 give the last pick again, 1 stands
    EXPECT_EQ(trainer.current_word, 1);
    EXPECT_EQ(pc::random_next(), 4);  // no further draw was made

    set_words(words(1), 1);
    trainer.last_pick = 0;
    // With one word every draw gives index 0, the last pick. Thirty draws are used up, the first
    // included, then the repeat is accepted; 1234 left over proves the count.
    std::vector<int> draws(30, 0);
    draws.push_back(1234);
    EXPECT_EQ(next(draws), 0);
    EXPECT_EQ(trainer.current_word, 0);
    EXPECT_EQ(pc::random_next(), 1234);
}

TEST_F(Schedule, FortyFiveWordsMakeTwoBlocksAndTheLastLearntWordFinishes) {
    set_words(words(45), 1);
    // Block 0 is words 0 to 29, block 1 words 30 to 44. Word 7 alone is unlearnt in block 0, so
    // draw 20 is overruled by it.
    all_compartments(0, 30, 1);
    compartments({{7, 0}});
    EXPECT_EQ(next({20}), 0);
    EXPECT_EQ(trainer.current_word, 7);
    EXPECT_EQ(trainer.header.block, 0);

    compartments({{7, 1}});
    EXPECT_EQ(next({0, 5}), 0);  // the learnt block's draw, then a fresh one in the next
    EXPECT_EQ(trainer.header.block, 1);
    EXPECT_EQ(trainer.current_word, 35);  // 30 + 5 % 15

    all_compartments(30, 45, 1);
    EXPECT_EQ(next({5}), 1);
    EXPECT_EQ(trainer.header.finished, 1);
}

TEST_F(Schedule, DictationsGoInListOrder) {
    set_words(words(3), 1, DIKTAT_OHNE);
    trainer.header.dictation_progress = -4;  // a damaged stored progress starts at word 1
    std::vector<int> seen;
    while (next() == 0) seen.push_back(trainer.current_word);
    // No answer is given between the calls and no compartment changes, so here the calls alone
    // move through the list, unlike DIKTAT_MIT below.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(trainer.header.finished, 1);

    set_words(words(3), 2, DIKTAT_MIT);
    trainer.header.finished = 0;
    EXPECT_EQ(next({2}), 0);
    EXPECT_EQ(trainer.current_word, 0);
    // One short of the two compartments needed, so word 0 is still unlearnt.
    compartments({{0, 1}});
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(trainer.current_word, 0);  // asked until it is learnt
    compartments({{0, 3}});  // above n (a dictation without corrections can do that): learnt
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(trainer.current_word, 1);
    EXPECT_EQ(pc::random_next(), 2);  // dictations draw nothing
}

TEST_F(Schedule, NoWordsOrABlockOutsideTheListNeverDivideByZero) {
    set_words({}, 1);
    EXPECT_EQ(next(), 1);
    // An empty list also returns 1, but only a completed exercise sets finished; the return value
    // alone does not tell them apart.
    EXPECT_EQ(trainer.header.finished, 0);
    set_words(words(45), 1);
    // At 30 words a block, block 7 would start at word 210 of 45; the schedule falls back to block
    // 0 and draw 3 gives word 3.
    trainer.header.block = 7;
    EXPECT_EQ(next({3}), 0);
    EXPECT_EQ(trainer.header.block, 0);
    EXPECT_EQ(trainer.current_word, 3);
}

TEST_F(Schedule, CardRowsGiveTheTypeOfAnAuswahlWord) {
    set_words(words(3), 6, AUSWAHL);
    trainer.header.card_rows[0] = {BLITZLICHT, 50};
    trainer.header.card_rows[1] = {VIELWORT, 4};
    trainer.header.card_rows[5] = {ZEITLUPE, 7};
    compartments({{1, 1}, {2, 9}});
    trainer.current_word = 0;
    EXPECT_EQ(tr_type_for_card(), BLITZLICHT);
    EXPECT_EQ(trainer.present_param, 50);
    EXPECT_EQ(trainer.header.type, BLITZLICHT);
    trainer.current_word = 1;
    EXPECT_EQ(tr_type_for_card(), VIELWORT);
    EXPECT_EQ(trainer.many_count, 4);
    trainer.current_word = 2;  // a compartment past the table takes its last row
    EXPECT_EQ(tr_type_for_card(), ZEITLUPE);
    EXPECT_EQ(trainer.present_param, 7);
    // A dictation row dictates; a type no card takes shows the word until Space.
    trainer.current_word = 0;
    for (auto [stored, in_force] : {std::pair<int, int>{DIKTAT_MIT, DIKTAT_MIT}, {0, EIGENSTART}, {DIKTAT_OHNE, EIGENSTART},
                                    {AUSWAHL, EIGENSTART}, {ARBEITSBLATT, EIGENSTART}, {-3, EIGENSTART}}) {
        trainer.header.card_rows[0] = {static_cast<int16_t>(stored), 0};
        EXPECT_EQ(tr_type_for_card(), in_force) << stored;
        EXPECT_EQ(trainer.header.type, in_force) << stored;
    }
}

// The colour inside slot k, beside the digit.
int slot_colour(int k) { return gfx::pixel(456, 62 + SLOT_PITCH * k); }

TEST_F(Schedule, CardBoxSlotsAndAMoveOnTheClock) {
    set_words(words(1), 3);
    trainer.current_word = 0;
    tr_show_card_box(1);
    EXPECT_EQ(gfx::pixel(451, 41), 15);           // box background
    EXPECT_EQ(gfx::pixel(453, 45 + 27 * 2), 8);   // a slot frame
    // Slots count from the top, so the slot is the number of compartments minus the card's own: 3
    // - 0 = 3 here, 3 - 1 = 2 after the move.
    EXPECT_EQ(slot_colour(3), 4);                 // compartment 0: bottom slot, red
    EXPECT_EQ(slot_colour(2), 15);

    // tr_move_card takes the verdict from here, so it must be set before the call.
    judge.hint_list.result = 0;  // right
    const int32_t before = pc::clock_ms();
    tr_move_card();
    const int32_t waited = pc::clock_ms() - before;
    // One flash, then two BLINK_MS phases for each blink; the upper bound leaves 20 ms of slack.
    EXPECT_GE(waited, MOVE_FLASH_MS + 2 * BLINKS * BLINK_MS);
    EXPECT_LT(waited, MOVE_FLASH_MS + 2 * BLINKS * BLINK_MS + 20);
    EXPECT_EQ(trainer.exercise_words[0].compartment, 1);
    EXPECT_EQ(slot_colour(3), 15);
    EXPECT_EQ(slot_colour(2), 14);  // between: yellow

    // Wrong in compartment 0: nothing moves, nothing is drawn, no time passes.
    trainer.exercise_words[0].compartment = 0;
    // The box is drawn again because the earlier move left the card in slot 2 on the screen.
    tr_show_card_box(1);
    judge.hint_list.result = NO_SPECIFIC_HINT;
    const int32_t t0 = pc::clock_ms();
    tr_move_card();
    EXPECT_LT(pc::clock_ms() - t0, 5);
    EXPECT_EQ(trainer.exercise_words[0].compartment, 0);
    EXPECT_EQ(slot_colour(3), 4);
}

TEST_F(Schedule, ALearntCardIsGreenOnTopWithFertig) {
    // With a single compartment one right answer is enough: the card goes from 0 to 1, slot 1 - 1
    // = 0.
    set_words(words(1), 1);
    trainer.current_word = 0;
    tr_show_card_box(1);
    judge.hint_list.result = 0;
    tr_move_card();
    EXPECT_EQ(trainer.exercise_words[0].compartment, 1);
    EXPECT_EQ(slot_colour(0), 2);
    EXPECT_EQ(gr::graf.current_font, 2);
    // Read after the move, because the grid depends on the font now current. The division turns
    // pixels into cells counted from 1: with cells 8 wide and 16 high, pixel (450, 40) would give
    // row 3, column 59.
    const gr::FontGrid& grid = gr::g_grid();
    EXPECT_EQ(gt::glyph_text(40 / grid.height + 1, 450 / grid.width + 3, 7), "Fertig!");
}

// Relative luminance contrast of two palette entries as shown (1 = the same, 21 = black on
// white).
double contrast(int a, int b) {
    const auto luminance = [](int index) {
        const uint32_t rgb = gfx::display_rgb(index);
        double l = 0;
        for (auto [shift, weight] : {std::pair{16, 0.2126}, {8, 0.7152}, {0, 0.0722}}) {
            const double c = ((rgb >> shift) & 0xFF) / 255.0;
            l += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The digit put over the card with exclusive-or is readable on the red, the yellow and the
// green card.
TEST_F(Schedule, CardDigitsStandOutOnEveryCardColour) {
    constexpr int n = 3;
    for (auto [to, card] : {std::pair{1, 4}, {2, 14}, {n, 14}, {n + 1, 2}}) {
        SCOPED_TRACE(to);
        tr_draw_card_box(40, 450, 36, n, to, to);
        const slot_rect& r = card_box.slot_rects[card_box.card_slot];
        std::map<int, int> colours;
        for (int y = r.y1 + 2; y <= r.y2 - 2; ++y)
            for (int x = r.x1 + 2; x <= r.x2 - 2; ++x) ++colours[gfx::pixel(x, y)];
        ASSERT_EQ(colours.size(), 2u);  // the card and its digit
        for (auto [colour, count] : colours) {
            if (colour == card) continue;
            EXPECT_GE(contrast(colour, card), 2.0) << "digit colour " << colour << " on " << card;
        }
    }
}

TEST_F(Schedule, UpperHalfShowsWhetherSpellingHelpIsOn) {
    set_words(words(1), 2);
    trainer.current_word = 0;
    for (int help : {0, 1}) {
        trainer.header.spelling_help = static_cast<int16_t>(help);
        tr_show_card_box(2);
        int x, y;
        // x and y have no value until the corner is found, so the test must stop here on failure.
        ASSERT_TRUE(gr::g_cell_corner(1, 1, x, y));
        EXPECT_EQ(gfx::pixel(x, y), help ? 2 : 10) << help;  // the outer band
        EXPECT_EQ(slot_colour(2), 13) << help;  // mode 2: no card box, its background only
    }
}

}  // namespace
