// The evaluation list screens: what they list, what a chosen line opens, and the detail
// windows' colours.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/analysis_screens.h"
#include "diagnosis/evaluation.h"
#include "evaluation_fixture.h"
#include "fd_golden.h"
#include "platform/pc.h"
#include "toolkit/list_field.h"

namespace {

// Each test loads an error file built in memory, queues keys and snapshots in the order they are
// to take effect, and only then starts the screen with th::run. The snapshots fill local variables
// while the screen runs, so the checks on them must come after the run.
class AnalysisScreensTest : public EvaluationFixture {
protected:
    // Copies the whole text page, one 16-bit cell per position with the character in the low byte
    // and the colour attribute in the high byte. A copy is needed because the next window draws
    // over the same cells.
    static std::vector<uint16_t> page_now() {
        std::vector<uint16_t> cells;
        for (int i = 0; i < pc::TEXT_CELLS; ++i) cells.push_back(pc::cell(i));
        return cells;
    }
};

// The list must choose by error count, not by comparing the two texts: item 5 is stored unequal
// but has count 0, so only items 9 and 299 appear.
TEST_F(AnalysisScreensTest, WrongWordsAreListedAndTheLastOfThreeHundredOpens) {
    fd::Header h;
    h.n = 300;
    h.wrong_items = 2;
    std::vector<fd::Record> records(300, {"Haus", "Haus", 0});
    records[5] = {"guten\xDBTag", "guten Tag", 0};  // an inner blank is no error
    records[9] = {"Rad", "Rat", 1};
    records[299] = {"Tor", "tor", 1};
    std::vector<fd::ItemList> lists(300);
    lists[9] = {{{52, 1}}};
    lists[299] = {{{1, 1}}};
    // References count from 0 while the screens count from 1, so reference 299 is the item shown
    // as 300.
    load(fd::file_bytes(h, records, {{1, {1, 1, 1, {299}}}}, lists));

    std::vector<std::string> list_rows, detail_rows;
    th::key("Enter");  // the hint
    pc::headless::snapshot([&] { for (int r = 6; r < 9; ++r) list_rows.push_back(th::row_text(r)); });
    // Down moves from item 10 to the second line, item 300, and Enter opens its details. The
    // closing Enter and Esc below leave the details and then the list.
    th::keys({"Down", "Enter"});
    pc::headless::snapshot([&] { for (int r = 3; r < 13; ++r) detail_rows.push_back(th::row_text(r)); });
    th::keys({"Enter", "Esc"});
    const th::Run r = th::run([] { dg::dg_word_groups_screen(); });
    ASSERT_FALSE(r.waiting) << r.message;
    ASSERT_EQ(list_rows.size(), 3u);
    // The columns are as wide as the longest texts of the items stored unequal, the item with
    // the inner blank included.
    EXPECT_NE(list_rows[0].find(" 10  Rad       - Rat         1"), std::string::npos) << list_rows[0];
    // "guten Tag" has nine characters, so "Tor" is padded to nine before the separator although
    // the longer item is not listed itself.
    EXPECT_NE(list_rows[1].find("300  Tor       - tor         1"), std::string::npos) << list_rows[1];
    EXPECT_EQ(list_rows[2].find("guten"), std::string::npos);
    ASSERT_EQ(detail_rows.size(), 10u);
    EXPECT_NE(detail_rows[4].find("300"), std::string::npos) << detail_rows[4];
    EXPECT_NE(detail_rows[4].find("Tor"), std::string::npos);
    EXPECT_NE(detail_rows[8].find("1   Fälschl. kleiner Buchstabe"), std::string::npos) << detail_rows[8];
}

TEST_F(AnalysisScreensTest, SubgroupWindowColoursAndGroupsWithoutSubgroups) {
    fd::Header h;
    h.n = 1;
    h.wrong_items = 1;
    // The map key is the place in the kind table: main groups 5 and 11 stand at their own number,
    // while subgroup 52 needs kind_index. The values are code, listed items, total count and item
    // references.
    const std::map<int, fd::Kind> kinds = {{5, {5, 1, 2, {0}}},
                                           {11, {11, 1, 1, {0}}},
                                           {an::kind_index(52), {52, 1, 2, {0}}}};
    load(fd::file_bytes(h, {{"Rad", "Rat", 1}}, kinds, {{}}));

    // Each snapshot is queued before the "o" that closes its window; the other way round it would
    // miss the window it is meant for.
    std::vector<uint16_t> five, eleven;
    pc::headless::snapshot([&] { five = page_now(); });
    th::type("o");
    pc::headless::snapshot([&] { eleven = page_now(); });
    th::type("o");
    const th::Run r = th::run([] {
        dg::dg_show_subgroups(5);
        dg::dg_show_subgroups(11);
    });
    ASSERT_FALSE(r.waiting) << r.message;
    auto text = [](const std::vector<uint16_t>& p, int row, int col, int n) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(p[row * 80 + c] & 0xFF);
        return s;
    };
    auto attr = [](const std::vector<uint16_t>& p, int row, int col) { return p[row * 80 + col] >> 8; };
    EXPECT_EQ(text(five, 7, 15, 12), "Untergruppen");
    EXPECT_EQ(text(five, 9, 15, 4), "51  ");
    EXPECT_EQ(text(five, 10, 15, 4), "52  ");
    // Subgroup 51 has no record in the file and still gets a line, told apart by its colour from
    // 52 with its total of 2.
    EXPECT_EQ(attr(five, 9, 63), tk::scr.attr_inverse);  // count 0
    EXPECT_EQ(attr(five, 10, 63), tk::scr.attr_normal);
    EXPECT_EQ(text(five, 10, 63, 1), "2");
    EXPECT_EQ(text(eleven, 5, 15, 3), "11 ");
    EXPECT_NE(text(eleven, 7, 15, 12), "Untergruppen");
    EXPECT_EQ(text(eleven, 9, 15, 4), "    ");
}

