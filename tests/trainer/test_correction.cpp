/*
 * Drives the correction input, the hints box and the wiping of the answer on a headless graphics
 * screen. Each test puts a model word and a wrong answer into the trainer's global state, queues
 * keys and snapshots, and only then runs the screen function, which consumes them in that order.
 * Results are read back from the answer buffer and from glyphs at fixed rows around the middle of
 * the grid.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "analysis/state.h"
#include "graphics/graf_bib.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "tr_test_env.h"
#include "trainer/correction.h"
#include "trainer/judge.h"

namespace {

using namespace tr;

class Correction : public TrainerTest {
public:
    void SetUp() override {
        TrainerTest::SetUp();
        start_graphics();
    }
    // Sets up the one-word list first, then the two buffers that the correction works on. snprintf
    // cuts a text that is too long for its buffer.
    static void word(const char* model, const char* answer) {
        set_words({model}, 1);
        trainer.current_word = 0;
        std::snprintf(trainer.model_word, sizeof trainer.model_word, "%s", model);
        std::snprintf(trainer.answer_text, sizeof trainer.answer_text, "%s", answer);
    }
    // Base row of the layout: the mark is one row below it, the model word two and the answer
    // four.
    static int mid() { return gr::g_grid().rows / 2; }
};

TEST_F(Correction, BootBotShowsTheAlignedWordTheMarkAndTheAnswerWithItsGap) {
    word("Boot", "Bot");
    auto rows = std::make_shared<std::vector<std::string>>();
    th::key("End");  // the cursor on the last cell, so the others read
    pc::headless::snapshot([rows] {
        const int r = gr::g_grid().rows / 2;
        for (int k : {1, 2, 4}) rows->push_back(gt::glyph_text(r + k, 2, 4));
    });
    // Bot is aligned to Boot as Bo_t. Home and two steps right reach column 2, the gap, so the
    // typed letter completes the word.
    th::keys({"Home", "Right", "Right"});
    th::type("o");  // over the gap
    th::key("Enter");
    const auto run = th::run([] { tr_correction_input(); });
    ASSERT_FALSE(run.waiting) << run.message;
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0], "  ! ");
    EXPECT_EQ((*rows)[1], "Boot");
    EXPECT_EQ((*rows)[2].substr(0, 3), "Bo_");
    EXPECT_STREQ(trainer.answer_text, "Boot");
}

TEST_F(Correction, AnAlignedWordWiderThanShownGetsThePlainInput) {
    // The common 'B' stands 25 letters later in the answer: 33 aligned columns.
    word("Baumhaus", "xxxxxxxxxxxxxxxxxxxxxxxxxB");
    th::type("Baumhaus");
    th::key("Enter");
    const auto run = th::run([] { tr_correction_input(); });
    EXPECT_FALSE(run.exited) << run.message;
    EXPECT_STREQ(trainer.answer_text, "Baumhaus");
    EXPECT_EQ(gt::glyph_text(mid() + 2, 2, 8), "Baumhaus");
}

TEST_F(Correction, TheAnswerBufferIsNeverOverrun) {
    // 26 letters and three too many: the marked input is 29 wide, the buffer holds 27.
    word("Donaudampfschifffahrtsgese", "Donaudampfschifffahrtsgesexyz");
    // These are 28 letters, one more than the buffer can hold.
    th::type("Donaudampfschifffahrtsgesexy");
    th::key("Enter");
    const auto run = th::run([] { tr_correction_input(); });
    ASSERT_FALSE(run.exited) << run.message;
    EXPECT_EQ(std::strlen(trainer.answer_text), 27u);
}

TEST_F(Correction, EmptyInputIsAskedAgain) {
    word("Boot", "Bot");
    th::key("F2");  // an exit key gives an empty text
    th::key("Esc");
    th::key("Enter");
    th::run([] { tr_correction_input(); });
    // Enter takes the field as it was offered, so the gap mark of the alignment is still in the
    // answer.
    EXPECT_STREQ(trainer.answer_text, "Bo_t");
}

TEST_F(Correction, HintsBoxShowsTheTextsButTheShortWordsGateAndCancelledOnes) {
    word("Rad", "Rat");
    an::state.mismatch_ratio = 1.0f / 3;
    // The list length has to match the four entries filled below.
    judge.hint_list.result = 4;
    judge.hint_list.entries[0] = {193, 1};
    judge.hint_list.entries[1] = {19, 1};
    judge.hint_list.entries[2] = {CANCELLED_HINT, 1};
    judge.hint_list.entries[3] = {52, 1};
    auto rows = std::make_shared<std::vector<std::string>>();
    pc::headless::snapshot([rows] {
        for (int r : {2, 4, 5}) rows->push_back(gt::rom_text_row(r));
    });
    th::key("Space");
    th::run([] { tr_show_hints(); });
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].substr(6, 27), " Dies mußt Du verbessern : ");
    // The entry for 193 comes first in the list but is held back for a short word, so row 4
    // already shows the text for 19.
    EXPECT_EQ((*rows)[1].substr(4, 20), "Ersetze  t  durch  d");
    EXPECT_EQ((*rows)[2].find("Bitte"), std::string::npos) << (*rows)[2];  // 193 of a short word
    EXPECT_EQ((*rows)[2].find("Ersetze"), std::string::npos) << (*rows)[2];
}

TEST_F(Correction, WipeAndCorrectionNumberOnTheClock) {
    word("Boot", "Bot");
    const int32_t t0 = pc::clock_ms();
    tr_wipe_answer();
    const int32_t waited = pc::clock_ms() - t0;
    // Four columns take 1600 ms. The 20 ms of tolerance are far less than one step, so a column
    // too many or too few fails.
    EXPECT_GE(waited, 4 * 400);  // columns 2 to 5, 400 ms each for a short answer
    EXPECT_LT(waited, 4 * 400 + 20);
    EXPECT_EQ(gt::glyph_text(mid() + 4, 2, 4), "    ");

    tr_show_correction_no(2);
    EXPECT_EQ(gt::glyph_text(mid() + 2, 2, 4), "Boot");
    // The word above is read before this switch; only the caption on the last row is read with
    // font 1.
    gr::graf.current_font = 1;
    EXPECT_EQ(gt::glyph_text(gr::g_grid().rows - 1, 6, 14), "Verbesserung 2");
}

}  // namespace
