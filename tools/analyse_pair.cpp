// analyse_pair MODEL WRITTEN: the folded alignment of a word pair and the diagnosis
// program's findings for it, for checking the analysis by hand. Arguments and output UTF-8.
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "platform/cp437.h"

namespace {

// UTF-8 to CP437; nothing when a character has no CP437 form or is a control character.
std::optional<std::string> to_cp437(std::string_view utf8) {
    // The '?' stands in for a character without a CP437 form, but ok then turns false and the
    // whole word is refused, so no replaced letter reaches the analysis.
    bool ok = true;
    std::string out = pc::utf8_to_cp437(utf8, '?', &ok);
    if (!ok) return std::nullopt;
    // The cast matters where char is signed: 0x84 (ä) would be negative there and count as a
    // control character.
    for (char c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    return out;
}

// An aligned text in UTF-8, the filler shown as '#'.
std::string aligned_utf8(const an::Text& text) {
    std::string shown(an::text_view(text));
    // The filler is swapped while the text still has one byte per character, before the conversion
    // could turn it into a CP437 symbol.
    for (char& c : shown)
        if (c == an::FILLER_BYTE) c = '#';
    return pc::cp437_to_utf8(shown);
}

// Keeps the findings in call order as GROUPxCOUNT, parted by blanks: group 3 with count 1, then
// group 7 with count 2, give "3x1 7x2". The third argument is dropped.
class CallList : public an::Recorder {
public:
    void FEHLER(an::error_kind group, std::int16_t count, std::int16_t) override {
        text += (text.empty() ? "" : " ") + std::to_string(group) + "x" + std::to_string(count);
    }
    std::string text;
};

using Field = std::array<char, an::MAX_ITEM_LEN + 1>;

// Checks one argument and reports the first fault on stderr under the name in what. The length is
// taken after the conversion, so an umlaut counts as one letter although UTF-8 needs two bytes for
// it. An empty word passes.
std::optional<Field> word_field(const char* arg, const char* what) {
    const std::optional<std::string> word = to_cp437(arg);
    if (!word) {
        std::fprintf(stderr, "analyse_pair: %s holds a character that is not supported\n", what);
        return std::nullopt;
    }
    if (word->size() > static_cast<std::size_t>(an::MAX_ITEM_LEN)) {
        std::fprintf(stderr, "analyse_pair: %s is longer than %d letters\n", what, an::MAX_ITEM_LEN);
        return std::nullopt;
    }
    if (word->find_first_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "analyse_pair: %s holds a digit\n", what);
        return std::nullopt;
    }
    // Zero-filled because copy() writes no terminator; the spare byte keeps a word of full length
    // zero-ended.
    Field field{};
    word->copy(field.data(), word->size());
    return field;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: analyse_pair MODEL WRITTEN\n");
        return 2;
    }
    const std::optional<Field> model = word_field(argv[1], "MODEL");
    // Both words are read before either is tested, so one run reports the faults of both.
    const std::optional<Field> pupil = word_field(argv[2], "WRITTEN");
    if (!model || !pupil) return 2;

    // The folded alignment that the gate and the classifiers see.
    Field model_copy = *model;
    Field pupil_copy = *pupil;
    an::PreparedItem item = an::an_prepare_item(model_copy, pupil_copy);
    an::an_fold_case(item.model);
    an::an_fold_case(item.pupil);
    an::Text e, f;
    an::an_align_pass(item.model, item.pupil, false, e, f);

    std::string gaps;
    const an::GapTable& table = an::state.gap_table;
    for (int g = 0; g < table.used; ++g)
        gaps += (g ? " " : "") + std::to_string(table.gaps[g].start) + "," +
                std::to_string(table.gaps[g].length);
    const int uncovered = an::an_gap_sum();
    // The sum stays a fraction over the length of E: 2 uncovered in 7 shows as "2/7".
    const std::string q = uncovered >= an::NO_MATCH
                              ? "none"
                              : std::to_string(uncovered) + "/" + std::to_string(an::text_len(e));

    // The gap table and its sum live in the shared analysis state, so they are put into strings
    // before this reset and the full run that follows.
    an::reset_analysis_state();
    CallList calls;
    Field model_field = *model;
    Field pupil_field = *pupil;
    an::an_analyse_item(model_field, pupil_field, calls);

    std::printf("E=%s\nF=%s\ngaps=%s\nq=%s\ntavo=%s\n", aligned_utf8(e).c_str(),
                aligned_utf8(f).c_str(), gaps.c_str(), q.c_str(), calls.text.c_str());
    return 0;
}
