#include "word_list_builder.h"

#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "trainer/word_chars.h"

namespace wl {

namespace {

constexpr std::size_t MIN_WORDS = 40, MAX_WORDS = 120;
constexpr std::size_t MAX_INFO_LINES = 500, MAX_INFO_LINE_LEN = 80;
constexpr std::string_view GROUP_HEADING = "# Gruppe: ";

constexpr char AE = '\x84', OE = '\x94', UE = '\x81', SZ = '\xE1';

struct Failure {
    std::string why;
};

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string at_line(std::size_t n) { return "line " + std::to_string(n) + ": "; }

std::string to_cp437(const std::string& utf8, std::size_t line_no) {
    bool ok = true;
    std::string out = pc::utf8_to_cp437(utf8, '?', &ok);
    if (!ok) throw Failure{at_line(line_no) + "a character without a CP437 form"};
    return out;
}

char lower(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    switch (c) {
        case '\x8E': return AE;
        case '\x99': return OE;
        case '\x9A': return UE;
        default: return c;
    }
}

// The word as read aloud: small letters, no part marks, '~' as the blank it stands for.
std::string spoken(std::string_view word) {
    std::string s;
    for (char c : word) {
        if (c == tr::PART_MARK) continue;
        s += c == tr::INNER_BLANK ? ' ' : lower(c);
    }
    return s;
}

bool is_vowel(char c) {
    switch (c) {
        case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': case AE: case OE: case UE:
            return true;
        default:
            return false;
    }
}

// Two vowel letters that are read as one sound.
bool one_sound(char a, char b) {
    static const std::set<std::string> pairs = {"ai", "au", "ei", "eu", std::string{AE} + "u", "ie", "aa", "ee", "oo"};
    return pairs.count(std::string{a, b}) != 0;
}

// The lists' words whose letters hide a syllable boundary, as they must be marked.
const std::set<std::string>& hidden_boundaries() {
    static const std::set<std::string> words = {"Fe_ri_en"};
    return words;
}

bool contains(const std::string& s, std::string_view what) { return s.find(what) != std::string::npos; }

bool has_lengthening_h(const std::string& s) {
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == 'h' && is_vowel(s[i - 1]) && contains("lmnr", std::string_view(&s[i + 1], 1))) return true;
    return false;
}

bool has_double_consonant(const std::string& s) {
    for (std::string_view pair : {"ff", "ll", "mm", "nn", "pp", "rr", "tt"})
        if (contains(s, pair)) return true;
    return false;
}

// What every word of a group shows, and how a teacher would put the rule.
struct Group {
    std::string_view name;
    bool (*holds)(const std::string& spoken_word);
    std::string_view rule;
};

const Group groups[] = {
    {"ie", [](const std::string& s) { return contains(s, "ie"); }, "has no ie"},
    {"doppelter Selbstlaut",
     [](const std::string& s) { return contains(s, "aa") || contains(s, "ee") || contains(s, "oo"); },
     "has no aa, ee or oo"},
    {"Dehnungs-h", has_lengthening_h,
     "has no lengthening h (a vowel, then h before l, m, n or r); an h that begins a syllable (Kü-he) is none"},
    {"doppelter Mitlaut", has_double_consonant, "has no ff, ll, mm, nn, pp, rr or tt"},
    {"ck", [](const std::string& s) { return contains(s, "ck"); }, "has no ck"},
    {"tz", [](const std::string& s) { return contains(s, "tz"); }, "has no tz"},
    {"s",
     [](const std::string& s) { return contains(s, "s") && !contains(s, "ss") && !contains(s, std::string{SZ}); },
     "needs an s and neither ss nor \xE1"},
    {"ss", [](const std::string& s) { return contains(s, "ss"); }, "has no ss"},
    {"\xE1", [](const std::string& s) { return contains(s, std::string{SZ}); }, "has no \xE1"},
};

const Group* group_named(std::string_view name) {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

std::string shown(std::string_view cp437) { return pc::cp437_to_utf8(cp437); }

void check_word(const std::string& word, std::size_t line_no) {
    const std::string where = at_line(line_no);
    if (word.size() > static_cast<std::size_t>(tr::MAX_WORD_CHARS)) throw Failure{where + "word longer than 27 characters"};
    int parts = 1;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<uint8_t>(word[i]);
        if (!tr::is_word_char(c)) throw Failure{where + "not a word character in " + shown(word)};
        if (c == tr::PART_MARK || c == tr::INNER_BLANK) {
            if (i == 0 || i + 1 == word.size() || !tr::is_word_char(static_cast<uint8_t>(word[i + 1])) ||
                word[i + 1] == tr::PART_MARK || word[i + 1] == tr::INNER_BLANK)
                throw Failure{where + "a mark at the edge of a word or beside another"};
        }
        if (c == tr::PART_MARK) ++parts;
    }
    if (parts > tr::MAX_WORD_PARTS) throw Failure{where + "more than 8 parts"};
}

// In a list that marks parts, every part is one spoken syllable.
void check_syllables(const std::string& word, std::size_t line_no) {
    std::string plain;
    for (char c : word)
        if (c != tr::PART_MARK) plain += c;
    for (const std::string& known : hidden_boundaries()) {
        std::string known_plain = known;
        std::erase(known_plain, tr::PART_MARK);
        if (known_plain == plain && known != word)
            throw Failure{at_line(line_no) + shown(word) + ": its spoken syllables are " + shown(known)};
    }
    std::string part;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        if (i < word.size() && word[i] != tr::PART_MARK && word[i] != tr::INNER_BLANK) {
            part += word[i];
            continue;
        }
        const int n = syllables_of(part);
        if (n != 1)
            throw Failure{at_line(line_no) + shown(word) + ": the part " + shown(part) + " has " + std::to_string(n) +
                          " spoken syllables; mark each syllable"};
        part.clear();
    }
}

