// The test-text output from the start screen: the shipped word file WOERTER.#WN (a word
// hyphenated across a line end, syllable marks, an inner blank) entered for a new pupil with
// one wrong item, saved, loaded for evaluation, shown and printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tavo_road.h"
#include "platform/headless.h"
#include "support/harness.h"
#include "toolkit/screen.h"

namespace fs = std::filesystem;

namespace {

class TestTextRoad : public TavoRoad {};

TEST_F(TestTextRoad, ShippedWordFileShowsAndPrintsTheWrongItemAfterTheJoinedOne) {
    fs::copy_file(fs::path(TM_SOURCE_DIR) / "data/sample/WORT_D/WOERTER.#WN", data_ / "DATEN" / "WORT_D" / "WOERTER.#WN");
    // Datei / Analysieren, TAVO: the word file, no item list, a new pupil.
    th::keys({"Enter", "Enter", "Enter", "t", "Enter", "Ctrl-Y"});
    th::type("WOERTER.#WN");
    th::keys({"Enter", "n", "n"});
    enter_new_pupil();
    // Item 17, Silben, follows Haus- / tür (item 16).
    for (int i = 0; i < 16; ++i) th::key("Down");
    th::key("Ctrl-Y");
    th::type("Silbn");
    th::keys({"Enter", "Alt-S", "Enter"});
    // Auswerten / Test-/Übungsdatei ausgeben, the pupil error file just written.
    th::keys({"Enter", "Right", "Up", "Enter", "Enter"});
    std::vector<std::string> rows;
    std::vector<std::vector<uint8_t>> attrs;
    pc::headless::snapshot([&] {
        for (int r = 0; r < 25; ++r) {
            rows.push_back(th::row(r));
            attrs.push_back(th::attrs(r));
        }
    });
    th::keys({"d", "Enter", "z"});  // drucken, Ok, zurück
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    ASSERT_EQ(rows.size(), 25u);

    const std::vector<std::string> lines = {"Fahrrad Schiff Stuhl Fenster Nummer", "Fußball Zähne Käfer Mädchen Brötchen",
                                            "lesen schreiben rechnen malen singen", "Haus-", "tür Silben guten Tag"};
    EXPECT_EQ(rows[2].substr(5, 48), " Übungs-/Testtext:  C:\\DATEN\\WORT_D\\WOERTER.#WN ");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(rows[6 + k].substr(5, lines[k].size() + 1), lines[k] + " ") << k;
        for (int col = 5; col < 77; ++col)
            EXPECT_EQ(attrs[6 + k][col], k == 4 && col >= 9 && col < 15 ? tk::scr.attr_bright : tk::scr.attr_inverse)
                << k << "," << col;
    }
    const std::string on = "\x1B-\x01", off = "\x1B-0";
    const std::string head = off + "\n\tTest-/Übungsdatei: C:\\DATEN\\WORT_D\\WOERTER.#WN\n\t";
    std::string expected = head + std::string(head.size() - 4, '\xC4') + "\n\n";
    for (const std::string& line : {lines[0], lines[1], lines[2], lines[3], "tür " + on + "Silben" + off + " guten Tag"})
        expected += "\t" + line + "\n\n";
    EXPECT_EQ(th::printer_bytes(), expected + "\a\f");
}

}  // namespace
