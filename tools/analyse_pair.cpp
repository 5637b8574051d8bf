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

namespace {

// The letters above 0x7F that words may hold: CP437 byte and Unicode code point. (The source
// is compiled to CP437, so the letters are given by number.)
struct Letter {
    unsigned char cp437;
    char32_t unicode;
};
constexpr Letter letters[] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0},
    {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8}, {0x8B, 0xEF},
    {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6},
    {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9},
    {0x98, 0xFF}, {0x99, 0xD6}, {0x9A, 0xDC}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3},
    {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0xE1, 0xDF},
};

// Decodes UTF-8 into CP437; nothing for a byte sequence that is not a supported letter.
std::optional<std::string> to_cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t code = lead;
        std::size_t extra = 0;
        if (lead >= 0xC0 && lead < 0xE0) code = lead & 0x1Fu, extra = 1;
        else if (lead >= 0xE0 && lead < 0xF0) code = lead & 0x0Fu, extra = 2;
        else if (lead >= 0x80) return std::nullopt;
        if (i + extra >= utf8.size() && extra > 0) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0u) != 0x80u) return std::nullopt;
            code = code << 6 | (next & 0x3Fu);
        }
        i += extra + 1;
        if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
            continue;
        }
        bool found = false;
        for (const Letter& l : letters)
            if (l.unicode == code) out += static_cast<char>(l.cp437), found = true;
        if (!found) return std::nullopt;
    }
    return out;
}

void put_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An aligned text in UTF-8, the filler shown as '#'.
std::string aligned_utf8(const an::Text& text) {
    std::string out;
    for (char c : an::text_view(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == an::FILLER_BYTE) out += '#';
        else if (byte < 0x80) out += c;
        else
            for (const Letter& l : letters)
                if (l.cp437 == byte) put_utf8(out, l.unicode);
    }
    return out;
}

class CallList : public an::Recorder {
public:
    void FEHLER(an::error_kind group, std::int16_t count, std::int16_t) override {
        text += (text.empty() ? "" : " ") + std::to_string(group) + "x" + std::to_string(count);
    }
    std::string text;
};

using Field = std::array<char, an::MAX_ITEM_LEN + 1>;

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
    const std::string q = uncovered >= an::NO_MATCH
                              ? "none"
                              : std::to_string(uncovered) + "/" + std::to_string(an::text_len(e));

    an::reset_analysis_state();
    CallList calls;
    Field model_field = *model;
    Field pupil_field = *pupil;
    an::an_analyse_item(model_field, pupil_field, calls);

    std::printf("E=%s\nF=%s\ngaps=%s\nq=%s\ntavo=%s\n", aligned_utf8(e).c_str(),
                aligned_utf8(f).c_str(), gaps.c_str(), q.c_str(), calls.text.c_str());
    return 0;
}
