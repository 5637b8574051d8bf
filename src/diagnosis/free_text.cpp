#include "diagnosis/free_text.h"

#include <algorithm>
#include <cstring>

#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/text_encoding.h"
#include "diagnosis/word_table.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dg {

FreeTextState free_text;

void reset_free_text_state() { free_text = FreeTextState{}; }

namespace {

constexpr std::size_t NORMALISE_LIMIT = 250;  // a line of this length gets no blank inserted

bool is_letter(unsigned char c) { return tk::txt_is_letter(c) != 0; }

// The four codes are ä, ö, ü and ß in code page 437.
bool is_lower_letter(int c) {
    return (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x81 || c == 0xE1;
}

void box(int row, int col, std::initializer_list<const char*> lines) {
    const int a = tk::scr.attr_normal;
    dg_message_box(row, col, lines, a, a, a);
}

void msg_format() {
    dg_message_box(10, 25, {" Dateiformat kann nicht bearbeitet werden! ", " (Zeile zu lang oder kein ASCII-Format) "},
                   tk::scr.attr_bright, tk::scr.attr_normal, tk::scr.attr_bright);
}

void msg_not_analysable() { box(10, 20, {" Schwerer Fehler: Fremdtext nicht analysierbar! "}); }

void trim(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
}

// Pieces of at most 58 characters, each cut before a blank where the line allows it.
std::vector<std::string> pieces_of(const std::string& work) {
    std::vector<std::string> pieces;
    std::string rest = work;
    while (rest.size() > FREE_TEXT_PIECE_LEN) {
        std::size_t cut = FREE_TEXT_PIECE_LEN;
        // A line without letters, such as a row of dashes, has no words to keep whole and is cut
        // at exactly 58.
        const bool has_letter = std::any_of(rest.begin(), rest.end(), [](char c) { return is_letter(c); });
        if (has_letter) {
            // The search runs backwards for the longest piece: with blanks at 40 and 55 the cut is
            // at 55. A blank at 58 allows a full piece, and stopping at 1 keeps a piece from being
            // empty.
            for (std::size_t k = FREE_TEXT_PIECE_LEN; k >= 1; --k)
                if (rest[k] == ' ') {
                    cut = k;
                    break;
                }
        }
        pieces.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
        rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    }
    pieces.push_back(rest);
    return pieces;
}

// Takes the words of one work line into the items from w on. false when a 301st word came.
bool take_words(const std::string& work, int& w) {
    int letters = 0;
    bool skipping = false;
    for (std::size_t p = 0; p <= work.size(); ++p) {
        const bool at_end = p == work.size();
        const auto c = at_end ? 0 : static_cast<unsigned char>(work[p]);
        if (!at_end && is_letter(c)) {
            if (skipping) continue;
            if (w >= MAXWORTZAHL) {
                char count_line[64];
                std::snprintf(count_line, sizeof count_line, "             %-d (max. mögliche) Einträge", MAXWORTZAHL);
                box(10, 20, {" ACHTUNG:    Die Wörterdatei enthält mehr als     ", count_line,
                             " Überzählige Einträge werden nicht bearbeitet!"});
                return false;
            }
            word_item& item = words.word_table[w];
            dg_append_item_char(item.model, static_cast<char>(c));
            dg_append_item_char(item.pupil, static_cast<char>(c));
            item.index = static_cast<int16_t>(w);
            if (++letters > FREE_TEXT_MAX_WORD) {
                std::memset(item.model, 0, ITEM_FIELD);
                std::memset(item.pupil, 0, ITEM_FIELD);
                dg_msg_word_too_long();
                skipping = true;
            }
            continue;
        }
        skipping = false;
        if (w < MAXWORTZAHL && words.word_table[w].model[0] != 0) {
            words.word_table[w].flag = (at_end || c == ' ') ? 0 : 'n';
            ++w;
        }
        letters = 0;
    }
    return true;
}

}  // namespace

// Flag 0 sets up empty lines, any other value frees them. free_text_last is the highest usable
// index; at -1 dg_store_text_line refuses every line.
void dg_free_text_buffers(int flag) {
    if (flag == 0) {
        free_text.free_text_lines.assign(FREE_TEXT_LINES, free_text_line{});
        free_text.free_text_last = FREE_TEXT_LINES - 1;
    } else {
        free_text.free_text_lines.clear();
        free_text.free_text_last = -1;
    }
}

// strchr also finds the string's closing NUL, so c = 0 has to be ruled out separately.
int dg_is_sentence_mark(int c) { return std::strchr("!,.:;?", c) != nullptr && c != 0 ? 1 : 0; }

int dg_has_no_letter(const char* text) {
    for (const char* p = text; *p; ++p)
        if (is_letter(*p)) return 0;
    return 1;
}

void dg_blank_line_breaks(std::string& text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
}

void dg_collapse_blanks(std::string& text) {
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }), text.end());
}

