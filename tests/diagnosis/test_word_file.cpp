/*
 * Word files are built as byte vectors, plain or complemented, as text or as character/attribute
 * pairs, and run through the loader and its layout probe. load() writes the bytes below the host's
 * DATEN/WORT_D, queues Enter keys, runs the loader and collects the items together with the screen
 * text of the waits. The item table, header, paths, queued keys and snapshots are shared program
 * state, so a test that loops over cases calls reset_program() before each one.
 */
#include <gtest/gtest.h>

#include "diagnosis/word_file.h"
#include "dg_test_env.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The complemented form: every byte but the line ends of the text layout.
Bytes complemented_text(const std::string& text) {
    Bytes out;
    // 'H' (0x48) becomes 0xB7, while CR and LF stay as they are, so line ends remain visible in
    // the complemented form.
    for (unsigned char c : text) out.push_back(c == '\r' || c == '\n' ? c : 255 - c);
    return out;
}

// Character/attribute pairs: one attribute for each run of the text, as (text, attribute).
Bytes pairs(const std::vector<std::pair<std::string, int>>& runs, bool complemented = false) {
    Bytes out;
    for (const auto& [text, attr] : runs)
        for (unsigned char c : text) {
            // Only the character is complemented, the attribute never: 'H' with attribute 3 gives
            // B7 03 in the complemented form and 48 03 in the plain one.
            out.push_back(complemented ? 255 - c : c);
            out.push_back(static_cast<uint8_t>(attr));
        }
    return out;
}

// n lines of one item each, so n is also the number of items offered to the loader: lines(2,
// "Wort") is "Wort\r\nWort\r\n".
std::string lines(int n, const std::string& word) {
    std::string out;
    for (int i = 0; i < n; ++i) out += word + "\r\n";
    return out;
}

class WordFileTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
    }

    struct Loaded {
        int result = 0;
        std::vector<std::string> items;
        std::string boxes;  // the screens of every wait, one after the other
    };
    // Writes the file as C:\DATEN\WORT_D\name and loads it; Enter answers each box and the
    // offer to list the items.
    Loaded load(const std::string& name, const Bytes& content) {
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        write_host("DATEN/WORT_D/" + name, content);
        std::vector<std::shared_ptr<std::string>> shots;
        // Each entry pairs a snapshot with an Enter, and its string is filled only when the
        // program reaches that wait. A load with fewer than four waits leaves the rest of the
        // strings empty and their keys unused.
        for (int i = 0; i < 4; ++i) shots.push_back(shot_then_key("Enter"));
        Loaded out;
        const th::Run run = th::run([&] { out.result = dg::dg_load_word_file_at("C:\\DATEN\\WORT_D\\" + name); });
        EXPECT_FALSE(run.waiting) << run.message;
        for (int i = 0; i < dg::words.item_count; ++i) {
            // Straight after a load the pupil's spelling equals the model, and index is the
            // position counted from 0.
            EXPECT_STREQ(dg::words.word_table[i].model, dg::words.word_table[i].pupil);
            EXPECT_EQ(dg::words.word_table[i].index, i);
            out.items.push_back(dg::words.word_table[i].model);
        }
        EXPECT_EQ(dg::header.item_count, dg::words.item_count);
        // Strings of waits that never came are empty, so joining all four lets a test search for a
        // message without knowing at which wait it appeared.
        for (const auto& s : shots) out.boxes += *s;
        return out;
    }
};

