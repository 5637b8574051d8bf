// The free-text reader, its helpers and the check of a text file.
#include <gtest/gtest.h>

#include "diagnosis/free_text.h"
#include "diagnosis/free_text_choice.h"
#include "diagnosis/text_context.h"
#include "diagnosis/text_encoding.h"
#include "dg_test_env.h"
#include "platform/cp437.h"

namespace {

// Writes a text to the emulated drive, queues the keys for the expected boxes and runs the reader
// or the check on it. The outcome stays in run_ and last_shot_, both replaced by the next read or
// check, so a test has to look at them in between.
class FreeTextTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        dg::dg_free_text_buffers(0);
    }
    static constexpr const char* PATH = "C:\\DATEN\\WORT_D\\TEXT.TXT";
    void put_text(const std::string& bytes) const { th::write_file(host("DATEN/WORT_D/TEXT.TXT"), bytes); }

    // Reads the text; the keys answer the boxes it shows.
    int read(const std::string& bytes, std::initializer_list<std::string_view> keys = {}) {
        put_text(bytes);
        script(keys);
        // If the program asks for more keys than were scripted, the result stays 99 and matches no
        // expected value.
        int result = 99;
        run_ = th::run([&] {
            // Binary mode hands CR and LF to the reader unchanged, which the line end cases depend
            // on.
            auto stream = pc::open_file(PATH, "rb");
            dg::dg_clear_word_table();
            result = dg::dg_read_free_text(*stream);
        });
        return result;
    }
    int check(const std::string& bytes, std::initializer_list<std::string_view> keys) {
        put_text(bytes);
        script(keys);
        int result = 99;
        run_ = th::run([&] { result = dg::dg_check_free_text(PATH); });
        return result;
    }
    // The reader stores each word both as model and as pupil word, and its index must equal its
    // position; both are checked on the way.
    static std::vector<std::string> items() {
        std::vector<std::string> out;
        for (int i = 0; i < dg::words.item_count; ++i) {
            const dg::word_item& w = dg::words.word_table[i];
            EXPECT_STREQ(w.model, w.pupil);
            EXPECT_EQ(w.index, i);
            out.push_back(w.model);
        }
        return out;
    }
    static std::string line(int k) { return dg::free_text.free_text_lines[k].buffer; }
    // A running total, not the count of the one line: the number of words up to the end of line k.
    static int count(int k) { return dg::free_text.free_text_lines[k].words; }

    // The keys; the screen is taken as the last one is read.
    void script(std::initializer_list<std::string_view> keys) {
        // A new string each time, so that shown() cannot find text from an earlier run when no
        // picture is taken in this one.
        last_shot_ = std::make_shared<std::string>();
        std::vector<std::string_view> all(keys);
        // Written as k + 1 < size because size - 1 would wrap around for an empty script.
        for (std::size_t k = 0; k + 1 < all.size(); ++k) th::key(all[k]);
        if (!all.empty()) last_shot_ = shot_then_key(all.back());
    }
    // The text (a CP437 literal) stood on the screen as the last key was read.
    bool shown(const char* text) const { return last_shot_->find(pc::cp437_to_utf8(text)) != std::string::npos; }

    th::Run run_;
    std::shared_ptr<std::string> last_shot_ = std::make_shared<std::string>();
};

using Strings = std::vector<std::string>;

