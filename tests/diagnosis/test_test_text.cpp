// The test text with the pupil's wrong words: marked on screen, underlined on paper, and a
// corrected free text shown as the pupil wrote it.
#include <gtest/gtest.h>

#include <random>

#include "diagnosis/test_text.h"
#include "diagnosis/word_file.h"
#include "dg_test_env.h"
#include "platform/cp437.h"
#include "toolkit/services.h"

namespace {

// Puts a word file on the emulated drive C: and names it in the header (put_text), then runs the
// output (output). marks() calls the word matching directly, without the output around it.
class TestTextTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        // The printout test compares the control sequences byte for byte, so the printer settings
        // must start from their defaults.
        tk::svc_printer_defaults();
        set_pupil();
    }
    // The header gets the bare name only; the directory comes from the data root, as the path in
    // the printed title shows.
    void put_text(const char* name, const std::string& text) {
        th::write_file(host(std::string("DATEN/WORT_D/") + name), text);
        std::snprintf(dg::header.word_file, sizeof dg::header.word_file, "%s", name);
    }
    th::Run output() {
        const th::Run r = th::run([] { dg::dg_output_test_text(); });
        EXPECT_FALSE(r.waiting) << r.message;
        return r;
    }
    // Marks of one line as (start, length) pairs.
    static std::vector<std::pair<int, int>> marks(std::string line, int index) {
        dg::TextMarks m;
        const int n = dg::dg_mark_test_words(m, line, index);
        std::vector<std::pair<int, int>> out;
        for (int w = 0; w < n; ++w) out.push_back({m.start[w], m.length[w]});
        // A mismatch becomes the pair (-1, -1), which keeps it apart from a line without words,
        // whose list is empty.
        if (n < 0) out.push_back({-1, -1});
        return out;
    }
};

using Marks = std::vector<std::pair<int, int>>;

const std::string ON = "\x1B-\x01", OFF = "\x1B-0";  // the printer's underline

// The start of the printout of the test text at path: its title, ruled with '─'.
std::string printout_head(const std::string& path) {
    const std::string title = OFF + "\n\tTest-/Übungsdatei: " + path + "\n\t";
    return title + std::string(title.size() - 4, '\xC4') + "\n\n";
}

// The order of the calls matters. Index 0 starts again at the first item, a higher index goes on
// where the previous call stopped: after three words the next line begins with "Fahr rad", and
// after "da" no item is left for "Ende".
TEST_F(TestTextTest, WordsFollowTheItemsAndWrongOnesAreMarked) {
    // 0xDB joins two words into one item and is printed as a blank. The hex escape ends at the H;
    // before a letter from A to F it would swallow that letter too.
    set_items({{"Der", "Der"}, {"Hund", "Hunt"}, {"zu\xDBHause", "zuhause"}, {"Fahr rad", "Fahr rad"}, {"da", "da"}});
    // Length 0 marks a correct word, a wrong one carries its full length: Hund starts at 4 with 4
    // letters, the joined word at 9 with 8. The item "Fahr rad" contains a blank and still counts
    // as one word, starting at 19; punctuation is not part of the match.
    EXPECT_EQ(marks("Der Hund zu\xDBHause, Fahr rad; da.", 0), (Marks{{0, 0}, {4, 4}, {9, 8}, {19, 0}, {29, 0}}));
    EXPECT_EQ(marks("", 1), Marks{});
    EXPECT_EQ(marks("Der Hund zu~Hause", 0), (Marks{{0, 0}, {4, 4}, {9, 8}}));  // '~' as 0xDB
    EXPECT_EQ(marks("Fahr rad da", 1), (Marks{{0, 0}, {9, 0}}));                 // the cursor runs on
    // Closes the message that a failed match brings up; without it the call would have no key to
    // end on.
    th::key("Enter");
    EXPECT_EQ(marks("Ende", 2), (Marks{{-1, -1}}));  // a word beyond the items
    th::key("Enter");
    EXPECT_EQ(marks("Der Hut", 0), (Marks{{-1, -1}}));  // a word that is not the item
}

