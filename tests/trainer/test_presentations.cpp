// The presentations on the virtual clock: what is on the screen at each wait and for how
// long, read back with the glyph and ROM-font readers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graf_bib.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "tr_test_env.h"
#include "trainer/exercise.h"
#include "trainer/presentations.h"
#include "trainer/session_screens.h"
#include "trainer/word_area.h"

namespace {

using namespace tr;

// One reading of the word row, stamped with the virtual clock at the first wait that showed it. A
// frame lasts until the next frame's at_ms, or until the presentation returns for the last one.
struct Frame {
    int64_t at_ms;
    std::string text;
};

class Presentation : public TrainerTest {
public:
    // loops_per_second is given a fixed value here, so the durations expected below can be
    // computed and do not depend on the speed of the host.
    void SetUp() override {
        TrainerTest::SetUp();
        start_graphics();
        trainer.loops_per_second = 1000;
    }
    // The watcher is set in the back end, not in the fixture, so it would go on being called at
    // the waits of later tests if it were not taken out here.
    void TearDown() override { pc::headless::watch_waits(nullptr); }

    static int64_t now_ms() { return pc::headless::clock_us() / 1000; }
    // g_grid() follows the current font, so this row is right only while the font chosen for the
    // word is the current one.
    static int mid() { return gr::g_grid().rows / 2; }

