// Dienst / Übungsdateien kopieren and Dienst / Datensatz löschen on real folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "analysis/kinds.h"
#include "diagnosis/copy_service.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/program_files.h"
#include "diagnosis/record_deletion.h"
#include "dg_test_env.h"
#include "fd_golden.h"
#include "toolkit/files.h"
#include "toolkit/input.h"

namespace {

class CopyServiceTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        pc::map_drive('A', source_.path().string());
        std::snprintf(dg::copy_service.source, sizeof dg::copy_service.source, "A:\\");
    }
    void put_source(const std::string& name, const std::string& bytes) const {
        th::write_file(source_ / name, bytes);
    }
    std::string target(const std::string& name) const { return th::read_file(host("DATEN/WORT_D/" + name)); }
    // The form confirmed as filled (Alt-O), then the given answers; the count copied.
    int copy(std::initializer_list<std::string_view> answers, const std::string& target_dir = "C:\\DATEN\\WORT_D\\") {
        th::key("Alt-O");  // Ok, weiter
        th::keys(answers);
        int copied = -1;
        const th::Run run = th::run([&] { copied = dg::dg_copy_word_files(target_dir); });
        EXPECT_FALSE(run.waiting || run.exited) << run.message << run.screen;
        return copied;
    }
    th::TempDir source_{"copy_source"};
};

TEST_F(CopyServiceTest, MaskCopiesTheMatchingFilesByteForByte) {
    std::mt19937 random(3);
    std::string big(200000, '\0');
    for (char& c : big) c = static_cast<char>(random());
    put_source("DIKTAT1.#WN", "Haus\r\nBoot\r\n");
    put_source("GROSS.#WX", big);  // several reads of the copy buffer
    put_source("LIES.TXT", "nicht kopiert");
    std::filesystem::create_directories(source_ / "ALT.#WN");  // a folder: skipped
    EXPECT_EQ(copy({"Enter"}), 2);  // the count box
    EXPECT_EQ(target("DIKTAT1.#WN"), "Haus\r\nBoot\r\n");
    EXPECT_TRUE(target("GROSS.#WX") == big);
    EXPECT_FALSE(std::filesystem::exists(host("DATEN/WORT_D/LIES.TXT")));
    EXPECT_FALSE(std::filesystem::exists(host("DATEN/WORT_D/ALT.#WN")));
}

TEST_F(CopyServiceTest, ExistingTargetsAndStopping) {
    put_source("DIKTAT1.#WN", "neu\r\n");
    th::write_file(host("DATEN/WORT_D/DIKTAT1.#WN"), "alt\r\n");
    // "nicht überschreiben": reported as not copied, the old file stays.
    EXPECT_EQ(copy({"n", "Enter", "Enter"}), 0);  // the question, the report, the count box
    EXPECT_EQ(target("DIKTAT1.#WN"), "alt\r\n");
    // "zurück" stops the run.
    EXPECT_EQ(copy({"z", "Enter"}), 0);
    EXPECT_EQ(target("DIKTAT1.#WN"), "alt\r\n");
    // "überschreiben".
    EXPECT_EQ(copy({"Right", "Enter", "Enter"}), 1);
    EXPECT_EQ(target("DIKTAT1.#WN"), "neu\r\n");
}

TEST_F(CopyServiceTest, TheSameFileIsNeverCopiedOntoItself) {
    th::write_file(host("DATEN/WORT_D/DIKTAT1.#WN"), "Haus\r\n");
    std::snprintf(dg::copy_service.source, sizeof dg::copy_service.source, "C:\\DATEN\\WORT_D");
    EXPECT_EQ(copy({"Enter", "Enter"}), 0);  // the report, the count box
    EXPECT_EQ(target("DIKTAT1.#WN"), "Haus\r\n");
}

TEST_F(CopyServiceTest, FormRefusesMissingPaths) {
    std::snprintf(dg::copy_service.source, sizeof dg::copy_service.source, "A:\\FEHLT");
    th::key("Alt-O");  // the form
    auto box = shot_then_key("Enter");  // the missing source
    th::keys({"Esc", "Enter"});         // the form again: cancelled; the count box
    int copied = -1;
    ASSERT_FALSE(th::run([&] { copied = dg::dg_copy_word_files("C:\\DATEN\\WORT_D\\"); }).waiting);
    EXPECT_EQ(copied, 0);
    EXPECT_NE(box->find("Falsche Quellpfadbezeichnung!"), std::string::npos) << *box;
}

class RecordDeletionTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        fd::Header h;
        const std::vector<uint8_t> file = fd::file_bytes(h, {{"Haus", "Haus"}}, {}, {{}});
        write_host("DATEN/TAV_D/DIK12_1.FD", file);
    }
    bool exists() const { return std::filesystem::exists(host("DATEN/TAV_D/DIK12_1.FD")); }
    void run_deletion() {
        const th::Run run = th::run([] { dg::dg_delete_record(); });
        ASSERT_FALSE(run.waiting) << run.message << run.screen;
    }
};

