#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "analysis/analysis.h"
#include "call_log.h"

namespace {

using namespace an;

using Field = std::array<char, MAX_ITEM_LEN + 1>;

Field field(std::string_view text) {
    Field f{};
    text.copy(f.data(), text.size());
    return f;
}

struct ItemRun {
    std::string calls;
    ItemResult result;
};

ItemRun analyse(std::string_view model, std::string_view pupil) {
    reset_analysis_state();
    Field m = field(model);
    Field p = field(pupil);
    CallLog log;
    const ItemResult result = an_analyse_item(m, p, log);
    for (const Call& c : log.calls) EXPECT_EQ(c.mode, 1);
    return {log.text(), result};
}

// The diagnosis program's findings, in recording order.
TEST(Findings, OrderedCallsOfTheDiagnosisProgram) {
    const struct {
        const char* model;
        const char* pupil;
        const char* calls;
    } cases[] = {
        // Case and splits (passes 1 and 2).
        {"Haus", "haus", "1x1"},
        {"Haus", "Maus", "1x1 2x1 198x1"},
        {"zu Hause", "zuhause", "1x1 182x1 18x1"},
        {"zuhause", "zu hause", "181x1 18x1"},
        // No run case-kept: only a capital against its own small letter counts.
        {"Ei", "ed", "193x1 19x1 1x1 197x1"},
        {"A", "a", "1x1"},
        // One row per classifier.
        {"Kuh", "Ku", "193x1 19x1 32x1 3x1 196x1 197x1"},
        {"Ku", "Kuh", "193x1 19x1 31x1 3x1 195x1 197x1"},
        {"Boot", "Bot", "41x1 4x1 196x1"},
        {"Mitte", "Mite", "42x1 4x1 196x1"},
        {"Stadt", "Stad", "54x1 5x1 196x1 197x1"},
        {"Stadt", "Stat", "53x1 5x1 196x1"},
        {"Fuß", "Fuss", "193x1 19x1 61x1 62x1 6x2 195x1 197x2"},
        {"Biene", "Bine", "72x1 7x1 196x1"},
        {"Bine", "Biene", "71x1 7x1 195x1"},
        {"Käse", "Kese", "81x1 8x1"},
        {"Ofen", "Oven", "92x1 9x1"},
        {"Zucker", "Zuker", "101x1 10x1 196x1"},
        {"Bot", "Boot", "11x1 195x1"},
        {"Katze", "Kaze", "127x1 12x1 196x1"},
        {"Tag", "Tach", "193x1 19x1 131x1 13x1 195x1 197x2"},
        {"Korb", "Korp", "143x1 14x1 197x1"},
        {"nichts", "nichst", "153x1 15x1 195x1 196x1 197x1"},
        {"bequem", "bekwem", "193x1 19x1 162x1 167x1 16x2"},
        {"Milch", "Milg", "193x1 19x1 171x1 17x1 196x1 197x2"},
        // The pattern types not shown above: 2, 3 and 7.
        {"Zucker", "Zucher", "102x1 10x1"},
        {"Quelle", "Guelle", "1x1 2x1 164x1 16x1 198x1"},
        {"Klecks", "Klex", "193x1 19x1 107x1 10x1 196x2 197x3"},
        // No previous letter before position 0: no h after a vowel there.
        {"hat", "at", "193x1 19x1 196x1 198x1"},
        // Each pupil letter serves one pairing; every pairing of a pattern counts.
        {"Widder", "Witter", "193x1 19x1 52x2 5x2"},
        {"Widder", "Witer", "193x1 19x1 52x1 5x1 196x1"},
        // Gate boundaries: 3/10 classifies, 1/2 reports 193, 4/5 194, above it 191.
        {"Geburtstag", "Geburzzzag", "65x1 6x1 152x3 15x3"},
        {"Nebel", "Nxxxx", "194x1 19x1"},
        {"Nebels", "Nxxxxx", "191x1 19x1"},
        {"ab", "ba", "194x1 19x1"},
        {"Tag", "xyz", "191x1 19x1"},
        // The word-edge checks go word by word in the last pass.
        {"der Hund", "de Hund", "196x1 197x1"},
    };
    for (const auto& c : cases) EXPECT_EQ(analyse(c.model, c.pupil).calls, c.calls) << c.model << " / " << c.pupil;
}

// Whatever the pair: valid kinds, positive counts, and every main group reported with the sum
// of the subgroups reported just before it.
TEST(Findings, ConsistentOverRandomPairs) {
    std::mt19937 random(7);
    const std::string letters = "aaeeiouäöüßbdtgkpqshrnmlczfvwAEHLMSTÄÜ  ";
    auto word = [&] {
        std::string w(1 + random() % MAX_ITEM_LEN, ' ');
        for (char& c : w) c = letters[random() % letters.size()];
        return w;
    };
    for (int n = 0; n < 5000; ++n) {
        const std::string model = word();
        // Mostly a few changes of the model, sometimes anything.
        std::string pupil = model;
        if (n % 4 == 0) pupil = word();
        else
            for (int k = random() % 4; k > 0 && !pupil.empty(); --k) {
                const std::size_t at = random() % pupil.size();
                switch (random() % 3) {
                case 0: pupil[at] = letters[random() % letters.size()]; break;
                case 1: pupil.erase(at, 1); break;
                default: if (pupil.size() < MAX_ITEM_LEN) pupil.insert(at, 1, letters[random() % letters.size()]);
                }
            }
        reset_analysis_state();
        Field m = field(model);
        Field p = field(pupil);
        CallLog log;
        an_analyse_item(m, p, log);
        std::array<int, 20> subgroup_sums{};
        for (std::size_t k = 0; k < log.calls.size(); ++k) {
            const Call& c = log.calls[k];
            const std::string what = model + " / " + pupil;
            ASSERT_GE(kind_index(c.group), 0) << what;
            ASSERT_GE(c.count, 1) << what;
            if (c.group >= 20) {
                subgroup_sums[c.group / 10] += c.count;
            } else if (c.group == 19) {
                ASSERT_TRUE(k > 0 && log.calls[k - 1].group / 10 == 19) << what;
            } else if (is_sum_group(c.group)) {
                ASSERT_EQ(c.count, subgroup_sums[c.group]) << what;
            }
        }
    }
}

// Every finding of a large fixed set of pairs, folded into one number: any change of a result
// (a call, its order, a count, the item's outcome) changes it. The pairs mix near misses with
// unrelated texts, short and full-length, across the letters the classifiers look at.
TEST(Findings, FingerprintOfManyPairsStaysTheSame) {
    std::mt19937 random(1993);
    const std::string alphabets[] = {"aeiouäöüßbdtgkpqshrnmlczfvwxyAÄÖÜHST ", "eihtzsckdfvpb",
                                     "ab "};
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&](std::string_view bytes) {
        for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    for (int n = 0; n < 30000; ++n) {
        const std::string& letters = alphabets[n % 3];
        auto word = [&](std::size_t len) {
            std::string w(len, ' ');
            for (char& c : w) c = letters[random() % letters.size()];
            return w;
        };
        const std::string model = word(1 + random() % MAX_ITEM_LEN);
        std::string pupil = model;
        if (n % 5 == 0) pupil = word(random() % (MAX_ITEM_LEN + 1));
        for (int k = random() % 6; k > 0 && !pupil.empty(); --k) {
            const std::size_t at = random() % pupil.size();
            const char c = letters[random() % letters.size()];
            switch (random() % 3) {
            case 0: pupil[at] = c; break;
            case 1: pupil.erase(at, 1); break;
            default: if (pupil.size() < MAX_ITEM_LEN) pupil.insert(at, 1, c);
            }
        }
        const ItemRun run = analyse(model, pupil);
        mix(run.calls);
        mix(run.result.wrongly_written ? "|w|" : "|r|");
    }
    EXPECT_EQ(hash, 5314187080938126451ull);
}

TEST(Findings, ItemSteps) {
    // Empty answer: 192 and 19, wrongly written.
    ItemRun run = analyse("Haus", "");
    EXPECT_EQ(run.calls, "192x1 19x1");
    EXPECT_TRUE(run.result.wrongly_written);

    // Over-sign marks alone: nothing recorded, not wrongly written, the marks counted.
    run = analyse("Haus", "Haus\xEE\xEE");
    EXPECT_EQ(run.calls, "");
    EXPECT_FALSE(run.result.wrongly_written);
    EXPECT_EQ(run.result.over_sign_marks, 2);

    // Marks beside real errors; a mark that is not at the end stays a letter of the text.
    run = analyse("Korb", "Korp\xEE");
    EXPECT_EQ(run.calls, "143x1 14x1 197x1");
    EXPECT_TRUE(run.result.wrongly_written);
    EXPECT_EQ(run.result.over_sign_marks, 1);
    EXPECT_EQ(analyse("Korb", "Ko\xEErb").result.over_sign_marks, 0);

    // Right, and right up to an inner blank of the model.
    run = analyse("Haus", "Haus");
    EXPECT_EQ(run.calls, "");
    EXPECT_FALSE(run.result.wrongly_written);
    EXPECT_EQ(analyse("zu\xDBHause", "zu Hause").calls, "");
}

TEST(Findings, StoredTextsKeepTheirBlanksCollapsed) {
    reset_analysis_state();
    Field model = field("zu  Hause\xDB ");
    Field pupil = field("zu   Hause ");
    CallLog log;
    an_analyse_item(model, pupil, log);
    EXPECT_EQ(text_view(model), "zu Hause\xDB ");
    EXPECT_EQ(text_view(pupil), "zu Hause ");
    // The working model keeps its double blanks (the inner blank one of them): 182 twice.
    EXPECT_EQ(log.text(), "182x2 18x2");
}

}  // namespace