    // The word row of the current font at every wait that shows something new.
    std::shared_ptr<std::vector<Frame>> watch_word_row(int cells) {
        auto frames = std::make_shared<std::vector<Frame>>();
        pc::headless::watch_waits([frames, cells] {
            const std::string text = gt::glyph_text(mid() + 2, 2, cells, '.');
            // Waits that read the same as the last frame are dropped: three waits on "Haus" give
            // one frame with the time of the first, which is what the duration checks need.
            if (frames->empty() || frames->back().text != text) frames->push_back({now_ms(), text});
        });
        return frames;
    }
    // The font is chosen last, because tr_choose_font_size takes no arguments and can work only
    // from the words and the index already stored in the trainer.
    static void word(const std::vector<std::string>& words, int current, int param) {
        set_words(words);
        trainer.current_word = static_cast<int16_t>(current);
        trainer.present_param = static_cast<int16_t>(param);
        tr_choose_font_size();
    }
};

TEST_F(Presentation, BlitzlichtShowsTheWordForItsHundredthsAfterOneSecond) {
    // The parameter counts hundredths of a second: 137 has to keep the word up for 1370 ms.
    for (int param : {3, 50, 137, 500}) {
        SCOPED_TRACE(param);
        word({"Haus"}, 0, param);
        const auto frames = watch_word_row(4);
        const int64_t start = now_ms();
        const th::Run run = th::run([] { tr_present_word(2); });
        ASSERT_FALSE(run.exited) << run.message;
        const int64_t end = now_ms();
        // Exactly two frames: the row before the word, then the word. With param 50 the second
        // starts at 1000 ms and the call returns at 1500 ms.
        ASSERT_EQ(frames->size(), 2u);
        EXPECT_NE((*frames)[0].text, "Haus");  // the brown box comes first, empty
        EXPECT_EQ((*frames)[1].text, "Haus");
        EXPECT_NEAR((*frames)[1].at_ms - start, 1000, 1);
        EXPECT_NEAR(end - (*frames)[1].at_ms, param * 10, 1);
        EXPECT_EQ(gt::glyph_text(mid() + 2, 2, 4, '.').find('H'), std::string::npos);
    }
}

// The underscore marks where the word is divided and keeps its own cell: four letters and the mark
// make five cells, so "rad" starts in the sixth, column 7.
TEST_F(Presentation, WortteileblitzShowsEachPartAtItsPlaceForItsTenths) {
    for (int param : {1, 5, 30}) {
        SCOPED_TRACE(param);
        word({"Fahr_rad"}, 0, param);
        const auto frames = watch_word_row(8);
        const int64_t start = now_ms();
        th::run([] { tr_present_parts(); });
        const int64_t end = now_ms();
        ASSERT_EQ(frames->size(), 2u);
        // Only the first four cells are compared, which leaves open what the rest of the row reads
        // while the first part is up.
        EXPECT_EQ((*frames)[0].text.substr(0, 4), "Fahr");
        EXPECT_EQ((*frames)[1].text, "     rad");  // columns 2 to 6 blank, rad at 7 to 9
        EXPECT_NEAR((*frames)[0].at_ms - start, 0, 1);
        EXPECT_NEAR((*frames)[1].at_ms - (*frames)[0].at_ms, param * 100, 1);
        EXPECT_NEAR(end - (*frames)[1].at_ms, param * 100, 1);
    }
}

TEST_F(Presentation, ZeitlupeRevealsTheWordAtItsTenthsPerLetter) {
    for (int param : {1, 5, 10}) {
        SCOPED_TRACE(param);
        word({"Sonne"}, 0, param);
        auto hidden_at = std::make_shared<int64_t>(-1);
        pc::headless::watch_waits([hidden_at] {
            // Keeps the time of the first wait only; -1 means that no wait has come yet.
            if (*hidden_at < 0) *hidden_at = now_ms();
        });
        th::run([] { tr_present_slow(); });
        const int64_t reveal = now_ms() - *hidden_at - 500;  // the last pause is 500 ms
        // Two-pixel strips, each param * 100 ms / (W / 2) plus the calibrated wait's one
        // loop: within a few per cent of param tenths per letter.
        const int w = gr::g_grid().width;
        // Five letters of w pixels in strips of two, rounded up. For a width of 16 that is 40
        // strips; with param 5 each takes 500 / 8 + 1 = 63 ms, so the reveal must last from 2520
        // to 2560 ms.
        const int strips = (w * 5 + 1) / 2;
        const int per_strip = param * 1000 / 10 / (w / 2) + 1;
        EXPECT_GE(reveal, strips * per_strip);
        EXPECT_LE(reveal, strips * (per_strip + 1));  // a virtual delay may run 1 ms over
        // Nominal time is param tenths for each of the five letters. The margin of a fifth, plus 1
        // ms per strip, takes up the truncated division and the added loop, which weigh most when
        // param is small.
        EXPECT_NEAR(reveal, 5 * param * 100, 5 * param * 100 / 5 + strips);
        EXPECT_EQ(pc::gfx::color(), 9);  // slow_motion leaves its colour
    }
}

TEST_F(Presentation, EigenstartAndReversedWaitForSpaceOnly) {
    for (int kind : {4, 1}) {
        SCOPED_TRACE(kind);
        word({"Haus"}, 0, 0);
        auto seen = std::make_shared<std::vector<std::string>>();
        pc::headless::snapshot([seen] {
            // The program may have another font current at this wait, so the word's font is chosen
            // for the reading and the old one put back before the presentation goes on.
            const int16_t font = gr::graf.current_font;
            tr_choose_font_size();
            seen->push_back(gt::glyph_text(mid() + 2, 2, 4, '.'));
            gr::graf.current_font = font;
        });
        th::click(29, 10);  // a click shows the prompt again
        th::key("Enter");   // so does another key
        th::key("Space");
        const th::Run run = th::run([kind] { tr_present_word(kind); });
        ASSERT_FALSE(run.waiting) << run.message;
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0], kind == 4 ? "Haus" : "suaH");
        // All scripted input was used, so neither the click nor Enter ended the presentation
        // before Space was reached.
        EXPECT_EQ(pc::headless::steps_left(), 0u);
        EXPECT_EQ(gt::glyph_text(mid() + 2, 2, 4, '.').find_first_of("Hsua"), std::string::npos);
    }
}

