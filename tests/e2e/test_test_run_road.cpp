// Übung / Test-Übung durchführen from the menu: a cancelled test leaves no file; a finished
// one, looked through and corrected in the review list, is analysed and saved.
#include "diagnosis/pupil_header.h"
#include "tavo_road.h"

namespace {

class TestRunRoad : public TavoRoad {
protected:
    void SetUp() override {
        TavoRoad::SetUp();
        th::write_file(data_ / "DATEN" / "WORT_D" / "DIKTAT1.#WN", "Haus\r\nBoot\r\nMaus\r\n");
    }
    // From the menu bar to the test screen of a new pupil.
    void start_test(std::initializer_list<std::string_view> to_menu) {
        th::keys(to_menu);
        th::key("Ctrl-Y");
        th::type("DIKTAT1.#WN");
        th::keys({"Enter", "n", "n"});  // no item list, no pupil file: a new pupil
        enter_new_pupil();
    }
};

TEST_F(TestRunRoad, CancelledTestLeavesNoFileAndAReviewedOneIsSaved) {
    th::key("Enter");  // start screen
    start_test({"Right", "Right", "Enter", "Enter"});
    shot("test");
    th::type("Haus");
    th::keys({"Enter", "Esc"});
    shot("interrupted");
    th::key("a");
    pc::headless::snapshot([this] { shots_["after_cancel"] = std::filesystem::exists(data_ / "DATEN" / "TAV_D" / "DIK12_1.FD") ? "file" : "none"; });
    // Again, to the end; the review list corrects the second answer.
    start_test({"Right", "Right", "Enter", "Enter"});
    for (const char* answer : {"haus", "Bot", "Maus"}) {
        th::type(answer);
        th::key("Enter");
    }
    shot("review");
    th::key("j");
    shot("list");
    th::keys({"Down", "Enter"});  // the second answer
    th::key("Ctrl-Y");
    th::type("Boot");
    th::keys({"Enter", "Esc"});
    shot("closing");
    th::key("Enter");  // Ok, auswerten
    th::key("Enter");  // saved
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;

    EXPECT_TRUE(shows("test", u8"Übung: DIK.#WN   Name: MUSTER")) << shots_["test"];
    EXPECT_TRUE(shows("test", u8"Itemzahl: 3")) << shots_["test"];
    EXPECT_TRUE(shows("interrupted", u8"Der Test ist unterbrochen!")) << shots_["interrupted"];
    EXPECT_EQ(shots_["after_cancel"], "none");
    EXPECT_TRUE(shows("review", u8"Der Test ist beendet!")) << shots_["review"];
    EXPECT_TRUE(shows("list", u8"Bot")) << shots_["list"];
    EXPECT_TRUE(shows("closing", u8"Der Test ist abgeschlossen!")) << shots_["closing"];
    const std::string fd = th::read_file(data_ / "DATEN" / "TAV_D" / "DIK12_1.FD");
    ASSERT_GT(fd.size(), 520u + 2 + 3 * 62);
    dg::pupil_header h;
    ASSERT_TRUE(dg::dg_decode_header(reinterpret_cast<const uint8_t*>(fd.data()), fd.size(), h));
    EXPECT_EQ(h.item_count, 3);
    EXPECT_EQ(h.wrong_items, 1);  // haus
}

}  // namespace
