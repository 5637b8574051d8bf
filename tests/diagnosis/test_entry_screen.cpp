#include <gtest/gtest.h>

#include <filesystem>

#include "diagnosis/entry_marks.h"
#include "diagnosis/entry_screen.h"
#include "dg_test_env.h"
#include "diagnosis/data_paths.h"
#include "toolkit/input.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace {

class EntryScreenTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        set_pupil();
    }
    // n items Wort1, Wort2, ... as model and pupil text.
    static void numbered_items(int n) {
        std::vector<std::pair<std::string, std::string>> items;
        for (int i = 1; i <= n; ++i) items.push_back({"Wort" + std::to_string(i), "Wort" + std::to_string(i)});
        set_items(items);
    }
    // Mode 0 edits the pupil's words, mode 1 the models. The result starts at -1, so a run that
    // breaks off before the screen returns passes neither for 0 nor for 1. A run still waiting
    // means that the script held fewer keys than the program asked for.
    int run_screen(int mode = 0) {
        int result = -1;
        const th::Run run = th::run([&] { result = dg::dg_item_entry_screen(mode); });
        EXPECT_FALSE(run.waiting) << run.message;
        return result;
    }
    using Rows = std::vector<std::string>;  // CP437, 80 cells each
    // The rows as they stand when the program waits for the next scripted key, which follows.
    static std::shared_ptr<Rows> rows_then_key(std::string_view key) {
        // Shared with the capture, which fires during the later run, when this function has long
        // returned. Until then the vector is empty, and line() throws through at() instead of
        // reading past its end.
        auto rows = std::make_shared<Rows>();
        pc::headless::snapshot([rows] {
            for (int r = 0; r < 25; ++r) rows->push_back(th::row(r));
        });
        th::key(key);
        return rows;
    }
    static std::string line(const Rows& rows, int r) { return rows.at(r); }
    static std::string pupil(int i) { return dg::words.word_table[i].pupil; }
    static std::string model(int i) { return dg::words.word_table[i].model; }
};

// Ctrl-Y empties the open field and Enter goes on to the next one, so the second item is stored as
// an empty word, which mode 0 accepts. The third item is left as preset.
TEST_F(EntryScreenTest, ThreeItemsAreEnteredAndSaved) {
    set_items({{"Haus", "Haus"}, {"Boot", "Boot"}, {"zu\xDBHause", "zu\xDBHause"}});
    const auto first = rows_then_key("Ctrl-Y");
    th::type("haus");
    th::key("Enter");
    th::key("Ctrl-Y");
    const auto second = rows_then_key("Enter");
    th::key("Alt-S");
    EXPECT_EQ(run_screen(), 0);
    EXPECT_EQ(pupil(0), "haus");
    EXPECT_EQ(pupil(1), "");
    EXPECT_EQ(pupil(2), "zu\xDBHause");
    EXPECT_EQ(tk::win.window_top, -1);

    const Rows& s = *first;
    EXPECT_EQ(line(s, 0).substr(0, 78),
              "┌─ Übung: DIK.#WN   Name: MUSTER             Schüler_Nr.: 12  Übungs_Nr.: 1  ─");
    EXPECT_EQ(line(s, 3).substr(14, 32), " Eingabe der Schülerfehlerworte ");
    EXPECT_EQ(line(s, 3).substr(62, 12), " Itemzahl: 3");
    EXPECT_EQ(line(s, 5).substr(8, 45), " Nr.   Original                    Eingabe   ");
    // The rows hold CP437, so plain literals must compile to one byte a character: corner, 63
    // strokes and corner make up the 65 cells compared.
    EXPECT_EQ(line(s, 6).substr(6, 65), "┌" + std::string(63, '\xC4') + "┐");
    EXPECT_EQ(line(s, 7).substr(7, 40), "   1    Haus                        Haus");
    // The character 0xDB is drawn as a blank in the model's column but as a block in the entry
    // column.
    EXPECT_EQ(line(s, 9).substr(7, 44), "   3    zu Hause                    zu█Hause");
    EXPECT_EQ(line(s, 10).substr(7, 62), std::string(62, ' '));
    EXPECT_EQ(line(s, 7)[70], '\xB3');  // no scroll bar
    EXPECT_EQ(line(s, 23).substr(4, 61),
              "<speichern und zurück>    <Notizen>    <abbrechen>    <Hilfe>");
    // The entry column starts at 43. This capture follows the first Enter, so it shows the typed
    // word in place of the preset one.
    EXPECT_EQ(line(*second, 7).substr(43, 4), "haus");
}