TEST(FreeTextHelpers, NormaliseCollapseAndLetterCheck) {
    const struct {
        const char* in;
        const char* out;
    } lines[] = {
        {"Der Hund , bellt.", "Der Hund, bellt."},
        {"Hund,bellt", "Hund, bellt"},
        {"Ja ! Nein ?", "Ja! Nein?"},
        {"Ende...", "Ende..."},  // marks in a row stay together
        {"a\tb", "a b"},
    };
    for (const auto& c : lines) {
        std::string s = c.in;
        EXPECT_EQ(dg::dg_normalise_text_line(s), 1) << c.in;
        EXPECT_EQ(s, c.out) << c.in;
    }
    // The line has 250 characters. A blank after the comma would make 251, so the line is left as
    // it is and still reported as good.
    std::string exactly_250(249, 'a');
    exactly_250.insert(10, ",");
    std::string kept = exactly_250;
    EXPECT_EQ(dg::dg_normalise_text_line(kept), 1);
    EXPECT_EQ(kept, exactly_250);

    // The single blank at the end stays; the function shortens runs but does not trim.
    std::string blanks = "a   b  c ";
    dg::dg_collapse_blanks(blanks);
    EXPECT_EQ(blanks, "a b c ");

    // Hyphen, underscore, tilde and 0xDB are taken out in place, while a blank inside the word
    // stays. A digit makes the word fail, and so does a word of which nothing is left.
    const struct {
        const char* in;
        const char* out;
        int ok;
    } letters[] = {
        {"Haus_tür", "Haustür", 1}, {"zu\xDBHause", "zuHause", 1}, {"Fahr rad", "Fahr rad", 1},
        {"H~a-u_s", "Haus", 1},     {"Hau5", "Hau5", 0},            {"-_~", "", 0},
    };
    for (const auto& c : letters) {
        char text[28];
        std::snprintf(text, sizeof text, "%s", c.in);
        EXPECT_EQ(dg::dg_check_letters(text), c.ok) << c.in;
        EXPECT_STREQ(text, c.out);
    }
    EXPECT_EQ(dg::dg_has_no_letter("1, 2; 3."), 1);
    EXPECT_EQ(dg::dg_has_no_letter("1 ß"), 0);
}

TEST_F(FreeTextTest, WordsFlagsAndLineTable) {
    ASSERT_EQ(read("Der Hund , bellt.\r\nHund,bellt laut\r\n\r\n  Ende\r\n"), 0);
    EXPECT_EQ(items(), (Strings{"Der", "Hund", "bellt", "Hund", "bellt", "laut", "Ende"}));
    // The flag n goes to a word with a punctuation mark right behind it: Hund and bellt in the
    // first line, Hund in the second. A line end alone sets nothing, as laut shows.
    const int flags[] = {0, 'n', 'n', 'n', 0, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dg::words.word_table[i].flag, flags[i]) << i;
    EXPECT_EQ(dg::header.item_count, 7);
    // Four lines are read but the empty one gets no entry, and the totals run on as 3, 6 and 7.
    ASSERT_EQ(dg::free_text.free_text_line_count, 3);
    EXPECT_EQ(line(0), "Der Hund, bellt.");
    EXPECT_EQ(line(1), "Hund, bellt laut");
    EXPECT_EQ(line(2), "Ende");
    EXPECT_EQ(count(0), 3);
    EXPECT_EQ(count(1), 6);
    EXPECT_EQ(count(2), 7);
}

TEST_F(FreeTextTest, HyphenatedWordJoinsOnlyBeforeALowerCaseLetter) {
    ASSERT_EQ(read("Der Haus-\r\nmeister kommt.\r\n"), 0);
    EXPECT_EQ(items(), (Strings{"Der", "Hausmeister", "kommt"}));
    // The joined word belongs wholly to the second line; the first loses its part and the hyphen.
    EXPECT_EQ(line(0), "Der");
    EXPECT_EQ(line(1), "Hausmeister kommt.");

    // Before a capital the hyphen counts as punctuation, so the two words stay apart and the first
    // is flagged.
    ASSERT_EQ(read("Haus-\nMeister\n"), 0) << run_.message;  // LF-only lines as well
    EXPECT_EQ(items(), (Strings{"Haus", "Meister"}));
    EXPECT_EQ(dg::words.word_table[0].flag, 'n');

    ASSERT_EQ(read("Haus-\r\nmeister\r\n"), 0);  // a line of nothing but the hyphenated word
    // The first line is left empty by the join and so gets no entry.
    EXPECT_EQ(items(), (Strings{"Hausmeister"}));
    EXPECT_EQ(dg::free_text.free_text_line_count, 1);
}

