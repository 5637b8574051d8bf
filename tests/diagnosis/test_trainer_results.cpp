// The trainer's result files in TAVO: built by the trainer's own codec, shown in the report,
// printed, and analysed into a pupil error file that carries the trainer's bytes and mark.
#include <gtest/gtest.h>

#include <cstring>

#include "analysis/kinds.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/trainer_results.h"
#include "dg_test_env.h"
#include "platform/cp437.h"
#include "support/trainer_pupil.h"
#include "trainer/result_file.h"

namespace {

// One exercise word with its model and the spelling the pupil left; put() gives it its number.
struct Word {
    const char* word;
    const char* kept;
};

// Builds a trainer result in head_ and writes it as a .FC file for the program to find. Counts
// must be set before put(), which encodes the header as it stands at that moment; report() comes
// last.
class TrainerResultsTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::create_directories(host("DATEN/TAV_T"));
        std::filesystem::create_directories(host("DATEN/NOTIZ_D"));
        // The report tests read the group tables and the label texts that belong to them, so the
        // tables have to exist before a test body starts.
        an::an_build_group_tables();
        auto& h = head_;
        th::set_trainer_pupil(h, "MUSTER", "01.03.99");
        h.type = tr::DIKTAT_MIT;
        h.tally_totals[0] = 40;
        h.tally_totals[1] = 10;
        h.tally_totals[2] = 7;
    }
    // The trainer enters a kind's code with its first finding.
    void set_count(int code, int count) {
        // The slot comes from the kind's code, and the code is stored along with the count; a
        // count alone would leave the slot without its kind.
        head_.tally[an::kind_index(code)] = {static_cast<int16_t>(code), static_cast<int16_t>(count)};
    }
    // The word count is taken from the list, while the array passed to the encoder always has its
    // full length, with the unused entries zeroed. Word numbers start at 1. The returned bytes are
    // those in the file, so that a test can compare or damage them.
    std::vector<uint8_t> put(std::initializer_list<Word> list) {
        head_.word_count = static_cast<int16_t>(list.size());
        std::array<tr::exercise_word, tr::MAXWORTZAHL> words{};
        int i = 0;
        for (const Word& w : list) {
            words[i].number = static_cast<int16_t>(i + 1);
            std::snprintf(words[i].word, sizeof words[i].word, "%s", w.word);
            std::snprintf(words[i].kept_spelling, sizeof words[i].kept_spelling, "%s", w.kept);
            ++i;
        }
        const std::vector<uint8_t> bytes = tr::tr_encode_result(head_, words);
        write_host("DATEN/TAV_T/GW1999_9.FC", bytes);
        return bytes;
    }
    // The report up to the button bar of the main errors; then the given keys.
    th::Run report(std::initializer_list<std::string_view> then) {
        // Enter takes the file from the chooser and "h" selects the main errors. The list of
        // further keys must not be empty, because its first key is used for the snapshot.
        th::keys({"Enter", "h"});
        shot_ = shot_then_key(*then.begin());
        for (auto k = then.begin() + 1; k != then.end(); ++k) th::key(*k);
        return th::run(dg::dg_trainer_report);
    }
    // In CP437 one character is one byte, so a position in the string equals a screen column. In
    // UTF-8 umlauts and frame characters would shift the later columns.
    static std::string cp(const std::string& utf8_text) { return pc::utf8_to_cp437(utf8_text); }
    // The screen row (CP437) of the snapshot.
    std::string shot_row(int r) const {
        std::size_t start = 0;
        // Skips r line ends, after which start stands on the first character of row r.
        for (int k = 0; k < r; ++k) start = shot_->find('\n', start) + 1;
        return cp(shot_->substr(start, shot_->find('\n', start) - start));
    }

    tr::exercise_header head_;
    std::shared_ptr<std::string> shot_;
};

