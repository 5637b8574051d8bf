// The teacher's main road through TAVO on the headless back end: a dictation's items entered
// for a new pupil and analysed, the pupil error file changed, and a second exercise of the
// same pupil. C: holds the data root C:\DATEN, P: the program's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diagnosis/fd_golden.h"
#include "tavo_road.h"
#include "diagnosis/program.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/host_files.h"

namespace fs = std::filesystem;

namespace {

class MainRoad : public TavoRoad {
protected:
    void SetUp() override {
        TavoRoad::SetUp();
        th::write_file(data_ / "DATEN" / "WORT_D" / "DIKTAT1.#WN", "Haus\r\nBoot\r\nMaus\r\n");
    }
    std::vector<uint8_t> file(const std::string& name) const {
        const std::string bytes = th::read_file(data_ / "DATEN" / "TAV_D" / name);
        return {bytes.begin(), bytes.end()};
    }

    // The pupil error file of the three items Haus, Boot, Maus as the format's field table
    // lays it out, for the spellings this road types: Haus right or as "haus" (a case error,
    // group 1), Boot right or left out (group 19, kind 192), Maus always right.
    // Over-sign marks behind Haus count in kind 0 alone: the item stays written right.
    static std::vector<uint8_t> golden(const std::string& exercise, const std::string& haus,
                                       const std::string& boot, int haus_over_signs = 0) {
        fd::Header h;
        h.n = 3;
        h.exercise = exercise;
        h.list_line = "MUSTER A 3a " + exercise + " DIK";
        h.base_name = "DIK12_" + exercise;
        const bool case_error = haus != "Haus", gap = boot.empty();
        h.wrong_items = case_error + gap;
        h.main_group_sum = case_error + gap;
        // Group 19's closing call lists the last item, Maus, and marks its list.
        std::map<int, fd::Kind> kinds = {{19, {19, gap + 1, gap, {2}}}};
        std::vector<fd::ItemList> lists(3);
        lists[2].marked = true;
        if (case_error) {
            kinds[1] = {1, 1, 1, {0}};
            lists[0] = {{{1, 1}}};
        }
        if (gap) {
            kinds[19].items = {1, 2};
            kinds[91] = {192, 1, 1, {1}};
            lists[1] = {{{192, 1}}};
        }
        if (haus_over_signs > 0) kinds[0] = {0, 1, haus_over_signs, {}};
        const std::string haus_written = haus + std::string(haus_over_signs, '\xEE');
        return fd::file_bytes(h, {{"Haus", haus_written, case_error}, {"Boot", boot, gap}, {"Maus", "Maus", 0}},
                              kinds, lists);
    }
};

void expect_bytes(const std::vector<uint8_t>& written, const std::vector<uint8_t>& expected) {
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
}

TEST_F(MainRoad, ChangingAPupilFileRewritesIt) {
    const std::vector<uint8_t> before = golden("1", "haus", "");
    th::write_file(data_ / "DATEN" / "TAV_D" / "DIK12_1.FD", std::string(before.begin(), before.end()));
    th::keys({"Enter", "Enter", "Down", "Enter"});  // start screen, Datei, Ändern
    shot("chooser");
    th::key("Enter");
    shot("entry");
    th::key("Ctrl-Y");
    th::type("Haus");
    th::keys({"Enter", "Alt-S"});
    shot("saved");
    th::key("Enter");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(shows("chooser", u8"MUSTER A 3a 1 DIK")) << shots_["chooser"];
    EXPECT_TRUE(shows("entry", u8"   1    Haus                        haus")) << shots_["entry"];
    EXPECT_TRUE(shows("saved", u8"Fehlerdaten erfolgreich gespeichert!")) << shots_["saved"];
    expect_bytes(file("DIK12_1.FD"), golden("1", "Haus", ""));
}

// A field that held a longer spelling, retyped shorter and marked with F2: the stored
// spelling ends with the mark.
TEST_F(MainRoad, OverSignMarkAfterAShorterSpelling) {
    const std::vector<uint8_t> before = golden("1", "Hausboot", "");
    th::write_file(data_ / "DATEN" / "TAV_D" / "DIK12_1.FD", std::string(before.begin(), before.end()));
    th::keys({"Enter", "Enter", "Down", "Enter", "Enter"});  // start screen, Datei, Ändern, the file
    th::key("Ctrl-Y");
    th::type("Haus");
    th::keys({"F2", "Enter", "Alt-S"});
    shot("saved");
    th::key("Enter");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_TRUE(shows("saved", u8"Fehlerdaten erfolgreich gespeichert!")) << shots_["saved"];
    expect_bytes(file("DIK12_1.FD"), golden("1", "Haus", "", 1));
}

TEST_F(MainRoad, NewPupilEnteredChangedAndASecondExercise) {
    std::vector<uint8_t> first_written;
    // Datei / Analysieren, TAVO: hint, word file, no item list, no pupil file yet: a new one.
    th::keys({"Enter", "Enter", "Enter"});
    shot("format");
    th::key("t");
    shot("hint");
    th::key("Enter");
    shot("selector");
    th::key("Ctrl-Y");
    th::type("DIKTAT1.#WN");
    th::key("Enter");
    shot("offer");
    th::key("n");
    shot("no_pupils");
    th::key("n");
    shot("form");
    enter_new_pupil();
    shot("entry");
    th::key("Ctrl-Y");
    th::type("haus");
    th::keys({"Enter", "Ctrl-Y", "Enter", "Alt-S"});
    shot("saved");
    pc::headless::snapshot([&] { first_written = file("DIK12_1.FD"); });
    th::key("Enter");
    shot("panel");
    // Datei / Ändern: haus becomes Haus.
    th::keys({"Enter", "Down", "Enter", "Enter", "Ctrl-Y"});
    th::type("Haus");
    th::keys({"Enter", "Alt-S", "Enter"});
    // The same pupil again: the chooser lists the file, the date is today's, all written right.
    th::keys({"Enter", "Enter", "t", "Enter", "Ctrl-Y"});
    th::type("DIKTAT1.#WN");
    th::keys({"Enter", "n"});
    shot("known");
    th::keys({"Enter", "Enter", "Enter", "Alt-S"});
    shot("second_saved");
    th::key("Enter");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);

