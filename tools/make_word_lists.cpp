// Writes the trainer's word lists beside the program: each source NAME.txt (UTF-8, one word a
// line, '#' starts a comment line) becomes NAME.#WX in code page 437 with every byte
// complemented except the CR LF line ends; each NAME.inf (UTF-8 text) becomes NAME.INF in
// code page 437 with CR LF. A word or line the trainer could not take stops the build.
// Usage: make_word_lists OUTDIR SOURCE...
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "trainer/word_chars.h"

namespace {

namespace fs = std::filesystem;

// Both word limits are inclusive. The line length counts CP437 bytes without the CR LF.
constexpr int MIN_WORDS = 40, MAX_WORDS = 120;
constexpr std::size_t MAX_INFO_LINES = 500, MAX_INFO_LINE_LEN = 80;

struct Failure {
    std::string why;
};

// Splits at '\n' and drops a '\r' before it, so both kinds of line end give the same lines. A
// newline at the end of the file adds no empty line, and an empty file gives no lines at all.
std::vector<std::string> read_lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read"};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string to_cp437(const std::string& utf8, std::size_t line_no) {
    bool ok = true;
    std::string out = pc::utf8_to_cp437(utf8, '?', &ok);
    if (!ok) throw Failure{"line " + std::to_string(line_no) + ": a character without a CP437 form"};
    return out;
}

// Takes the word in CP437, where one byte is one character, so size() is the length the trainer's
// limit is compared with.
void check_word(const std::string& word, std::size_t line_no) {
    const std::string where = "line " + std::to_string(line_no) + ": ";
    if (word.size() > static_cast<std::size_t>(tr::MAX_WORD_CHARS)) throw Failure{where + "word longer than 27 characters"};
    int parts = 1;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<uint8_t>(word[i]);
        if (!tr::is_word_char(c)) throw Failure{where + "not a word character in " + pc::cp437_to_utf8(word)};
        if (c == tr::PART_MARK || c == tr::INNER_BLANK) {
            // The test for the last position must come before those that read word[i + 1]. Looking
            // only ahead is enough to catch two marks in a row, as the first of them sees the
            // second.
            if (i == 0 || i + 1 == word.size() || !tr::is_word_char(static_cast<uint8_t>(word[i + 1])) ||
                word[i + 1] == tr::PART_MARK || word[i + 1] == tr::INNER_BLANK)
                throw Failure{where + "a mark at the edge of a word or beside another"};
        }
        if (c == tr::PART_MARK) ++parts;
    }
    // Two part marks make three parts, so a word may hold one mark fewer than the limit.
    if (parts > tr::MAX_WORD_PARTS) throw Failure{where + "more than 8 parts"};
}

std::string word_list(const fs::path& source) {
    std::set<std::string> seen;
    std::string out;
    std::size_t line_no = 0;
    for (const std::string& line : read_lines(source)) {
        ++line_no;
        // Skipped lines have been counted already, so messages name the line of the source.
        if (line.empty() || line[0] == '#') continue;
        const std::string word = to_cp437(line, line_no);
        check_word(word, line_no);
        // Compares the converted bytes exactly: words that differ only in case count as two.
        if (!seen.insert(word).second) throw Failure{"line " + std::to_string(line_no) + ": word twice"};
        // The complement is computed as int and cut back to a byte: 'A' is 0x41 and becomes 0xBE.
        // The CR LF is added afterwards and stays plain.
        for (char c : word) out += static_cast<char>(~static_cast<uint8_t>(c));
        out += "\r\n";
    }
    if (seen.size() < MIN_WORDS || seen.size() > MAX_WORDS)
        throw Failure{std::to_string(seen.size()) + " words, not 40 to 120"};
    return out;
}

// Unlike in a word list, empty lines and lines that begin with '#' are kept as text.
std::string info_text(const fs::path& source) {
    const std::vector<std::string> lines = read_lines(source);
    if (lines.empty() || lines.size() > MAX_INFO_LINES) throw Failure{"empty or more than 500 lines"};
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = to_cp437(lines[i], i + 1);
        if (line.size() > MAX_INFO_LINE_LEN) throw Failure{"line " + std::to_string(i + 1) + " longer than 80"};
        out += line + "\r\n";
    }
    return out;
}

std::string upper(std::string s) {
    // toupper needs a value in the unsigned char range; a negative char would be undefined.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_word_lists OUTDIR SOURCE...\n";
        return 2;
    }
    const fs::path out_dir = argv[1];
    std::error_code ec;
    // An error here is not reported at once; if the directory is missing, opening the output fails
    // and the flush test below reports it.
    fs::create_directories(out_dir, ec);
    for (int i = 2; i < argc; ++i) {
        const fs::path source = argv[i];
        const std::string stem = upper(source.stem().string());
        // The first failure ends the run, and files written for earlier sources stay. Each source
        // is converted completely before its output is opened, so a refused list does not truncate
        // the file from a former run.
        try {
            std::string bytes, name;
            // The extension is compared with its case: animals.txt gives ANIMALS.#WX, while
            // animals.TXT is refused.
            if (source.extension() == ".txt") {
                bytes = word_list(source);
                name = stem + ".#WX";
            } else if (source.extension() == ".inf") {
                bytes = info_text(source);
                name = stem + ".INF";
            } else {
                throw Failure{"neither .txt nor .inf"};
            }
            std::ofstream out(out_dir / name, std::ios::binary | std::ios::trunc);
            out << bytes;
            if (!out.flush()) throw Failure{"cannot write " + (out_dir / name).string()};
        } catch (const Failure& f) {
            std::cerr << "make_word_lists: " << source.string() << ": " << f.why << "\n";
            return 1;
        }
    }
    return 0;
}
