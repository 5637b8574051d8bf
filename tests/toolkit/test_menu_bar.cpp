#include <cstring>

#include "service_fixture.h"
#include "toolkit/input.h"
#include "toolkit/menu_bar.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace {

using service_test::ServiceTest;

constexpr int MENUS = 4;
constexpr int SPACING = 15;

class MenuBarTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        const char* titles[MENUS] = {"ƒDatei ", "ƒAuswerten ", "ƒÜbung ", "Dƒienst "};
        const std::vector<std::vector<const char*>> entries = {
            {" ƒAnalysieren ", " ƒÄndern      ", " ƒPfad        ", " ƒEnde        "},
            {" ƒKurz ", " ƒLang "},
            {" ƒTest "},
            // 30 bytes: the drop-down has to move left to stay on the screen.
            {" ƒFarben                      ", " ƒDrucker                     "},
        };
        for (int m = 0; m < MENUS; ++m) {
            std::strcpy(tk::menu.menu_titles[m], titles[m]);
            tk::menu_column& column = tk::menu.menu_columns[m];
            column.count = static_cast<int16_t>(entries[m].size());
            for (std::size_t j = 0; j < entries[m].size(); ++j)
                std::strcpy(column.entries[j], entries[m][j]);
        }
    }
};

TEST_F(MenuBarTest, DrawsTitlesDropDownAndHelpLine) {
    keys({"Enter"});
    at_wait([] {
        EXPECT_EQ(row_text(0, 10, 51), "Datei          Auswerten      Übung          Dienst");
        EXPECT_EQ(attr_at(0, 10), tk::scr.attr_bright);   // hot letter of the current title
        EXPECT_EQ(attr_at(0, 11), tk::scr.attr_normal);
        EXPECT_EQ(attr_at(0, 26), tk::scr.attr_inverse);
        // Datei's drop-down at column 5, four entries of 14 cells inside a single frame.
        EXPECT_EQ(row_text(1, 5, 16), "┌──────────────┐");
        EXPECT_EQ(row_text(2, 5, 16), "│ Analysieren  │");
        EXPECT_EQ(row_text(5, 5, 16), "│ Ende         │");
        EXPECT_EQ(row_text(6, 5, 16), "└──────────────┘");
        EXPECT_EQ(attr_at(2, 8), tk::scr.attr_inverse);   // the current entry
        EXPECT_EQ(attr_at(3, 8), tk::scr.attr_normal);
        EXPECT_EQ(attr_at(1, 5), tk::scr.attr_bright);    // the frame
    });
    keys({"Down", "Down", "Enter"});
    EXPECT_EQ(tk::menu_bar(MENUS, SPACING), 0 + 256 * 2);

    std::string help(" < F1 = Hilfe >   < ESC = zurück >  < ENTER = Ok >");
    help.resize(80, ' ');
    EXPECT_EQ(row_text(24), help);
    for (int col = 0; col < 80; ++col) EXPECT_EQ(attr_at(0, col), tk::scr.attr_inverse) << col;
    EXPECT_EQ(row_text(2, 5, 16), std::string(16, ' '));
    expect_no_residue();
}

TEST_F(MenuBarTest, DropDownMovesLeftToStayOnTheScreen) {
    keys({"Left", "Enter"});
    at_wait([] {
        // spacing 45 + width 30 + left 5 passes column 78: left becomes 3, frame 48..79.
        EXPECT_EQ(row_text(1, 48, 1), "┌");
        EXPECT_EQ(row_text(1, 79, 1), "┐");
    });
    keys({"Esc"});
    EXPECT_EQ(tk::menu_bar(MENUS, SPACING), -1);
}

TEST_F(MenuBarTest, ChosenTitleIsHighlightedOverItsDropDown) {
    // By hot letter and by click: Auswerten (text from column 25) is current, Datei is not.
    for (bool by_click : {false, true}) {
        SCOPED_TRACE(by_click ? "click" : "hot letter");
        SetUp();
        if (by_click) click(0, 30);
        else keys({"a"});
        at_wait([] {
            EXPECT_EQ(attr_at(0, 26), tk::scr.attr_normal);
            EXPECT_EQ(attr_at(0, 11), tk::scr.attr_inverse);
        });
        keys({"Esc"});
        EXPECT_EQ(tk::menu_bar(MENUS, SPACING), -1);
    }
}

struct KeyCase {
    const char* what;
    std::vector<std::string_view> keys;
    int result;
};

TEST_F(MenuBarTest, Keys) {
    const KeyCase cases[] = {
        {"Esc in the bar", {"Esc"}, -1},
        {"Esc in a drop-down leaves at once", {"Enter", "Esc"}, -1},
        {"hot letter of a title", {"a", "Enter"}, 1},
        {"upper-case hot letter", {"A", "Enter"}, 1},
        {"umlaut hot letter", {"ü", "Enter"}, 2},
        {"Tab and Space move on", {"Tab", "Space", "Enter", "Enter"}, 2},
        {"Left wraps to the last menu", {"Left", "Enter", "Enter"}, 3},
        {"Right in a drop-down opens the next one", {"Enter", "Down", "Right", "Enter"}, 1},
        {"Right on the last menu goes to the first", {"Left", "Enter", "Right", "Down", "Enter"}, 256},
        {"Left on the first menu goes to the last", {"Enter", "Left", "Enter"}, 3},
        {"Up wraps to the last entry", {"Enter", "Up", "Enter"}, 256 * 3},
        {"hot letter of an entry", {"Enter", "e"}, 256 * 3},
        {"umlaut hot letter of an entry", {"Enter", "ä"}, 256},
        {"a letter that is no hot letter", {"Enter", "x", "Enter"}, 0},
        {"Down is ignored in the bar", {"Down", "Enter", "Enter"}, 0},
        {"grey Right and keypad Enter", {"Grey-Right", "0xE00D", "0xE00D"}, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        keys(c.keys);
        EXPECT_EQ(tk::menu_bar(MENUS, SPACING), c.result);
        expect_no_residue();
    }
}

TEST_F(MenuBarTest, Clicks) {
    // Title 1 "Auswerten" has its hot area at columns 21..33 (by its own length).
    click(0, 22);
    keys({"Enter"});
    EXPECT_EQ(tk::menu_bar(MENUS, SPACING), 1);

    // Another title while a drop-down is open opens that title's drop-down.
    keys({"Enter"});
    click(0, 42);
    keys({"Enter"});
    EXPECT_EQ(tk::menu_bar(MENUS, SPACING), 2);

    // An entry, with the left or the right button.
    for (bool right : {false, true}) {
        keys({"Enter"});
        click(4, 8, right);
        EXPECT_EQ(tk::menu_bar(MENUS, SPACING), 256 * 2);
    }

    // Beside both: the drop-down closes and the bar waits; beside the bar: the bar is left.
    keys({"Enter"});
    click(12, 70);
    at_wait([] {
        EXPECT_EQ(tk::win.window_top, 0);
        EXPECT_EQ(row_text(2, 5, 16), std::string(16, ' '));
    });
    click(12, 70);
    EXPECT_EQ(tk::menu_bar(MENUS, SPACING), -1);
    expect_no_residue();
}

}  // namespace