// The word-file reader's '-' rules: dropped inside a word, and before a line end it joins
// the word with the first of the next line; a corrected free text keeps its own words.
TEST_F(TestTextTest, HyphensFollowTheWordFileReader) {
    const dg::LineWords word_file{true, false}, joining{true, true}, free_text{};
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> items;
        std::vector<std::pair<std::string, dg::LineWords>> lines;
        std::vector<Marks> marks;
    } cases[] = {
        {"inside a line", {{"Das", "Das"}, {"Fahrrad", "Farad"}, {"ist", "ist"}, {"rot", "rot"}},
         {{"Das Fahr-rad ist rot.", word_file}},
         {{{0, 0}, {4, 8}, {13, 0}, {17, 0}}}},
        {"across a line end", {{"Haustür", "Hausthür"}, {"Silben", "Silbn"}, {"und", "und"}},
         {{"Haus-", joining}, {"tür Silben und", word_file}},
         {{{0, 5}}, {{0, 3}, {4, 6}, {11, 0}}}},
        {"a blank after the hyphen ends the word", {{"Haus", "Haus"}, {"tür", "tür"}},
         {{"Haus-", word_file}, {"tür", word_file}},
         {{{0, 0}}, {{0, 0}}}},
        {"a hyphenated word ends at an empty line", {{"Haus", "Hauz"}, {"Boot", "Boot"}},
         {{"Haus-", joining}, {"", word_file}, {"Boot", word_file}},
         {{{0, 5}}, {}, {{0, 0}}}},
        {"two hyphens end the word", {{"Haus", "Haus"}, {"tür", "tür"}},
         {{"Haus--tür", word_file}},
         {{{0, 0}, {6, 0}}}},
        {"a free text's words stand apart", {{"Fahr", "Fahr"}, {"rad", "rat"}},
         {{"Fahr-rad", free_text}},
         {{{0, 0}, {5, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_items(c.items);
        std::vector<Marks> got;
        int index = 0;
        for (const auto& [text, rules] : c.lines) {
            std::string line = text;
            dg::TextMarks m;
            const int n = dg::dg_mark_test_words(m, line, index++, rules);
            Marks one;
            for (int w = 0; w < n; ++w) one.push_back({m.start[w], m.length[w]});
            got.push_back(one);
        }
        EXPECT_EQ(got, c.marks);
    }
}

// The shipped word file joins "Haus-" with "tür" and holds "Sil_ben" and "guten~Tag": every
// line is shown and printed, and exactly the wrong items are marked.
TEST_F(TestTextTest, ShippedWordFileWithAJoinedItem) {
    std::filesystem::copy_file(std::filesystem::path(TM_SOURCE_DIR) / "data/sample/WORT_D/WOERTER.#WN",
                               host("DATEN/WORT_D/WOERTER.#WN"));
    std::snprintf(dg::header.word_file, sizeof dg::header.word_file, "WOERTER.#WN");
    const std::vector<std::string> models = {"Fahrrad", "Schiff", "Stuhl",   "Fenster",  "Nummer", "Fußball",
                                             "Zähne",   "Käfer",  "Mädchen", "Brötchen", "lesen",  "schreiben",
                                             "rechnen", "malen",  "singen",  "Haustür",  "Silben", "guten Tag"};
    const std::vector<std::string> shown = {"Fahrrad Schiff Stuhl Fenster Nummer", "Fußball Zähne Käfer Mädchen Brötchen",
                                            "lesen schreiben rechnen malen singen", "Haus-", "tür Silben guten Tag"};
    const struct {
        const char* wrong;
        const char* written;
        std::vector<std::pair<int, int>> bright;  // (row, column) of each bright cell run, its length
        std::vector<std::string> printed;
    } cases[] = {
        {"Silben", "Silbn", {{10, 9}, {6, 0}},
         {shown[0], shown[1], shown[2], shown[3], "tür " + ON + "Silben" + OFF + " guten Tag"}},
        {"Haustür", "Haustühr", {{9, 5}, {5, 0}, {10, 5}, {3, 0}},
         {shown[0], shown[1], shown[2], ON + "Haus-" + OFF, ON + "tür" + OFF + " Silben guten Tag"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrong);
        std::vector<std::pair<std::string, std::string>> items;
        for (const std::string& m : models) items.push_back({m, m == c.wrong ? c.written : m});
        set_items(items);
        dg::dg_mark_inner_blanks();
        auto rows = std::make_shared<std::vector<std::string>>();
        auto attrs = std::make_shared<std::vector<std::vector<uint8_t>>>();
        pc::headless::snapshot([rows, attrs] {
            for (int r = 0; r < 25; ++r) {
                rows->push_back(th::row_text(r));
                attrs->push_back(th::attrs(r));
            }
        });
        th::keys({"d", "Enter", "z"});  // drucken at the end, Ok, zurück
        const std::size_t printed_before = th::printer_bytes().size();
        output();

        const std::string title = " Übungs-/Testtext:  C:\\DATEN\\WORT_D\\WOERTER.#WN ";
        EXPECT_EQ((*rows)[2].substr(5, title.size()), title);
        for (int k = 0; k < 5; ++k) EXPECT_EQ((*rows)[6 + k].substr(4, 72), " " + shown[k] + std::string(71 - shown[k].size(), ' ')) << k;
        EXPECT_EQ((*rows)[11].substr(4, 72), std::string(72, ' '));
        // Bright exactly where the wrong item stands.
        for (int r = 6; r <= 10; ++r)
            for (int col = 5; col < 77; ++col) {
                bool bright = false;
                for (std::size_t b = 0; b + 1 < c.bright.size(); b += 2)
                    bright |= c.bright[b].first == r && col >= c.bright[b].second &&
                              col < c.bright[b].second + c.bright[b + 1].first;
                EXPECT_EQ((*attrs)[r][col], bright ? tk::scr.attr_bright : tk::scr.attr_inverse) << r << "," << col;
            }
        std::string expected = printout_head("C:\\DATEN\\WORT_D\\WOERTER.#WN");
        for (const std::string& line : c.printed) expected += "\t" + line + "\n\n";
        EXPECT_EQ(th::printer_bytes().substr(printed_before), expected + "\a\f");
    }
}

// Random texts of letters, blanks, hyphens, punctuation and line ends, plain and complemented:
// the items the word-file reader takes from them are the words the output finds, in order.
TEST_F(TestTextTest, WordsAreTheReadersItemsOnRandomTexts) {
    std::mt19937 random(24);
    const std::string alphabet = "abHT\x84  --,.!\n\n";
    for (int round = 0; round < 400; ++round) {
        const bool complemented = round % 2 == 1;
        std::string text = "Ab\r\n";
        for (int i = 0, n = 5 + static_cast<int>(random() % 60); i < n; ++i) {
            const char c = alphabet[random() % alphabet.size()];
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        std::string stored = text;
        if (complemented)
            for (char& c : stored)
                if (c != '\r' && c != '\n') c = static_cast<char>(0xFF - static_cast<unsigned char>(c));
        dg::word_file.layout_flag = 1;
        dg::word_file.word_file_inverted = complemented;
        dg::WordSource source(std::vector<uint8_t>(stored.begin(), stored.end()));
        source.use_text_view(true);
        std::vector<std::pair<std::string, std::string>> items;
        for (char item[dg::ITEM_FIELD]; !source.at_end();)
            if (dg::dg_read_word_item(item, source) == 1) items.push_back({item, std::string(item) + "x"});
        set_items(items);
        put_text(complemented ? "DIKTAT1.#WX" : "DIKTAT1.#WN", stored);
        const auto shot = shot_then_key("z");  // the end box, or the mismatch box
        output();
        SCOPED_TRACE(text);
        ASSERT_NE(shot->find("Testtext:"), std::string::npos) << *shot;
        ASSERT_EQ(shot->find(pc::cp437_to_utf8("Datei-Inkompatibilität")), std::string::npos) << *shot;
    }
}

// Dropped are the underscore, the control codes 0x01 and 0x7F, and 0x9E and 0xB0. The joining 0xDB
// and the '~' that can stand for it must survive, since the word matching needs them.
TEST_F(TestTextTest, CleaningKeepsLettersInnerBlanksAndSharpS) {
    std::string line = "Ha_us\x01 \xDB\xE1\x9E\xB0\x84\x7F!~";
    dg::dg_clean_text_line(line);
    EXPECT_EQ(line, "Haus \xDB\xE1\x84!~");
}

TEST_F(TestTextTest, PrintoutUnderlinesTheWrongWords) {
    put_text("AUF_1.#FT", "Der Hund zu\xDBHause.\r\nda\r\n");
    set_items({{"Der", "Der"}, {"Hund", "Hunt"}, {"zu\xDBHause", "zuhause"}, {"da", "da"}});
    th::key("k");      // korrigiert
    th::key("d");      // drucken at the end
    th::key("Enter");  // Ok, drucken
    th::key("z");
    output();
    const std::string path = "C:\\DATEN\\WORT_D\\AUF_1.#FT";
    const std::string expected = printout_head(path) + "\tDer " + ON + "Hund" + OFF + " " + ON + "zu Hause" + OFF +
                                 ".\n\n" + "\tda\n\n" + "\a\f";
    EXPECT_EQ(th::printer_bytes(), expected);

    // Uncorrected: the pupil's spellings, nothing underlined.
    th::key("n");
    th::key("d");
    th::key("Enter");
    th::key("z");
    output();
    EXPECT_EQ(th::printer_bytes().substr(expected.size()),
              printout_head(path) + "\tDer Hunt zuhause.\n\n\tda\n\n\a\f");
}

// The lines of the output: cut before the last blank that leaves at most 71 characters.
std::vector<std::string> output_lines(std::string line) {
    std::vector<std::string> out;
    while (line.size() > 71) {
        const std::size_t blank = line.rfind(' ', 71);
        out.push_back(line.substr(0, blank));
        line.erase(0, blank + 1);
    }
    out.push_back(line);
    return out;
}

TEST_F(TestTextTest, LongParagraphIsReadWhole) {
    // One paragraph of 185 words (1,108 characters) as one line, as today's editors save it.
    const char* const pool[] = {"Am",   "Morgen", "geht", "Lena", "mit", "ihrem", "kleinen", "Hund", "durch",
                                "den",  "nassen", "Wald", "und",  "sucht", "Pilze", "Regenschirm", "Schulweg"};
    std::vector<std::pair<std::string, std::string>> items = {{"Der", "Der"}, {"Hund", "Hund"}};
    std::string paragraph;
    for (int i = 0; i < 185; ++i) {
        const std::string word = pool[(i + 8) % 17];
        paragraph += (i ? " " : "") + word;
        items.push_back({word, i == 184 ? "ihren" : word});  // the last word written wrongly
    }
    ASSERT_EQ(paragraph.size(), 1108u);
    ASSERT_NE(paragraph[1022], ' ');  // a reader of 1023 characters would cut inside a word
    ASSERT_NE(paragraph[1023], ' ');
    put_text("DIKTAT1.#WN", "Der Hund\r\n\r\n" + paragraph + "\r\n");
    set_items(items);
    th::keys({"d", "Enter"});  // drucken on the first page box, Ok
    th::key("z");              // the end box
    output();

    std::string expected = printout_head("C:\\DATEN\\WORT_D\\DIKTAT1.#WN") + "\tDer Hund\n\n\t\n\n";
    for (const std::string& line : output_lines(paragraph)) {
        const bool last = line.size() >= 5 && paragraph.ends_with(line);
        expected += "\t" + (last ? line.substr(0, line.size() - 5) + ON + "ihrem" + OFF : line) + "\n\n";
    }
    EXPECT_EQ(th::printer_bytes(), expected + "\a\f");
}

// Sixteen lines are one more than a page holds: Worta to Worto fill the first page and Wortp
// stands alone on the second. "n" then shows the first page again.
TEST_F(TestTextTest, PagesOfFifteenLinesAndAgain) {
    std::string text;
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < 16; ++i) {
        const std::string word = "Wort" + std::string(1, static_cast<char>('a' + i));
        text += word + "\r\n";
        items.push_back({word, i == 15 ? "Wart" : word});
    }
    put_text("DIKTAT1.#WN", text);
    set_items(items);
    // Each picture is taken before its own key acts, so "page" shows the first page although its
    // key is the one that leaves it.
    const auto page = shot_then_key("w");  // weiter ausgeben
    const auto last = shot_then_key("n");  // neu ausgeben
    const auto again = shot_then_key("z");
    th::key("z");
    output();
    EXPECT_NE(page->find("Worta"), std::string::npos);
    EXPECT_NE(page->find("Worto"), std::string::npos);
    EXPECT_EQ(page->find("Wortp"), std::string::npos);
    EXPECT_NE(page->find("weiter ausgeben"), std::string::npos) << *page;
    EXPECT_NE(last->find("Wortp"), std::string::npos) << *last;
    EXPECT_EQ(last->find("Worta"), std::string::npos);
    EXPECT_NE(last->find("neu ausgeben"), std::string::npos);
    EXPECT_NE(again->find("Worta"), std::string::npos) << *again;
}

TEST_F(TestTextTest, WrongWordIsBrightAndLongLinesAreSplit) {
    // The blank before "dreizehn" at position 64 is the last one up to position 71. The first row
    // therefore ends with "zwoelf" and the second begins with "dreizehn".
    const std::string long_line = "Eins zwei drei vier fuenf sechs sieben acht neun zehn elf zwoelf dreizehn vierzehn";
    put_text("DIKTAT1.#WN", "Der Hund\r\n" + long_line + "\r\n");
    std::vector<std::pair<std::string, std::string>> items = {{"Der", "Der"}, {"Hund", "Hunt"}};
    std::size_t p = 0;
    while (p < long_line.size()) {
        // After the last word find returns npos; the minimum turns that into the end of the line,
        // and p then passes the size and ends the loop.
        const std::size_t e = std::min(long_line.find(' ', p), long_line.size());
        items.push_back({long_line.substr(p, e - p), long_line.substr(p, e - p)});
        p = e + 1;
    }
    set_items(items);
    // The snapshot holds its own share of both vectors, so they exist whenever it runs.
    auto attrs = std::make_shared<std::vector<uint8_t>>();
    auto rows = std::make_shared<std::vector<std::string>>();
    pc::headless::snapshot([attrs, rows] {
        *attrs = th::attrs(6);
        for (int r = 6; r <= 8; ++r) rows->push_back(th::row_text(r));
    });
    th::key("z");
    output();
    EXPECT_EQ((*attrs)[5], tk::scr.attr_inverse);
    // The text starts in column 5: "Der" takes 5 to 7, "Hund" 9 to 12. Only the wrong word is
    // bright; the cell after it is inverse again.
    for (int c = 9; c < 13; ++c) EXPECT_EQ((*attrs)[c], tk::scr.attr_bright) << c;
    EXPECT_EQ((*attrs)[13], tk::scr.attr_inverse);
    ASSERT_EQ(rows->size(), 3u);
    const std::size_t cut = long_line.rfind(' ', 71);
    EXPECT_EQ((*rows)[1].substr(5, cut + 1), long_line.substr(0, cut) + " ");
    EXPECT_EQ((*rows)[2].substr(5, long_line.size() - cut), long_line.substr(cut + 1) + " ");
}

// First no file with the named word list exists, then a file exists whose first word "Das" is not
// the item "Der".
TEST_F(TestTextTest, MissingWordFileAndMismatch) {
    std::snprintf(dg::header.word_file, sizeof dg::header.word_file, "FEHLT.#WN");
    set_items({{"Der", "Der"}});
    auto box = shot_then_key("Enter");
    output();
    EXPECT_NE(box->find(pc::cp437_to_utf8("Wort-/Übungsdatei nicht auffindbar!")), std::string::npos) << *box;

    put_text("DIKTAT1.#WN", "Das Haus\r\n");
    box = shot_then_key("Enter");
    output();
    EXPECT_NE(box->find(pc::cp437_to_utf8("Datei-Inkompatibilität")), std::string::npos) << *box;
}

// The name is compared without regard to case, so GW1.#WX is accepted for gw1.#wx and the path
// takes the typed form. On cancelling, the path stays as it was.
TEST_F(TestTextTest, TrainerWordFileIsLocatedByName) {
    const struct {
        const char* typed;
        std::initializer_list<std::string_view> then;
        int result;
        const char* path;
    } cases[] = {
        {"GW1.#WX", {}, 0, "C:\\DATEN\\WORT_D\\GW1.#WX"},
        {"ANDERS.#WX", {"a"}, 1, "C:\\DATEN\\WORT_D\\gw1.#wx"},  // wrong file, abbrechen
    };
    // An empty file is enough, since only the name is compared here.
    th::write_file(host("DATEN/WORT_D/GW1.#WX"), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        th::key("Enter");  // the hint which file is wanted
        th::key("Ctrl-Y");
        th::type(c.typed);
        th::key("Enter");
        th::keys(c.then);
        std::string path = "C:\\DATEN\\WORT_D\\gw1.#wx";
        int result = -1;
        const th::Run r = th::run([&] { result = dg::dg_locate_word_file(path); });
        EXPECT_FALSE(r.waiting) << r.message;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(path, c.path);
    }
}

}  // namespace