// The drawn number is taken modulo the word's length, so 1 hits the "a" of "Haus". A draw that
// lands on a blank moves on to the next letter, since a missing blank could not be noticed by the
// pupil.
TEST_F(Presentation, FehlbuchstabeBlanksALetterNeverTheSeparatingBlank) {
    struct Case {
        const char* word;
        int draw;
        const char* shown;
    };
    const Case cases[] = {
        {"Haus", 1, "H.us"},
        {"ab cd", 2, "ab .d"},  // the blank drawn: the letter after it goes
        {"Ofen", 7, "Ofe."},    // 7 % 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        word({c.word}, 0, 0);
        pc::random_script({c.draw});
        th::run([] { tr_present_word(7); });
        std::string shown = gt::glyph_text(mid() + 2, 2, static_cast<int>(std::strlen(c.shown)), '.');
        std::string expected = c.shown;
        // A blank glyph on the word row reads as the blank it is.
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i] == '.') EXPECT_EQ(shown[i], ' ') << i;
            else EXPECT_EQ(shown[i], expected[i]) << i;
    }
    // An empty word has no length to take a remainder by and no letter to blank; the call must
    // still come through without ending the program.
    word({""}, 0, 0);
    const th::Run run = th::run([] { tr_present_word(7); });
    EXPECT_FALSE(run.exited) << run.message;
}

TEST_F(Presentation, VielwortTakesTheFollowingWordsThenThoseBeforeAndCoversTheCurrent) {
    word({"Ast", "Baum", "Dach", "Eis", "Fels"}, 3, 0);  // the second to last, count 4
    // The words are gathered as Eis, Fels, Dach, Baum: the current one, those after it, then
    // backwards from it. The draw 2 swaps slots 0 and 2, which gives Dach, Fels, Eis, Baum. Ast is
    // left over because the count is 4.
    pc::random_script({2});  // the current word goes to slot 2, the words before it follow
    auto shown = std::make_shared<std::vector<std::string>>();
    pc::headless::snapshot([shown] {
        shown->push_back(gt::rom_text_row(18));
        shown->push_back(gt::rom_text_row(21));
    });
    th::key("Enter");
    // Taken between the two Enter keys: the first covers the current word, the second ends the
    // presentation.
    pc::headless::snapshot([shown] { shown->push_back(gt::rom_text_row(21)); });
    th::key("Enter");
    th::run([] { tr_present_many(4); });
    ASSERT_EQ(shown->size(), 3u);
    EXPECT_EQ((*shown)[0].substr(13, 4), "Dach");  // slot 0: the word swapped out of slot 2
    EXPECT_EQ((*shown)[0].substr(48, 4), "Fels");
    EXPECT_EQ((*shown)[1].substr(13, 4), "Eis ");
    EXPECT_EQ((*shown)[1].substr(48, 4), "Baum");
    // Slot 2, where "Eis" stood, is blank over its 27 columns, while its neighbour "Baum" stays.
    EXPECT_EQ((*shown)[2].substr(13, 27), std::string(27, ' '));
    EXPECT_EQ((*shown)[2].substr(48, 4), "Baum");
}

TEST_F(Presentation, VielwortOnAListShorterThanItsCountShowsEveryWordOnce) {
    word({"Ast", "Baum"}, 1, 0);
    // A draw of 0 leaves the current word in slot 0, so "Baum" comes first and "Ast", the only
    // other word, second.
    pc::random_script({0});
    auto row = std::make_shared<std::string>();
    pc::headless::snapshot([row] { *row = gt::rom_text_row(18) + gt::rom_text_row(21); });
    th::keys({"Enter", "Enter"});
    const th::Run run = th::run([] { tr_present_many(6); });
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_EQ(row->substr(13, 4), "Baum");
    EXPECT_EQ(row->substr(48, 3), "Ast");
    // The two rows were joined, so 80 + 13 is the left slot of row 21. It stays empty although six
    // words were asked for.
    EXPECT_EQ(row->substr(80 + 13, 4), "    ");
}