int dg_normalise_text_line(std::string& line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            line[i] = ' ';
        } else if (c < 0x20) {
            msg_format();
            return 0;
        } else if (dg_is_sentence_mark(c)) {
            if (i > 0 && line[i - 1] == ' ') {
                line.erase(i - 1, 1);
                --i;
                continue;
            }
            // Marks in a row ("...", "?!") stay together; a blank between them would be
            // taken away again before the next mark.
            if (i + 1 < line.size() && line[i + 1] != ' ' && !dg_is_sentence_mark(line[i + 1])) {
                // Only a line of exactly 250 characters stays as it is; a longer one (a
                // paragraph saved as one line) is no reason to refuse the text.
                if (line.size() != NORMALISE_LIMIT) line.insert(i + 1, 1, ' ');
            }
        }
        ++i;
    }
    return 1;
}

// Strips the joining characters from the caller's text, even when the answer is 0: "Auto-bahn"
// becomes "Autobahn" and gives 1. A text with nothing left gives 0.
int dg_check_letters(char* text) {
    char* out = text;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '-' || c == '_' || c == INNER_BLANK || c == '~') continue;
        *out++ = *p;
    }
    *out = 0;
    if (text[0] == 0) return 0;
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && !is_letter(*p)) return 0;
    return 1;
}

// Words over the limit are left out, as take_words does, so that both ways of counting agree.
std::vector<TextWord> dg_text_words(const std::string& line) {
    std::vector<TextWord> found;
    std::size_t p = 0;
    while (p < line.size()) {
        if (!is_letter(line[p])) {
            ++p;
            continue;
        }
        std::size_t e = p;
        while (e < line.size() && is_letter(line[e])) ++e;
        if (e - p <= FREE_TEXT_MAX_WORD) found.push_back({p, e - p});
        p = e;
    }
    return found;
}

// words holds a running total, not the line's own number: lines of 6 and 4 words store 6 and 10.
// Returns -1 when no line or word is free any more, 1 when this line brings the total to
// MAXWORTZAHL and was cut behind that word, else 0.
int dg_store_text_line(std::string& line) {
    const int k = free_text.free_text_line_count;
    if (k > free_text.free_text_last) return -1;
    if (k > 0 && free_text.free_text_lines[k - 1].words >= MAXWORTZAHL) return -1;
    free_text_line& entry = free_text.free_text_lines[k];
    int count = k > 0 ? free_text.free_text_lines[k - 1].words : 0;
    ++free_text.free_text_line_count;
    int result = 0;
    for (const TextWord& word : dg_text_words(line)) {
        if (++count == MAXWORTZAHL) {
            line.erase(word.offset + word.length);
            result = 1;
            break;
        }
    }
    entry.words = static_cast<int16_t>(count);
    tk::txt_copy_bounded(entry.buffer, FREE_TEXT_LINE_LEN, line.substr(0, FREE_TEXT_LINE_LEN).c_str());
    return result;
}