// Four kinds are stored but just 1 and 193 may be listed, in that order.
TEST_F(AnalysisScreensTest, GroupWordsLeaveOutNineteenAndLongTextsScrollSideways) {
    fd::Header h;
    h.n = 2;
    h.wrong_items = 2;
    const std::string long_pupil(27, 'w');
    const std::map<int, fd::Kind> kinds = {{0, {0, 1, 1, {0}}},
                                           {19, {19, 1, 1, {1}}},
                                           {an::kind_index(193), {193, 1, 1, {1}}},
                                           {1, {1, 1, 1, {1}}}};
    load(fd::file_bytes(h, {{"Hose", "Hôse", 0}, {"Wort", long_pupil, 1}}, kinds, {{}, {}}));

    std::vector<std::string> rows, viewer;
    th::key("Enter");  // the hint
    pc::headless::snapshot([&] { for (int r = 6; r < 9; ++r) rows.push_back(th::row_text(r)); });
    th::key("Enter");  // group 1
    pc::headless::snapshot([&] { for (int r = 4; r < 12; ++r) viewer.push_back(th::row_text(r)); });
    th::keys({"Esc", "Esc"});
    const th::Run r = th::run([] { dg::dg_group_words_screen(); });
    ASSERT_FALSE(r.waiting) << r.message;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find("1   Fälschl. kleiner Buchstabe  :    1"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("193 "), std::string::npos) << rows[1];  // 19 itself and group 0 left out
    // The blank after 19 matters: "19 " cannot match inside "193 ".
    EXPECT_EQ(rows[2].find("19 "), std::string::npos) << rows[2];
    ASSERT_EQ(viewer.size(), 8u);
    EXPECT_NE(viewer[0].find("Fehlergruppe_1   Fälschl. kleiner Buchstabe  :  1"), std::string::npos)
        << viewer[0];
    EXPECT_NE(viewer[5].find("  2    Wort"), std::string::npos) << viewer[5];
    // The title is still set after the viewer and the list have been left.
    EXPECT_STREQ(dg::analysis_print.group_print_title, "Fehlergruppe_1   Fälschl. kleiner Buchstabe  :  1");
}

// The earlier group word list: the items the entry references, numbered from 1, with model
// and pupil text in the columns of its header.
TEST_F(AnalysisScreensTest, OldGroupWordListShowsTheReferencedItems) {
    fd::Header h;
    h.n = 3;
    h.wrong_items = 2;
    load(fd::file_bytes(h, {{"Rad", "Rat", 1}, {"Haus", "Haus", 0}, {"Tor", "tor", 1}},
                        {{1, {1, 2, 2, {0, 2}}}}, {{}, {}, {}}));
    const auto& table = an::group_tables.group_table;
    int index = 0;
    while (table[static_cast<std::size_t>(index)].code != 1) ++index;
    std::string screen;
    pc::headless::snapshot([&] { screen = th::screen(); });
    th::key("Esc");
    const th::Run r = th::run([index] { dg::dg_group_words_list_old(index); });
    ASSERT_FALSE(r.waiting) << r.message;
    ASSERT_FALSE(r.exited) << r.message;
    const int top = row_of(screen, " Nr.   Original                     Eingabe     ");
    ASSERT_GE(top, 0) << screen;
    EXPECT_EQ(row_of(screen, "1    Rad                          Rat"), top + 2) << screen;
    EXPECT_EQ(row_of(screen, "3    Tor                          tor"), top + 3) << screen;
    EXPECT_EQ(row_of(screen, "Haus"), -1) << screen;
}

TEST_F(AnalysisScreensTest, LongestWordLinesStillFitTheList) {
    fd::Header h;
    h.n = 1;
    h.wrong_items = 1;
    const std::string model(27, 'M'), pupil(27, 'p');
    fd::Record record{model, pupil, 0};
    std::vector<uint8_t> bytes = fd::file_bytes(h, {record}, {}, {{}});
    // -32768 is the widest 16-bit value with six characters, so together with two 27-character
    // words it gives the longest line. The bytes are patched before loading.
    fd::put16(bytes, 522, -32768);       // the stored item number
    fd::put16(bytes, 522 + 58, -32768);  // the error count
    load(bytes);
    std::string row;
    th::key("Enter");  // the hint
    pc::headless::snapshot([&] { row = th::row_text(6); });
    th::keys({"Esc"});
    const th::Run r = th::run([] { dg::dg_word_groups_screen(); });
    ASSERT_FALSE(r.exited) << r.message;
    ASSERT_FALSE(r.waiting) << r.message;
    // The list shows the stored number plus one, -32768 + 1 = -32767, and not the position in the
    // file, which would give 1.
    EXPECT_NE(row.find("-32767  MMM"), std::string::npos) << row;
}

}  // namespace
