// The trainer's word reader, the list table and loading, on files in drive C: and on the
// shipped lists beside the program.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/headless.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/messages.h"
#include "tr_test_env.h"
#include "trainer/exercise_setup.h"
#include "trainer/program_files.h"
#include "trainer/word_chars.h"
#include "trainer/word_lists.h"
#include "trainer/word_reader.h"

namespace {

using namespace tr;

// Every byte complemented; line ends complemented too unless plain_line_ends.
std::string complemented(const std::string& text, bool plain_line_ends) {
    std::string out;
    for (char c : text) {
        const bool line_end = c == '\r' || c == '\n';
        // The character goes through unsigned char so that umlauts are not sign-extended before
        // the complement, and the cast back keeps the low byte: 'H', 0x48, becomes 0xB7. A
        // complemented carriage return, 0x0D, becomes 0xF2.
        out += line_end && plain_line_ends ? c : static_cast<char>(~static_cast<unsigned char>(c));
    }
    return out;
}

// Reading tests write their own file to the temporary folder behind C: and let the trainer read
// it; the tests of whole lists go through program_files.own_path instead.
class WordLists : public TrainerTest {
protected:
    // The words tr_read_word gives for the file's bytes, and the screen rows of each refusal.
    std::vector<std::string> read_words(const std::string& bytes, bool complement = false) {
        th::write_file(root_ / "LIST.TXT", bytes);
        std::vector<std::string> words;
        const th::Run run = th::run([&] {
            // A failed ASSERT in here leaves only the lambda, not the test; the word list then
            // stays empty and the caller's comparison reports it.
            auto file = pc::open_file("C:\\LIST.TXT", "rt");
            ASSERT_TRUE(file);
            char word[WORD_FIELD];
            while (!file->eof()) {
                tr_read_word(word, *file, complement);
                // The reader can come back with an empty word, for instance at the end of the file
                // or after a refusal. Such results are passed over and the loop goes on until the
                // end of the file.
                if (word[0]) words.emplace_back(word);
            }
        });
        // A refusal box with no key queued for it would leave the run waiting, so an unexpected
        // refusal fails here.
        EXPECT_TRUE(run.exited || !run.waiting) << run.message;
        return words;
    }
    // Refusal boxes answered with a key each.
    void answer_boxes(int n) {
        // Has to be called before read_words, which plays the whole run at once and returns only
        // when it is over.
        for (int i = 0; i < n; ++i) th::key("Enter");
    }
};

TEST_F(WordLists, ReaderTakesWordsWhateverTheLines) {
    struct Case {
        const char* bytes;
        std::vector<std::string> words;
    };
    // A tilde joins two words into one entry and is read as a blank, so Haus~tür gives "Haus tür"
    // while a real blank separates. The literal after \xDB is split in two because the following e
    // would otherwise be taken as another hex digit.
    const Case cases[] = {
        {"Haus Maus\r\n", {"Haus", "Maus"}},
        {"Haus~tür\r\nHaus tür\r\n", {"Haus tür", "Haus", "tür"}},
        {"Sonnen_blu_me", {"Sonnen_blu_me"}},      // no final line end: the word stays whole
        {"a-b,c1d\xDB" "e.\r\n\r\n", {"a", "b", "c", "d", "e"}},  // '-', digits, 0xDB separate
        {"Ä_ä_Ö_ö_Ü_ü_ß_x", {"Ä_ä_Ö_ö_Ü_ü_ß_x"}},   // 8 parts are taken
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(read_words(c.bytes), c.words);
    }
}

TEST_F(WordLists, ComplementedFileGivesTheSameWordsWithEitherLineEnds) {
    // The same text is read with line ends left plain and with line ends complemented like the
    // rest; the reader has to find the word boundaries in both.
    const std::string text = "Was_ser\r\nHaus Maus\r\nFuß\r\n";
    const std::vector<std::string> expected = {"Was_ser", "Haus", "Maus", "Fuß"};
    EXPECT_EQ(read_words(complemented(text, true), true), expected);
    EXPECT_EQ(read_words(complemented(text, false), true), expected);
}

TEST_F(WordLists, OverlongWordsAndNinePartsAreRefusedWithTheirBox) {
    // 27 letters are the longest word taken. The second word is 27 times b and then c, and the x
    // joined to it in the file makes 29 characters, so it is refused.
    const std::string word27(27, 'a'), word28 = std::string(27, 'b') + "c";
    std::vector<std::string> box;
    // The look is queued before the two keys and so shows the first box, that of the overlong
    // word. It holds rows 3 to 13, so box[1] is screen row 4 and box[9] is row 12.
    pc::headless::snapshot([&] {
        for (int r = 3; r <= 13; ++r) box.push_back(th::row_text(r));
    });
    answer_boxes(2);
    const auto words = read_words(word27 + " " + word28 + "x y\r\na_b_c_d_e_f_g_h_i Ende");
    // After a refusal the rest of the word is skipped up to the next separator: cx does not turn
    // up as a word, and reading goes on with y. The nine parts a to i are refused in the same way,
    // and Ende still follows.
    EXPECT_EQ(words, (std::vector<std::string>{word27, "y", "Ende"}));
    ASSERT_EQ(box.size(), 11u);
    EXPECT_NE(box[1].find("ACHTUNG: Ein Wort der aktuellen Wortdatei ist"), std::string::npos);
    EXPECT_NE(box[3].find("größer als 27 Zeichen oder"), std::string::npos);
    EXPECT_NE(box[9].find("Das Wort heißt:  " + std::string(27, 'b')), std::string::npos);
    EXPECT_EQ(box[9].find('c'), std::string::npos) << "nothing past the 27 characters read";
}

TEST_F(WordLists, FileFillsTheRecordsAndAnEmptyListIsRefused) {
    // Lists are looked for beside the program, so the program's path is put on a drive that leads
    // to the temporary folder with the two files made here.
    pc::map_drive('P', root_.path().string());
    program_files.own_path = "P:\\MIRK.EXE";
    th::write_file(root_ / "GW1.#WX", complemented("Haus\r\nMaus\r\n", true));
    // An empty line, digits and blanks are all separators, so this file has content but not a
    // single word.
    th::write_file(root_ / "GW2.#WX", complemented("\r\n1 2 3\r\n", true));
    int loaded = 1, empty = 0;
    std::string refusal;
    // The first list loads without a box, so the first wait of the program, and with it this look,
    // is at the refusal of the second list.
    pc::headless::snapshot([&] { refusal = th::row_text(11); });
    th::key("Enter");
    th::run([&] {
        loaded = tr_load_list(0);
        // The first list is checked inside the run, between the two loads, because the second load
        // clears the header and the count.
        const exercise_header h = trainer.header;
        EXPECT_EQ(h.word_count, 2);
        EXPECT_STREQ(h.word_file_name, "gw1.#wx");
        EXPECT_EQ(h.state, 1);
        // Word numbers start at 1 and the array at 0, so the second word has index 1 and number 2.
        EXPECT_EQ(trainer.exercise_words[1].number, 2);
        EXPECT_STREQ(trainer.exercise_words[1].word, "Maus");
        EXPECT_STREQ(trainer.exercise_words[1].kept_spelling, "Maus");
        empty = tr_load_list(1);
    });
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(empty, -1);
    EXPECT_NE(refusal.find(" Fehler: Wortdatei enthält keine Einträge! "), std::string::npos) << refusal;
    EXPECT_EQ(trainer.header.word_count, 0) << "nothing of the empty list stays loaded";
    // The table has fifteen lists with the indexes 0 to 14, so 15 is the first one outside it.
    EXPECT_EQ(tr_load_list(15), -1);
}

TEST_F(WordLists, MoreThanThreeHundredWordsKeepTheFirst) {
    std::string text;
    // Makes 301 different words: the letter follows i % 26 and the length grows by one every 26
    // words. The last one kept is i = 299: 299 / 26 is 11, remainder 13, so it is n twelve times.
    // The word for i = 300 is dropped.
    for (int i = 0; i < 301; ++i) text += std::string(1 + i / 26, static_cast<char>('a' + i % 26)) + "\r\n";
    th::write_file(root_ / "MANY.#WN", text);
    th::key("Enter");  // message 17
    th::run([] { EXPECT_EQ(tr_read_word_file(1, "C:\\MANY.#WN"), 0); });
    EXPECT_EQ(trainer.header.word_count, 300);
    EXPECT_STREQ(trainer.exercise_words[299].word, std::string(12, 'n').c_str());
}

// The lists beside the program, through the trainer's own reader: every one loads without a
// refusal box and holds 40 to 120 words; a list with part marks has them on its first word (else
// the part-based exercise types are not offered); its information text is there and fits the
// viewer's 67 columns, so no line has to be scrolled sideways.
TEST_F(WordLists, EveryShippedListLoads) {
    program_files.own_path = "P:\\MIRK.EXE";
    for (int i = 0; i < LIST_COUNT; ++i) {
        SCOPED_TRACE(word_lists[i].file_name);
        // Clears the data of the list before, so that no words left over from it can count for
        // this one.
        tr::tr_clear_data(2);
        int result = -1;
        const th::Run run = th::run([&] { result = tr_load_list(i); });
        ASSERT_FALSE(run.waiting) << "a box waits:\n" << run.screen;
        EXPECT_EQ(result, 0);
        const int n = trainer.header.word_count;
        EXPECT_GE(n, 40);
        EXPECT_LE(n, 120);
        bool any_parts = false;
        // Looks through all the words for part marks, while the trainer's own answer is compared
        // with it below; a list whose marks begin only after the first word shows up as a
        // difference.
        for (int w = 0; w < n; ++w) {
            EXPECT_NE(trainer.exercise_words[w].word[0], 0);
            any_parts = any_parts || std::strchr(trainer.exercise_words[w].word, PART_MARK);
        }
        EXPECT_EQ(tr_words_have_parts(), any_parts) << trainer.exercise_words[0].word;
        auto info = pc::open_file(tr_info_path(), "rb");
        ASSERT_TRUE(info);
        std::string text;
        // c is an int so that a byte 0xFF in the text is not mistaken for EOF.
        for (int c; (c = info->getc()) != EOF;) text += static_cast<char>(c);
        std::size_t start = 0;
        // The file was opened in binary, so a carriage return may stand before each line feed and
        // is left out of the width. On an empty line find_last_not_of gives npos, and npos + 1
        // wraps to 0, the right width.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(text.substr(start, end - start).find_last_not_of('\r') + 1, 67u)
                << text.substr(start, end - start);
    }
}

}  // namespace

