// Loading a pupil error file for evaluation: what the analysis run writes comes back with
// counts equal to the kind totals; a damaged file is refused with its box and changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/analysis_run.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/short_analysis.h"
#include "dg_test_env.h"
#include "fd_golden.h"
#include "toolkit/files.h"

namespace {

// Loads files from the emulated C: drive into the program's evaluation tables. The group tables
// have to be built before the first load, since the counts are filled into them.
class EvaluationTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        an::an_build_group_tables();
    }
    // Loads the host file DATEN/TAV_D/name; with box, a box is expected and kept as shown.
    int load(const std::string& name, std::string* box = nullptr) {
        // Without box no key is queued, so an unexpected box leaves the run waiting and fails the
        // test.
        auto shot = box != nullptr ? shot_then_key("Enter") : nullptr;
        int result = -9;
        const th::Run r = th::run([&] {
            result = dg::dg_load_analysis_file_at("C:\\DATEN\\TAV_D\\" + name);
            // The counts are derived from the loaded data, so they are filled only after a
            // successful load; after a refusal the tables must stay as they were.
            if (result == 0) {
                dg::dg_fill_main_counts();
                dg::dg_fill_group_entries();
            }
        });
        EXPECT_FALSE(r.waiting) << r.message;
        // Copied only now, because the picture is taken during the run.
        if (box != nullptr) *box = *shot;
        return result;
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        write_host("DATEN/TAV_D/" + name, bytes);
    }
};

int index_of(int code) { return an::kind_index(code); }

// Five over-sign errors and errors in groups 1, 51 and 52 (main group 5 sums 51 and 52).
std::vector<uint8_t> over_sign_file() {
    // The smallest file that tells the kinds of group apart: one plain main group, one main group
    // that is a sum, two subgroups and the over-signs. The damage cases below are cut and patched
    // from it, so a change in its size or record count moves their offsets.
    fd::Header h;
    h.n = 3;
    h.wrong_items = 3;
    h.main_group_sum = 3;
    const std::vector<fd::Record> records = {{"Tor", "tor", 1}, {"Bad", "Bat", 1}, {"Rat", "Rad", 1}};
    // Keyed by table index, not by code. Each entry holds the code, the number of items listed,
    // the total of errors and the items themselves: the over-signs have 5 errors in the 2 items 0
    // and 1.
    const std::map<int, fd::Kind> kinds = {{0, {0, 2, 5, {0, 1}}},
                                           {1, {1, 1, 1, {0}}},
                                           {5, {5, 2, 2, {1, 2}}},
                                           {index_of(51), {51, 1, 1, {2}}},
                                           {index_of(52), {52, 1, 1, {1}}}};
    // One list for each record, as pairs of code and count. They must agree with the kinds above:
    // item 1 has code 52, and kind 52 lists item 1. Over-signs and the sum group 5 do not appear
    // here.
    const std::vector<fd::ItemList> lists = {{{{1, 1}}}, {{{52, 1}}}, {{{51, 1}}}};
    return fd::file_bytes(h, records, kinds, lists);
}

TEST_F(EvaluationTest, WhatTheAnalysisRunWritesLoadsBackWithItsTotals) {
    set_pupil();
    set_items({{"Haus", "haus"}, {"Bad", "Bat"}, {"zu Hause", "zuhause"}, {"Rad", "Rat"},
               {"Tür", "Tur"}, {"Maus", ""}});
    shot_then_key("Enter");  // the box after saving
    ASSERT_FALSE(th::run([] { dg::dg_analyse_items(); }).waiting);
    // Copied before the load, so the comparison does not depend on what the load leaves in that
    // table.
    const auto written_kinds = dg::records.kind_table;

    ASSERT_EQ(load("DIK12_1.FD"), 0);
    EXPECT_EQ(dg::header.item_count, 6);
    int touched = 0;
    for (int k = 0; k < an::KIND_COUNT; ++k) {
        const int code = an::kind_code(k);
        SCOPED_TRACE(code);
        EXPECT_EQ(dg::dg_group_count(code), written_kinds[static_cast<std::size_t>(k)].total);
        // Codes 1 to 19 are main groups and have a second count in a table of their own, which
        // must agree with the first.
        if (code >= 1 && code <= 19) {
            EXPECT_EQ(an::group_tables.main_group_table[static_cast<std::size_t>(code)].count,
                      written_kinds[static_cast<std::size_t>(k)].total);
        }
        // Over-signs (code 0) and sum groups are left out, as a sum would count its subgroups'
        // errors a second time.
        if (code != 0 && !an::is_sum_group(code) && written_kinds[static_cast<std::size_t>(k)].total > 0)
            ++touched;
    }
    // Guards against an analysis that finds nothing, for which all the comparisons above would
    // hold with zeros.
    EXPECT_GT(touched, 2);
    EXPECT_EQ(dg::evaluation.groups_touched, touched);
    EXPECT_EQ(an::group_tables.main_group_table[0].count, 0);
    const dg::ShortFigures f = dg::dg_short_figures();
    EXPECT_EQ(f.wrong, dg::header.wrong_items);
    // The item with an empty pupil word counts as a word too.
    EXPECT_EQ(f.words, 6);
}