// With a single Enter scripted, a second box would leave the run waiting. The dropped word is
// missing from the line's total as well, or the totals would no longer fit the word table.
TEST_F(FreeTextTest, TooLongWordIsDroppedWithOneMessage) {
    const std::string thirty(30, 'x');
    ASSERT_EQ(read("Ein " + thirty + " Wort.\r\n", {"Enter"}), 0);
    EXPECT_FALSE(run_.waiting) << *last_shot_;  // exactly one box
    EXPECT_EQ(items(), (Strings{"Ein", "Wort"}));
    EXPECT_EQ(count(0), 2);
}

TEST_F(FreeTextTest, LongLinesAreStoredInPiecesCutBeforeABlank) {
    std::string text;
    // Each word takes 6 characters with its blank. Nine words need 53 without the last blank and
    // ten need 59, over the limit of 58, so the pieces hold 9, 9 and 2 words.
    for (int i = 0; i < 20; ++i) text += "Wort" + std::to_string(i % 10) + " ";  // 120 characters
    ASSERT_EQ(read(text + "\r\n"), 0);
    EXPECT_EQ(dg::words.item_count, 20);
    ASSERT_EQ(dg::free_text.free_text_line_count, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(line(k).size(), 58u);
        EXPECT_NE(line(k).front(), ' ');
        EXPECT_NE(line(k).back(), ' ');
    }
    // The blank at each cut belongs to neither piece; putting one back between them restores the
    // text.
    EXPECT_EQ(line(0) + " " + line(1) + " " + line(2) + " ", text);
    EXPECT_EQ(count(2), 20);

    // No blank in the first 59 characters: the word cut there counts twice.
    EXPECT_EQ(read(std::string(50, '7') + "Wortteilung\r\n", {"Enter"}), 1);
    EXPECT_TRUE(shown("Schwerer Fehler: Fremdtext nicht analysierbar!")) << *last_shot_;
}

TEST_F(FreeTextTest, PageBreaksAndEndMarksAreBlanks) {
    ASSERT_EQ(read("Seite eins\r\n\fSeite\fzwei\r\n\x1A"), 0) << run_.message;
    EXPECT_EQ(items(), (Strings{"Seite", "eins", "Seite", "zwei"}));
    EXPECT_EQ(line(1), "Seite zwei");
}

// Digits and punctuation yield no word, and a control character inside the text stops the reading;
// both end with 1 and a message of their own.
TEST_F(FreeTextTest, RefusedTexts) {
    EXPECT_EQ(read("1, 2, 3.\r\n", {"Enter"}), 1) << run_.message;
    EXPECT_TRUE(shown("Die Wortdatei enthält keine Einträge!")) << *last_shot_;
    EXPECT_EQ(dg::header.item_count, 0);
    EXPECT_EQ(read("Haus\x07Maus\r\n", {"Enter"}), 1) << run_.message;
    EXPECT_TRUE(shown("Dateiformat kann nicht bearbeitet werden!")) << *last_shot_;
}

TEST_F(FreeTextTest, UtfEightTextIsReadInCodePage437) {
    ASSERT_EQ(read(utf8(u8"Das Mädchen grüßt.\n")), 0);
    EXPECT_EQ(items(), (Strings{"Das", "M\x84"
                                       "dchen",
                                "gr\x81\xE1t"}));
    // What a common editor saves as "UTF-8": a byte-order mark, typographic quotes.
    const std::string saved = "\xEF\xBB\xBF" + utf8(u8"„Morgen“ ist der schönster Tag.\r\n");
    ASSERT_EQ(read(saved), 0) << run_.message;
    EXPECT_EQ(items(), (Strings{"Morgen", "ist", "der", "sch\x94nster", "Tag"}));
    EXPECT_EQ(line(0), "\"Morgen\" ist der sch\x94nster Tag.");
    EXPECT_EQ(dg::words.word_table[0].flag, 'n');
}

