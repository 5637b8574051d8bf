/*
 * Runs small help sources through the builder in memory and compares the resulting bytes or the
 * error text. The finished help files of both programs are then read from disk and parsed with the
 * toolkit's own reader, which looks up each key from their constants. The first part pins the
 * format, the second the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "diagnosis/help_keys.h"
#include "help_builder.h"
#include "platform/cp437.h"
#include "support/host_files.h"
#include "toolkit/help_file.h"
#include "trainer/help_keys.h"

namespace {

// Help sources are UTF-8, while the literals of our sources are compiled to CP437.
std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

TEST(HelpBuilder, SmallSourceGivesTheFileByteForByte) {
    // The keys stand in reverse order so that the index has to be sorted. Each character between
    // [[ and ]] gets its own \x9F, and --- turns into a \x14 at the end of the line before it.
    const std::string source =
        "# comment\n"
        "== .ZWEI Zweite Seite\n"
        "Text mit [[F1]] hell.\n"
        "---\n"
        "Seite 2\n"
        "== .A " + utf8(u8"Ä") + "\n"
        "\n" + utf8(u8"Übung") + "\n";
    const hb::BuildResult r = hb::build_help_file(source);
    ASSERT_TRUE(r.ok) << r.error;
    // Sorted index; the texts start after an empty line; '>' at position 6 or later.
    const std::string text =
        "\r\n"
        " \x8E\r\n"
        "\r\n"
        "\x9A" "bung\r\n"
        "\xF5\r\n"
        " Zweite Seite\r\n"
        "Text mit \x9F" "F\x9F" "1 hell.\x14\r\n"
        "Seite 2\r\n"
        "\xF5\r\n";
    // Offsets count from the start of the texts: 2 for the empty line, 4 for the title of .A, 2
    // and 7 for its body and 3 for the \xF5 line make 18, where .ZWEI begins.
    const std::string expected = ".A  <2>\r\n"
                                 ".ZWEI <18>\r\n"
                                 "\x0F\r\n" + text;
    EXPECT_EQ(r.file, expected);
    EXPECT_EQ(text.substr(2, 4), " \x8E\r\n");
    EXPECT_EQ(text.substr(18, 3), " Zw");
}

TEST(HelpBuilder, ATextThatBreaksARuleNamesLineAndKey) {
    // Columns and bytes are limited separately: 35 marked letters are 35 columns but 70 bytes,
    // since each gets a \x9F. The byte numbers in the errors are CP437 codes, and the point counts
    // towards the 15 characters of a key.
    const std::string wide(65, 'x');
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"== .A T\n" + wide + "\n", "line 2 (.A): body line 65 columns wide"},
        {"== .A T\n[[" + std::string(35, 'x') + "]]\n", "line 2 (.A): body line of 70 bytes"},
        {"== .A T\n" + utf8(u8"naïv") + "\n", "line 2 (.A): a control or reserved byte (139)"},
        {"== .A T\n" + utf8(u8"Pfeil →") + "\n", "line 2 (.A): a control or reserved byte (26)"},
        {"== .A T\na\tb\n", "line 2 (.A): a control or reserved byte (9)"},
        {"== .A T\n[[offen\n", "line 2 (.A): [[ without ]]"},
        {"== .A T\nx\n== .A U\n", "line 3 (.A): key given twice"},
        {"== .Ab T\n", "line 1 (.Ab): keys are upper case"},
        {"== .A.B T\n", "line 1 (.A.B): a key holds no point"},
        {"== .SECHZEHNZEICHEN T\n", "line 1 (.SECHZEHNZEICHEN): key longer than 15"},
        {"== ABC T\n", "line 1 (ABC): a key starts with a point"},
        {"== .A\n", "line 1 (.A): a key needs a title"},
        {"== .A " + std::string(42, 'T') + "\n", "line 1 (.A): title wider than 41 columns"},
        {"== .A T\n---\n", "line 2 (.A): a page end needs a line before it"},
        {"Text\n== .A T\n", "line 1: text before the first key"},
        {"# nichts\n", "no key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const hb::BuildResult r = hb::build_help_file(c.source);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// Every key the programs can set, collected from their constants, has its own page.
void expect_page_for_each(const char* file_name, const char* const* keys, std::size_t n) {
    const std::string bytes = th::read_file(std::string(TM_BIN_DIR) + "/" + file_name);
    ASSERT_FALSE(bytes.empty()) << file_name;
    tk::HelpFile file;
    ASSERT_EQ(tk::hlp_parse(bytes, file), tk::HLP_OK);
    EXPECT_EQ(file.point_count, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(pc::cp437_to_utf8(keys[i]));
        std::size_t start = 0;
        ASSERT_EQ(tk::hlp_find_context(file, keys[i], start), tk::HLP_OK);
        std::size_t pos = start;
        std::string title, body;
        ASSERT_TRUE(tk::hlp_read_line(file, pos, title));
        ASSERT_TRUE(tk::hlp_read_line(file, pos, body));
        // A title line begins with a blank, so a single character means an empty title.
        EXPECT_GT(title.size(), 1u);
        EXPECT_EQ(title.find('\xF5'), std::string::npos);
        EXPECT_EQ(body.find('\xF5'), std::string::npos) << "a page without text";
    }
}

TEST(HelpFiles, EveryKeyOfBothProgramsHasAPage) {
    // A fatal assertion returns only from the helper, so the second file is still checked after
    // the first one fails.
    expect_page_for_each("TAVO.HLP", dg::help_keys::all, std::size(dg::help_keys::all));
    expect_page_for_each("MIRK.HLP", tr::help_keys::all, std::size(tr::help_keys::all));
}

}  // namespace