// Rows 7 to 21 hold 15 items, so with 16 the list can move by one only: item 2 lands on row 7 and
// item 16 on row 21.
TEST_F(EntryScreenTest, SixteenItemsPageDownToTheLast) {
    numbered_items(16);
    th::key("PgDn");
    const auto paged = rows_then_key("PgUp");
    const auto back = rows_then_key("Esc");
    EXPECT_EQ(run_screen(), 1);
    const Rows& s = *paged;
    EXPECT_EQ(line(s, 7).substr(7, 13), "   2    Wort2");
    EXPECT_EQ(line(s, 21).substr(7, 14), "  16    Wort16");
    // The scroll bar: arrows, the track and the thumb at the last item.
    EXPECT_EQ(line(s, 7)[70], '\x18');
    // 0xB2 is the track and 0xB0 the thumb; between the arrows they share rows 8 to 20.
    EXPECT_EQ(line(s, 19)[70], '\xB2');
    EXPECT_EQ(line(s, 20)[70], '\xB0');
    EXPECT_EQ(line(s, 21)[70], '\x19');
    EXPECT_EQ(line(*back, 7).substr(7, 13), "   1    Wort1");
}

TEST_F(EntryScreenTest, FewItemsHaveNoPagesAndPgUpGoesToTheFirst) {
    numbered_items(5);
    th::keys({"Down", "Down", "PgDn"});
    const auto after_pgdn = rows_then_key("PgUp");
    // Tells where PgUp went: had the cursor stayed on the third item, the x would have changed
    // Wort3.
    th::type("x");
    th::key("Alt-S");
    EXPECT_EQ(run_screen(), 0);
    EXPECT_EQ(pupil(0), "xort1");  // overwrite mode, on the first item again
    EXPECT_EQ(pupil(2), "Wort3");
    EXPECT_EQ(line(*after_pgdn, 9).substr(7, 13), "   3    Wort3");
}

TEST_F(EntryScreenTest, ThumbOfThreeHundredItemsAtTheLast) {
    numbered_items(300);
    // The comma operator queues Ctrl-End ahead of the capture; the other way round the capture
    // would show the top of the list.
    const auto last = (th::key("Ctrl-End"), rows_then_key("Esc"));
    EXPECT_EQ(run_screen(), 1);
    for (int r = 8; r <= 20; ++r)
        EXPECT_EQ(line(*last, r)[70], r == 20 ? '\xB0' : '\xB2') << r;
    EXPECT_EQ(line(*last, 21).substr(7, 15), " 300    Wort300");
}

TEST_F(EntryScreenTest, OverSignMarksAndEscWithoutQuestion) {
    // The second word already has 27 characters, the full length of a field, so F2 finds no room
    // for its mark and leaves the word alone.
    set_items({{"Hase", "Hase"}, {std::string(27, 'a'), std::string(27, 'a')}});
    th::keys({"F2", "F2", "F2", "Down", "F2", "Esc"});
    EXPECT_EQ(run_screen(), 1);  // marks alone ask nothing
    EXPECT_EQ(pupil(0), "Hase\xEE\xEE\xEE");
    EXPECT_EQ(pupil(1), std::string(27, 'a'));
}