// Of the second total, 10, the counts of codes 193 and 194 are shown separately as 3 and 2, which
// leaves 5 for the first figure. Group 19 adds up its codes: 1 + 3 + 2 = 6.
TEST_F(TrainerResultsTest, MainErrorsStandAtTheirColumns) {
    set_count(12, 2);
    set_count(191, 1);
    set_count(193, 3);
    set_count(194, 2);
    put({{"Haus", "Hauß"}});
    const th::Run r = report({"Esc"});
    ASSERT_FALSE(r.waiting) << r.message;
    EXPECT_EQ(shot_row(0).substr(0, 16), cp(utf8(u8"  Übung gw1.#wx ")));
    EXPECT_EQ(shot_row(0).substr(28, 10), "MUSTER A. ");
    EXPECT_EQ(shot_row(0).substr(59, 3), "999");
    EXPECT_EQ(shot_row(2).substr(29, 7), "Datei: ");
    // C:\DATEN\TAV_T\GW1999_9.FC has 26 characters: shown whole.
    EXPECT_EQ(shot_row(2).substr(36, 26), "C:\\DATEN\\TAV_T\\GW1999_9.FC");
    EXPECT_EQ(shot_row(4).substr(3, 14), "Wortanzahl:1  ");
    EXPECT_EQ(shot_row(6).substr(4, 26), cp(utf8(u8"Nichtübereinstimmung I: 5 ")));  // 10 - 3 - 2
    EXPECT_EQ(shot_row(6).substr(42, 1), "3");
    EXPECT_EQ(shot_row(6).substr(58, 1), "2");
    // Groups 1 to 11 on rows 10 to 20 at column 2, 12 to 19 from row 10 at column 41; each
    // count 34 columns to the right of its label.
    for (int row = 10; row <= 20; ++row) EXPECT_EQ(shot_row(row).substr(36, 2), "0 ") << row;
    EXPECT_EQ(shot_row(10).substr(75, 2), "2 ");  // group 12
    for (int row = 11; row <= 16; ++row) EXPECT_EQ(shot_row(row).substr(75, 2), "0 ") << row;
    EXPECT_EQ(shot_row(17).substr(75, 2), "6 ");  // group 19: codes 191 to 198
    // The label itself is read back as a code, which ties the 6 to group 19 and not just to a
    // screen position.
    EXPECT_EQ(an::label_code(shot_row(17).substr(41, 33).c_str()), 19);
}

TEST_F(TrainerResultsTest, LongPathIsShortenedInTheMiddle) {
    std::filesystem::create_directories(host("LANGER/PFAD/DATEN/TAV_T"));
    // The root must be changed before the report runs, because the chooser looks for result files
    // below it. put() writes under DATEN regardless, hence the copy below.
    dg::dg_set_data_root("C:\\LANGER\\PFAD\\DATEN");
    put({{"Haus", "Haus"}});
    std::filesystem::copy(host("DATEN/TAV_T/GW1999_9.FC"), host("LANGER/PFAD/DATEN/TAV_T/GW1999_9.FC"));
    report({"Esc"});
    // C:\LANGER\PFAD\DATEN\TAV_T\GW1999_9.FC: 40 characters.
    EXPECT_EQ(shot_row(2).substr(36, 28), "C:\\LANGER\\\\...\\T\\GW1999_9.FC");
}

