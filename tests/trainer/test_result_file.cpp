#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "fc_golden.h"
#include "platform/headless.h"
#include "toolkit/input.h"
#include "tr_test_env.h"
#include "trainer/result_file.h"

namespace fs = std::filesystem;

namespace {

using namespace tr;

class ResultFile : public TrainerTest {
protected:
    void SetUp() override {
        TrainerTest::SetUp();
        // The directory has to exist beforehand, because writing to a missing one asks a question
        // and would need keys in every test.
        fs::create_directories(root_ / "ERG");
        trainer.results_mask = "C:\\ERG\\*.FC";
    }

    // A new exercise of the set-up: Mustermann Anna on gw1.#wx, two words.
    static void new_exercise(int type) {
        // The exercise lives in a global and some tests set up several in a row, so counters and
        // figures of the one before must be cleared or they would turn up in the next image.
        tr_clear_data(2);
        set_words({"Haus", "Fahr_rad"}, 3, type);
        auto& h = trainer.header;
        set_pupil(h);
        // State is 1 for a new exercise in memory, while the file is expected to hold 2, as the
        // offset table below does.
        h.state = 1;
    }

    // The same exercise from the offset table.
    static fc::Image golden(int type) {
        fc::Image g(2);
        fc::put_pupil(g);
        g.i16(fc::STATE, 2);
        g.i16(fc::COMPARTMENTS, 3);
        g.i16(fc::TYPE, type);
        const char* words[] = {"Haus", "Fahr_rad"};
        for (int i = 0; i < 2; ++i) {
            // Word numbers count from 1 in the file, the records from 0.
            g.i16(fc::word_at(i) + fc::W_NUMBER, i + 1);
            g.text(fc::word_at(i) + fc::W_WORD, words[i]);
            // The kept spelling starts out as a copy of the word itself.
            g.text(fc::word_at(i) + fc::W_KEPT, words[i]);
        }
        return g;
    }

