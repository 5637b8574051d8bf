// The pupil's typing of a test: one field, item after item, with the moves and the cancel.
#include <gtest/gtest.h>

#include "diagnosis/test_run.h"
#include "dg_test_env.h"

namespace {

// Three items without answers. A test queues its keys through entry(), which also runs the typing
// and returns its code, and then reads the stored spellings back with answers().
class TestRunTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        set_items({{"Haus", ""}, {"Boot", ""}, {"Maus", ""}});
        blank_answers();
    }
    // An unanswered item holds 27 blanks, not an empty string. This must follow set_items, which
    // puts in its own pupil texts.
    static void blank_answers() {
        for (int i = 0; i < dg::words.item_count; ++i)
            std::snprintf(dg::words.word_table[i].pupil, dg::ITEM_FIELD, "%s", std::string(27, ' ').c_str());
    }
    static std::vector<std::string> answers() {
        std::vector<std::string> out;
        for (int i = 0; i < dg::words.item_count; ++i) out.push_back(dg::words.word_table[i].pupil);
        return out;
    }
    // Keys: a name of a key, or "=text" for typed text.
    int entry(std::initializer_list<std::string_view> script) {
        // The whole script is queued before the run: "=Haus" types four letters, "Down" presses
        // one key.
        for (std::string_view k : script) {
            if (k.starts_with("=")) {
                th::type(k.substr(1));
            } else {
                th::key(k);
            }
        }
        // The typing ends with 0 when finished and 1 when cancelled or refused, so -1 marks a run
        // that returned nothing.
        int result = -1;
        const th::Run r = th::run([&] { result = dg::dg_test_entry(); });
        EXPECT_FALSE(r.waiting) << r.message;
        return result;
    }
};

using Strings = std::vector<std::string>;
const std::string BLANK(27, ' ');

// In the third case Up stores Boot and returns to the first item; the Hauß typed there is dropped
// by Down, so Haus stays. The second Down passes the answered Boot and reaches the last item.
TEST_F(TestRunTest, MovesBetweenTheItems) {
    const struct {
        const char* what;
        std::initializer_list<std::string_view> keys;
        Strings answers;
    } cases[] = {
        {"Enter on a blank field and Down on an unanswered item stay",
         {"Enter", "=Haus", "Enter", "Enter", "Down", "=Bot", "Enter", "=Maus", "Enter"}, {"Haus", "Bot", "Maus"}},
        {"Up on the first item keeps the answer there",
         {"=Hau", "Up", "=Haus", "Enter", "=Boot", "Enter", "=Maus", "Enter"}, {"Haus", "Boot", "Maus"}},
        {"Up keeps the text, Down drops it and passes answered items",
         {"=Haus", "Enter", "=Boot", "Up", "=Hauß", "Down", "Down", "=Mau", "Enter"}, {"Haus", "Boot", "Mau"}},
        {"blanks around an answer are not stored", {"=  Haus ", "Enter", "=Boot", "Enter", "=Maus", "Enter"},
         {"Haus", "Boot", "Maus"}},
        {"Esc, weitermachen: the item's stored text again",
         {"=Haus", "Enter", "=Bxxt", "Esc", "Enter", "=Boot", "Enter", "=Maus", "Enter"}, {"Haus", "Boot", "Maus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers left from the case before would count as given and change where Down may go.
        blank_answers();
        EXPECT_EQ(entry(c.keys), 0);
        EXPECT_EQ(answers(), c.answers);
    }
}

TEST_F(TestRunTest, DownOnTheLastItemStays) {
    // The last item answered, then back to it with Up: Down stays on it, Enter ends.
    EXPECT_EQ(entry({"=Haus", "Enter", "=Boot", "Enter", "=Maus", "Up", "Down", "Down", "Enter"}), 0);
    EXPECT_EQ(answers(), (Strings{"Haus", "Boot", "Maus"}));
}

// Cancelling does not undo what Enter has already stored: Haus remains, and the two later items
// keep their blanks.
TEST_F(TestRunTest, CancelledByEscInTheQuestion) {
    for (std::string_view answer : {"a", "Esc"}) {
        blank_answers();
        EXPECT_EQ(entry({"=Haus", "Enter", "Esc", answer}), 1);
        EXPECT_EQ(answers(), (Strings{"Haus", BLANK, BLANK}));
    }
}

// The 30 letters typed into the first item are cut to 27.
TEST_F(TestRunTest, ThreeHundredItemsAndAnswersOfAtMost27Letters) {
    std::vector<std::pair<std::string, std::string>> items(300, {"Wort", ""});
    set_items(items);
    blank_answers();
    th::type(std::string(30, 'x'));
    th::key("Enter");
    // Starts at 1 because the first item has already had its answer; the remaining 299 get one
    // letter each.
    for (int i = 1; i < 300; ++i) {
        th::type("a");
        th::key("Enter");
    }
    int result = -1;
    ASSERT_FALSE(th::run([&] { result = dg::dg_test_entry(); }).waiting);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(answers().front(), std::string(27, 'x'));
    EXPECT_EQ(answers().back(), "a");
}

TEST_F(TestRunTest, EmptyWordFileIsRefused) {
    set_items({});
    // Closes the message that refuses the empty list; entry() adds no key of its own here.
    th::key("Enter");
    EXPECT_EQ(entry({}), 1);
}

}  // namespace