TEST_F(TrainerResultsTest, TrainerFolderStandsBesideTheTavDComponent) {
    // The pupil-file mask of the data root, or the pupil error file last written; a folder
    // whose name merely holds "TAV_D" is not the pupil directory.
    const struct {
        const char* mask;
        const char* host_dir;
        const char* shown;
    } cases[] = {
        {"C:\\TAV_DATA\\TAV_D\\*.FD", "TAV_DATA/TAV_T", "C:\\TAV_DATA\\TAV_T\\GW1999_9.FC"},
        {"C:\\TAV_DATA\\TAV_D\\DIK12_1.FD", "TAV_DATA/TAV_T", "C:\\TAV_DATA\\TAV_T\\GW1999_9.FC"},
        {"C:\\daten\\tav_d\\*.FD", "DATEN/TAV_T", "C:\\daten\\TAV_T\\GW1999_9.FC"},
        {"C:\\TAV_D\\*.FD", "TAV_T", "C:\\TAV_T\\GW1999_9.FC"},
    };
    const std::vector<uint8_t> bytes = put({{"Haus", "Haus"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        std::filesystem::create_directories(host(c.host_dir));
        write_host(std::string(c.host_dir) + "/GW1999_9.FC", bytes);
        dg::paths.pupil_mask = c.mask;
        const th::Run r = report({"Esc"});
        ASSERT_FALSE(r.waiting) << r.message;
        EXPECT_EQ(shot_row(2).substr(36, std::strlen(c.shown)), c.shown);
    }
}

// The printout names all the groups, also those with count 0. Code 191 does not appear itself but
// as the 1 in group 19.
TEST_F(TrainerResultsTest, MainErrorsPrintout) {
    set_count(12, 2);
    set_count(191, 1);
    put({{"Haus", "Hauß"}});
    const th::Run r = report({"d", "Enter", "Esc"});  // Drucken, Ok, drucken
    ASSERT_FALSE(r.waiting) << r.message;
    std::string expected;
    int shown = 0;
    for (int k = 1; k < an::KIND_COUNT && shown < 19; ++k) {
        const int code = an::group_tables.group_table[k].code;
        // Codes from 20 up are the finer kinds within a group and have no line of their own here.
        if (code >= 20) continue;
        ++shown;
        expected += "\n\t" + std::string(an::group_texts[k]) + "\t" + (code == 12 ? "2" : code == 19 ? "1" : "0");
    }
    expected += "\f\a";
    const std::string printed = th::printer_bytes();
    // Guards the subtraction below: with a shorter printout the unsigned difference would wrap and
    // substr would throw.
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(printed.substr(printed.size() - expected.size()), expected);
    // The job header before the groups: the title and the pupil block.
    EXPECT_NE(printed.find("<gw1999_9>"), std::string::npos) << printed;
}

// Code 12 and code 191 are the only ones with a count, so exactly two of all the labels may stand
// on the screen.
TEST_F(TrainerResultsTest, AllErrorsListOnlyTheTalliedGroups) {
    set_count(12, 2);
    set_count(191, 1);
    put({{"Haus", "Hauß"}});
    th::keys({"Enter", "a"});
    const auto viewer = shot_then_key("Esc");
    th::key("Esc");
    ASSERT_FALSE(th::run(dg::dg_trainer_report).waiting);
    const std::string screen = *viewer;
    EXPECT_NE(screen.find("MIRK-Report:  Gesamtfehlerausgabe"), std::string::npos) << screen;
    int lines = 0;
    for (int k = 0; k < an::KIND_COUNT; ++k) {
        // The labels are held in CP437 but the snapshot is UTF-8, so they are converted before the
        // search.
        const std::string label = pc::cp437_to_utf8(an::group_texts[k]);
        if (screen.find(label) != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 2) << screen;
}

// Only Haus counts as wrong. Maus is right, and the underscore in Haus_tür is taken out before
// comparing, so that the model becomes Haustür.
TEST_F(TrainerResultsTest, AnalysisWritesAPupilErrorFileWithTheTrainerBytes) {
    set_count(12, 2);
    const std::vector<uint8_t> fc = put({{"Haus", "Hauß"}, {"Maus", "Maus"}, {"Haus_tür", "Haustür"}});
    th::key("Enter");  // the chooser
    th::key("Enter");  // the analysis report
    const th::Run r = th::run(dg::dg_analyse_trainer_result);
    ASSERT_FALSE(r.waiting) << r.message;
    const std::vector<uint8_t> fd = read_host("DATEN/TAV_D/GW1999_9.FD");
    // Must stop the test on failure, since bytes up to offset 518 are read below.
    ASSERT_GT(fd.size(), 520u);
    // The 400 bytes from offset 118 to 517 stand at the same place in both files and must be
    // carried over unchanged.
    EXPECT_TRUE(std::equal(fc.begin() + 118, fc.begin() + 518, fd.begin() + 118));
    EXPECT_EQ(fd[518], 1);  // the trainer mark
    // A 16-bit number with the low byte first; the shift binds tighter than the bitwise or, so no
    // brackets are needed.
    EXPECT_EQ(fd[114] | fd[115] << 8, 1);  // one item written wrongly
    EXPECT_STREQ(dg::words.word_table[2].model, "Haustür");
    dg::LoadedPupilFile loaded;
    EXPECT_EQ(dg::dg_decode_pupil_file(fd, loaded), dg::PupilFileCheck::trainer_made);
    EXPECT_EQ(loaded.items.size(), 3u);
}

// Implausible header fields and word counts lead to the format error, while a wrong mark, a bad
// spelling or a file that is too short leads to the file error. In both cases no pupil file may be
// written. The count 301 is stored as the bytes 45 and 1, since 256 + 45 = 301.
TEST_F(TrainerResultsTest, DamagedResultFilesAreRefused) {
    const struct {
        const char* what;
        // One signature for two kinds of damage: a case changes either the header, which must
        // happen before encoding, or the finished bytes, and ignores the other argument.
        void (*damage)(tr::exercise_header&, std::vector<uint8_t>&);
        const char* box;
    } cases[] = {
        {"surname not a letter", [](tr::exercise_header& h, std::vector<uint8_t>&) { h.surname[0] = '1'; }, "(Formatfehler)"},
        {"no words", [](tr::exercise_header&, std::vector<uint8_t>& b) { b[26] = b[27] = 0; }, "(Formatfehler)"},
        {"301 words", [](tr::exercise_header&, std::vector<uint8_t>& b) { b[26] = 301 & 0xFF, b[27] = 301 >> 8; }, "(Formatfehler)"},
        {"pupil number not digits", [](tr::exercise_header& h, std::vector<uint8_t>&) { std::strcpy(h.pupil_no, "..\\"); }, "(Formatfehler)"},
        {"word file a path", [](tr::exercise_header& h, std::vector<uint8_t>&) { std::strcpy(h.word_file_name, "..\\..\\X"); }, "(Formatfehler)"},
        {"run not a digit", [](tr::exercise_header& h, std::vector<uint8_t>&) { std::strcpy(h.run_no, "x"); }, "(Formatfehler)"},
        {"no mark", [](tr::exercise_header&, std::vector<uint8_t>& b) { b[606] = 0; }, "Dateifehler in MIRK-Datei!"},
        {"digit in a spelling", [](tr::exercise_header&, std::vector<uint8_t>& b) { b[608 + 30] = '5'; }, "Dateifehler in MIRK-Datei!"},
        {"records missing", [](tr::exercise_header&, std::vector<uint8_t>& b) { b.resize(608 + 78); }, "Dateifehler in MIRK-Datei!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        // The damage of the case before is still in head_, so the pupil data and totals are
        // entered again.
        SetUp();
        // A file left over from an earlier run would make the last check fail for the wrong
        // reason.
        std::filesystem::remove(host("DATEN/TAV_D/GW1999_9.FD"));
        std::vector<uint8_t> scratch(2000);  // header damage first, byte damage after encoding
        c.damage(head_, scratch);
        std::vector<uint8_t> bytes = put({{"Haus", "Hauß"}, {"Maus", "Maus"}});
        // The second call reaches the byte cases. For the header cases it comes too late to
        // matter, because their damage is already encoded in bytes.
        c.damage(head_, bytes);
        // Replaces the file put() has just written, which does not yet contain the byte damage.
        write_host("DATEN/TAV_T/GW1999_9.FC", bytes);
        th::key("Enter");
        const auto box = shot_then_key("Enter");
        const th::Run r = th::run(dg::dg_analyse_trainer_result);
        EXPECT_FALSE(r.waiting) << r.message;
        EXPECT_NE(box->find(c.box), std::string::npos) << *box;
        EXPECT_FALSE(std::filesystem::exists(host("DATEN/TAV_D/GW1999_9.FD")));
    }
}

}  // namespace