TEST(TextEncoding, TypographicMarksBecomePlainAndTheRestIsConverted) {
    const struct {
        const char8_t* in;
        const char* out;
    } cases[] = {
        {u8"\uFEFFÄrger", "\x8Erger"},                                   // the byte-order mark dropped
        {u8"„a“ “b” «c» ‚d‘ ‘e’ ›f‹", "\"a\" \"b\" \"c\" 'd' 'e' 'f'"},
        {u8"a–b—c … d…", "a-b-c ... d..."},
        {u8"a\u00A0b\u2009c\u202Fd\u3000e", "a b c d e"},                 // Unicode blanks
        {u8"Straße 5 € für Öl", "Stra\xE1" "e 5 ? f\x81r \x99l"},           // no CP437 form: '?'
        {u8"§ 3 • ⌂", "? 3 ? ?"},                                         // no control bytes
        {u8"Ba\u00ADnane", "Banane"},                                       // the soft hyphen
    };
    for (const auto& c : cases) {
        const std::string in(reinterpret_cast<const char*>(c.in));
        EXPECT_TRUE(dg::dg_is_utf8_text(in)) << in;
        EXPECT_EQ(dg::dg_utf8_text_to_cp437(in), c.out) << in;
    }
    // A text in code page 437, plain ASCII, and UTF-8 cut inside a character stay as they are.
    for (const char* kept : {"M\x84" "dchen gr\x81\xE1t", "Haus", "sch\xC3"}) {
        std::string text = kept;
        dg::dg_text_as_cp437(text);
        EXPECT_EQ(text, kept);
    }
    std::string with_mark = "\xEF\xBB\xBFHaus \xC3";  // with its mark a broken end is one '?'
    dg::dg_text_as_cp437(with_mark);
    EXPECT_EQ(with_mark, "Haus ?");
}

TEST_F(FreeTextTest, ThreeHundredWordsAndNoMore) {
    std::string text;
    // Seven words a line: the 300th and the 301st stand in one line.
    for (int i = 0; i < 301; ++i) text += (i % 7 == 6) ? "wort\r\n" : "wort ";
    ASSERT_EQ(read(text + "mehr\r\n", {"Enter"}), 0);  // one box
    EXPECT_TRUE(shown("Überzählige Einträge werden nicht bearbeitet!")) << *last_shot_;
    EXPECT_EQ(dg::words.item_count, 300);
    const int last = dg::free_text.free_text_line_count - 1;
    EXPECT_EQ(count(last), 300);
    EXPECT_EQ(line(last), "wort wort wort wort wort wort");  // cut after the 300th word
}

// Lines of n digits (no word) ending in CR LF, to size a file exactly.
std::string filler(std::size_t size, const std::string& words = "") {
    std::string text = words;
    while (text.size() < size) {
        const std::size_t room = size - text.size();
        text += room >= 60 ? std::string(58, '7') + "\r\n" : std::string(room, '7');
    }
    return text;
}

// One line of sentences, cut to size characters and ended with a full stop.
std::string paragraph(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "Die Kinder sehen einen Elefanten, der Wasser trinkt. ";
    text.resize(size - 1);
    return text + ".";
}

// What the probe once let through: binary bytes with two line feeds in the first 512.
std::string binary_with_line_feeds() {
    std::string bytes(600, '\0');
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 7 % 256);
    bytes[0] = 'M';
    bytes[100] = bytes[300] = '\n';
    return bytes;
}

// ASCII text in UTF-16 (little-endian), repeated.
std::string utf16(const char8_t* ascii, int times = 1) {
    std::string out;
    for (int t = 0; t < times; ++t)
        for (const char8_t* p = ascii; *p; ++p) out += std::string{static_cast<char>(*p), '\0'};
    return out;
}

