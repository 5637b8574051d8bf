// The corrected free text and the way back to the pupil's spellings: the writer and the
// restorer must find the reader's words, line for line.
#include <gtest/gtest.h>

#include <random>

#include "diagnosis/corrected_text.h"
#include "diagnosis/entry_marks.h"
#include "diagnosis/free_text.h"
#include "diagnosis/test_text.h"
#include "dg_test_env.h"
#include "platform/cp437.h"
#include "toolkit/files.h"

namespace {

class CorrectedTextTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        dg::dg_free_text_buffers(0);
        set_pupil();
        std::snprintf(dg::header.exercise_number, sizeof dg::header.exercise_number, "3");
        tk::file_scan_drives();  // the file selector knows drive C:
    }
    static constexpr const char* SOURCE = "C:\\DATEN\\WORT_D\\AUFSATZ.TXT";

    // The text read into the items, as the free-text workflow does; its lines as the reader
    // took them.
    std::vector<std::string> read_source(const std::string& text) {
        th::write_file(host("DATEN/WORT_D/AUFSATZ.TXT"), text);
        std::vector<std::string> lines;
        const th::Run r = th::run([&] {
            auto stream = pc::open_file(SOURCE, "rb");
            dg::dg_clear_word_table();
            EXPECT_EQ(dg::dg_read_free_text(*stream), 0);
            stream->seek(0, SEEK_SET);
            dg::FreeTextLineSource source(*stream);
            std::string line;
            while (source.next(line) == dg::FreeTextLineSource::line) lines.push_back(line);
        });
        EXPECT_FALSE(r.waiting) << r.message;
        return lines;
    }
    static void correct(int i, const char* model) {
        std::snprintf(dg::words.word_table[i].model, dg::ITEM_FIELD, "%s", model);
    }
    // The writer, the keys answering its boxes; the screen as the last key is read.
    int write(std::initializer_list<std::string_view> keys = {}, const std::string& name = "AUF_3.#FT") {
        std::vector<std::string_view> all(keys);
        for (std::size_t k = 0; k + 1 < all.size(); ++k) th::key(all[k]);
        last_shot_ = all.empty() ? std::make_shared<std::string>() : shot_then_key(all.back());
        char path[51];
        std::snprintf(path, sizeof path, "%s", SOURCE);
        int result = -1;
        const th::Run r = th::run([&] { result = dg::dg_write_corrected_text(path); });
        EXPECT_FALSE(r.waiting) << r.message;
        if (result == 1) {
            EXPECT_EQ(path, "C:\\DATEN\\WORT_D\\" + name);
        }
        return result;
    }
    std::string written(const std::string& name = "AUF_3.#FT") const {
        return th::read_file(host("DATEN/WORT_D/" + name));
    }
    bool shown(const char* text) const { return last_shot_->find(pc::cp437_to_utf8(text)) != std::string::npos; }
    std::shared_ptr<std::string> last_shot_ = std::make_shared<std::string>();
    std::vector<std::string> written_lines() const {
        std::vector<std::string> out;
        const std::string text = written();
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find("\r\n", start);
            out.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
    // The written lines with the pupil's spellings put back, as the test-text output does.
    std::vector<std::string> restored() const {
        std::vector<std::string> out;
        int16_t item = 0;
        for (std::string line : written_lines()) {
            dg::dg_restore_pupil_spellings(line, &item);
            out.push_back(line);
        }
        return out;
    }
    // The words the test-text output marks in the written text, over all its lines, each
    // shown in pieces of at most 71 characters cut before a blank.
    int marked_words() const {
        int total = 0, index = 0;
        for (std::string rest : written_lines()) {
            dg::dg_clean_text_line(rest);
            while (!rest.empty()) {
                std::string line = rest;
                rest.clear();
                if (line.size() > 71) {
                    const std::size_t cut = line.find_last_of(' ', 71);
                    rest = line.substr(cut + 1);
                    line.erase(cut);
                }
                dg::TextMarks marks;
                const int n = dg::dg_mark_test_words(marks, line, index++);
                if (n < 0) return -1;
                total += n;
            }
        }
        return total;
    }
};