// A mark ends the text typed last: nothing of the longer text that stood in the field before
// comes back behind it, not even after the NUL.
TEST_F(EntryScreenTest, MarksAfterAShorterSpellingEndTheText) {
    const struct {
        const char* model;
        std::string held;  // the field's text before
        const char* typed;
        std::initializer_list<std::string_view> marks;
        std::string stored;
    } cases[] = {
        {"Fahrrad", "Fahrrad", "Farad", {"F2"}, "Farad\xEE"},
        {"Fahrrad", "Fahrrad", "Farad", {"F2", "F2"}, "Farad\xEE\xEE"},
        {"Fahrrad", "Fahrrad", "Fahrad", {"F2"}, "Fahrad\xEE"},
        {"mit", "mitnehmen", "mit", {"F4"}, "mit+"},
        {"Hase", "Hase", "H", {"F4", "F2"}, "H+\xEE"},
        {"Haus", "Haus", "", {"F2"}, "\xEE"},
        {"aaa", std::string(27, 'a'), "aaa", {"F2"}, "aaa\xEE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " after " + c.held);
        reset_program();
        set_pupil();
        set_items({{c.model, c.held}, {"Boot", "Boot"}});
        th::key("Ctrl-Y");
        th::type(c.typed);
        th::keys(c.marks);
        auto field = std::make_shared<std::string>();
        pc::headless::snapshot([field] { *field = std::string(dg::words.word_table[0].pupil, dg::ITEM_FIELD); });
        th::key("Alt-S");
        EXPECT_EQ(run_screen(), 0);
        EXPECT_EQ(*field, c.stored + std::string(dg::ITEM_FIELD - c.stored.size(), '\0'));
    }
}

TEST_F(EntryScreenTest, JoinMarkJoinsWithTheNextItemOnLeaving) {
    set_items({{"zu", "zu"}, {"Hause", "Hause"}, {"Maus", "Maus"}});
    th::key("Ctrl-Y");
    th::type("zuhause");
    th::keys({"F4", "F4", "Down", "Ctrl-Y", "Enter", "Alt-S"});  // the second F4 rings
    EXPECT_EQ(run_screen(), 0);
    EXPECT_EQ(th::beeps(), 1);
    EXPECT_EQ(dg::header.item_count, 2);
    EXPECT_EQ(model(0), "zu\xDBHause");
    EXPECT_EQ(pupil(0), "zuhause");
    EXPECT_EQ(model(1), "Maus");
    EXPECT_EQ(pupil(1), "Maus");
}

TEST_F(EntryScreenTest, CancelQuestionAfterChanges) {
    set_items({{"Haus", "Haus"}});
    th::key("Ctrl-Y");
    th::type("hauz");
    const auto question = rows_then_key("Esc");
    th::key("e");  // Eingabe fortsetzen
    th::key("Alt-S");
    EXPECT_EQ(run_screen(), 0);
    EXPECT_EQ(pupil(0), "hauz");

    // The second run starts from a fresh program, so pupil and items have to be set again.
    reset_program();
    set_pupil();
    set_items({{"Haus", "Haus"}});
    th::key("Ctrl-Y");
    th::type("hauz");
    th::keys({"Esc", "n"});  // nicht speichern
    EXPECT_EQ(run_screen(), 1);
    EXPECT_EQ(pupil(0), "hauz");  // kept in memory, only not saved
}

TEST_F(EntryScreenTest, ButtonsByTabAndClicks) {
    set_items({{"Haus", "Haus"}, {"Boot", "Boot"}});
    tk::m_reset();
    th::keys({"Tab", "Tab"});  // Notizen
    auto focus_attr = std::make_shared<int>(-1);
    // Column 33 lies inside <Notizen>: on row 23 the save button covers columns 4 to 25, four
    // blanks follow, and this button covers 30 to 38.
    pc::headless::snapshot([focus_attr] { *focus_attr = th::attr(23, 33); });
    th::key("Enter");
    th::key("Enter");  // the note editor has no name here: its message
    th::click(8, 20);   // the second row
    th::key("Ctrl-Y");
    th::type("bot");
    th::key("Enter");
    // Items start on row 7, so row 12 would be the sixth of only two. The x typed next still
    // reaches the second item and turns bot into xot.
    th::click(12, 20);  // below the last item: the cursor stays
    th::key("x");
    th::click(23, 10);  // speichern und zurück
    EXPECT_EQ(run_screen(), 0);
    EXPECT_EQ(pupil(1), "xot");
    EXPECT_EQ(*focus_attr, tk::scr.attr_normal);  // the focused button
}

// An Alt key that left the field must not make the next plain key on a button count as one.
TEST_F(EntryScreenTest, PlainKeysWorkOnTheButtonReachedByAnAltKey) {
    set_items({{"Haus", "Haus"}});
    th::keys({"Alt-H", "x", "Esc"});  // key help, closed; Esc on "Hilfe" leaves
    EXPECT_EQ(run_screen(), 1);

    // This run goes on in the same program without a reset, which works because the first one left
    // the item unchanged.
    th::keys({"Alt-H", "x", "Tab"});  // from "Hilfe" round to the field
    th::key("Ctrl-Y");
    th::type("hauz");
    th::key("Alt-S");
    EXPECT_EQ(run_screen(), 0);
    EXPECT_EQ(pupil(0), "hauz");
}

TEST_F(EntryScreenTest, AltNEditsTheNoteOfThePupilFile) {
    std::filesystem::create_directories(host("DATEN/NOTIZ_D"));
    dg::paths.notes_path = "C:\\DATEN\\NOTIZ_D\\DIK12_1.NOT";
    set_items({{"Haus", "Haus"}});
    th::key("Alt-N");
    th::type("Schreibt Wörter mit ä");
    th::key("Enter");
    th::type("Übt ß und ü");
    th::key("Alt-S");  // the note saved, back in the entry screen
    th::key("Alt-S");
    EXPECT_EQ(run_screen(), 0);
    // Typed characters are stored as CP437 bytes and each line ends in CR LF, the last one too.
    // The literal is split after \x9A because the b behind it would be read as a further hex
    // digit.
    EXPECT_EQ(read_host("DATEN/NOTIZ_D/DIK12_1.NOT"),
              std::vector<uint8_t>(std::begin("Schreibt W\x94rter mit \x84\r\n\x9A" "bt \xE1 und \x81\r\n"),
                                   std::end("Schreibt W\x94rter mit \x84\r\n\x9A" "bt \xE1 und \x81\r\n") - 1));
}

TEST_F(EntryScreenTest, CorrectionModeRefusesAnEmptyCorrection) {
    // Where mode 0 stores an empty word, mode 1 opens the field again, so the script has to empty
    // and fill it a second time.
    set_items({{"Hund", "Hunt"}});
    th::key("Ctrl-Y");
    th::key("Enter");  // refused: the field opens again
    th::key("Ctrl-Y");
    th::type("Hund");
    const auto reopened = rows_then_key("Alt-S");
    EXPECT_EQ(run_screen(1), 0);
    EXPECT_EQ(model(0), "Hund");
    // The title row lies under the text context of the free text; the column heads tell the mode.
    EXPECT_NE(line(*reopened, 5).find("Schülerwort"), std::string::npos);
    // Column 15 holds the pupil's word here; in mode 0 the model stands there.
    EXPECT_EQ(line(*reopened, 7).substr(15, 4), "Hunt");
}

// The item count stands whole in both modes: in the correction the text context covers rows
// 1 to 4 up to column 67, so the count goes beside the column heads on row 5.
TEST_F(EntryScreenTest, ItemCountStandsWholeInBothModes) {
    const auto framed = [](std::string inner) {  // columns 1 to 78 inside the frame
        inner.resize(78, ' ');
        return "\xB3" + inner + "\xB3";
    };
    const auto at = [](std::string row, int col, const std::string& text) {
        return row.replace(static_cast<std::size_t>(col), text.size(), text);
    };
    const std::string blank(78, ' ');
    const std::string heads0 = at(at(at(blank, 7, " Nr."), 13, " Original  "), 41, " Eingabe  ");
    const std::string heads1 = at(at(at(blank, 7, " Nr."), 13, " Schülerwort "), 41, " Korrektur ");
    const struct {
        int mode;
        std::string row3_right;  // from column 62 on
        std::string row5;
    } cases[] = {
        {0, " Itemzahl: 10    \xB3", framed(heads0)},
        {1, "     \xB3           \xB3", framed(at(heads1, 61, " Itemzahl: 10"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        numbered_items(10);
        const auto shown = rows_then_key("Esc");
        EXPECT_EQ(run_screen(c.mode), 1);
        EXPECT_EQ(line(*shown, 3).substr(62), c.row3_right);
        EXPECT_EQ(line(*shown, 5), c.row5);
    }
}

TEST_F(EntryScreenTest, EmptyWordTableIsRefused) {
    const auto box = shot_then_key("Enter");
    EXPECT_EQ(run_screen(), 1);
    EXPECT_NE(box->find("Die Wortdatei ist leer!"), std::string::npos);
}

TEST_F(EntryScreenTest, JoinsOfMarkedItems) {
    const struct {
        const char* what;
        // Runs opposite to the mode of the entry screen: 0 looks for the join mark on the model, 1
        // on the pupil's word.
        int mode;
        // Model and pupil word of each item; a + at the end is the join mark. The marked side is
        // joined without a gap, Fahr+ and rad giving Fahrrad, while the other side keeps a
        // separator: a blank between pupil words, 0xDB between models.
        std::vector<std::pair<std::string, std::string>> items, expected;
        // Here 20 and 7 letters, 27 together, are already refused, though a single entry may have
        // 27.
        bool too_long;
    } cases[] = {
        {"correction: two written words are one", 0,
         {{"Fahr+", "Fahr"}, {"rad", "rad"}, {"Auto", "Auto"}},
         {{"Fahrrad", "Fahr rad"}, {"Auto", "Auto"}}, false},
        {"entry: one written word is two, over-signs last", 1,
         {{"zu", "zu\xEEhause+"}, {"Hause", ""}},
         {{"zu\xDBHause", "zuhause\xEE"}}, false},
        {"a mark on the last item is dropped", 1, {{"Haus", "Haus+"}}, {{"Haus", "Haus"}}, false},
        {"too long: not joined, mark dropped", 1,
         {{"a", std::string(20, 'b') + "+"}, {"c", std::string(7, 'd')}},
         {{"a", std::string(20, 'b')}, {"c", std::string(7, 'd')}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        set_items(c.items);
        // Only the too long case shows a box. In the others the Enter stays unread and no picture
        // is taken, so the text searched below is not found.
        const auto box = shot_then_key("Enter");
        int result = -1;
        ASSERT_FALSE(th::run([&] { result = dg::dg_join_marked_items(c.mode); }).waiting);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(dg::header.item_count, static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(model(static_cast<int>(i)), c.expected[i].first) << i;
            EXPECT_EQ(pupil(static_cast<int>(i)), c.expected[i].second) << i;
        }
        EXPECT_EQ(box->find(utf8(u8"zulässige  Wortlänge")) != std::string::npos, c.too_long);
    }
}

}  // namespace