TEST_F(Presentation, MixwortLaysOutThePartsInTheDrawnOrder) {
    struct Case {
        const char* word;
        std::vector<int> draws;
        int first_row;  // from rows / 2 of font 1
        std::vector<std::string> parts;  // in the drawn order
    };
    // Each draw names a part, and one already placed is drawn again: 3, 3, 1, 0, 2 gives amt,
    // stel, Bau, len. Blanks divide like underscores until the ninth part, which takes the rest,
    // "i j".
    const Case cases[] = {
        {"Fahr_rad", {0, 1}, 3, {"rad", "Fahr"}},  // two parts are never shown in order
        {"Schul_ta_sche", {0, 1, 2}, 3, {"Schul", "ta", "sche"}},
        {"Bau_stel_len_amt", {3, 3, 1, 0, 2}, 2, {"amt", "stel", "Bau", "len"}},
        {"a_b_c_d_e_f_g_h i j", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 1,
         {"a", "b", "c", "d", "e", "f", "g", "h", "i j"}},  // nine parts at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        word({c.word}, 0, 0);
        pc::random_script(c.draws);
        auto seen = std::make_shared<std::vector<std::string>>();
        pc::headless::snapshot([seen, &c] {
            // The parts are laid out on the grid of font 1, so it must be current before rows is
            // read. They stand four to a row, eight columns apart: index 5 is in the second row at
            // column 11.
            gr::graf.current_font = 1;
            const int m = gr::g_grid().rows / 2;
            for (std::size_t i = 0; i < c.parts.size(); ++i)
                seen->push_back(gt::glyph_text(m + c.first_row + 2 * static_cast<int>(i / 4),
                                               3 + 8 * static_cast<int>(i % 4),
                                               static_cast<int>(c.parts[i].size()), '.'));
        });
        th::key("Enter");
        const th::Run run = th::run([] { tr_present_mix(); });
        ASSERT_FALSE(run.waiting) << run.message;
        EXPECT_EQ(*seen, c.parts);
    }
}

// The optical help outlines each letter one row under the answer; in every font the whole
// outline, descender boxes included, lies on the grey word area.
TEST_F(Presentation, WordShapesUnderTheAnswerStayInTheWordArea) {
    for (const char* w : {"Jagd", "Schmetterlingsjagd", "Verkehrsampeln_und_Ampeln"}) {
        word({w}, 0, 0);
        SCOPED_TRACE(w);
        pc::gfx::clear_screen();
        tr_word_frame(mid());
        pc::gfx::set_color(15);
        gr::g_shape_help("g", mid() + 5, 2);
        int x = 0, y = 0;
        ASSERT_TRUE(gr::g_cell_corner(mid() + 5, 2, x, y));
        int lowest = -1;
        for (int yy = y; yy < pc::gfx::HEIGHT; ++yy)
            if (pc::gfx::pixel(x, yy) == 15) lowest = yy;
        ASSERT_GT(lowest, y);
        EXPECT_EQ(pc::gfx::pixel(x, lowest + 1), 7) << "font " << gr::graf.current_font << ", box ends at y " << lowest;
        EXPECT_EQ(pc::gfx::pixel(x + 1, lowest - 1), 7);  // grey inside the box, too
    }
}

// Types run from 1 to 13. Outside that range both functions must return an empty string, not a
// null pointer, which EXPECT_STREQ would tell apart.
TEST_F(Presentation, TypeLinesOutsideTheirTablesAreEmpty) {
    for (int type : {-1, 0, 14, 999}) {
        EXPECT_STREQ(tr_welcome_type_line(type), "");
        EXPECT_STREQ(tr_info_type_line(type), "");
    }
    // Type 13 is inside the range but has no welcome line, only an information line.
    EXPECT_STREQ(tr_welcome_type_line(13), "");
    EXPECT_STREQ(tr_info_type_line(13), " Übung: Arbeitsblatt ");
    EXPECT_STREQ(tr_welcome_type_line(8), " Wortdiktat  ohne  Verbesserungen ");
}

}  // namespace