TEST_F(CorrectedTextTest, WrongWordsAreReplacedAndPutBack) {
    read_source("Der Hunt bellt.\r\n\r\nEr  rent zum Haus-\r\nmeister, nicht zum Haus.\r\n");
    correct(1, "Hund");
    correct(4, "rennt");
    ASSERT_EQ(write(), 1);
    EXPECT_EQ(written(), "Der Hund bellt.\r\nEr rennt zum\r\nHausmeister, nicht zum Haus.\r\n");
    EXPECT_EQ(restored(), (std::vector<std::string>{"Der Hunt bellt.", "Er rent zum", "Hausmeister, nicht zum Haus."}));
    EXPECT_STREQ(dg::header.word_file, "AUF_3.#FT");
    EXPECT_STREQ(dg::header.base_name, "AUF12_3");
    EXPECT_STREQ(dg::header.list_line, "MUSTER A 3a 3 AUF");
    EXPECT_EQ(dg::header.file_mark, dg::PUPIL_FILE_MARK);
}

TEST_F(CorrectedTextTest, WordsAreMatchedWholeAndInOrder) {
    // "Haus" must not be taken inside "Hausmeister"; the second "Haus" is item 2.
    read_source("Hausmeister und Haus; Haus.\r\n");
    correct(3, "Maus");
    ASSERT_EQ(write(), 1);
    EXPECT_EQ(written(), "Hausmeister und Haus; Maus.\r\n");
    EXPECT_EQ(restored(), (std::vector<std::string>{"Hausmeister und Haus; Haus."}));
}

TEST_F(CorrectedTextTest, JoinedItemsAcrossABlankAndALineBreak) {
    read_source("Das Fahr  rad ist rot und der Schul\r\nweg lang.\r\n");
    correct(1, "Fahr+");
    correct(7, "Schul+");
    dg::dg_join_marked_items(0);
    ASSERT_STREQ(dg::words.word_table[1].model, "Fahrrad");
    ASSERT_STREQ(dg::words.word_table[1].pupil, "Fahr rad");
    ASSERT_STREQ(dg::words.word_table[6].pupil, "Schul weg");
    ASSERT_EQ(write(), 1);
    EXPECT_EQ(written(), "Das Fahrrad ist rot und der Schulweg\r\nlang.\r\n");
    EXPECT_EQ(restored(), (std::vector<std::string>{"Das Fahr rad ist rot und der Schul weg", "lang."}));
}

TEST_F(CorrectedTextTest, SentenceMarksStayWithAWordJoinedAcrossALineBreak) {
    read_source("Das ist mein Fahr\r\nrad. Dieser Hund bellt.\r\nSie sagt: Schul\r\nweg!\r\n");
    correct(3, "Fahr+");
    correct(10, "Schul+");
    dg::dg_join_marked_items(0);
    ASSERT_EQ(write(), 1);
    EXPECT_EQ(written(), "Das ist mein Fahrrad.\r\nDieser Hund bellt.\r\nSie sagt: Schulweg!\r\n");
    EXPECT_EQ(restored(), (std::vector<std::string>{"Das ist mein Fahr rad.", "Dieser Hund bellt.", "Sie sagt: Schul weg!"}));
    EXPECT_EQ(marked_words(), dg::words.item_count);
}

// A line that grows with its corrections is cut at a blank before it passes 255 characters,
// never inside a correction; the test-text output still finds every item.
TEST_F(CorrectedTextTest, GrownLinesAreCutAtABlankWithin255Characters) {
    std::string line = "Schmetterlingsnetze ", grown = line;
    for (int k = 0; k < 9; ++k) {
        line += "Wir sehen den Bach. ";
        grown += "Wir sehen den Bachufer. ";
    }
    line += "Da ist der Hunt und noch mehr.";
    ASSERT_EQ(line.size(), 230u);
    const std::string first = grown + "Da ist der";  // 246 characters: the blank at 253 is the correction's
    read_source(line + "\r\nEnde.\r\n");
    for (int i = 0; i < dg::words.item_count; ++i) {
        const std::string word = dg::words.word_table[i].model;
        if (word == "Bach") correct(i, "Bachufer");
        if (word == "Hunt") correct(i, "zu\xDB" "dem Hund");
    }
    ASSERT_EQ(write(), 1);
    EXPECT_EQ(written_lines(), (std::vector<std::string>{first, "zu\xDB" "dem Hund und noch mehr.", "Ende."}));
    EXPECT_EQ(marked_words(), dg::words.item_count);
    const std::vector<std::string> back = restored();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0] + " " + back[1], line);
}