TEST_F(EvaluationTest, OverSignErrorsAndSumGroupsDoNotCountAsTouched) {
    put("OZF.FD", over_sign_file());
    ASSERT_EQ(load("OZF.FD"), 0);
    // Groups 1, 51 and 52; the over-signs and the sum group 5 have errors as well but are left
    // out.
    EXPECT_EQ(dg::evaluation.groups_touched, 3);
    EXPECT_EQ(dg::dg_group_count(0), 5);
    EXPECT_EQ(an::group_tables.main_group_table[0].count, 0);
    EXPECT_EQ(an::group_tables.main_group_table[5].count, 2);
    // The listed references of each record, up to its first unused slot.
    const auto& g0 = an::group_tables.group_table[0];
    // A reference is the item's index plus 500, so item 0 gives 500 and cannot be confused with
    // the 0 of an unused slot.
    EXPECT_EQ(g0.word_refs[0], 500);
    EXPECT_EQ(g0.word_refs[1], 501);
    EXPECT_EQ(g0.word_refs[2], 0);

    // The short analysis shows the same counts.
    auto shot = shot_then_key("Enter");
    ASSERT_FALSE(th::run([] { dg::dg_short_analysis(); }).waiting);
    EXPECT_EQ(row_of(*shot, utf8(u8"  Übung DIK.#WN")), 0);
    EXPECT_NE(row_of(*shot, "MUSTER A."), -1);
    EXPECT_EQ(row_of(*shot, "Wortanzahl:  3"), -1);  // the number stands at column 16
    EXPECT_EQ(row_of(*shot, "Oberzeichenfehler (OZF): 5"), 2);
    EXPECT_EQ(row_of(*shot, " 3  von  98 Fehlergruppen"), 5);
}

TEST_F(EvaluationTest, DamagedFilesAreRefusedWithTheirBoxAndChangeNothing) {
    const std::string named = "...C:\\DATEN\\TAV_D\\BAD.FD";
    const std::string unnamed = "...unbenannt";
    const std::string damaged = "Datei kann nicht eingelesen werden!";
    const std::vector<uint8_t> good = over_sign_file();
    // A mark of 2 bytes closes each block. The header takes 520 bytes, so the records start at
    // 522; three records of 62 bytes and a mark put the kinds at 710, and 7840 bytes with their
    // mark put the item lists at 8552.
    const std::size_t records_at = 522, kinds_at = 522 + 3 * 62 + 2, lists_at = kinds_at + 7840 + 2;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // The text depends on how far the load got: faults up to the mark after the header name
        // the file, faults in the records or in a later closing mark say unbenannt, and faults
        // inside the kind block bring the other message.
        std::string box;
    };
    // Replaces only the head of the good file. The count is set to 3 to match the records that
    // stay behind it, so the change alone is at odds with the rest.
    auto with_header = [&](auto change) {
        fd::Header h;
        h.n = 3;
        change(h);
        std::vector<uint8_t> b = good;
        const std::vector<uint8_t> head = fd::header_bytes(h);
        std::copy(head.begin(), head.end(), b.begin());
        return b;
    };
    // Overwrites bytes in place, so the file keeps its size and the offsets above stay valid.
    auto patched = [&](std::size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    auto cut = [&](std::size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(size)); };
    std::vector<uint8_t> surname_open = good;
    // Fills the 19 bytes from 28 to 46, which leaves the surname no terminating zero.
    std::fill(surname_open.begin() + 28, surname_open.begin() + 47, 'A');
    const Case cases[] = {
        {"more than 300 items", with_header([](fd::Header& h) { h.n = 301; }), named},
        {"no items", with_header([](fd::Header& h) { h.n = 0; }), named},
        {"no surname", with_header([](fd::Header& h) { h.surname = ""; }), named},
        {"surname not a letter", with_header([](fd::Header& h) { h.surname = "1A"; }), named},
        {"surname without its end", surname_open, named},
        {"word file with a path", with_header([](fd::Header& h) { h.word_file = "..\\X.#WN"; }), named},
        {"base name with a path", with_header([](fd::Header& h) { h.base_name = "A\\B"; }), named},
        {"header only", cut(520), named},
        {"no mark after the header", patched(520, {0, 0}), named},
        {"cut inside the records", cut(records_at + 70), unnamed},
        {"cut after the records", cut(records_at + 3 * 62), unnamed},
        {"model without its end", patched(records_at + 2, std::vector<uint8_t>(28, 'x')), unnamed},
        {"no mark after the records", patched(kinds_at - 2, {0, 0}), unnamed},
        {"kind block cut short", cut(kinds_at + 100), damaged},
        {"mark inside the kind block", patched(kinds_at + 400, {0xFF, 0x7F}), damaged},
        {"no mark after the kind block", patched(lists_at - 2, {0, 0}), unnamed},
    };
    // A good file is loaded first, so that a refused one has something it could spoil.
    put("OZF.FD", good);
    ASSERT_EQ(load("OZF.FD"), 0);
    const auto kinds = dg::evaluation.loaded_kind_words;
    const std::string root = dg::paths.data_root;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("BAD.FD", c.bytes);
        std::string box;
        EXPECT_EQ(load("BAD.FD", &box), 1);
        EXPECT_NE(row_of(box, c.box), -1) << box;
        EXPECT_STREQ(dg::header.surname, "MUSTER");
        EXPECT_EQ(dg::header.item_count, 3);
        EXPECT_EQ(dg::evaluation.loaded_kind_words, kinds);
        EXPECT_EQ(dg::paths.data_root, root);
    }
}