TEST_F(RecordDeletionTest, OnlyTheSecondConfirmationDeletes) {
    th::key("Enter");  // the chosen file
    auto box = shot_then_key("d");  // Daten löschen
    th::key("n");                   // nicht löschen
    run_deletion();
    EXPECT_TRUE(exists());
    EXPECT_NE(box->find("DATENSATZ L"), std::string::npos) << *box;
    EXPECT_NE(box->find("Name: MUSTER  Vorname: ANNA"), std::string::npos) << *box;

    th::keys({"Enter", "Esc"});  // abbrechen
    run_deletion();
    EXPECT_TRUE(exists());

    // Info shows the help page and comes back to the same box.
    pc::map_drive('P', TM_BIN_DIR);
    dg::program_files.help_path = "P:\\TAVO.HLP";
    th::key("Enter");
    th::key("i");
    auto page = shot_then_key("Esc");      // the help page, left with Esc
    auto again = shot_then_key("Esc");     // the same box again: abbrechen
    run_deletion();
    EXPECT_TRUE(exists());
    EXPECT_NE(page->find("Dienst - Datensatz l"), std::string::npos) << *page;
    EXPECT_NE(again->find("DATENSATZ L"), std::string::npos) << *again;

    dg::paths.current_pupil_file = "C:\\DATEN\\TAV_D\\DIK12_1.FD";
    dg::header.item_count = 1;
    th::keys({"Enter", "d", "l"});  // Daten löschen, löschen
    run_deletion();
    EXPECT_FALSE(exists());
    // The evaluation of the deleted file is forgotten.
    EXPECT_EQ(dg::paths.current_pupil_file, "unbenannt");
    EXPECT_EQ(dg::header.item_count, 0);
}

// The file is chosen and loaded as for an evaluation: one from another data tree moves the
// root there, the panel names it, and its data stay loaded when the deletion is cancelled; a
// file whose body is damaged is still shown by its header and can be deleted.
TEST_F(RecordDeletionTest, TheFileIsChosenAndLoadedThroughTheEvaluationsGuard) {
    const struct {
        const char* what;
        bool damaged;
    } cases[] = {{"sound file", false}, {"damaged body", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        an::an_build_group_tables();
        tk::file_scan_drives();
        std::filesystem::remove(host("DATEN/TAV_D/DIK12_1.FD"));
        fd::Header h;
        h.wrong_items = 1;
        std::vector<uint8_t> bytes = fd::file_bytes(h, {{"Rad", "Rat", 1}}, {{1, {1, 1, 1, {0}}}}, {{}});
        if (c.damaged) bytes.resize(600);
        std::filesystem::create_directories(host("ANDERS/TAV_D"));
        write_host("ANDERS/TAV_D/DIK12_1.FD", bytes);
        // C:\DATEN\TAV_D holds no file: the chooser offers "Pfad wechseln" first.
        th::keys({"Enter", "Ctrl-Y"});
        th::type("C:\\ANDERS\\TAV_D");
        th::keys({"Enter", "Enter", "Enter"});  // the path, the search, the only file
        if (c.damaged) th::key("Enter");        // the loader's box
        std::string help;
        pc::headless::snapshot([&help] { help = tk::input.help_context; });
        auto box = shot_then_key(c.damaged ? "d" : "Esc");
        if (c.damaged) th::key("l");
        const th::Run run = th::run([] { dg::dg_delete_record(); });
        ASSERT_FALSE(run.waiting) << run.message << run.screen;
        EXPECT_NE(box->find("DATENSATZ L"), std::string::npos) << *box;
        EXPECT_NE(box->find("Name: MUSTER  Vorname: ANNA"), std::string::npos) << *box;
        EXPECT_EQ(help, dg::help_keys::DATLOESCH);  // F1 there explains the deletion
        EXPECT_EQ(std::filesystem::exists(host("ANDERS/TAV_D/DIK12_1.FD")), !c.damaged);
        if (c.damaged) continue;
        EXPECT_EQ(dg::paths.data_root, "C:\\ANDERS");
        EXPECT_EQ(dg::paths.current_pupil_file, "C:\\ANDERS\\TAV_D\\DIK12_1.FD");
        EXPECT_NE(th::row(15).find("C:\\ANDERS\\TAV_D\\DIK12_1.FD"), std::string::npos) << th::screen();
        EXPECT_EQ(dg::header.wrong_items, 1);
        EXPECT_STREQ(dg::words.word_table[0].pupil, "Rat");
        EXPECT_EQ(an::group_tables.main_group_table[1].count, 1);
    }
}

}  // namespace