void dg_clear_word_table() { words.word_table.fill(word_item{}); }

FreeTextLineSource::FreeTextLineSource(pc::File& stream) {
    char chunk[4096];
    for (;;) {
        const std::size_t n = stream.read(chunk, sizeof chunk);
        bytes_.append(chunk, n);
        // A short read ends the loop at the end of the file and on an error alike; error() tells
        // them apart. Converting only afterwards keeps a multi-byte character from being split
        // between two chunks.
        if (n < sizeof chunk) break;
    }
    error_ = stream.error();
    dg_text_as_cp437(bytes_);
}

bool FreeTextLineSource::raw_line(std::string& out) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t lf = bytes_.find('\n', pos_);
    const std::size_t end = lf == std::string::npos ? bytes_.size() : lf;
    out = bytes_.substr(pos_, end - pos_);
    pos_ = lf == std::string::npos ? bytes_.size() : lf + 1;
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    // The end-of-file mark and page breaks that the check lets through are blanks here.
    std::replace(out.begin(), out.end(), '\x1A', ' ');
    std::replace(out.begin(), out.end(), '\f', ' ');
    return true;
}

FreeTextLineSource::Result FreeTextLineSource::next(std::string& out) {
    if (error_) return read_error;
    std::string raw;
    while (raw_line(raw)) {
        trim(raw);
        std::string work = carry_ + raw;
        carry_.clear();
        if (work.empty()) continue;
        // A word hyphenated at the end of the line goes whole to the next line.
        const std::size_t n = work.size();
        // With "im Gar-" before "ten", carry_ takes "Gar", this call returns "im" and the next
        // line starts with "Garten". If a capital follows, the hyphen stays.
        if (n >= 2 && work[n - 1] == '-' && is_letter(work[n - 2]) && is_lower_letter(peek())) {
            std::size_t start = n - 1;
            while (start > 0 && is_letter(work[start - 1])) --start;
            carry_ = work.substr(start, n - 1 - start);
            work.erase(start);
            trim(work);
            if (work.empty()) continue;
        }
        // Must come before the collapsing, because tabs become blanks here and may form runs.
        if (!dg_normalise_text_line(work)) return refused;
        dg_collapse_blanks(work);
        out = work;
        return line;
    }
    return end;
}

// Returns 0 when the text is ready, 1 after a refusal that has shown its message, and -1 on a read
// error, for which no box is shown here.
int dg_read_free_text(pc::File& stream) {
    for (int k = 0; k <= free_text.free_text_last; ++k) free_text.free_text_lines[k] = free_text_line{};
    free_text.free_text_line_count = 0;
    FreeTextLineSource source(stream);
    int w = 0;
    std::string work;
    for (;;) {
        const auto got = source.next(work);
        if (got == FreeTextLineSource::read_error) return -1;
        if (got == FreeTextLineSource::refused) return 1;
        if (got == FreeTextLineSource::end) break;
        bool last = false;
        for (std::string& piece : pieces_of(work)) {
            const int stored = dg_store_text_line(piece);
            if (stored == -1) {
                msg_not_analysable();
                return 1;
            }
            if (stored == 1) {
                last = true;
                break;
            }
        }
        // take_words gets the whole line even if storing stopped at the last possible word, so a
        // surplus word in this line still brings up its message.
        if (!take_words(work, w) || last) break;
    }
    const int n = w;
    header.item_count = static_cast<int16_t>(n);
    words.item_count = n;
    if (n == 0) {
        box(10, 25, {" FEHLER: Die Wortdatei enthält keine Einträge! "});
        return 1;
    }
    const int k = free_text.free_text_line_count;
    // The running total of the last stored line must equal the items taken, or the lines and the
    // word table would not belong together.
    if (k == 0 || free_text.free_text_lines[k - 1].words != n) {
        msg_not_analysable();
        return 1;
    }
    return 0;
}

}  // namespace dg