    EXPECT_TRUE(shows("format", u8"Bitte bestimmen Sie das Format")) << shots_["format"];
    EXPECT_TRUE(shows("hint", u8"HINWEIS:")) << shots_["hint"];
    EXPECT_TRUE(shows("selector", u8"C:\\DATEN\\WORT_D")) << shots_["selector"];
    EXPECT_TRUE(shows("selector", u8"DIKTAT1.#WN")) << shots_["selector"];
    EXPECT_TRUE(shows("offer", u8"Möchten Sie die Items")) << shots_["offer"];
    EXPECT_TRUE(shows("no_pupils", u8"Keine der benannten Text-Datei(en)  gefunden!")) << shots_["no_pupils"];
    EXPECT_TRUE(shows("form", u8"Schülerdatei anlegen: Basisdaten eingeben")) << shots_["form"];
    EXPECT_TRUE(shows("entry", u8"Übung: DIK.#WN   Name: MUSTER             Schüler_Nr.: 12  Übungs_Nr.: 1"))
        << shots_["entry"];
    EXPECT_TRUE(shows("entry", u8"Itemzahl: 3")) << shots_["entry"];
    EXPECT_TRUE(shows("entry", u8"   3    Maus                        Maus")) << shots_["entry"];
    EXPECT_TRUE(shows("saved", u8"Fehlerdaten erfolgreich gespeichert!")) << shots_["saved"];
    EXPECT_TRUE(shows("panel", u8"C:\\DATEN\\TAV_D\\DIK12_1.FD")) << shots_["panel"];
    EXPECT_TRUE(shows("known", u8"MUSTER A 3a 1 DIK")) << shots_["known"];
    EXPECT_TRUE(shows("second_saved", u8"Fehlerdaten erfolgreich gespeichert!")) << shots_["second_saved"];

    expect_bytes(first_written, golden("1", "haus", ""));
    expect_bytes(file("DIK12_1.FD"), golden("1", "Haus", ""));
    expect_bytes(file("DIK12_2.FD"), golden("2", "Haus", "Boot"));
}

}  // namespace
