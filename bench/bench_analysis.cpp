// Dictations of 300 word pairs through the per-item analysis: a typical one, one with every
// word wrong, and one of full-length words built to make the alignment and the classifiers work
// hardest.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"

namespace {

struct Pair {
    std::string_view model, pupil;
};

// Typical words of a dictation and typical ways of getting them wrong.
constexpr Pair wrong_pairs[] = {
    {"Fahrrad", "Farrad"},      {"Stadt", "Stat"},          {"Fuß", "Fuss"},
    {"Biene", "Bine"},          {"Käse", "Kese"},           {"Vater", "Fater"},
    {"Zucker", "Zuker"},        {"Katze", "Kaze"},          {"Tag", "Tach"},
    {"Korb", "Korp"},           {"nichts", "nichst"},       {"bequem", "bekwem"},
    {"Milch", "Milg"},          {"zu Hause", "zuhause"},    {"Haus", "haus"},
    {"Schule", "Schuhle"},      {"Wasser", "Waser"},        {"fahren", "faren"},
    {"Geburtstag", "Geburzag"}, {"Straße", "Strasse"},      {"spielen", "spilen"},
    {"Mädchen", "Medchen"},     {"Fenster", "Fänster"},     {"Sonntag", "Sontag"},
    {"Pferd", "Ferd"},          {"Hund", "Hunt"},           {"Quelle", "Kwelle"},
    {"Freunde", "Froinde"},     {"schwimmen", "schwimen"},  {"Blätter", "Bletter"},
};

constexpr std::string_view right_words[] = {
    "Auto",   "Baum",    "Blume",  "Brot",    "Dach",    "Ente",   "Fisch",    "Garten",
    "Hase",   "Igel",    "Jacke",  "Kind",    "Lampe",   "Maus",   "Nase",     "Ofen",
    "Puppe",  "Regen",   "Sonne",  "Tisch",   "Uhr",     "Vogel",  "Wolke",    "Zimmer",
    "laufen", "springen", "lesen", "schreiben", "rechnen", "malen", "Frühling", "Großmutter",
};

using Field = std::array<char, an::MAX_ITEM_LEN + 1>;

Field field(std::string_view text) {
    Field f{};
    text.copy(f.data(), text.size());
    return f;
}

// 300 items: every fifth written wrong.
std::vector<std::pair<Field, Field>> dictation() {
    std::vector<std::pair<Field, Field>> items;
    std::size_t wrong = 0, right = 0;
    for (int i = 0; i < 300; ++i) {
        if (i % 5 == 4) {
            const Pair& p = wrong_pairs[wrong++ % std::size(wrong_pairs)];
            items.emplace_back(field(p.model), field(p.pupil));
        } else {
            const std::string_view w = right_words[right++ % std::size(right_words)];
            items.emplace_back(field(w), field(w));
        }
    }
    return items;
}

std::vector<std::pair<Field, Field>> repeated(std::span<const Pair> pairs) {
    std::vector<std::pair<Field, Field>> items;
    for (std::size_t i = 0; i < 300; ++i)
        items.emplace_back(field(pairs[i % pairs.size()].model), field(pairs[i % pairs.size()].pupil));
    return items;
}

// 27 letters each. One letter repeated makes every position of one text match every position
// of the other, so each run search meets the most candidates; a shifted blank, a changed last
// letter and a letter changed in the middle leave long runs to find in all three passes, and the
// pairs of letters the classifiers compare leave long gaps for them to walk.
constexpr Pair worst_pairs[] = {
    {"aaaaaaaaaaaaaaaaaaaaaaaaaa ", " aaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaab"},
    {"eeeeeeeeeeeeeeeeeeeeeeeeeie", "ieeeeeeeeeeeeeeeeeeeeeeeeee"},
    {"ttttttttttttttttttttttttttt", "tttttttttttttzttttttttttttt"},
    {"ckckckckckckckckckckckckckc", "kckckckckckckckckckckckckck"},
    {"ßßßßßßßßßßßßßßßßßßßßßßßßßßß", "sssssssssssssssssssssssssss"},
};
class Tally : public an::Recorder {
public:
    void FEHLER(an::error_kind group, std::int16_t count, std::int16_t) override {
        totals[an::kind_index(group)] += count;
    }
    std::array<int, an::KIND_COUNT> totals{};
};

void run_dictation(benchmark::State& bench, const std::vector<std::pair<Field, Field>>& items) {
    an::reset_analysis_state();
    Tally tally;
    for (auto _ : bench) {
        for (const auto& [model, pupil] : items) {
            Field m = model;
            Field p = pupil;
            benchmark::DoNotOptimize(an::an_analyse_item(m, p, tally));
        }
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(items.size()));
}

void BM_Dictation300(benchmark::State& bench) { run_dictation(bench, dictation()); }
void BM_Dictation300AllWrong(benchmark::State& bench) { run_dictation(bench, repeated(wrong_pairs)); }
void BM_Dictation300Worst(benchmark::State& bench) { run_dictation(bench, repeated(worst_pairs)); }
BENCHMARK(BM_Dictation300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dictation300AllWrong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dictation300Worst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
