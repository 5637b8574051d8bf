/*
 * Parses the help source into contexts, one for each key, sorts them by key, lays out their texts
 * while noting where each begins, and then puts an index of those offsets in front. Offsets count
 * from the start of the text section and not of the file, so the length of the index does not
 * change them. A fault at any depth is thrown as a Failure with its source line and becomes the
 * error text of the result at the public entry, so a caller gets either a whole file or a message.
 */
#include "help_builder.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace hb {

namespace {

// Counts the leading point.
constexpr int MAX_KEY_LEN = 15;
constexpr int MAX_INDEX_LINE = 40;
constexpr int MIN_CLOSE_POS = 6;      // the '>' of an index line stands at or after it
constexpr int MAX_BODY_COLS = 64;     // from column 11 to the frame
constexpr int MAX_LINE_BYTES = 69;    // the viewer reads lines of 70
constexpr int MAX_TITLE_COLS = 41;    // from column 26 to the page number
// Goes before each single bright character; there is no switch back to normal.
constexpr unsigned char BRIGHT_NEXT = 0x9F;
// Ends the last line of a page, ahead of its CR LF, and so takes a byte of that line.
constexpr unsigned char PAGE_END = 0x14;
constexpr unsigned char TEXT_END = 0xF5;
constexpr unsigned char INDEX_END = 0x0F;
constexpr const char* CRLF = "\r\n";

// Bytes that mean something to the viewer or the text reader; text may not hold them.
bool reserved(unsigned char b) {
    // PAGE_END and INDEX_END need no test of their own, as both lie below 0x20.
    return b < 0x20 || b == 0x7F || b == 0x8B || b == 0x8C || b == 0x96 || b == 0x9E ||
           b == BRIGHT_NEXT || b == TEXT_END;
}

// One key with its text. The lines are already coded and may end in PAGE_END; source_line lets
// faults found after parsing, such as a key given twice, still name their place.
struct Context {
    std::string key;    // CP437
    std::string title;  // CP437, coded
    std::vector<std::string> lines;
    int source_line = 0;
};

struct Failure {
    std::string text;
};

[[noreturn]] void fail(int line, const std::string& key, const std::string& what) {
    std::string where = "line " + std::to_string(line);
    if (!key.empty()) where += " (" + pc::cp437_to_utf8(key) + ")";
    throw Failure{where + ": " + what};
}

// The line in CP437 with [[...]] turned into bright characters; columns gets its width.
std::string coded_line(const std::string& utf8, int line, const std::string& key, int& columns) {
    // Columns and bytes differ because each bright character takes two bytes: "a[[bc]]" is 3
    // columns wide but 5 bytes long. Callers therefore check the two limits separately.
    bool ok = true;
    const std::string plain = pc::utf8_to_cp437(utf8, '?', &ok);
    if (!ok) fail(line, key, "a character that code page 437 does not have");
    std::string out;
    columns = 0;
    bool bright = false;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The extra step skips the second bracket. A "[[" inside bright text and a "]]" outside it
        // are no markup and come out as plain characters.
        if (plain.compare(i, 2, "[[") == 0 && !bright) {
            bright = true;
            ++i;
            continue;
        }
        if (plain.compare(i, 2, "]]") == 0 && bright) {
            bright = false;
            ++i;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(plain[i]);
        // Tests the source byte before any code is added, so a BRIGHT_NEXT in the result can only
        // come from the markup.
        if (reserved(b)) fail(line, key, "a control or reserved byte (" + std::to_string(b) + ")");
        if (bright) out += static_cast<char>(BRIGHT_NEXT);
        out += plain[i];
        ++columns;
    }
    if (bright) fail(line, key, "[[ without ]]");
    return out;
}

std::string rtrim(std::string s) {
    // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is erased.
    // The '\r' is cut too, which lets sources with CR LF ends pass.
    s.erase(s.find_last_not_of(" \r") + 1);
    return s;
}

void check_key(const std::string& key, int line) {
    if (key.size() < 2 || key[0] != '.') fail(line, key, "a key starts with a point and a name");
    if (static_cast<int>(key.size()) > MAX_KEY_LEN) fail(line, key, "key longer than 15 characters");
    for (std::size_t i = 1; i < key.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(key[i]);
        // A blank and "<offset>" follow the key in its index line, so none of these may occur in
        // the key itself.
        if (b == '.' || b == ' ' || b == '<' || b == '>' || reserved(b))
            fail(line, key, "a key holds no point, blank, '<', '>' or control byte after its first");
        // 0x84, 0x94 and 0x81 are ä, ö and ü in CP437.
        if ((b >= 'a' && b <= 'z') || b == 0x84 || b == 0x94 || b == 0x81)
            fail(line, key, "keys are upper case");
    }
}

std::vector<Context> parse(const std::string& source) {
    std::vector<Context> contexts;
    std::size_t pos = 0;
    int line_no = 0;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string::npos) end = source.size();
        const std::string line = rtrim(source.substr(pos, end - pos));
        pos = end + 1;
        ++line_no;
        // Comes after the line count, so messages keep the source's numbering, and before the key
        // test, so comments may stand ahead of the first key. A body line cannot begin with '#'.
        if (!line.empty() && line[0] == '#') continue;
        if (line.rfind("== ", 0) == 0) {
            Context c;
            c.source_line = line_no;
            const std::string rest = line.substr(3);
            const std::size_t blank = rest.find(' ');
            c.key = pc::utf8_to_cp437(rest.substr(0, blank));
            check_key(c.key, line_no);
            const std::string title = blank == std::string::npos ? "" : rest.substr(blank + 1);
            if (title.empty()) fail(line_no, c.key, "a key needs a title");
            int columns = 0;
            c.title = coded_line(title, line_no, c.key, columns);
            if (columns > MAX_TITLE_COLS) fail(line_no, c.key, "title wider than 41 columns");
            contexts.push_back(std::move(c));
            continue;
        }
        if (contexts.empty()) {
            if (line.empty()) continue;
            fail(line_no, "", "text before the first key");
        }
        Context& c = contexts.back();
        if (line == "---") {
            if (c.lines.empty() || c.lines.back().back() == static_cast<char>(PAGE_END))
                fail(line_no, c.key, "a page end needs a line before it");
            c.lines.back() += static_cast<char>(PAGE_END);
            continue;
        }
        int columns = 0;
        std::string coded = coded_line(line, line_no, c.key, columns);
        if (columns > MAX_BODY_COLS)
            fail(line_no, c.key, "body line " + std::to_string(columns) + " columns wide, at most 64");
        // With 64 columns in use, 4 bright characters make 68 bytes and pass; a fifth makes 69 and
        // is refused.
        if (static_cast<int>(coded.size()) > MAX_LINE_BYTES - 1)  // room for a page end
            fail(line_no, c.key, "body line of " + std::to_string(coded.size()) + " bytes, at most 68");
        c.lines.push_back(std::move(coded));
    }
    if (contexts.empty()) fail(line_no, "", "no key");
    // Blank lines before the next key only part the source; kept, they would give a full
    // page an empty second one.
    for (Context& c : contexts)
        while (!c.lines.empty() && c.lines.back().empty()) c.lines.pop_back();
    return contexts;
}