// Another pupil's text of the same name: overwritten, or the correction goes under another
// name of the teacher's, which the pupil error file then names.
TEST_F(CorrectedTextTest, ExistingTextIsOverwrittenOrAnotherNameIsGiven) {
    read_source("Der Hunt.\r\n");
    correct(1, "Hund");
    th::write_file(host("DATEN/WORT_D/AUF_3.#FT"), "alt\r\n");
    th::write_file(host("DATEN/WORT_D/AUF_3_2.#FT"), "auch alt\r\n");
    // nicht überschreiben; the Name field offers the first free name.
    EXPECT_EQ(write({"Enter", "Enter"}, "AUF_3_3.#FT"), 1);
    EXPECT_TRUE(shown("C:\\DATEN\\WORT_D\\AUF_3_3.#FT")) << *last_shot_;
    EXPECT_EQ(written("AUF_3_3.#FT"), "Der Hund.\r\n");
    EXPECT_STREQ(dg::header.word_file, "AUF_3_3.#FT");
    EXPECT_STREQ(dg::header.base_name, "AUF12_3");
    EXPECT_EQ(written(), "alt\r\n");

    // A name of the teacher's: one elsewhere, or not beginning with AUF, is asked for again; an
    // existing one meets the question again.
    th::key("Enter");  // nicht überschreiben
    for (const char* typed : {"C:\\DATEN\\TAV_D\\AUF_9.#FT", "ANDERS", "auf_3_2", "Auf_mia"}) {
        th::key("Ctrl-Y");
        th::type(typed);
        th::key("Enter");
        if (std::string_view(typed) != "Auf_mia") th::key("Enter");  // the hint; nicht überschreiben
    }
    EXPECT_EQ(write({}, "AUF_MIA.#FT"), 1);
    EXPECT_EQ(written("AUF_MIA.#FT"), "Der Hund.\r\n");
    EXPECT_EQ(written("AUF_3_2.#FT"), "auch alt\r\n");
    EXPECT_STREQ(dg::header.word_file, "AUF_MIA.#FT");

    // Esc in the selector: nothing written, no analysis.
    EXPECT_EQ(write({"Enter", "Esc"}), 0);
    EXPECT_EQ(written(), "alt\r\n");

    EXPECT_EQ(write({"Right", "Enter"}), 1);  // überschreiben
    EXPECT_EQ(written(), "Der Hund.\r\n");
    EXPECT_STREQ(dg::header.word_file, "AUF_3.#FT");
}

// A corrected text that cannot be put in place: the pupil error file names the pupil's own
// text, and the message says so.
TEST_F(CorrectedTextTest, TextNotWrittenLeavesTheSourceNamed) {
    read_source("Der Hunt.\r\n");
    correct(1, "Hund");
    std::filesystem::create_directories(host("DATEN/WORT_D/AUF_3.#FT/IN"));  // a folder in the way
    EXPECT_EQ(write({"Right", "Enter", "Enter", "Enter"}), 1);
    EXPECT_TRUE(shown("Die Analyse wird mit dem Text AUFSATZ.TXT gespeichert.")) << *last_shot_;
    EXPECT_STREQ(dg::header.word_file, "AUFSATZ.TXT");
    EXPECT_STREQ(dg::header.base_name, "AUF12_3");
}

// Generated texts: restoring what the writer wrote gives the reader's lines, and the
// test-text output finds every item in it, whatever the punctuation, blanks, hyphens and
// corrections with inner blanks.
TEST_F(CorrectedTextTest, RestoringTheWrittenTextGivesTheReadersLines) {
    const char* vocabulary[] = {"Haus", "haus", "Maus", "M\x84" "dchen", "gr\x81\xE1t", "und", "Hausmeister",
                                "ab", "Ende", "\x99l", "Stra\xE1" "e", "zu"};
    const char* corrections[] = {"Hund", "Hause", "zu\xDBHause", "Stra\xE1" "enbahn", "M\x84use", "a"};
    const char* between[] = {" ", "  ", ", ", " , ", ".", "! ", " 12 ", "; ", " - "};
    std::mt19937 random(4711);
    auto pick = [&](auto& table) { return table[random() % std::size(table)]; };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        const int lines = 1 + random() % 6;
        for (int l = 0; l < lines; ++l) {
            const int n = 1 + random() % 25;  // long lines too
            for (int w = 0; w < n; ++w) text += std::string(pick(vocabulary)) + (w + 1 < n ? pick(between) : "");
            if (random() % 4 == 0) text += " Bahn-";  // hyphenated before a lower-case word or not
            text += "\r\n";
        }
        const std::vector<std::string> lines_read = read_source(text);
        for (int i = 0; i < dg::words.item_count; ++i)
            if (random() % 3 == 0) correct(i, pick(corrections));
        std::filesystem::remove(host("DATEN/WORT_D/AUF_3.#FT"));
        ASSERT_EQ(write(), 1);
        EXPECT_EQ(restored(), lines_read) << text;
        EXPECT_EQ(marked_words(), dg::words.item_count) << text;
    }
}

}  // namespace
