#include "diagnosis/corrected_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "diagnosis/corrected_text_name.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/free_text.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "platform/dos.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dg {

namespace {

bool is_letter(unsigned char c) { return tk::txt_is_letter(c) != 0; }
bool is_gap(unsigned char c) { return c == ' ' || c == INNER_BLANK || c == '\n'; }

constexpr std::size_t MAX_LINE = 255;  // the readers of a corrected text take no longer line

int item_total() { return std::clamp<int>(header.item_count, 0, MAXWORTZAHL); }

// Compares byte by byte with upper and lower case kept apart; a gap in the word takes exactly one
// gap character of the line. The letter check at the end keeps "Haus" from matching in "Hauses".
// length is set only on a match.
bool matches_at(const std::string& line, const char* word, std::size_t at, std::size_t& length) {
    std::size_t p = at;
    for (const char* w = word; *w; ++w) {
        const auto wc = static_cast<unsigned char>(*w);
        if (p >= line.size()) return false;
        const auto lc = static_cast<unsigned char>(line[p]);
        if (wc == ' ' || wc == INNER_BLANK) {
            if (!is_gap(lc)) return false;
        } else if (wc != lc) {
            return false;
        }
        ++p;
    }
    if (p < line.size() && is_letter(line[p])) return false;
    length = p - at;
    return true;
}

// The item texts of the words of the text, in order; the texts of item i replace each other.
struct Swap {
    const char* find;
    const char* put;
};

// Where a correction stands in the text.
struct Span {
    std::size_t at, length;
};

// Punctuation that belongs to the word before it (a hyphen belongs to the word after it).
bool ends_word(unsigned char c) { return c > ' ' && c < 0x7F && c != '-' && !std::isalnum(c); }

// Replaces the items' find texts by their put texts from item *i on, as far as they are found
// in order; a match across a line break keeps the break after the replacement and the marks
// that end its word. Each replacement is noted in put_at when given.
void swap_items(std::string& text, int16_t* i, Swap (*texts)(const word_item&), bool skip_missing,
                std::vector<Span>* put_at = nullptr) {
    std::size_t q = 0;
    while (*i < item_total()) {
        const word_item& item = words.word_table[*i];
        if (item.model[0] == 0 || item.pupil[0] == 0) return;
        const Swap s = texts(item);
        std::size_t length = 0;
        const std::size_t at = dg_find_item_text(text, s.find, q, length);
        if (at == std::string::npos) {
            if (!skip_missing) return;
            ++*i;
            continue;
        }
        ++*i;
        if (std::strcmp(item.model, item.pupil) == 0) {
            q = at + length;
            continue;
        }
        std::string put = s.put;
        std::size_t end = at + length;
        if (text.substr(at, length).find('\n') != std::string::npos) {
            while (end < text.size() && ends_word(static_cast<unsigned char>(text[end]))) put += text[end++];
            put += '\n';
            if (end < text.size() && text[end] == ' ') ++end;
        }
        text.replace(at, end - at, put);
        if (put_at) put_at->push_back({at, std::strlen(s.put)});
        q = at + put.size();
    }
}

// The text as lines of at most 255 characters, each ended by '\n': a longer line is cut at
// its last blank that fits, never inside a correction (the test-text output finds each in
// one line); empty lines are dropped.
std::string within_line_limit(const std::string& text, const std::vector<Span>& corrections) {
    const auto in_correction = [&](std::size_t p) {
        return std::any_of(corrections.begin(), corrections.end(),
                           [p](const Span& c) { return p > c.at && p < c.at + c.length; });
    };
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        while (end - start > MAX_LINE) {
            std::size_t cut = start + MAX_LINE;
            while (cut > start && (text[cut] != ' ' || in_correction(cut))) --cut;
            const bool at_blank = cut > start;
            if (!at_blank) cut = start + MAX_LINE;
            out += text.substr(start, cut - start) + '\n';
            start = at_blank ? cut + 1 : cut;
        }
        if (end > start) out += text.substr(start, end - start) + '\n';
        start = end + 1;
    }
    return out;
}