TEST_F(WordFileTest, ItemRulesInBothLayoutsAndForms) {
    // The two lengths on either side of the limit: 27 characters are kept, 28 are refused.
    const std::string long27(27, 'a'), long28(28, 'b');
    const struct {
        const char* what;
        const char* name;
        // The .#WX cases hold complemented bytes and the .#WN cases plain ones, but the layout
        // follows from the content. In the last case the bytes pair up as (A, CR), (LF, H), (a,
        // u), (s, CR), so no character has attribute 3 and no item is left. A word need not have
        // attribute 3 throughout: "Ma" with 7 and "us" with 3 still give Maus.
        Bytes content;
        std::vector<std::string> items;
        const char8_t* box;  // a box that must have been shown, or nullptr
    } cases[] = {
        {"hyphen at a line end joins", "A.#WN", bytes("Haus-\r\ntür\r\n"), {"Haustür"}, nullptr},
        {"hyphen inside a line is dropped", "A.#WN", bytes("Haus-tür\r\n"), {"Haustür"}, nullptr},
        {"syllable marks and inner blanks", "A.#WN", bytes("Sil_ben guten~Tag zu\xDBHause\r\n"),
         {"Silben", "guten Tag", "zu Hause"}, nullptr},
        {"a blank after the tilde drops the item", "A.#WN", bytes("guten~ Tag\r\n"), {"Tag"},
         u8"Wortdatei ist fehlerhaft (Formatfehler)"},
        {"comma, blank and digit end items", "A.#WN", bytes("Wort, Wort2\r\n"), {"Wort", "Wort"}, nullptr},
        {"German letters", "A.#WN", bytes("Ähre Öl Übung süß\r\n"), {"Ähre", "Öl", "Übung", "süß"}, nullptr},
        {"27 characters fit", "A.#WN", bytes(long27 + "\r\n"), {long27}, nullptr},
        {"28 characters are dropped, the rest of the word too", "A.#WN",
         bytes(long28 + "bbb Maus\r\n"), {"Maus"}, u8"Die max. Wortlänge beträgt 27 Zeichen!"},
        {"last item without a line end", "A.#WN", bytes("Haus\r\nBoot"), {"Haus", "Boot"}, nullptr},
        {"0x1A ends the text layout", "A.#WN", bytes("Haus\r\n\x1A" "Boot\r\n"), {"Haus"}, nullptr},
        {"complemented text, hyphen join kept", "A.#WX", complemented_text("Haus-\r\ntür Maus\r\n"),
         {"Haustür", "Maus"}, nullptr},
        {"pairs: only words with attribute 3 count", "Z.#WN",
         pairs({{"Haus", 3}, {" ", 7}, {"Boot", 7}, {" ", 7}, {"Ma", 7}, {"us", 3}}), {"Haus", "Maus"},
         nullptr},
        {"pairs: an attribute 0x1A does not end the file", "Z.#WN",
         pairs({{"Haus", 0x1A}, {" ", 0x1A}, {"Boot", 3}}), {"Boot"}, nullptr},
        {"pairs complemented, attributes plain", "Z.#WX",
         pairs({{"Haus", 3}, {" ", 7}, {"Boot", 3}}, true), {"Haus", "Boot"}, nullptr},
        {"pairs: the refused blank's attribute is consumed", "Z.#WN",
         pairs({{"guten~", 3}, {" ", 7}, {"Tag", 3}}), {"Tag"}, u8"Das folgende Wort kann nicht"},
        {"pairs: the long word is skipped by whole pairs", "Z.#WN",
         pairs({{long28 + "bb", 3}, {" ", 7}, {"Maus", 3}}), {"Maus"}, u8"Die max. Wortlänge"},
        {"pairs: no attribute 3 at all", "Z.#WN", pairs({{"Haus Boot", 7}}), {},
         u8"FEHLER: Die Wortdatei enthält keine Einträge!"},
        // A first line of one character puts CR second: the probe takes it for pairs.
        {"one-letter first line is read as pairs", "A.#WN", bytes("A\r\nHaus\r\n"), {},
         u8"keine Einträge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        const Loaded got = load(c.name, c.content);
        EXPECT_EQ(got.items, c.items);
        // The loader reports 1 as soon as one item was kept, even if others were dropped with a
        // message, and 0 when the table stays empty.
        EXPECT_EQ(got.result, c.items.empty() ? 0 : 1);
        if (c.box) {
            EXPECT_NE(got.boxes.find(utf8(c.box)), std::string::npos) << got.boxes;
        }
    }
}

// The sizes lie around one and two blocks of 80 bytes, filled with 'A' and without a line end: 79
// bytes give layout 1, 80 and 159 give layout 0, and 160 are refused.
TEST_F(WordFileTest, ProbeAtTheBlockBounds) {
    const struct {
        std::size_t size;
        int result, layout;
    } cases[] = {{79, 1, 1}, {80, 1, 0}, {159, 1, 0}, {160, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        reset_program();  // no key or snapshot left from the case before
        // Neither layout is 7, so an accepted file passes only if the probe really stored its
        // finding.
        dg::word_file.layout_flag = 7;
        dg::WordSource file(Bytes(c.size, 'A'));
        const auto box = shot_then_key("Enter");
        int result = -1;
        ASSERT_FALSE(th::run([&] { result = dg::dg_probe_word_layout(file, "C:\\X.#WN"); }).waiting);
        EXPECT_EQ(result, c.result);
        if (c.result) {
            EXPECT_EQ(dg::word_file.layout_flag, c.layout);
        }
        // Comparing two truth values checks both directions: the format message appears on a
        // refusal and is absent when the layout was accepted.
        EXPECT_EQ(box->find("Formatfehler") != std::string::npos, c.result == 0) << *box;
        EXPECT_EQ(file.get(), 'A');  // back at the start
    }
    // A line end in the first block, and a NUL before it hides it.
    reset_program();
    dg::WordSource text(bytes(std::string(60, 'A') + "\n" + std::string(200, 'A')));
    // The LF at offset 60 lies within the first 80 bytes, which is enough for layout 1 although
    // 200 bytes without a line end follow. No key is queued, as an accepted layout shows no box.
    EXPECT_EQ(dg::dg_probe_word_layout(text, "X"), 1);
    EXPECT_EQ(dg::word_file.layout_flag, 1);
    // The NUL is at offset 30 and the LF at 31, still in the first block, yet the file is refused.
    // The NUL needs a std::string of its own, because a "\0" literal would be appended as an empty
    // C string.
    dg::WordSource hidden(bytes(std::string(30, 'A') + std::string(1, '\0') + "\n" + std::string(200, 'A')));
    const auto box = shot_then_key("Enter");
    int result = -1;
    ASSERT_FALSE(th::run([&] { result = dg::dg_probe_word_layout(hidden, "X"); }).waiting);
    EXPECT_EQ(result, 0);
}

TEST_F(WordFileTest, ThreeHundredItemsFitTheNextIsRefused) {
    Loaded got = load("VIEL.#WN", bytes(lines(300, "Wort")));
    EXPECT_EQ(got.items.size(), 300u);
    EXPECT_EQ(got.boxes.find("max. mögliche"), std::string::npos);

    reset_program();
    // One item more than the table takes: the first 300 stay loaded, and the surplus one is
    // reported in a box instead of failing the load.
    got = load("VIEL.#WN", bytes(lines(301, "Wort")));
    EXPECT_EQ(got.items.size(), 300u);
    EXPECT_EQ(dg::header.item_count, 300);
    EXPECT_NE(got.boxes.find(utf8(u8"300 (max. mögliche) Einträge")), std::string::npos) << got.boxes;
    EXPECT_NE(got.boxes.find(utf8(u8"Überzählige Einträge werden nicht bearbeitet!")), std::string::npos);
}

TEST_F(WordFileTest, LoadingMovesTheRootAndNamesTheFile) {
    // Root and file name start with other values, so the expectations below can hold only if the
    // load replaced them.
    dg::dg_set_data_root("C:\\ANDERS");
    std::snprintf(dg::header.word_file, sizeof dg::header.word_file, "ALT.#WN");
    const Loaded got = load("diktat1.#wn", bytes("Haus\r\nBoot\r\nMaus\r\n"));
    EXPECT_EQ(got.result, 1);
    // The root is the part of the path before \WORT_D, and the word mask is built anew from it.
    // The file name keeps its lower case.
    EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");
    EXPECT_EQ(dg::paths.word_mask, "C:\\DATEN\\WORT_D\\*.#WN");
    EXPECT_STREQ(dg::header.word_file, "diktat1.#wn");
    EXPECT_EQ(dg::paths.current_word_file, "C:\\DATEN\\WORT_D\\diktat1.#wn");
    EXPECT_NE(got.boxes.find(utf8(u8"Möchten Sie die Items")), std::string::npos);

    // Outside any WORT_D the root stays.
    write_host("LISTE.#WN", bytes("Haus\r\n"));
    const auto offer = shot_then_key("Enter");
    int result = 0;
    ASSERT_FALSE(th::run([&] { result = dg::dg_load_word_file_at("C:\\LISTE.#WN"); }).waiting);
    EXPECT_EQ(result, 1);
    // There is no reset since the first load, so this is the root that load had set, not a
    // default.
    EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");

    // A file that cannot be opened.
    const auto error = shot_then_key("Enter");
    ASSERT_FALSE(th::run([&] { result = dg::dg_load_word_file_at("C:\\FEHLT.#WN"); }).waiting);
    // result still held 1 from the load before, so the 0 comes from this call. The name of the
    // current file falls back as well instead of keeping LISTE.#WN.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dg::paths.current_word_file, "unbenannt");
}

}  // namespace

namespace {

// The sample dictations of `make run`, one in each layout and form.
TEST_F(WordFileTest, SampleDictationsLoad) {
    // first_items is only the beginning of the expected list, and count the full number of items;
    // a count of 0 leaves the total unchecked, as for DIKTAT1.#WN.
    const struct {
        const char* name;
        std::vector<std::string> first_items;
        std::size_t count;
    } cases[] = {
        {"WINTER.#WX", {"Im", "Winter", "fällt", "Schnee", "auf", "die", "Dächer", "Die", "Kinder", "bauen", "einen", "Schneemann"}, 22},
        {"FUCHS.#WN", {"Fuchs", "schleicht", "leise", "Wald", "Eule"}, 8},
        {"TEICH.#WX", {"See", "quaken", "Frösche", "Reiher"}, 7},
        {"DIKTAT1.#WN", {"Der", "Hund"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program();
        // The sample is read from the source tree and load() writes a copy into the test's own
        // folder, so the original is not touched.
        const std::string bytes = th::read_file(std::filesystem::path(TM_SOURCE_DIR) / "data" / "sample" / "WORT_D" / c.name);
        const Loaded got = load(c.name, Bytes(bytes.begin(), bytes.end()));
        ASSERT_EQ(got.result, 1);
        // This has to stop the test on a short list, because the next line advances an iterator by
        // first_items.size(), which must not pass the end.
        ASSERT_GE(got.items.size(), c.first_items.size());
        EXPECT_EQ(std::vector<std::string>(got.items.begin(), got.items.begin() + c.first_items.size()), c.first_items);
        if (c.count) {
            EXPECT_EQ(got.items.size(), c.count);
        }
    }
}

}  // namespace