    std::vector<uint8_t> host_bytes(const std::string& rel) const {
        const std::string s = th::read_file(root_ / rel);
        return {s.begin(), s.end()};
    }
    void put_host(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        th::write_file(root_ / rel, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(ResultFile, WrittenImagesMatchTheOffsetTable) {
    // A plain random type.
    new_exercise(EIGENSTART);
    ASSERT_EQ(tr_write_result_file(0), 0);
    EXPECT_EQ(fc::first_difference(host_bytes("ERG/GW1999_9.FC"), golden(EIGENSTART).bytes), "");
    // Checks the offset table, not the writer: 45 words must come to 4120 bytes.
    EXPECT_EQ(fc::file_size(45), 4120u);

    // DIKTAT_OHNE stores the progress one lower, so the next session repeats the current word.
    new_exercise(DIKTAT_OHNE);
    trainer.header.dictation_progress = 7;
    ASSERT_EQ(tr_write_result_file(0), 0);
    fc::Image dictation = golden(DIKTAT_OHNE);
    dictation.i16(fc::PROGRESS, 6);
    EXPECT_EQ(fc::first_difference(host_bytes("ERG/GW1999_9.FC"), dictation.bytes), "");

    // AUSWAHL with its card rows and a session's counters, figures and kept spelling.
    new_exercise(AUSWAHL);
    trainer.header.card_rows[0] = {BLITZLICHT, 50};
    trainer.header.card_rows[1] = {VIELWORT, 4};
    trainer.header.session.passes = 5;
    trainer.header.totals.f2_presses = 2;
    trainer.header.tally[an::kind_index(52)] = {52, 1};
    exercise_word& w = trainer.exercise_words[1];
    std::strcpy(w.kept_spelling, "Farrad");
    w.kept_q = 0.125f;
    w.compartment = 2;
    w.session_passes = 3;
    w.total_errors = 4;
    ASSERT_EQ(tr_write_result_file(0), 0);
    fc::Image auswahl = golden(AUSWAHL);
    // Each card row is a pair of 16-bit values, type then parameter, so the second row begins four
    // bytes after the first.
    auswahl.i16(fc::CARD_ROWS, 2), auswahl.i16(fc::CARD_ROWS + 2, 50);
    auswahl.i16(fc::CARD_ROWS + 4, 9), auswahl.i16(fc::CARD_ROWS + 6, 4);
    auswahl.i16(fc::SESSION, 5);
    auswahl.i16(fc::TOTALS + 18, 2);
    // The tally has four bytes per kind, placed by kind_index and not by the kind's own number;
    // the count follows the kind after two bytes.
    auswahl.i16(fc::TALLY + 4 * an::kind_index(52), 52);
    auswahl.i16(fc::TALLY + 4 * an::kind_index(52) + 2, 1);
    const std::size_t at = fc::word_at(1);
    // The length is given because the literal would otherwise end at its first zero. In memory
    // strcpy leaves the last "d" of "Fahr_rad" behind the new terminator; the file must hold zeros
    // there, not that remainder.
    auswahl.text(at + fc::W_KEPT, std::string("Farrad\0\0", 8));
    auswahl.f32(at + fc::W_KEPT_Q, 0.125f);
    auswahl.i16(at + fc::W_COMPARTMENT, 2);
    auswahl.i16(at + fc::W_S_PASSES, 3);
    auswahl.i16(at + fc::W_T_ERRORS, 4);
    EXPECT_EQ(fc::first_difference(host_bytes("ERG/GW1999_9.FC"), auswahl.bytes), "");
}

TEST_F(ResultFile, RoundTripAndOneFileWhateverTheCase) {
    new_exercise(ZEITLUPE);
    trainer.exercise_words[0].compartment = 2;
    trainer.exercise_words[0].kept_q = 0.25f;
    // An older file under a small-letter name is the one that is replaced.
    th::write_file(root_ / "ERG" / "gw1999_9.fc", "old");
    ASSERT_EQ(tr_write_result_file(0), 0);
    const std::vector<uint8_t> written = tr_encode_result(trainer.header, trainer.exercise_words);
    int files = 0;
    for (const auto& e : fs::directory_iterator(root_ / "ERG")) {
        ++files;
        EXPECT_EQ(th::read_file(e.path()), std::string(written.begin(), written.end()));
    }
    // On a host that tells capitals from small letters, a second file beside the old one would be
    // counted here.
    EXPECT_EQ(files, 1);

    // Emptied first, so that whatever is encoded again below can only have come from the file.
    tr_clear_data(2);
    ASSERT_EQ(tr_read_result_file("C:\\ERG\\gw1999_9.fc", 3), 0);
    // Encoding again compares all stored fields at once, without naming them.
    EXPECT_EQ(tr_encode_result(trainer.header, trainer.exercise_words), written);
    EXPECT_EQ(trainer.header.state, 2);
    EXPECT_STREQ(trainer.exercise_words[1].word, "Fahr_rad");
}

TEST_F(ResultFile, DamagedFilesAreRefusedAndKeptAside) {
    new_exercise(EIGENSTART);
    const std::vector<uint8_t> good = tr_encode_result(trainer.header, trainer.exercise_words);
    // Each case damages a fresh copy of a good image. A file with an unusable structure gives 3
    // and is moved aside; an empty first word gives 1 and the file stays where it is.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        int result;
        bool backup;  // moved to GW1999_9.FC$, else left as it was
    };
    // Low byte first, as in the file; -2 is stored as FE FF.
    const auto set16 = [](std::vector<uint8_t>& b, std::size_t at, int v) {
        b[at] = static_cast<uint8_t>(v & 0xFF);
        b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    const Case cases[] = {
        {"word count 0", [&](auto& b) { set16(b, fc::WORD_COUNT, 0); }, 3, true},
        {"word count 301", [&](auto& b) { set16(b, fc::WORD_COUNT, 301); }, 3, true},
        {"negative word count", [&](auto& b) { set16(b, fc::WORD_COUNT, -2); }, 3, true},
        {"type 14", [&](auto& b) { set16(b, fc::TYPE, 14); }, 3, true},
        {"header cut short", [](auto& b) { b.resize(300); }, 3, true},
        {"records cut short", [](auto& b) { b.resize(fc::word_at(1) + 10); }, 3, true},
        {"first word empty", [](auto& b) { b[fc::word_at(0) + fc::W_WORD] = 0; }, 1, false},
        {"empty file", [](auto& b) { b.clear(); }, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        put_host("ERG/GW1999_9.FC", bytes);
        // The backup of the case before is removed, so the one compared below was made by this
        // case.
        fs::remove(root_ / "ERG" / "GW1999_9.FC$");
        th::key("Enter");  // the message box
        int result = -1;
        th::run([&] { result = tr_read_result_file("C:\\ERG\\GW1999_9.FC", 3); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fs::exists(root_ / "ERG" / "GW1999_9.FC"), !c.backup);
        if (c.backup) {
            // The backup must hold the damaged bytes unchanged, so nothing is lost by the refusal.
            EXPECT_EQ(fc::first_difference(host_bytes("ERG/GW1999_9.FC$"), bytes), "");
        }
    }
    // A missing file is 3 without a box; after Esc as the last key it is 99.
    fs::remove(root_ / "ERG" / "GW1999_9.FC");
    EXPECT_EQ(tr_read_result_file("C:\\ERG\\GW1999_9.FC", 3), 3);
    // The last key as the BIOS reports it: scan code 01 in the high byte, character 1B in the low
    // byte.
    tk::input.key_word = 0x011B;
    EXPECT_EQ(tr_read_result_file("C:\\ERG\\GW1999_9.FC", 3), 99);
}

// The box says where a damaged file went; a second damaged file of the same name keeps the
// first backup and gets the next free name.
TEST_F(ResultFile, EachDamagedFileGetsABackupOfItsOwn) {
    std::vector<uint8_t> first(300, 1), second(200, 2), third(100, 3);
    std::vector<std::string> boxes;
    for (const auto* bytes : {&first, &second, &third}) {
        put_host("ERG/GW1999_9.FC", *bytes);
        pc::headless::snapshot([&boxes] { boxes.push_back(th::screen()); });
        th::key("Enter");
        int result = -1;
        th::run([&] { result = tr_read_result_file("C:\\ERG\\GW1999_9.FC", 3); });
        EXPECT_EQ(result, 3);
    }
    EXPECT_FALSE(fs::exists(root_ / "ERG" / "GW1999_9.FC"));
    EXPECT_EQ(host_bytes("ERG/GW1999_9.FC$"), first);
    EXPECT_EQ(host_bytes("ERG/GW1999_9.$01"), second);
    EXPECT_EQ(host_bytes("ERG/GW1999_9.$02"), third);
    ASSERT_EQ(boxes.size(), 3u);
    for (const std::string& box : boxes) {
        const std::string damaged = reinterpret_cast<const char*>(u8"Die Datei ist beschädigt:");
        EXPECT_EQ(box.find(reinterpret_cast<const char*>(u8"Lösche")), std::string::npos) << box;
        EXPECT_NE(box.find(damaged), std::string::npos) << box;
        EXPECT_NE(box.find(" C:\\ERG\\GW1999_9.FC "), std::string::npos) << box;
        EXPECT_NE(box.find("Sie wird aufbewahrt unter dem Namen"), std::string::npos) << box;
    }
    EXPECT_NE(boxes[0].find(" C:\\ERG\\GW1999_9.FC$ "), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find(" C:\\ERG\\GW1999_9.$01 "), std::string::npos) << boxes[1];
}

// Values out of range do not make the file unreadable: decoding still returns ok and replaces
// them. Numbers with a sensible limit are pulled to it (compartments 9 to 6, parameter 1000 to
// 500, 1 to 2); the others fall back to 0.
TEST_F(ResultFile, ValuesThatIndexOrDivideAreMadeUsable) {
    set_words(std::vector<std::string>(45, "Wort"), 3, AUSWAHL);
    auto& h = trainer.header;
    h.compartments = 9;
    h.block = 2;  // 60 is past the 45 words
    h.card_rows[0] = {BLITZLICHT, 1000};
    h.card_rows[1] = {VIELWORT, 1};
    h.card_rows[2] = {EIGENSTART, 77};  // no parameter: left alone
    trainer.exercise_words[3].compartment = -4;
    // NaN needs its own case because every ordered comparison with it is false, so a test for "too
    // small or too large" alone would let it through.
    trainer.exercise_words[4].kept_q = std::nanf("");
    trainer.exercise_words[5].kept_q = 7.0f;
    const std::vector<uint8_t> bytes = tr_encode_result(h, trainer.exercise_words);
    exercise_header out;
    // Decoding fills these separate objects, so the trainer keeps the bad values and can be
    // encoded again for the block 1 check.
    std::array<exercise_word, MAXWORTZAHL> words{};
    ASSERT_EQ(tr_decode_result(bytes, out, words), ResultCheck::ok);
    EXPECT_EQ(out.compartments, 6);
    EXPECT_EQ(out.block, 0);
    EXPECT_EQ(out.card_rows[0].param, 500);
    EXPECT_EQ(out.card_rows[1].param, 2);
    EXPECT_EQ(out.card_rows[2].param, 77);
    EXPECT_EQ(words[3].compartment, 0);
    EXPECT_EQ(words[4].kept_q, 0.0f);
    // A figure that is too large is reset to 0, not cut down to the limit.
    EXPECT_EQ(words[5].kept_q, 0.0f);
    // A block covers 30 words: block 1 starts at 30, which is below 45, while block 2 would start
    // at 60.
    h.block = 1;  // words 30 to 44: kept
    ASSERT_EQ(tr_decode_result(tr_encode_result(h, trainer.exercise_words), out, words),
              ResultCheck::ok);
    EXPECT_EQ(out.block, 1);
}

TEST_F(ResultFile, FinishedExerciseIsAnnouncedAndCleared) {
    new_exercise(EIGENSTART);
    trainer.header.finished = 1;
    ASSERT_EQ(tr_write_result_file(0), 0);
    tr_clear_data(2);
    std::string box;
    // Queued ahead of Enter, so the row is read while the box is still open.
    pc::headless::snapshot([&] { box = th::row(4); });
    th::key("Enter");
    int result = -1;
    th::run([&] { result = tr_read_result_file("C:\\ERG\\GW1999_9.FC", 3); });
    EXPECT_EQ(result, 2);
    EXPECT_NE(box.find("ACHTUNG: Die Übungsdatei   gw1999_9  ist "), std::string::npos) << box;
    // Nothing of the finished exercise may stay loaded, although its file was readable.
    EXPECT_EQ(trainer.header.word_count, 0);
}

TEST_F(ResultFile, MissingDirectoryIsCreatedOnRequestAndWrittenInTheSameCall) {
    // The directory alone, or with the one above it.
    for (const char* dir : {"NEU", "NEU/SUB"}) {
        SCOPED_TRACE(dir);
        fs::remove_all(root_ / "NEU");
        new_exercise(EIGENSTART);
        std::string dos = dir;
        std::replace(dos.begin(), dos.end(), '/', '\\');
        trainer.results_mask = "C:\\" + dos + "\\*.FC";
        th::key("n");  // <nicht anlegen>
        int result = -1;
        th::run([&] { result = tr_write_result_file(0); });
        EXPECT_EQ(result, 1);
        EXPECT_FALSE(fs::exists(root_ / "NEU"));

        th::key("a");  // <anlegen>
        std::string made;
        pc::headless::snapshot([&made] { made = th::screen(); });
        th::key("Enter");  // the box that reports the new directory
        th::run([&] { result = tr_write_result_file(0); });
        EXPECT_EQ(result, 0);
        EXPECT_NE(made.find(" Folgendes Unterverzeichnis wurde angelegt! "), std::string::npos) << made;
        EXPECT_NE(made.find("C:\\" + dos), std::string::npos) << made;
        EXPECT_EQ(fc::first_difference(host_bytes(std::string(dir) + "/GW1999_9.FC"), golden(EIGENSTART).bytes), "");
    }
}

TEST_F(ResultFile, ChoosingByStoredNameMovesTheResultsDirectoryOnlyWhenChosen) {
    fs::create_directories(root_ / "ALT");
    new_exercise(EIGENSTART);
    trainer.results_mask = "C:\\ALT\\*.FC";
    ASSERT_EQ(tr_write_result_file(0), 0);
    // Small letters and a narrower pattern make it visible whether the mask was rewritten or left
    // alone.
    trainer.results_mask = "C:\\alt\\GW*.FC";  // the chosen file's directory + "*.FC" replaces it
    std::string path;
    int result = 0;
    // Leaving the chooser with Esc gives -1 and must touch neither the path nor the mask.
    th::key("Esc");
    th::run([&] { result = tr_choose_result_file(path, "*.FC", 0); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(path, "");
    EXPECT_EQ(trainer.results_mask, "C:\\alt\\GW*.FC");

    auto shown = std::make_shared<std::string>();
    pc::headless::snapshot([shown] { *shown = th::screen(); });
    th::key("Enter");
    th::run([&] { result = tr_choose_result_file(path, "*.FC", 0); });
    // The list shows the title stored inside the file, not the file's name.
    EXPECT_NE(shown->find("MUSTERMANN A  9 gw1"), std::string::npos) << *shown;
    EXPECT_EQ(result, 0);
    // The directory is spelled as in the mask, the file name as it stands on the disk.
    EXPECT_EQ(path, "C:\\alt\\GW1999_9.FC");
    EXPECT_EQ(trainer.results_mask, "C:\\alt\\*.FC");
}

TEST_F(ResultFile, ProbeFindsTheListsFileOrOffersANewOne) {
    new_exercise(EIGENSTART);
    ASSERT_EQ(tr_write_result_file(0), 0);  // GW1999_9.FC, list index 0
    // Without this, "Haus" below could still be the word left from writing.
    tr_clear_data(2);
    EXPECT_EQ(tr_probe_results(0), 0);  // found under its small-letter name
    EXPECT_STREQ(trainer.exercise_words[0].word, "Haus");

    struct Case {
        std::vector<std::string_view> keys;
        int result;
    };
    const Case cases[] = {
        {{"n"}, 3},           // <neue Datei anlegen>
        {{"a"}, -1},          // <abbrechen>
        {{"Esc", "Esc"}, -1}, // Esc: the path dialog, left with Esc: the next open gives up
    };
    for (const Case& c : cases) {
        for (auto k : c.keys) th::key(k);
        int result = 0;
        const auto run = th::run([&] { result = tr_probe_results(14); });  // tst999_9.fc
        // The queued keys must be enough: a run still waiting means that a further dialog was
        // opened.
        EXPECT_FALSE(run.waiting) << run.screen;
        EXPECT_EQ(result, c.result) << c.keys[0];
    }
    // Called outside th::run and without keys, so an index that is not served has to be turned
    // down before any dialog opens.
    EXPECT_EQ(tr_probe_results(15), -1);
}

TEST_F(ResultFile, NamesFromTheWordFileAreCheckedCharacters) {
    exercise_header h;
    std::strcpy(h.word_file_name, "s1.#wx");
    std::strcpy(h.pupil_no, "999");
    std::strcpy(h.run_no, "9");
    EXPECT_EQ(tr_result_base_name(h), "s1999_9");
    std::strcpy(h.word_file_name, "..\\x.#wx");
    EXPECT_EQ(tr_result_base_name(h), "999_9");
    EXPECT_EQ(tr_damaged_backup_name("C:\\ERG.D\\GW1999_9.FC"), "C:\\ERG.D\\GW1999_9.FC$");
    EXPECT_EQ(tr_damaged_backup_name("C:\\ERG.D\\GW1999_9"), "C:\\ERG.D\\GW1999_9.FC$");
}

}  // namespace