Swap correcting(const word_item& item) { return {item.pupil, item.model}; }
Swap restoring(const word_item& item) { return {item.model, item.pupil}; }

// The source's lines as the reader took them, the wrong words corrected, in lines of at most
// 255 characters; read_error when the source does not open.
FreeTextLineSource::Result corrected_text(const std::string& source, std::string& text) {
    auto in = pc::open_file(source, "rb");
    if (!in) return FreeTextLineSource::read_error;
    FreeTextLineSource lines(*in);
    std::string line;
    for (;;) {
        const auto got = lines.next(line);
        if (got == FreeTextLineSource::refused) return got;
        if (got != FreeTextLineSource::line) break;
        if (!text.empty()) text += '\n';
        text += line;
    }
    in->close();
    int16_t item = 0;
    std::vector<Span> corrections;
    swap_items(text, &item, correcting, true, &corrections);
    text = within_line_limit(text, corrections);
    return FreeTextLineSource::line;
}

// false when the text is not in place; the reason is the last error.
bool write_text(const std::string& target, const std::string& text) {
    auto out = pc::open_file(target, "w");
    if (!out) return false;
    if (!out->puts(text)) return false;  // the file is not put in place
    const int rc = out->close();
    if (rc != 0) pc::set_last_error(rc);
    return rc == 0;
}

}  // namespace

std::size_t dg_find_item_text(const std::string& line, const char* word, std::size_t from,
                              std::size_t& length) {
    // An empty word would match at the first word start with length 0.
    if (word[0] == 0) return std::string::npos;
    for (std::size_t at = from; at < line.size(); ++at) {
        if (at > 0 && is_letter(line[at - 1])) continue;
        if (matches_at(line, word, at, length)) return at;
    }
    return std::string::npos;
}

int dg_write_corrected_text(char* path) {
    const std::string source = path;
    const std::string f = path_stem(source).substr(0, 3);
    const char* number = header.exercise_number;
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%s_%s.#FT", f.c_str(), number);
    std::snprintf(path, 51, "%s", (path_dir(paths.word_mask) + pattern).c_str());

    const std::string source_name = path_stem(source) + path_ext(source);
    tk::txt_copy_bounded(header.word_file, 12, pattern);
    char base[16];
    std::snprintf(base, sizeof base, "%s%s_%s", f.c_str(), header.pupil_number, number);
    tk::txt_copy_bounded(header.base_name, 13, base);
    std::snprintf(header.list_line, sizeof header.list_line, "%s %c %s %s %s",
                  std::string(header.surname).substr(0, 11).c_str(), header.first_name[0] ? header.first_name[0] : ' ',
                  header.class_name, number, f.c_str());
    header.file_mark = PUPIL_FILE_MARK;

    const std::string name = dg_corrected_text_name(pattern);
    if (name.empty()) return 0;
    const std::string target = path_dir(paths.word_mask) + name;
    std::snprintf(path, 51, "%s", target.c_str());
    tk::txt_copy_bounded(header.word_file, 12, name.c_str());

    std::string text;
    switch (corrected_text(source, text)) {
        case FreeTextLineSource::refused: return 0;
        case FreeTextLineSource::read_error: break;
        default:
            if (write_text(target, text)) return 1;
    }
    // The analysis is still saved, naming the text as the pupil wrote it, which exists.
    tk::err_report_errno();
    tk::txt_copy_bounded(header.word_file, 12, source_name.c_str());
    char saved[64];
    std::snprintf(saved, sizeof saved, " Die Analyse wird mit dem Text %s gespeichert. ", source_name.c_str());
    dg_message_box(10, 12, {" ACHTUNG: Der korrigierte Text ist nicht gespeichert! ", saved},
                   tk::scr.attr_bright, tk::scr.attr_normal, tk::scr.attr_bright);
    return 1;
}

int dg_restore_pupil_spellings(std::string& line, int16_t* item) {
    swap_items(line, item, restoring, false);
    std::replace(line.begin(), line.end(), static_cast<char>(INNER_BLANK), ' ');
    return 0;
}

}  // namespace dg
