// The scrolling selection list and the list chooser, driven by keys and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/harness.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "tr_test_env.h"
#include "trainer/wahlbox.h"
#include "trainer/word_lists.h"

namespace {

using namespace tr;

class Wahlbox : public TrainerTest {
protected:
    struct Shown {
        std::vector<std::string> rows;  // rows 12 to 19, columns 20 to 54
        int cursor_row = -1;            // the row in attr_normal
    };
    // Keeps the list as it stands at the program's next wait in last_shot_.
    void look_at_list() {
        auto shot = std::make_shared<Shown>();
        pc::headless::snapshot([shot] {
            for (int r = 12; r < 20; ++r) {
                shot->rows.push_back(th::row(r).substr(20, 35));
                if (th::attr(r, 20) == tk::scr.attr_normal) shot->cursor_row = r;
            }
        });
        last_shot_ = shot;
    }
    int choose() {
        int chosen = -2;
        const th::Run run = th::run([&] { chosen = tr_choose_list(CHOOSE_PRACTISE); });
        EXPECT_FALSE(run.waiting) << run.screen;
        return chosen;
    }
    std::shared_ptr<Shown> last_shot_;
};

TEST_F(Wahlbox, KeysMoveScrollAndChoose) {
    struct Case {
        std::vector<std::string_view> before;  // keys before the look at the list
        int first_shown, cursor_row;
        std::vector<std::string_view> after;
        int result;
    };
    const Case cases[] = {
        {{}, 0, 12, {"Enter"}, 0},
        {{"Down", "Down", "Down", "Down", "Down", "Down", "Down"}, 0, 19, {"Enter"}, 7},
        {{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"}, 1, 19, {"Enter"}, 8},  // scrolled
        {{"End"}, 7, 19, {"Enter"}, 14},
        {{"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"}, 6, 12, {"Home", "Enter"}, 0},
        {{"End", "Home", "Up"}, 0, 12, {"Esc"}, -1},
        {{"Down"}, 0, 13, {"Alt-F2"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with result " << c.result);
        SetUp();
        for (std::string_view k : c.before) th::key(k);
        look_at_list();
        for (std::string_view k : c.after) th::key(k);
        EXPECT_EQ(choose(), c.result);
        ASSERT_EQ(last_shot_->rows.size(), 8u);
        EXPECT_EQ(last_shot_->rows[0], word_lists[c.first_shown].row_text);
        EXPECT_EQ(last_shot_->cursor_row, c.cursor_row);
    }
}

TEST_F(Wahlbox, ScreenOfTheChooser) {
    std::vector<std::string> screen;
    pc::headless::snapshot([&] {
        for (int r = 0; r < 25; ++r) screen.push_back(th::row_text(r));
    });
    th::key("Esc");
    EXPECT_EQ(choose(), -1);
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[4].substr(17, 44), "Mit welcher Wortliste möchtest Du arbeiten ?");
    EXPECT_EQ(screen[8].substr(27, 21), "Wähle mit  \x19 \x18  aus !");
    EXPECT_EQ(screen[10].substr(45, 9), "Dateiname");
    // Eight of the fifteen rows, the scroll column beside them.
    EXPECT_EQ(screen[12].substr(20, 36), std::string(word_lists[0].row_text) + "\x18");
    EXPECT_EQ(screen[15].substr(20, 36), std::string(word_lists[3].row_text) + "\xB2");
    EXPECT_EQ(screen[19].substr(20, 36), std::string(word_lists[7].row_text) + "\x19");
}

TEST_F(Wahlbox, ClicksOnArrowsAndRows) {
    tk::reset_mouse_state();
    tk::m_reset();
    // A click on the down arrow moves as Down does; a double click on a row chooses it.
    th::click(19, 55);
    th::click(19, 55);
    look_at_list();
    th::double_click(14, 30);
    EXPECT_EQ(choose(), 2);
    EXPECT_EQ(last_shot_->cursor_row, 14);

    SetUp();
    tk::m_reset();
    th::click(16, 30);  // a single click moves the cursor only
    th::key("Enter");
    EXPECT_EQ(choose(), 4);
}

TEST_F(Wahlbox, AltExitKeySetsTheFlagAndNoRowsStops) {
    const char* items[] = {"eins", "zwei"};
    int16_t flag = 0;
    int chosen = 0;
    th::key("Alt-F1");
    th::run([&] { chosen = wahlbox(5, 5, 4, 10, 2, items, 0, &flag, {KEY_ALT_F1, KEY_ALT_F2}); });
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(flag, 1);

    const th::Run run = th::run([&] { wahlbox(5, 5, 4, 10, 0, items, 0, &flag, {}); });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(th::row_text(24), "Fehler in Modul wahlbox");
}

}  // namespace
