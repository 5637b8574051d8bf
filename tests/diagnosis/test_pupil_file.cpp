/*
 * Tests how a pupil's results are written to an .FD file, read back and refused when they do not
 * fit. An analysis run turns the word table and header into a file that is compared byte by byte
 * with one built by the fd helpers, and loading it must restore the header, the table and the
 * paths. Other tests damage files one field at a time or at random, and check that a refused file
 * leaves the program's state alone. The rest cover the names: how the base name is derived from
 * the word file, and what happens when a file of that name exists. Most tests share the global
 * header, words and paths, so reset_program separates cases that must not see each other's data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "diagnosis/analysis_run.h"
#include "diagnosis/pupil_file.h"
#include "dg_test_env.h"
#include "fd_golden.h"

namespace {

using PupilFileTest = DiagnosisTest;

// The small dictation of the golden file: right, case only, left out, written together,
// over-sign error only.
const std::vector<std::pair<std::string, std::string>> small_dictation = {
    {"Haus", "Haus"}, {"Boot", "boot"}, {"Maus", ""}, {"zu Hause", "zuhause"},
    {"Hase", "Hase\xEE"}};

// Builds the expected file from literal values, so the comparison does not depend on the writer
// under test.
std::vector<uint8_t> small_dictation_file() {
    fd::Header h;
    h.n = 5;
    h.wrong_items = 3;
    h.main_group_sum = 4;  // group 1: 2, group 18: 1, group 19: 1
    // The error counts 0, 1, 1, 2, 0 tie in with the header: three of them are not zero, which
    // gives wrong_items 3, and their sum is main_group_sum 4. The space of "zu Hause" is held as
    // 0xDB in the file.
    const std::vector<fd::Record> records = {{"Haus", "Haus", 0},
                                             {"Boot", "boot", 1},
                                             {"Maus", "", 1},
                                             {"zu\xDBHause", "zuhause", 2},
                                             {"Hase", "Hase\xEE", 0}};
    // Kind indices: main groups keep their code, subgroups follow in code order from 20, so
    // 182 is index 89 and 192 is index 91.
    const std::map<int, fd::Kind> kinds = {{0, {0, 1, 1, {}}},       {1, {1, 2, 2, {1, 3}}},
                                           {18, {18, 1, 1, {3}}},    {19, {19, 2, 1, {2, 4}}},
                                           {89, {182, 1, 1, {3}}},   {91, {192, 1, 1, {2}}}};
    // Group 19's closing call lists the last item and marks its list.
    const std::vector<fd::ItemList> lists = {
        {}, {{{1, 1}}}, {{{192, 1}}}, {{{1, 1}, {182, 1}}}, {{}, true}};
    return fd::file_bytes(h, records, kinds, lists);
}

TEST_F(PupilFileTest, AnalysisRunWritesTheGoldenFileAndItLoadsBack) {
    set_pupil();
    set_items(small_dictation);
    const auto box = shot_then_key("Enter");
    const th::Run run = th::run([] { dg::dg_analyse_items(); });
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_EQ(row_of(*box, "Fehlerdaten erfolgreich gespeichert!"), 11);

    const std::vector<uint8_t> written = read_host("DATEN/TAV_D/DIK12_1.FD");
    const std::vector<uint8_t> golden = small_dictation_file();
    // Every item adds 102 bytes, 62 of them for its word record, so five items give 8878 bytes.
    ASSERT_EQ(written.size(), 8368u + 102u * 5u);
    for (std::size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
    EXPECT_EQ(dg::paths.current_pupil_file, "C:\\DATEN\\TAV_D\\DIK12_1.FD");
    // Saving ends the evaluation of whatever was loaded before.
    EXPECT_EQ(dg::header.item_count, 0);

    // The table is cleared and the root changed first, so the values checked below can only come
    // from the file and its path.
    dg::reset_word_table_state();
    dg::dg_set_data_root("C:\\ANDERS");
    int loaded = 0;
    ASSERT_FALSE(th::run([&] { loaded = dg::dg_load_pupil_file_at("C:\\DATEN\\TAV_D\\DIK12_1.FD"); }).waiting);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(dg::header.item_count, 5);
    EXPECT_EQ(dg::words.item_count, 5);
    EXPECT_STREQ(dg::header.surname, "MUSTER");
    EXPECT_STREQ(dg::header.base_name, "DIK12_1");
    EXPECT_EQ(dg::header.wrong_items, 3);
    EXPECT_STREQ(dg::words.word_table[3].model, "zu\xDBHause");
    EXPECT_STREQ(dg::words.word_table[4].pupil, "Hase\xEE");
    EXPECT_EQ(dg::words.word_table[3].error_count, 2);
    EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");
    // The word mask is narrowed to the word file named in the header, while the pupil mask stays
    // general.
    EXPECT_EQ(dg::paths.word_mask, "C:\\DATEN\\WORT_D\\DIKTAT1.#WN");
    EXPECT_EQ(dg::paths.pupil_mask, "C:\\DATEN\\TAV_D\\*.FD");
}

TEST_F(PupilFileTest, MissingDirectoryIsCreatedOnWriting) {
    std::filesystem::remove_all(host("DATEN/TAV_D"));
    set_pupil();
    set_items({{"Haus", "Haus"}});
    th::keys({"Enter", "Enter"});  // the creation report, the success box
    ASSERT_FALSE(th::run([] { dg::dg_analyse_items(); }).waiting);
    // One item gives 8368 + 102 = 8470 bytes, so the file is complete even though its directory
    // had to be made first.
    EXPECT_EQ(read_host("DATEN/TAV_D/DIK12_1.FD").size(), 8470u);
}

// Damaged files: each is refused with the format-error box, and nothing of the program's
// tables, its data root or the file itself is changed.
TEST_F(PupilFileTest, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = small_dictation_file();
    // Each case gets its own copy of the good file with a single change, so a refusal can have
    // only that one cause.
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    // The returned function keeps the offset and text by value because it is used after this call
    // has ended. The added NUL terminates the text, so the case tests its content and not a
    // missing end.
    auto text_at = [](std::size_t at, const std::string& s) {
        return [=](std::vector<uint8_t>& b) { fd::put_text(b, at, s + std::string(1, '\0')); };
    };
    // The header fills the first 520 bytes, the marker stands at 520 and the word records of 62
    // bytes start at 522. A cut at 300 is therefore inside the header, and one at 600 is 16 bytes
    // into the second record, which begins at 584. Within a record the model text starts at byte 2
    // and the pupil text at byte 30, each 28 bytes long, so filling all 28 removes the terminator.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 300)},
        {"cut inside a word record", std::vector<uint8_t>(good.begin(), good.begin() + 600)},
        {"wrong marker", with([](auto& b) { fd::put16(b, 520, 0x7FFE); })},
        {"count 0", with([](auto& b) { fd::put16(b, 26, 0); })},
        {"count 301", with([](auto& b) { fd::put16(b, 26, 301); })},
        {"negative count", with([](auto& b) { fd::put16(b, 26, -1); })},
        {"surname without NUL", with([](auto& b) { std::memset(b.data() + 28, 'A', 19); })},
        {"word file without NUL", with([](auto& b) { std::memset(b.data() + 87, 'A', 13); })},
        {"model text without NUL", with([](auto& b) { std::memset(b.data() + 522 + 2, 'a', 28); })},
        {"pupil text without NUL", with([](auto& b) { std::memset(b.data() + 522 + 30, 'a', 28); })},
        {"surname not a letter", with(text_at(28, "1MUSTER"))},
        {"word file climbing up", with(text_at(87, "..\\X.#WN"))},
        {"word file with a drive", with(text_at(87, "C:X.#WN"))},
        {"word file with a directory", with(text_at(87, "A\\B.#WN"))},
        {"pupil number with a separator", with(text_at(71, "1/2"))},
        {"exercise number 0", with(text_at(84, "0"))},
        {"base name with a separator", with(text_at(100, "..\\X"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        write_host("DATEN/TAV_D/BAD.FD", c.bytes);
        set_pupil();
        // One unrelated item and a foreign root are set up before the load, so a reader that
        // stored anything before it had finished checking would be noticed.
        set_items({{"Wald", "Walt"}});
        dg::dg_set_data_root("C:\\ANDERS");
        const dg::pupil_header before = dg::header;
        const auto box = shot_then_key("Enter");
        int loaded = -1;
        ASSERT_FALSE(th::run([&] { loaded = dg::dg_load_pupil_file_at("C:\\DATEN\\TAV_D\\BAD.FD"); }).waiting);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(row_of(*box, "(Formatfehler)"), 5);
        EXPECT_EQ(row_of(*box, "    ...C:\\DATEN\\TAV_D\\BAD.FD "), 4);
        // Comparing the whole header as bytes also covers the fields that no check here names.
        EXPECT_EQ(std::memcmp(&before, &dg::header, sizeof before), 0);
        EXPECT_STREQ(dg::words.word_table[0].model, "Wald");
        EXPECT_EQ(dg::words.item_count, 1);
        EXPECT_EQ(dg::paths.data_root, "C:\\ANDERS");
        EXPECT_EQ(read_host("DATEN/TAV_D/BAD.FD"), c.bytes);
    }
}

TEST_F(PupilFileTest, FreeTextAndTrainerFilesAreNotLoadedForChanging) {
    const struct {
        fd::Header header;
        const char* message;
    } cases[] = {
        {[] { fd::Header h; h.word_file = "AUF_3.#FT"; return h; }(),
         " Freie Texte können nicht editiert werden! "},
        {[] { fd::Header h; h.trainer_mark = 1; return h; }(),
         " MIRK-Ergebnisse können nicht verändert werden! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Both files are well formed, so the refusal must come from the header alone: a word file
        // ending in .#FT, or a set trainer mark.
        write_host("DATEN/TAV_D/X.FD", fd::file_bytes(c.header, {{"Haus", "Hau"}}, {}, {{}}));
        set_items({{"Wald", "Walt"}});
        const auto box = shot_then_key("Enter");
        int loaded = -1;
        ASSERT_FALSE(th::run([&] { loaded = dg::dg_load_pupil_file_at("C:\\DATEN\\TAV_D\\X.FD"); }).waiting);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(row_of(*box, "nicht"), 9);
        // The messages begin with a space, so index 1 is the first letter; F selects the free-text
        // message and anything else the other.
        EXPECT_NE(box->find(c.message[1] == 'F' ? utf8(u8"Freie Texte können nicht editiert")
                                                : utf8(u8"MIRK-Ergebnisse können nicht verändert")),
                  std::string::npos);
        EXPECT_STREQ(dg::words.word_table[0].model, "Wald");
    }
}

TEST_F(PupilFileTest, CountIsCutToTheRecordsPresent) {
    fd::Header h;
    h.n = 5;
    // The header claims five items but only two records are present, and the reader is expected to
    // trust the records.
    const std::vector<uint8_t> bytes = fd::file_bytes(h, {{"Haus", "Haus"}, {"Boot", "Bot"}}, {}, {{}, {}});
    dg::LoadedPupilFile loaded;
    ASSERT_EQ(dg::dg_decode_pupil_file(bytes, loaded), dg::PupilFileCheck::ok);
    EXPECT_EQ(loaded.header.item_count, 2);
    ASSERT_EQ(loaded.items.size(), 2u);
    EXPECT_STREQ(loaded.items[1].pupil, "Bot");
    // Records that end with the file, without the marker, count as well.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 522 + 62 * 2);
    // The cut file ends at byte 522 + 124 = 646, exactly behind the second record.
    ASSERT_EQ(dg::dg_decode_pupil_file(cut, loaded), dg::PupilFileCheck::ok);
    EXPECT_EQ(loaded.header.item_count, 2);
}

TEST_F(PupilFileTest, NameCheck) {
    // Empty files are enough here, because only the existence of the name counts.
    write_host("DATEN/TAV_D/DIK12_1.FD", {});
    write_host("DATEN/TAV_D/DIK13_1.FD", {});
    write_host("DATEN/TAV_D/DIK999_1.FD", {});
    // For pupil 12 the first Enter raises the number to 13, which is taken too, and the second
    // raises it to 14, which is free. The result is 0 when a free name was found and -1 when the
    // user gave up or the number stayed as it was.
    const struct {
        const char* number;
        std::vector<std::string_view> keys;
        int result;
        const char* file;
        const char* shown;  // the last 13 characters of the taken name
    } cases[] = {
        {"7", {}, 0, "DIK7_1.FD", ""},                        // free: no box
        {"12", {"Enter", "Enter"}, 0, "DIK14_1.FD", "_D\\DIK12_1.FD"},  // korrigieren twice
        {"12", {"Esc"}, -1, "DIK12_1.FD", "_D\\DIK12_1.FD"},
        {"12", {"a"}, -1, "DIK12_1.FD", "_D\\DIK12_1.FD"},    // abbrechen by its letter
        {"999", {"Enter"}, -1, "DIK999_1.FD", "D\\DIK999_1.FD"},  // cannot be raised
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        set_pupil();
        std::snprintf(dg::header.pupil_number, sizeof dg::header.pupil_number, "%s", c.number);
        auto box = std::make_shared<std::string>();
        // The snapshot is set only where a box is expected, and it catches the first one: the case
        // that ends at 14 still shows DIK12_1.FD. Shared ownership keeps the string alive for as
        // long as the callback exists.
        if (!c.keys.empty()) pc::headless::snapshot([box] { *box = th::screen(); });
        // Single characters are typed as text; longer entries are key names such as Enter.
        for (auto k : c.keys) k.size() == 1 ? th::type(k) : th::key(k);
        int result = 1;
        ASSERT_FALSE(th::run([&] { result = dg::dg_write_pupil_file(1); }).waiting);
        EXPECT_EQ(result, c.result);
        // The mask holds the last name tried, even when the user cancelled.
        EXPECT_EQ(dg::paths.pupil_mask, std::string("C:\\DATEN\\TAV_D\\") + c.file);
        if (!c.keys.empty()) {
            EXPECT_NE(box->find(utf8(u8" Schüler- oder Übungs_Nr. bereits vorhanden!")), std::string::npos);
            EXPECT_NE(box->find(std::string("   -> ") + c.shown), std::string::npos);
        }
        // Sets the root again before the next case, because the call leaves a single file's name
        // in pupil_mask.
        dg::dg_set_data_root("C:\\DATEN");
    }
}

// Whatever the bytes, a file the reader takes fits the tables and holds terminated texts.
TEST(PupilFileDecode, MutatedFilesNeverOverrunTheTables) {
    const std::vector<uint8_t> good = small_dictation_file();
    // The fixed seed makes mt19937 give the same sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> b = good;
        const int flips = 1 + static_cast<int>(rng() % 8);
        // The first 700 bytes cover the header, the first two records and part of the third, where
        // the counts and texts that the reader has to check are found.
        for (int f = 0; f < flips; ++f) b[rng() % 700] = static_cast<uint8_t>(rng());
        // About every third file is also shortened, to anything from 0 bytes to one less than its
        // full size.
        if (rng() % 3 == 0) b.resize(rng() % b.size());
        dg::LoadedPupilFile loaded;
        // A refusal is a valid outcome; the limits below apply to files that were accepted.
        if (dg::dg_decode_pupil_file(b, loaded) != dg::PupilFileCheck::ok) continue;
        const dg::pupil_header& h = loaded.header;
        ASSERT_GE(h.item_count, 1);
        ASSERT_LE(h.item_count, dg::MAXWORTZAHL);
        ASSERT_EQ(loaded.items.size(), static_cast<std::size_t>(h.item_count));
        // strnlen returns the full field size when there is no NUL, so a smaller value proves that
        // the text ends inside its field.
        ASSERT_LT(strnlen(h.word_file, sizeof h.word_file), sizeof h.word_file);
        // The word file name becomes part of a path, so it must not contain a separator or a drive
        // colon.
        ASSERT_EQ(std::strpbrk(h.word_file, "\\/:"), nullptr);
        for (const dg::word_item& item : loaded.items) {
            ASSERT_LT(strnlen(item.model, sizeof item.model), sizeof item.model);
            ASSERT_LT(strnlen(item.pupil, sizeof item.pupil), sizeof item.pupil);
        }
    }
}

// Whatever word-file name the header holds, the file written loads back: the name is stored
// in the 8.3 form the loader takes, and the file is named after that stored name.
TEST_F(PupilFileTest, EveryWrittenWordFileNameLoadsBack) {
    // The stored name loses its directory and spaces, its stem is cut to 8 characters and its
    // extension to 3, and a second dot ends it: A.B.C becomes A.B. A name without a stem is stored
    // empty, and the word mask then falls back to *.#WN. The pupil's file takes up to three
    // letters of the stored name, so WORTLISTE gives WOR12_1.FD.
    const struct {
        const char* word_file;
        const char* stored;
        const char* file;
        const char* word_mask;
    } cases[] = {
        {"DIKTAT1.#WN", "DIKTAT1.#WN", "DIK12_1.FD", "C:\\DATEN\\WORT_D\\DIKTAT1.#WN"},
        {"WORTLISTE", "WORTLIST", "WOR12_1.FD", "C:\\DATEN\\WORT_D\\WORTLIST"},
        {"DIKTAT 1.#WN", "DIKTAT1.#WN", "DIK12_1.FD", "C:\\DATEN\\WORT_D\\DIKTAT1.#WN"},
        {"..\\EVIL.#WN", "EVIL.#WN", "EVI12_1.FD", "C:\\DATEN\\WORT_D\\EVIL.#WN"},
        {"DIK.#WNXY", "DIK.#WN", "DIK12_1.FD", "C:\\DATEN\\WORT_D\\DIK.#WN"},
        {"A.B.C", "A.B", "A12_1.FD", "C:\\DATEN\\WORT_D\\A.B"},
        {".#WN", "", "12_1.FD", "C:\\DATEN\\WORT_D\\*.#WN"},
        {"", "", "12_1.FD", "C:\\DATEN\\WORT_D\\*.#WN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word_file);
        reset_program();
        set_pupil();
        std::snprintf(dg::header.word_file, sizeof dg::header.word_file, "%s", c.word_file);
        set_items({{"Haus", "Hau"}});
        th::key("Enter");
        ASSERT_FALSE(th::run([] { dg::dg_analyse_items(); }).waiting);
        ASSERT_TRUE(std::filesystem::exists(host(std::string("DATEN/TAV_D/") + c.file)));

        // Without this reset the values left over from writing could pass for loaded ones.
        reset_program();
        int loaded = 0;
        const std::string path = std::string("C:\\DATEN\\TAV_D\\") + c.file;
        ASSERT_FALSE(th::run([&] { loaded = dg::dg_load_pupil_file_at(path); }).waiting);
        ASSERT_EQ(loaded, 1);
        EXPECT_STREQ(dg::header.word_file, c.stored);
        EXPECT_EQ(dg::paths.word_mask, c.word_mask);
        // Several cases produce DIK12_1.FD, so it is removed; otherwise an old file could satisfy
        // the next case's existence check.
        std::filesystem::remove(host(std::string("DATEN/TAV_D/") + c.file));
    }
}

TEST(PupilBaseName, TakesOnlyNameCharacters) {
    // The base is up to three letters of the word file's stem, the pupil number, an underscore and
    // the exercise. Everything up to the last backslash or colon is dropped first, so A\B:C.#WN
    // starts from C, and the slash in pupil number 1/2 is left out, giving DIK12_3.
    const struct {
        const char* word_file;
        const char* pupil;
        const char* exercise;
        const char* base;
    } cases[] = {
        {"DIKTAT1.#WN", "12", "3", "DIK12_3"},
        {"AB.#WN", "5", "1", "AB5_1"},
        {"WORTLISTE", "1", "9", "WOR1_9"},
        {"..\\EVIL.#WN", "1", "2", "EVI1_2"},
        {"A\\B:C.#WN", "1", "2", "C1_2"},
        {"DIK", "1/2", "3", "DIK12_3"},
    };
    for (const auto& c : cases) {
        dg::pupil_header h;
        std::snprintf(h.word_file, sizeof h.word_file, "%s", c.word_file);
        std::snprintf(h.pupil_number, sizeof h.pupil_number, "%s", c.pupil);
        std::snprintf(h.exercise_number, sizeof h.exercise_number, "%s", c.exercise);
        EXPECT_EQ(dg::dg_pupil_base_name(h), c.base) << c.word_file;
    }
}

}  // namespace