// A paragraph saved as one line, longer than 250 characters, gets its blanks after sentence
// marks like a short line.
TEST_F(FreeTextTest, ParagraphInOneLineIsReadWhole) {
    ASSERT_EQ(read("Im Zoo\r\n" + paragraph(400) + " Dort leben Tiere,z.B. Affen.\r\n"), 0) << run_.message;
    const std::vector<std::string> words = items();
    ASSERT_GE(words.size(), 6u);
    EXPECT_EQ(Strings(words.end() - 6, words.end()), (Strings{"Dort", "leben", "Tiere", "z", "B", "Affen"}));
    const std::string last = line(dg::free_text.free_text_line_count - 1);
    EXPECT_EQ(last.substr(last.size() - 19), "Tiere, z. B. Affen.");
}

TEST_F(FreeTextTest, CheckOfSizeProbeAndWordCount) {
    const struct {
        const char* what;
        std::string bytes;
        std::initializer_list<std::string_view> keys;
        int result;
        const char* shown;
    } cases[] = {
        {"1 byte", "a", {"Enter"}, 1, "Der ausgewählte Text ist zu lang!"},
        {"2 bytes", "ab", {"n", "Enter"}, 0, "Wortanzahl: 1"},
        {"32765 bytes", filler(32765, "Haus\r\n"), {"n", "Enter"}, 0, "Wortanzahl: 1"},
        {"32766 bytes", filler(32766), {"Enter"}, 1, "Der ausgewählte Text ist zu lang!"},
        {"binary", std::string("\x01\x02\x03\x04\x05\x06", 6), {"Enter"}, 1, "Binärdatei oder Formatfehler!"},
        {"LF only", filler(600, std::string(300, 'a').replace(50, 1, "\n").replace(120, 1, "\n")), {"n", "Enter"}, 0,
         "Wortanzahl: 3"},
        {"a paragraph in one line", "Im Zoo\r\n" + paragraph(521) + "\r\n", {"n", "Enter"}, 0, "Wortanzahl: 81"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8(u8"„Morgen“ – schönster Tag…\r\n"), {"n", "Enter"}, 0,
         "Wortanzahl: 3"},
        {"page break, end mark", "Seite eins\r\n\fSeite zwei\r\n\x1A", {"n", "Enter"}, 0, "Wortanzahl: 4"},
        {"NUL", std::string("\0abc", 4), {"Enter"}, 1, "Binärdatei oder Formatfehler!"},
        {"binary with two LF", binary_with_line_feeds(), {"Enter"}, 1, "Binärdatei oder Formatfehler!"},
        {"UTF-16 with its mark", "\xFF\xFE" + utf16(u8"Der Hund bellt.\r\n"), {"Enter"}, 1,
         "Binärdatei oder Formatfehler!"},
        {"UTF-16 without its mark", utf16(u8"Der Hund bellt laut und lange.\r\n", 10), {"Enter"}, 1,
         "Binärdatei oder Formatfehler!"},
        {"escape sequence", "Text \x1B[1mfett\r\n", {"Enter"}, 1, "Binärdatei oder Formatfehler!"},
        {"zurück", "ab", {"z"}, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check(c.bytes, c.keys), c.result);
        EXPECT_FALSE(run_.waiting) << *last_shot_;
        if (c.shown) {
            EXPECT_TRUE(shown(c.shown)) << *last_shot_;
        }
    }
}

// The test-text output probes the shipped word files: text, also stored inverted, is taken;
// the character/attribute layout is not.
TEST_F(FreeTextTest, ProbeOfTheShippedWordFiles) {
    const struct {
        const char* name;
        int refused;
    } files[] = {{"WOERTER.#WN", 0}, {"WINTER.#WX", 0}, {"FUCHS.#WN", 1}, {"TEICH.#WX", 1}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        put_text(th::read_file(std::filesystem::path(TM_SOURCE_DIR) / "data" / "sample" / "WORT_D" / f.name));
        script(f.refused ? std::initializer_list<std::string_view>{"Enter"} : std::initializer_list<std::string_view>{});
        int result = 99;
        run_ = th::run([&] {
            auto stream = pc::open_file(PATH, "rb");
            result = dg::dg_probe_text_file(*stream);
            EXPECT_EQ(stream->tell(), 0);
        });
        EXPECT_EQ(result, f.refused);
        EXPECT_FALSE(run_.waiting) << *last_shot_;
        if (f.refused) {
            EXPECT_TRUE(shown("Binärdatei oder Formatfehler!")) << *last_shot_;
        }
    }
}