// The first index line that begins with the key must be its own, as the viewer takes it.
void check_not_hidden(const std::vector<std::string>& index_lines, const std::vector<Context>& sorted) {
    // Relies on both lists having the same order, so that index line k belongs to key k. The inner
    // loop stops at the first line that begins with the key.
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        for (std::size_t i = 0; i < index_lines.size(); ++i) {
            if (index_lines[i].rfind(sorted[k].key, 0) != 0) continue;
            if (i != k) fail(sorted[k].source_line, sorted[k].key, "hidden behind a longer key");
            break;
        }
    }
}

std::string build(const std::string& source) {
    std::vector<Context> contexts = parse(source);
    // Sorting brings equal keys side by side for the test below and puts .AB ahead of .ABC, so a
    // search by prefix for .AB meets its own line first.
    std::sort(contexts.begin(), contexts.end(),
              [](const Context& a, const Context& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < contexts.size(); ++i)
        if (contexts[i].key == contexts[i - 1].key)
            fail(contexts[i].source_line, contexts[i].key, "key given twice");

    // The text section starts with an empty line, so no offset is 0.
    std::string text = CRLF;
    // The first offset is 2, after the opening CR LF. If that text has the title "A" and no lines,
    // it takes 4 bytes for the title line and 3 for the end line, and the next offset is 9.
    std::vector<std::size_t> offsets;
    for (const Context& c : contexts) {
        offsets.push_back(text.size());
        text += " " + c.title + CRLF;
        for (const std::string& l : c.lines) text += l + CRLF;
        text += static_cast<char>(TEXT_END);
        text += CRLF;
    }

    std::vector<std::string> index_lines;
    for (std::size_t i = 0; i < contexts.size(); ++i) {
        // Blanks go between key and number until the '>' is far enough right: ".A " and "<2>"
        // would put it at position 5, so one more blank moves it to 6.
        std::string line = contexts[i].key + " ";
        const std::string number = "<" + std::to_string(offsets[i]) + ">";
        while (static_cast<int>(line.size() + number.size()) - 1 < MIN_CLOSE_POS) line += ' ';
        line += number;
        if (static_cast<int>(line.size()) > MAX_INDEX_LINE)
            fail(contexts[i].source_line, contexts[i].key, "index line longer than 40 characters");
        index_lines.push_back(line);
    }
    check_not_hidden(index_lines, contexts);

    std::string file;
    for (const std::string& l : index_lines) file += l + CRLF;
    file += static_cast<char>(INDEX_END);
    file += CRLF;
    return file + text;
}

}  // namespace

BuildResult build_help_file(const std::string& utf8_source) {
    BuildResult result;
    // Only a Failure is turned into an error text; other exceptions, such as lack of memory, go on
    // to the caller. ok is set last, after the file is complete.
    try {
        result.file = build(utf8_source);
        result.ok = true;
    } catch (const Failure& f) {
        result.error = f.text;
    }
    return result;
}

}  // namespace hb
