// A dictation of 300 word pairs, most written right, through the per-item analysis.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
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

class Tally : public an::Recorder {
public:
    void FEHLER(an::error_kind group, std::int16_t count, std::int16_t) override {
        totals[an::kind_index(group)] += count;
    }
    std::array<int, an::KIND_COUNT> totals{};
};

void BM_Dictation300(benchmark::State& bench) {
    const auto items = dictation();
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
BENCHMARK(BM_Dictation300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