namespace {

using namespace tr;

class ListViews : public TrainerTest {
protected:
    // Queues a look at all 25 rows and then the key that closes the view. The text is shared
    // because the callback fills it during the later run, long after this function has returned.
    std::shared_ptr<std::string> screen_then(std::string_view key) {
        auto shown = std::make_shared<std::string>();
        pc::headless::snapshot([shown] {
            for (int r = 0; r < 25; ++r) *shown += th::row(r) + "\n";
        });
        th::key(key);
        return shown;
    }
};

TEST_F(ListViews, WordsAndInformationInTheViewer) {
    program_files.own_path = "P:\\MIRK.EXE";
    // The two looks are met in the order they are queued: the first Esc closes the word list, and
    // only then does the second look find the information text.
    const auto words = screen_then("Esc");
    const auto info = screen_then("Esc");
    int info_result = -1;
    th::run([&] {
        // If the load fails, only the lambda ends here; info_result then stays -1 and the check
        // after the run fails as well.
        ASSERT_EQ(tr_load_list(14), 0);
        tr_list_words();
        info_result = tr_word_file_info();
    });
    EXPECT_NE(words->find(" Übungsdatei \x11tst.#wx\x10 40 Wörter "), std::string::npos) << *words;
    EXPECT_NE(words->find("Nr.     Wort"), std::string::npos);
    EXPECT_NE(words->find("  1     Sonnenblume"), std::string::npos) << "part marks left out";
    EXPECT_EQ(info_result, 0);
    EXPECT_NE(info->find(" Datei-Information "), std::string::npos) << *info;
    EXPECT_NE(info->find("Wortliste: Testübung (Datei tst.#wx)"), std::string::npos);
}

TEST_F(ListViews, MissingInformationFileSaysSo) {
    // P: now leads to the empty temporary folder, so the information file cannot be there. The
    // word file's name is written into the header by hand because no list is loaded in this test.
    pc::map_drive('P', root_.path().string());
    program_files.own_path = "P:\\MIRK.EXE";
    std::strcpy(trainer.header.word_file_name, "gw1.#wx");
    const auto box = screen_then("Enter");
    int result = 0;
    th::run([&] { result = tr_word_file_info(); });
    EXPECT_EQ(result, 1);
    EXPECT_NE(box->find(" Fehler:  Info-Datei existiert nicht! "), std::string::npos) << *box;
}

}  // namespace
