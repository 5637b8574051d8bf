#include <cstring>

#include "platform/pc.h"
#include "service_fixture.h"
#include "toolkit/edit_field.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/windows.h"

namespace {

using service_test::ServiceTest;

// Two edit fields, a group of two choices and a button of the caller; 8 entries with the
// standard buttons, which stand on row 13 at columns 10, 27 and 42.
class SelectBoxTest : public ServiceTest {
protected:
    static constexpr int COUNT = 8;
    static constexpr int OK = 5, ABBRUCH = 6, HILFE = 7;
    char name[11] = "Otto";
    char date[11] = "";

    void SetUp() override {
        ServiceTest::SetUp();
        std::strcpy(name, "Otto");
        date[0] = '\0';
        tk::sel_set_edit(0, 5, 10, "ƒName", 0x3100, name, 's', 10);
        tk::sel_set_edit(1, 6, 10, "ƒDatum", 0x2000, date, 'd', 10);
        tk::sel_set_choice(2, 8, 14, 'A', 1, "ƒja", 0x2400);
        tk::sel_set_choice(3, 8, 24, 'A', 0, "nƒein", 0x1200);
        tk::sel_set_button(4, 10, 10, "<ƒTest>", 0x1400);
        std::strcpy(tk::sel.select_title, " Probe ");
    }
    static int state(int i) { return tk::sel.select_items[i].state; }
};

TEST_F(SelectBoxTest, DrawsEveryItemKind) {
    at_wait([] {
        // top 5 - 3, left (14 - 5) - 2, right (Hilfe 42 + 7) + 2, bottom the button row.
        const auto row = [](std::vector<std::pair<int, std::string>> pieces) {
            pieces.emplace_back(7, "│");
            pieces.emplace_back(52, "│");
            return compose(7, 46, pieces);
        };
        std::string line;
        for (int i = 0; i < 44; ++i) line += "─";
        EXPECT_EQ(row_text(2, 7, 46), "┌" + line + "┐");
        EXPECT_EQ(row_text(3, 7, 46), row({{9, " Probe "}}));
        EXPECT_EQ(row_text(5, 7, 46), row({{10, "Name"}, {17, "[Otto"}, {28, "]"}}));
        EXPECT_EQ(row_text(6, 7, 46), row({{10, "Datum"}, {18, "["}, {29, "]"}}));
        EXPECT_EQ(row_text(8, 7, 46), row({{10, "<∙> ja"}, {20, "< > nein"}}));
        EXPECT_EQ(row_text(10, 7, 46), row({{10, "<Test>"}}));
        EXPECT_EQ(row_text(12, 7, 46), "├" + line + "┤");
        EXPECT_EQ(row_text(13, 7, 46), row({{10, "<Ok, weiter>"}, {27, "<Abbruch>"}, {42, "<Hilfe>"}}));
        EXPECT_EQ(row_text(14, 7, 46), "└" + line + "┘");
        EXPECT_EQ(attr_at(3, 9), tk::scr.attr_normal);
        EXPECT_EQ(attr_at(5, 11), tk::scr.attr_inverse);
        EXPECT_EQ(attr_at(5, 10), tk::scr.attr_bright);  // hot letter
    });
    keys({"Esc"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    expect_no_residue();
}

TEST_F(SelectBoxTest, OkBeforeEveryFieldIsConfirmedGivesZeroThenOne) {
    // Alt-O from inside the first field takes its text and activates Ok.
    keys({"Alt-O"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), 0);
    EXPECT_EQ(state(0), 1);
    EXPECT_EQ(state(1), 0);
    // Called again unchanged: the first field stays confirmed.
    keys({"Tab"});
    type("01.02.2003");
    keys({"Enter", "Alt-O"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), 1);
    EXPECT_STREQ(name, "Otto");
    EXPECT_STREQ(date, "01.02.2003");
}

TEST_F(SelectBoxTest, EscInAFieldCancelsAndKeepsTheBuffer) {
    type("abc");
    keys({"Esc"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    EXPECT_STREQ(name, "Otto");
    EXPECT_EQ(state(0), 0);
}

TEST_F(SelectBoxTest, EnterInAFieldMovesOnAndTabLeavesAnEmptyField) {
    keys({"Ctrl-Y", "Enter"});       // field 0 emptied, taken; focus on the date field
    at_wait([] { EXPECT_EQ(tk::sel.select_items[1].state, 0); });
    keys({"Tab", "Esc"});            // the empty date field left with Tab counts as confirmed
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(state(0), 1);
    EXPECT_EQ(state(1), 1);
}

TEST_F(SelectBoxTest, ChoicesByKeyAndClick) {
    // Space and Enter on a choice choose it and the box stays open.
    keys({"Tab", "Tab", "Tab", "Space"});
    at_wait([this] {
        EXPECT_EQ(state(3), 1);
        EXPECT_EQ(state(2), 0);
        EXPECT_EQ(row_text(8, 21, 1), "∙");
        EXPECT_EQ(row_text(8, 11, 1), " ");
    });
    keys({"Shift-Tab", "Enter"});
    at_wait([this] { EXPECT_EQ(state(2), 1); });
    click(8, 24);  // on the label of "nein"
    at_wait([this] { EXPECT_EQ(state(3), 1); });
    click(8, 21);  // the chosen item again: nothing changes
    keys({"Esc"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    EXPECT_EQ(state(3), 1);
    EXPECT_EQ(state(2), 0);
}

TEST_F(SelectBoxTest, ButtonsBySpaceClickAndDoubleClick) {
    keys({"Alt-T", "Space"});  // Alt-T moves to the caller's button; Space does nothing there
    click(13, 12);             // a single click on Ok only moves the focus
    at_wait([] { EXPECT_EQ(attr_at(13, 12), tk::scr.attr_normal); });
    keys({"Space"});
    click(13, 29, false, true);  // a double click on Abbruch activates it
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    // The alt key of an edit field starts editing it.
    keys({"Alt-T", "Alt-D"});
    type("31.12.1999");
    keys({"Enter", "Alt-O"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), 1);  // the name was taken in the first call
    EXPECT_STREQ(date, "31.12.1999");
}

TEST_F(SelectBoxTest, ADateFieldCannotBeLeftEmptyWithEnter) {
    std::strcpy(date, "01.01.2000");
    keys({"Tab", "Ctrl-Y", "Enter"});
    at_wait([] { EXPECT_EQ(row_text(14, 29, 21), " Fehlerhaftes Datum! "); });
    keys({"Space", "Tab", "Esc"});  // the box closes on a key, then Tab leaves the empty field
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    EXPECT_STREQ(date, "");
}

TEST_F(SelectBoxTest, HelpScreenAndCtrlC) {
    keys({"Alt-H"});
    at_wait([] {
        EXPECT_EQ(row_text(3, 8, 19), " Dialogbox - Hilfe ");
        EXPECT_EQ(row_text(12, 4, 71), "│ ALT_O = Ok und weiter         │   │  zu aktivieren                  │");
        EXPECT_EQ(row_text(19, 3, 3), "├──");
    });
    keys({"Esc", "0x2E03"});  // Ctrl-C arrives as a key and is ignored
    // "weitere Hilfe" hands over to the program's help; the box goes on with its focus.
    static int help_calls;
    help_calls = 0;
    tk::input.help_hook = [] { ++help_calls; };
    keys({"Enter", "w", "Esc"});
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    EXPECT_EQ(help_calls, 1);
    expect_no_residue();
}

TEST_F(SelectBoxTest, FocusColourOfAnEarlierBoxIsNotRepainted) {
    keys({"Alt-T", "Esc"});  // the last focus is the caller's button at (10, 10)
    EXPECT_EQ(tk::SELECT_BOX(COUNT), -1);
    tk::scr_put_run(10, 10, 'x', 6, 0x1E);
    tk::sel_set_edit(0, 16, 30, "ƒName", 0x3100, name, 's', 10);
    keys({"Esc"});
    EXPECT_EQ(tk::SELECT_BOX(4), -1);
    EXPECT_EQ(attr_at(10, 10), 0x1E);
}

TEST_F(SelectBoxTest, LayoutStops) {
    std::strcpy(tk::sel.select_title, std::string(60, 'T').c_str());
    keys({"Enter"});
    try {
        tk::SELECT_BOX(COUNT);
        FAIL() << "no stop";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.code, -1);
        const std::string text = "Bereichsfehler in Modul SELECT_BOX: uz=13 * rsp=51 * oz=2 * lisp=7";
        EXPECT_EQ(row_text(14, 0, static_cast<int>(text.size())), text);
    }
    try {
        tk::SELECT_BOX(21);
        FAIL() << "no stop";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.code, -1);
        EXPECT_EQ(row_text(24, 0, 21), "zu viele select_Items");
    }
}

struct EditCase {
    const char* what;
    const char* initial;
    int width;
    int mode;
    char kind;
    std::vector<std::string_view> keys;
    const char* result;
};

TEST_F(ServiceTest, FieldEditorKeys) {
    const EditCase cases[] = {
        {"End goes past the last character", "abc", 5, 0, 's', {"End", "x", "Enter"}, "abcx"},
        {"End on a full field stays on the last", "abc", 3, 0, 's', {"End", "x", "Enter"}, "abx"},
        {"Del", "abc", 5, 0, 's', {"Del", "Enter"}, "bc"},
        {"Backspace", "abc", 5, 0, 's', {"Right", "Backspace", "Enter"}, "bc"},
        {"Backspace on the first position", "abc", 5, 0, 's', {"Backspace", "Enter"}, "abc"},
        {"insert mode", "abc", 5, 1, 's', {"x", "Enter"}, "xabc"},
        {"Ins toggles", "abc", 5, 0, 's', {"Ins", "x", "Enter"}, "xabc"},
        {"Ins locked from mode 2", "abc", 5, 2, 's', {"Ins", "x", "Enter"}, "xbc"},
        {"leading blanks stay", " ab", 5, 0, 's', {"Enter"}, " ab"},
        {"Ctrl-Y blanks the field", "abc", 5, 0, 's', {"Ctrl-Y", "z", "Enter"}, "z"},
        {"Ctrl-Q Y blanks to the end", "abcde", 5, 0, 's', {"Right", "Right", "Ctrl-Q", "y", "Enter"}, "ab"},
        {"Esc gives the text as it stands", "abc", 5, 0, 's', {"x", "Esc"}, "xbc"},
        {"Ctrl-Break is not typed", "abc", 5, 0, 's', {"0x0000", "Enter"}, "abc"},
        {"a letter in a number field", "12", 5, 0, 'i', {"a", "-", "Enter"}, "-2"},
        {"a blank field", "abc", 5, 0, 's', {"Ctrl-Y", "Tab"}, ""},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        keys(c.keys);
        int alt_exit = -1;
        EXPECT_EQ(tk::inp_edit_field(3, 4, c.kind, c.width, c.initial, 0x70, c.mode, &alt_exit, {}),
                  c.result);
        EXPECT_EQ(alt_exit, 0);
    }
}

TEST_F(ServiceTest, FieldEditorFullInsertRingsAndExitKeys) {
    const long bells = pc::beep_count();
    keys({"x", "Alt-O"});
    int alt_exit = 0;
    EXPECT_EQ(tk::inp_edit_field(3, 4, 's', 3, "abc", 0x70, 1, &alt_exit, {0x1800}), "abc");
    EXPECT_EQ(pc::beep_count(), bells + 1);
    EXPECT_EQ(alt_exit, 1);
    EXPECT_EQ(tk::input.key_word, 0x1800);
    EXPECT_EQ(row_text(3, 4, 3), "abc");
}

}  // namespace