struct Word {
    std::string text;  // code page 437, with its marks
    std::size_t line_no;
};

}  // namespace

int syllables_of(std::string_view part) {
    const std::string s = spoken(part);
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!is_vowel(s[i]) || (s[i] == 'u' && i > 0 && s[i - 1] == 'q')) continue;
        ++n;
        if (i + 1 < s.size() && one_sound(s[i], s[i + 1])) ++i;
    }
    return n;
}

BuildResult build_word_list(const std::string& utf8_source) {
    BuildResult r;
    try {
        std::set<std::string> seen;
        std::vector<Word> words;
        const Group* group = nullptr;
        bool marked = false;
        std::size_t line_no = 0;
        for (const std::string& line : split_lines(utf8_source)) {
            ++line_no;
            if (line.rfind(GROUP_HEADING, 0) == 0) {
                const std::string name = to_cp437(line.substr(GROUP_HEADING.size()), line_no);
                group = group_named(name);
                if (group == nullptr) throw Failure{at_line(line_no) + "no such group: " + shown(name)};
                continue;
            }
            if (line.empty() || line[0] == '#') continue;
            const std::string word = to_cp437(line, line_no);
            check_word(word, line_no);
            if (!seen.insert(word).second) throw Failure{at_line(line_no) + "word twice"};
            if (group != nullptr && !group->holds(spoken(word)))
                throw Failure{at_line(line_no) + shown(word) + " stands under " + shown(group->name) + " but " +
                              shown(group->rule)};
            marked = marked || word.find(tr::PART_MARK) != std::string::npos;
            words.push_back({word, line_no});
        }
        if (words.size() < MIN_WORDS || words.size() > MAX_WORDS)
            throw Failure{std::to_string(words.size()) + " words, not 40 to 120"};
        // The trainer offers the exercises with parts only when the first word has a mark.
        if (marked && words[0].text.find(tr::PART_MARK) == std::string::npos)
            throw Failure{at_line(words[0].line_no) + "the list marks syllables, so its first word must have a mark"};
        for (const Word& w : words) {
            if (marked) check_syllables(w.text, w.line_no);
            for (char c : w.text) r.bytes += static_cast<char>(~static_cast<uint8_t>(c));
            r.bytes += "\r\n";
        }
        r.ok = true;
    } catch (const Failure& f) {
        r.bytes.clear();
        r.error = f.why;
    }
    return r;
}

BuildResult build_info_text(const std::string& utf8_source) {
    BuildResult r;
    try {
        const std::vector<std::string> lines = split_lines(utf8_source);
        if (lines.empty() || lines.size() > MAX_INFO_LINES) throw Failure{"empty or more than 500 lines"};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string line = to_cp437(lines[i], i + 1);
            if (line.size() > MAX_INFO_LINE_LEN) throw Failure{at_line(i + 1) + "longer than 80"};
            r.bytes += line + "\r\n";
        }
        r.ok = true;
    } catch (const Failure& f) {
        r.bytes.clear();
        r.error = f.why;
    }
    return r;
}

}  // namespace wl