// The check stops one word earlier than the reader, which takes 300. Both calls need the same
// keys, as the refusal comes in a box after the preview question too.
TEST_F(FreeTextTest, CheckCountsToTwoHundredNinetyNineWords) {
    std::string words;
    for (int i = 0; i < 299; ++i) words += (i % 10 == 9) ? "ab\r\n" : "ab ";
    EXPECT_EQ(check(words, {"n", "Enter"}), 0);
    EXPECT_EQ(check(words + "ab\r\n", {"n", "Enter"}), 1);
    EXPECT_FALSE(run_.waiting) << *last_shot_;
}

TEST_F(FreeTextTest, TextContextShowsTheLinesAroundTheWord) {
    ASSERT_EQ(read("Der Hund bellt.\r\nEr rennt weg.\r\nEnde\r\n"), 0);
    struct Shot {
        std::string row2, row3;
        std::vector<uint8_t> attrs;
    };
    // Filled inside the run, because its last call stops the program and the screen could not be
    // read afterwards.
    auto first = std::make_shared<Shot>(), second = std::make_shared<Shot>();
    const auto keep = [](std::shared_ptr<Shot> shot) {
        shot->row2 = th::row_text(2);
        shot->row3 = th::row_text(3);
        shot->attrs = th::attrs(2);
    };
    th::key("Enter");  // the stop waits for a key
    const th::Run r = th::run([&] {
        dg::such(4, 1, 0);  // "rennt", the second word of line 1
        keep(first);
        dg::such(2, 1, 0);  // "bellt": back to lines 0 and 1
        keep(second);
        dg::such(0, 0, 1);
        dg::such(0, 0, 1);  // closing a closed context stops the program
    });
    EXPECT_EQ(first->row2.substr(5, 14), "Er rennt weg. ");
    EXPECT_EQ(first->row3.substr(5, 5), "Ende ");
    // Text starts at column 5 and rennt is 3 characters into its line, so it fills columns 8 to
    // 12. In the second picture bellt starts at 5 + 9 = 14.
    for (int c = 8; c < 13; ++c) EXPECT_EQ(first->attrs[c], tk::scr.attr_bright) << c;
    EXPECT_EQ(first->attrs[13], tk::scr.attr_normal);
    EXPECT_EQ(second->row2.substr(5, 16), "Der Hund bellt. ");
    EXPECT_EQ(second->row3.substr(5, 14), "Er rennt weg. ");
    EXPECT_EQ(second->attrs[14], tk::scr.attr_bright);
    EXPECT_EQ(second->attrs[13], tk::scr.attr_normal);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, -1);
    EXPECT_NE(r.screen.find("FEHLER bei such:2412"), std::string::npos);
}

TEST_F(FreeTextTest, PreviewCutsTheTextIntoLinesOfSixty) {
    put_text("Ein langer Satz, der mehr als sechzig Zeichen hat und deshalb umbrochen wird. Ende.");
    // The j asks for the preview. Esc closes it, and the word count follows as it does without a
    // preview.
    th::key("j");
    const auto viewer = shot_then_key("Esc");
    th::key("Enter");  // the count
    int result = -1;
    ASSERT_FALSE(th::run([&] { result = dg::dg_check_free_text(PATH); }).waiting);
    EXPECT_EQ(result, 0);
    EXPECT_NE(viewer->find("C:\\DATEN\\WORT_D\\TEXT.TXT"), std::string::npos) << *viewer;
    // Up to the blank after und the text has 54 characters; deshalb would bring it to 61, so the
    // line breaks before it.
    EXPECT_NE(viewer->find("Ein langer Satz, der mehr als sechzig Zeichen hat und "), std::string::npos) << *viewer;
    EXPECT_NE(viewer->find("deshalb umbrochen wird. Ende."), std::string::npos) << *viewer;
}

}  // namespace
