// The builder of the shipped word lists: what it writes, and the lists it refuses.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "word_list_builder.h"

namespace {

std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// A list that passes: n one-syllable words (Wortbb, Wortcb, ...), so a case can add lines.
std::string filler(int n = 40) {
    constexpr std::string_view consonants = "bcdfgklmnprst";
    std::string s;
    for (int i = 0; i < n; ++i) s += "Wort" + std::string{consonants[i % 13], consonants[i / 13]} + "\n";
    return s;
}

TEST(WordListBuilder, WritesComplementedWordsWithPlainLineEnds) {
    const wl::BuildResult r = wl::build_word_list("# Kommentar\n" + utf8(u8"Fü_ße\n") + filler(39));
    ASSERT_TRUE(r.ok) << r.error;
    // F ü(0x81) _ ß(0xE1) e, each byte complemented, then CR LF.
    EXPECT_EQ(r.bytes.substr(0, 7), std::string("\xB9\x7E\xA0\x1E\x9A\r\n", 7));
}

TEST(WordListBuilder, RefusesPartsThatAreNotSpokenSyllables) {
    struct Case {
        const char8_t* word;
        const char8_t* says;
    };
    const Case cases[] = {
        {u8"Aben_teu_er", u8"the part Aben has 2 spoken syllables"},
        {u8"über_le_gen", u8"the part über has 2 spoken syllables"},
        {u8"Fluss_ufer", u8"the part ufer has 2 spoken syllables"},
        {u8"Hau_s", u8"the part s has 0 spoken syllables"},
        {u8"Fe_rien", u8"its spoken syllables are Fe_ri_en"},
    };
    for (const Case& c : cases) {
        const wl::BuildResult r = wl::build_word_list("Ma_ma\n" + filler() + utf8(c.word) + "\n");
        EXPECT_FALSE(r.ok) << utf8(c.word);
        EXPECT_NE(r.error.find("line 42: " + utf8(c.word) + ": " + utf8(c.says)), std::string::npos) << r.error;
    }
    // A word without marks in a list that marks syllables is one syllable.
    const wl::BuildResult r = wl::build_word_list("Ma_ma\n" + filler() + "abends\n");
    EXPECT_NE(r.error.find("the part abends has 2 spoken syllables"), std::string::npos) << r.error;
    // Spoken syllables pass, also where two vowels meet (The-a-ter) or qu and ie stand.
    EXPECT_TRUE(wl::build_word_list(utf8(u8"A_ben_teu_er\nü_ber_le_gen\nThe_a_ter\nQuel_le\nFe_ri_en\nFluss_u_fer\n"
                                          "Ge_bäu_de\n") + filler()).ok);
    // Without a mark in the first word the trainer would never offer the exercises with parts.
    EXPECT_EQ(wl::build_word_list("Haus\nMa_ma\n" + filler()).error,
              "line 1: the list marks syllables, so its first word must have a mark");
    // A list without any mark is not split at all, so its words are not looked at.
    EXPECT_TRUE(wl::build_word_list(filler() + "abends\nTomate\n").ok);
}

TEST(WordListBuilder, WordsOfAGroupShowItsSpelling) {
    struct Case {
        const char8_t* group;
        const char8_t* word;
        bool ok;
    };
    const Case cases[] = {
        {u8"Dehnungs-h", u8"Kuh", false},     // the h of Kü-he begins a syllable
        {u8"Dehnungs-h", u8"früh", false},
        {u8"Dehnungs-h", u8"ge_hen", false},
        {u8"Dehnungs-h", u8"Zahn", true},
        {u8"Dehnungs-h", u8"fah_ren", true},  // the mark does not hide the r
        {u8"ie", u8"Bie_ne", true},
        {u8"ie", u8"Igel", false},
        {u8"doppelter Selbstlaut", u8"Boot", true},
        {u8"s", u8"Haus", true},
        {u8"s", u8"Fluss", false},
        {u8"ß", u8"Fuß", true},
        {u8"ß", u8"Fluss", false},
        {u8"ck", u8"Ja_cke", true},
        {u8"tz", u8"Pilz", false},
        {u8"doppelter Mitlaut", u8"Son_ne", true},
    };
    for (const Case& c : cases) {
        const std::string source = "Ma_ma\n" + filler() + "# Gruppe: " + utf8(c.group) + "\n" + utf8(c.word) + "\n";
        const wl::BuildResult r = wl::build_word_list(source);
        EXPECT_EQ(r.ok, c.ok) << utf8(c.group) << " " << utf8(c.word) << ": " << r.error;
        if (!c.ok) {
            EXPECT_NE(r.error.find("line 43: " + utf8(c.word) + " stands under " + utf8(c.group)), std::string::npos)
                << r.error;
        }
    }
    // A heading ends the group before it; an unknown group is refused.
    EXPECT_TRUE(wl::build_word_list("Ma_ma\n" + filler() + "# Gruppe: ie\nBie_ne\n# Gruppe: ck\nJa_cke\n").ok);
    const wl::BuildResult r = wl::build_word_list("# Gruppe: lang\n" + filler());
    EXPECT_EQ(r.error, "line 1: no such group: lang");
}

TEST(WordListBuilder, KeepsTheTrainersLimits) {
    EXPECT_EQ(wl::build_word_list(filler(39)).error, "39 words, not 40 to 120");
    EXPECT_EQ(wl::build_word_list(filler() + "Wortbb\n").error, "line 41: word twice");
    EXPECT_EQ(wl::build_word_list(filler() + "A_b_c_d_e_f_g_h_i\n").error, "line 41: more than 8 parts");
    EXPECT_EQ(wl::build_info_text(std::string(81, 'x')).error, "line 1: longer than 80");
    const wl::BuildResult info = wl::build_info_text(utf8(u8"Übung\n"));
    EXPECT_EQ(info.bytes, "\x9A" "bung\r\n");
}

TEST(WordListBuilder, CountsSpokenSyllables) {
    struct Case {
        const char8_t* part;
        int n;
    };
    const Case cases[] = {{u8"Haus", 1}, {u8"Tee", 1}, {u8"Quark", 1}, {u8"Bäu", 1}, {u8"Eis", 1},
                          {u8"Aben", 2}, {u8"Feu", 1}, {u8"er", 1},    {u8"Theater", 3}, {u8"Herbst", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(wl::syllables_of(pc::utf8_to_cp437(utf8(c.part))), c.n) << utf8(c.part);
    }
}

}  // namespace