TEST_F(EvaluationTest, ShortFilesThatAreAccepted) {
    // The header promises 12 records, 10 follow: N becomes 10.
    fd::Header h;
    // Only the count is wrong here; the blocks behind the ten records are complete.
    h.n = 12;
    h.wrong_items = 1;
    std::vector<fd::Record> records(10, {"Haus", "haus", 1});
    put("TEN.FD", fd::file_bytes(h, records, {{1, {1, 1, 1, {0}}}}, std::vector<fd::ItemList>(10)));
    ASSERT_EQ(load("TEN.FD"), 0);
    EXPECT_EQ(dg::header.item_count, 10);

    // Item lists cut short: the rest stays 0.
    std::vector<uint8_t> b = over_sign_file();
    // Takes off the closing mark (2 bytes), the whole list of item 2 (40) and the second half of
    // the list of item 1 (20). The first entry of item 1 therefore survives.
    b.resize(b.size() - 2 - 40 - 20);
    put("CUT.FD", b);
    ASSERT_EQ(load("CUT.FD"), 0);
    EXPECT_EQ(dg::evaluation.loaded_item_lists[1][0], 501);
    EXPECT_EQ(dg::evaluation.loaded_item_lists[2][0], 0);
}

// The load itself accepts such a file; it is the separate check that shows the message and returns
// 0.
TEST_F(EvaluationTest, AFileWithoutErrorsIsChosenAgainAndShowsTheMessage) {
    fd::Header h;
    put("NONE.FD", fd::file_bytes(h, {{"Haus", "Haus", 0}}, {}, {{}}));
    ASSERT_EQ(load("NONE.FD"), 0);
    auto shot = shot_then_key("Enter");
    int has = -1;
    ASSERT_FALSE(th::run([&] { has = dg::dg_check_has_errors(); }).waiting);
    EXPECT_EQ(has, 0);
    EXPECT_EQ(row_of(*shot, "In der aufgerufenen  Datei  wurden  bei"), 4);
    EXPECT_EQ(row_of(*shot, "der Analsyse keine Fehler festgestellt!"), 5);
}

}  // namespace

namespace {

// A file chosen from another tree moves the data root there when "TAV_D" is one of its
// folders (not a part of a folder's name); a refused file moves nothing.
TEST_F(EvaluationTest, TheDataRootFollowsTheChosenFileIntoItsTree) {
    const struct {
        const char* folder;  // below C:, host form
        const char* path;    // typed into the chooser's path dialog
        bool damaged;
        const char* root;    // the data root after
    } cases[] = {
        {"ANDERS/TAV_D", "C:\\ANDERS\\TAV_D", false, "C:\\ANDERS"},
        {"TAV_D", "C:\\TAV_D", false, "C:"},
        {"TAV_DATA", "C:\\TAV_DATA", false, "C:\\DATEN"},
        {"ZWEI/TAV_D", "C:\\ZWEI\\TAV_D", true, "C:\\DATEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        reset_program();
        an::an_build_group_tables();
        tk::file_scan_drives();
        std::vector<uint8_t> bytes = over_sign_file();
        if (c.damaged) bytes.resize(600);
        std::filesystem::create_directories(host(c.folder));
        write_host(std::string(c.folder) + "/OZF.FD", bytes);
        // C:\DATEN\TAV_D holds no file: the chooser offers "Pfad wechseln" first.
        th::keys({"Enter", "Ctrl-Y"});
        th::type(c.path);
        th::keys({"Enter", "Enter"});
        auto chooser = shot_then_key("Enter");  // the only file
        if (c.damaged) th::key("Enter");        // its box
        int result = -9;
        const th::Run r = th::run([&] { result = dg::dg_choose_and_load(); });
        ASSERT_FALSE(r.waiting) << r.message;
        EXPECT_NE(chooser->find("MUSTER A 3a 1 DIK"), std::string::npos) << *chooser;
        EXPECT_EQ(result, c.damaged ? 1 : 0);
        EXPECT_EQ(dg::paths.data_root, c.root);
        if (c.damaged) {
            EXPECT_EQ(dg::paths.pupil_mask, "C:\\DATEN\\TAV_D\\*.FD");
        }
    }
}

}  // namespace
