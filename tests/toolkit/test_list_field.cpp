/*
 * Tests the list box from which the user picks one of several texts. set_texts() prepares the
 * strings and the pointer array the box works on, keys and clicks are queued, and pick() runs the
 * box and returns the chosen index or -1. The box remembers its place in list_state between calls,
 * so tests that need a fresh start reset it first and others rely on it carrying over. The page
 * has 14 rows, 6 to 19, and the chosen index is the top item plus the bar's distance from row 6.
 */
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "toolkit/list_field.h"

namespace tk {
namespace {

// The texts count from 0, so the number in a text is also the index that pick() returns for it.
std::vector<std::string> numbered(int count, const char* stem = "Eintrag") {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(std::string(stem) + " " + std::to_string(i));
    return texts;
}

class ListField : public DialogTest {
protected:
    std::vector<std::string> texts_;
    std::vector<const char*> ptrs_;

    void set_texts(std::vector<std::string> texts) {
        texts_ = std::move(texts);
        ptrs_.clear();
        // The pointers are taken after the strings have reached their final place. Short strings
        // keep their characters inside the string object, so a pointer taken before a copy or move
        // could end up pointing at nothing.
        for (const std::string& t : texts_) ptrs_.push_back(t.c_str());
    }
    int pick() {
        // -9 is no result used in these tests, so a box that ended without returning one cannot
        // pass for a choice or a cancel.
        int result = -9;
        const th::Run r = run([&] {
            result = list_field(ptrs_.data(), static_cast<int>(ptrs_.size()), scr.attr_inverse,
                                scr.attr_inverse);
        });
        EXPECT_FALSE(r.exited) << r.message;
        EXPECT_EQ(win.window_top, -1);
        EXPECT_EQ(mouse.hot_area_level, 0);
        return result;
    }
    // Read from the remembered place, which is still there after the box has closed. top is an
    // index into the texts, while bar_row is a row of the screen.
    static int top() { return list_state.list_memory.top; }
    static int bar() { return list_state.list_memory.bar_row; }
};

TEST_F(ListField, KeySequencesMoveTopAndBar) {
    // A page key moves by 13, one less than the page, so one item stays in view: three PgDn stop
    // at 26 because 39 would be past 30 items. Fifteen Downs use 13 to bring the bar to row 19 and
    // the other two to scroll the top to 2. When the last item is already in view, Ctrl-PgDn moves
    // only the bar: item 29 with top 26 lies on row 9.
    const struct {
        int count;
        std::vector<std::string_view> keys;
        int top, bar;
    } cases[] = {
        {1, {"Up", "Down", "PgUp", "PgDn", "Ctrl-PgDn"}, 0, 6},
        {14, {"Ctrl-End"}, 0, 19},
        {14, {"Ctrl-End", "PgDn"}, 13, 6},             // the 14th text alone, the bar back on 6
        {20, {"Ctrl-End", "PgDn"}, 13, 6},             // the page is too short for row 19
        {30, {"Ctrl-PgDn"}, 29, 6},
        {30, {"Ctrl-PgDn", "PgUp"}, 16, 6},
        {30, {"Ctrl-PgDn", "Ctrl-End"}, 29, 6},
        {30, {"PgDn", "PgDn", "PgDn"}, 26, 6},
        {30, {"Ctrl-End"}, 0, 19},
        {30, {"PgDn", "Ctrl-End"}, 13, 19},
        {30, {"PgDn", "PgDn", "Ctrl-PgDn"}, 26, 9},    // the last item already on the page
        {30, {"PgDn", "Ctrl-PgUp"}, 0, 6},
        {30, {"Down", "Down", "Down", "Ctrl-Home"}, 0, 6},
        {30, {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
              "Down", "Down", "Down", "Down", "Down"}, 2, 19},
        {30, {"PgDn", "Up"}, 12, 6},                   // scrolls down by one row
        {30, {"Grey-PgDn", "Grey-Down"}, 13, 7},
        {3, {"Down", "Down", "Down", "Down"}, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.keys.size() << " keys");
        // Without this, a case with as many items as the one before would start at the place that
        // one left.
        reset_list_field_state();
        set_texts(numbered(c.count));
        for (std::string_view k : c.keys) th::key(k);
        Page seen;
        snapshot(seen);
        th::key("Esc");
        EXPECT_EQ(pick(), -1);
        EXPECT_EQ(top(), c.top);
        EXPECT_EQ(bar(), c.bar);
        // The page shows the top item on row 6, the marker and the bar on the bar row.
        EXPECT_EQ(seen.text(6, 15, 10), (texts_[c.top] + "          ").substr(0, 10));
        EXPECT_EQ(seen.text(c.bar, 13, 1), "\x1A");
        EXPECT_EQ(seen.attr(c.bar, 15), scr.attr_normal);
        // Compares with a row that is not under the bar: row 6, or row 7 when the bar is on 6
        // itself.
        EXPECT_EQ(seen.attr(c.bar == 6 ? 7 : 6, 15), scr.attr_inverse);
    }
}

TEST_F(ListField, WaysToChooseAndCancel) {
    // Tab goes from the list through "Ok", "Abbruch" and "Hilfe", so the fourth one is back on the
    // list. Button letters work with and without Alt while the list has the focus, and keys
    // without a meaning such as x are passed over.
    const struct {
        std::vector<std::string_view> keys;
        int result;
    } cases[] = {
        {{"Enter"}, 0},
        {{"Down", "Down", "Enter"}, 2},
        {{"Down", "KP-Enter"}, 1},
        {{"Down", "'o"}, 1},
        {{"Down", "Alt-O"}, 1},
        {{"Down", "Tab", "Enter"}, 1},                  // "Ok" takes the item under the bar
        {{"Tab", "Tab", "Enter"}, -1},
        {{"Tab", "Tab", "Tab", "Tab", "Down", "Enter"}, 1},  // Tab wraps back to the list
        {{"Shift-Tab", "Alt-L", "Down", "Enter"}, 1},
        {{"'A"}, -1},
        {{"Alt-A"}, -1},
        {{"Alt-X", "'x", "Esc"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, result " << c.result);
        reset_list_field_state();
        set_texts(numbered(5));
        for (std::string_view k : c.keys) {
            // A lone quote would count as a key name; only a quote with something behind it is
            // typed as text.
            if (k.size() > 1 && k[0] == '\'') th::type(k.substr(1));
            else th::key(k);
        }
        EXPECT_EQ(pick(), c.result);
    }
}

TEST_F(ListField, MouseOnRowsButtonsAndTrack) {
    ASSERT_EQ(m_reset(), 1);
    set_texts(numbered(5));
    // Five texts fill rows 6 to 10, so row 15 is empty. Row 8 is the third text, index 2.
    th::click(15, 20);  // below the last text: the bar stays
    th::click(8, 20);
    th::key("Enter");
    EXPECT_EQ(pick(), 2);

    reset_list_field_state();
    // No Enter follows, so the double click has to move the bar and choose in one go.
    th::double_click(9, 20);
    EXPECT_EQ(pick(), 3);

    reset_list_field_state();
    th::click(22, 30);  // "Abbruch"
    EXPECT_EQ(pick(), -1);

    reset_list_field_state();
    set_texts(numbered(30));
    // The track click moves the top to 13 and the arrow moves the bar one row down, so "Ok" takes
    // 13 + 1 = 14. Column 51 is the left edge 13 plus the inner width of 37 plus 1.
    th::click(18, 51);  // the track below the thumb pages down
    th::click(19, 51);  // the down arrow
    th::click(22, 15);  // "Ok, weiter"
    EXPECT_EQ(pick(), 14);
    // No reset here: the box opens again on item 14, the arrow goes to 13 and the page up reaches
    // 0.
    th::click(6, 51);   // the up arrow
    th::click(10, 51);  // above the thumb: pages up
    th::key("Enter");
    EXPECT_EQ(pick(), 0);
}

TEST_F(ListField, SameListContinuesWhereItStopped) {
    set_texts(numbered(30));
    // PgDn puts the top on 13 and three Downs add 3, which makes 16. The place is kept although
    // the box is left by Esc.
    th::keys({"PgDn", "Down", "Down", "Down", "Esc"});
    EXPECT_EQ(pick(), -1);

    // The same list again, or with only a later text changed: the same place.
    th::key("Enter");
    EXPECT_EQ(pick(), 16);
    texts_[2] = "anders";
    // Passing texts_ by value makes new strings at new addresses, so the list cannot be recognised
    // by its pointers.
    set_texts(texts_);
    th::key("Enter");
    EXPECT_EQ(pick(), 16);

    // A changed first text is a new list; then the old list is new again too.
    std::vector<std::string> other = texts_;
    other[0] = "anders";
    set_texts(other);
    th::key("Enter");
    EXPECT_EQ(pick(), 0);
    // Only the latest list is remembered, so the first one starts from the top after another has
    // been shown.
    set_texts(numbered(30));
    th::key("Enter");
    EXPECT_EQ(pick(), 0);

    // A different count is a new list as well.
    set_texts(numbered(29));
    th::key("Enter");
    EXPECT_EQ(pick(), 0);
}

TEST_F(ListField, WidthFollowsTheTextsInTheirOrder) {
    const struct {
        // The expected widths fit a start of 35 and two extra columns whenever a text is wider
        // than the width so far. With {36, 37} the first text gives 38 and the second already
        // fits; with {37, 36} the first gives 39.
        std::vector<int> lens;
        int width, left;
    } cases[] = {
        {{10, 35}, 35, 13},
        {{36, 37}, 38, 13},
        {{37, 36}, 39, 13},
        {{60}, 62, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width);
        std::vector<std::string> texts;
        for (int n : c.lens) texts.push_back(std::string(n, 'x'));
        set_texts(texts);
        Page seen;
        snapshot(seen);
        th::key("Esc");
        EXPECT_EQ(pick(), -1);
        EXPECT_EQ(list_state.text_width, c.width);
        EXPECT_EQ(list_state.left, c.left);
        // F is the text width with one column on each side. For width 62 the right border lies at
        // 12 + 64 + 3 = 79, the last column of the screen, which is why that box starts one column
        // further left than the others.
        const int L = c.left, F = c.width + 2;
        EXPECT_EQ(seen.text(3, L - 2, 1), "┌");
        EXPECT_EQ(seen.text(3, L + F + 3, 1), "┐");
        EXPECT_EQ(seen.text(21, L - 2, 1), "├");
        EXPECT_EQ(seen.text(21, L + F + 3, 1), "┤");
        EXPECT_EQ(seen.text(6, L + F + 1, 1), "\x18");
        EXPECT_EQ(seen.text(19, L + F + 1, 1), "\x19");
        EXPECT_EQ(seen.text(7, L + F + 1, 1), "\xB0");  // the thumb
        EXPECT_EQ(seen.text(4, L + 2, 5), "Liste");
        EXPECT_EQ(seen.attr(4, L + 2), scr.attr_bright);
        EXPECT_EQ(seen.text(22, L + 1, 36), "<Ok, weiter>   <Abbruch>   <Hilfe>  ");
    }
}

TEST_F(ListField, EmptyListAndTooWideTexts) {
    // An empty list counts as cancelled and opens no window. No key is queued, so it must not wait
    // either.
    EXPECT_EQ(list_field(nullptr, 0, scr.attr_inverse, scr.attr_inverse), -1);
    EXPECT_EQ(win.window_top, -1);

    set_texts({std::string(75, 'x')});
    th::key("Enter");
    // Run directly and not through pick(), which would count the exit as a failure.
    const th::Run r = th::run([&] { list_field(ptrs_.data(), 1, scr.attr_inverse, scr.attr_inverse); });
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, -99);
    EXPECT_EQ(th::row_text(24), " Bereichsfehler in Modul m-feld: 1");
}

TEST_F(ListField, HelpPageAndFurtherHelp) {
    // Static because the hook below has no captures, yet still has to store what it saw.
    static const char* seen_context = nullptr;
    input.help_hook = [] { seen_context = input.help_context; };
    set_texts(numbered(3));
    Page help;
    th::type("h");
    snapshot(help);
    // Tab and Enter call for further help from the help page, which runs the hook. Esc closes the
    // page, and Down and Enter then go to the list and choose index 1.
    th::keys({"Tab", "Enter", "Esc", "Down", "Enter"});
    EXPECT_EQ(pick(), 1);  // the focus is back on the list after the help
    EXPECT_STREQ(seen_context, ".MARKIERFELD");
    EXPECT_EQ(help.text(3, 8, 23), " Listenauswahl - Hilfe ");
    EXPECT_EQ(help.text(6, 4, 71),
              "┌─ Tastatur ──── ^=CTRL ────────┐   ┌─  Maus ─────────────────────────┐");
    EXPECT_EQ(help.text(11, 4, 71),
              "│ \x18/\x19 = Element auf/ab          │   │  einmal drücken, um Funktion    │");
    EXPECT_EQ(help.text(18, 4, 71),
              "└───────────────────────────────┘   └─────────────────────────────────┘");
}

}  // namespace
}  // namespace tk
