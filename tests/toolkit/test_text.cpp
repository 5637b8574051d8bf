/*
 * Checks the text helpers on edge cases: blank, overlong and out-of-range input, umlauts and NUL
 * bytes. The plain tests need just the helpers, while the fixture tests also use the shared state
 * in txt and the simulated screen and keyboard. There txt.bounds_check decides what happens to an
 * overlong text: it is cut, or the program stops with a message and waits for a key. In the tests
 * a stop arrives as the exception pc::ProgramExit, so the key has to be queued before the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolkit_fixture.h"

namespace tk {
namespace {

// A text made up of blanks is the case where a trim could run past the end of the string; the
// result must be empty. An empty text counts as blank.
TEST(Text, TrimsAndBlankTest) {
    char blanks[] = "   ";
    EXPECT_STREQ(txt_rtrim(blanks), "");
    char blanks2[] = "   ";
    EXPECT_STREQ(txt_ltrim(blanks2), "");
    char both[] = "  a b  ";
    EXPECT_STREQ(txt_ltrim(txt_rtrim(both)), "a b");
    EXPECT_EQ(txt_is_blank(""), 1);
    EXPECT_EQ(txt_is_blank("  "), 1);
    EXPECT_EQ(txt_is_blank(" x "), 0);
}

TEST(Text, CaseRulesWithUmlauts) {
    char word[] = "straße äöü ÄÖÜ";
    EXPECT_STREQ(txt_upper(word), "STRAßE ÄÖÜ ÄÖÜ");
    char word2[] = "GROß ÄÖÜ äöü";
    EXPECT_STREQ(txt_lower(word2), "groß äöü äöü");
    EXPECT_EQ(txt_char_lower(0x8E), 0x84);  // Ä -> ä
    EXPECT_EQ(txt_char_upper(0xE1), 0xE1);  // ß stays
    for (int c : {int{'A'}, int{'z'}, 0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1})
        EXPECT_EQ(txt_is_letter(c), 1) << c;
    // These are the neighbours of the letter ranges: '@' stands just before 'A', '[' just after
    // 'Z', and 0xE0 just before ß. 0x82 is an accented letter that the rule does not count.
    for (int c : {int{'0'}, int{' '}, int{'@'}, int{'['}, 0x82, 0xE0, 0xFF})
        EXPECT_EQ(txt_is_letter(c), 0) << c;
}

// Positions count from 1, so start 2 with length 3 gives "bcd". A count of 0 or a start outside
// the text gives the whole text back, not an empty one.
TEST(Text, PartsOfTexts) {
    struct Case { std::string got, want; };
    const Case cases[] = {
        {txt_left("abc", 2), "ab"},       {txt_left("abc", 5), "abc"},
        {txt_left("x", 0), "x"},          {txt_right("abcdef", 2), "ef"},
        {txt_right("x", 0), "x"},         {txt_mid("abcdef", 2, 3), "bcd"},
        {txt_mid("abcdef", 0, 3), "abcdef"}, {txt_mid("abcdef", 7, 3), "abcdef"},
        {txt_mid("abcdef", 6, 6), "abcdef"}, {txt_mid("abcdef", 5, 3), "ef"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    // An overlay keeps the length of the destination: what does not fit is cut, and what is not
    // covered stays.
    char dst[] = "xxxxx";
    EXPECT_STREQ(txt_overlay(dst, "abcdefg"), "abcde");
    char dst2[] = "xxxxx";
    EXPECT_STREQ(txt_overlay(dst2, "ab"), "abxxx");
    char tail[] = "xxxxx";
    EXPECT_STREQ(txt_overlay_tail(tail, "ab"), "xxxab");
    // A tail overlay longer than the destination changes nothing, so the "xxxab" of the call
    // before is still there.
    EXPECT_STREQ(txt_overlay_tail(tail, "abcdefg"), "xxxab");
}

TEST(Text, SearchInBuffersWithNulBytes) {
    const char buf[] = {'a', 0, 'b', 'c'};
    EXPECT_EQ(istr(buf, 4, "bc", 0), 2);
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(istr(buf, 4, "\xFF" "b", 0), 1);  // 0xFF matches a NUL of the buffer
    EXPECT_EQ(istr(buf, 4, "bc", 3), -1);
    // The padding behind the buffer never matches.
    EXPECT_EQ(istr(buf, 4, "c\xFE", 0), -1);
    // With a length of 3 the 'c' lies outside the buffer, so "bc" is not a full match.
    EXPECT_EQ(istr(buf, 3, "bc", 0), -1);

    EXPECT_EQ(txt_find_from("abcabc", "bc", 0), 1);
    EXPECT_EQ(txt_find_from("abcabc", "bc", 2), 4);
    EXPECT_EQ(txt_find_from("abcabc", "bc", 9), -1);
}

// Only the pointers are sorted. Bytes compare as unsigned: 'Z' (0x5A) comes before 'a' (0x61), and
// ü (0x81) comes last, where a signed char would put it first.
TEST(Text, SortsByUnsignedBytes) {
    std::vector<std::string> words = {"über", "Zug", "apfel", "Apfel", "ab"};
    std::vector<char*> ptrs;
    for (auto& w : words) ptrs.push_back(w.data());
    txt_sort_ptrs(ptrs.data(), 5, static_cast<int>(ptrs.size()));
    const char* want[] = {"Apfel", "Zug", "ab", "apfel", "über"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(ptrs[i], want[i]);
}

// The results are those of floor(x + 0.5): -2.5 becomes -2, whereas std::round would give -3.
TEST(Text, NearestIntRoundsHalvesUp) {
    EXPECT_EQ(txt_nearest_int(2.5), 3.0);
    EXPECT_EQ(txt_nearest_int(2.49), 2.0);
    EXPECT_EQ(txt_nearest_int(-2.5), -2.0);
    EXPECT_EQ(txt_nearest_int(-2.6), -3.0);
}

using BoundedText = th::ToolkitFixture;

// The limit counts characters without the final NUL, so the buffer needs one byte more. For an
// append it covers the whole result, here 3 + 3 = 6.
TEST_F(BoundedText, CopyAndAppendWithinLimits) {
    char dst[8] = {};
    EXPECT_STREQ(txt_copy_bounded(dst, 5, "abcde"), "abcde");
    char buf[8] = "abc";
    EXPECT_STREQ(txt_append_bounded(buf, 6, "def"), "abcdef");
}

TEST_F(BoundedText, WithoutCheckOverlongTextsAreCut) {
    txt.bounds_check = 0;
    char dst[6] = {};
    EXPECT_STREQ(txt_copy_bounded(dst, 5, "abcdefgh"), "abcde");
    char buf[6] = "abc";
    EXPECT_STREQ(txt_append_bounded(buf, 5, "defgh"), "abcde");
}

using TextStops = ToolkitTest;

// Both calls would need 6 characters where 5 are allowed. The stop has to come before the first
// byte is written, so dst still holds "abc" afterwards.
TEST_F(TextStops, OverlongCopyOrAppendStopsWithRangeCodeAfterAKey) {
    struct Case { bool append; const char* want; };
    for (const Case& c : {Case{false, "Bereichsüberschreitung strcpy <              abcdef>"},
                          Case{true, "Bereichsüberschreitung strcat <                 def>"}}) {
        SetUp();
        scr_init();
        key_now(0x1E61);
        char dst[8] = "abc";
        try {
            if (c.append)
                txt_append_bounded(dst, 5, "def");
            else
                txt_copy_bounded(dst, 5, "abcdef");
            ADD_FAILURE() << "no stop";
        } catch (const pc::ProgramExit& e) {
            EXPECT_EQ(e.code, -99);
            // The parent sees the low byte of the code: 256 - 99 = 157.
            EXPECT_EQ(e.exit_byte, 157);
        }
        const std::string want = c.want;
        // Umlauts are single bytes here, so the byte length is also the number of screen cells.
        EXPECT_EQ(row_text(24, 0, static_cast<int>(want.size())), want);
        EXPECT_EQ(attr_at(24, 0), scr.attr_bright_blink);
        EXPECT_EQ(pc::last_fatal_text(), want);
        EXPECT_FALSE(pc::key_waiting()) << "the key was not awaited";
        EXPECT_STREQ(dst, "abc");
    }
}

TEST_F(TextStops, OverlongMessageIsCutToTheRow) {
    scr_init();
    key_now(0x1E61);
    const std::string src(300, 'x');
    char dst[4] = {};
    // A 300-character text must overflow neither buffer nor screen: the message is cut to 255
    // characters in scratch_text and to 80 on the row. Row 24 is the last one, so longer output
    // would show up as dropped cell writes.
    EXPECT_THROW(txt_copy_bounded(dst, 3, src.c_str()), pc::ProgramExit);
    EXPECT_EQ(std::string(txt.scratch_text).size(), 255u);
    EXPECT_EQ(pc::last_fatal_text().size(), 80u);
    EXPECT_EQ(pc::dropped_cell_writes(), 0);
}

TEST_F(TextStops, SearchOverMoreThan1000BytesStops) {
    key_now(0x1E61);
    const std::string big(1001, 'a');
    // Exactly 1000 bytes are still searched; the first call finds nothing and leaves the queued
    // key for the stop at 1001.
    EXPECT_EQ(istr(big.data(), 1000, "b", 0), -1);
    try {
        istr(big.data(), 1001, "b", 0);
        ADD_FAILURE() << "no stop";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(pc::last_fatal_text(), "FEHLER bei istr");
}

}  // namespace
}  // namespace tk
