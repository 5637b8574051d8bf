/*
 * Splits the bytes of a help file into an index and the texts behind it, and finds and reads texts
 * by key. hlp_load reads the file and hands it to hlp_parse, which fills a HelpFile; the other
 * functions work on that and need a parse that ended with HLP_OK. hlp_find_context turns a key
 * into a byte position by adding the offset in its index line to text_start. hlp_read_line then
 * starts at that position and moves it on with each line.
 */
#include "toolkit/help_file.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "toolkit/text.h"

namespace tk {

namespace {

constexpr long MAX_HELP_FILE = 1 << 20;
// Together with the digits-only test this keeps std::stoull from throwing: 15 digits fit into 64
// bits.
constexpr int MAX_OFFSET_DIGITS = 15;
constexpr std::size_t MIN_CLOSE_POS = 6;
constexpr char FILE_END = 0x1A;

// The index lines, each cut to 40 characters.
std::vector<std::string> index_lines(const HelpFile& file) {
    // The loop runs up to the end-of-index byte, so that byte must be there, as hlp_parse makes
    // sure.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    const std::size_t index_end = file.bytes.find(static_cast<char>(HLP_INDEX_END));
    while (pos < index_end) {
        std::size_t end = file.bytes.find('\n', pos);
        if (end == std::string::npos || end > index_end) end = index_end;
        std::string line = file.bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines inside the index are kept, but a rest before the marker that held only a CR
        // is not. The cut can take away a '>' beyond column 40, and read_offset then reports
        // HLP_BAD_FILE.
        if (end < index_end || !line.empty()) lines.push_back(line.substr(0, HLP_INDEX_LINE_LEN));
        pos = end + 1;
    }
    return lines;
}

// The key with its point, up to the first blank or '<': ".DRUCK <120>" gives ".DRUCK". A line with
// neither is taken whole.
std::string line_key(const std::string& line) { return line.substr(0, line.find_first_of(" <")); }

// The offset N between '<' and '>' of an index line.
int read_offset(const std::string& line, std::size_t& offset) {
    const std::size_t open = line.find('<');
    if (open == std::string::npos) return HLP_BAD_FILE;
    const std::size_t close = line.find('>', open);
    if (close == std::string::npos) return HLP_BAD_FILE;
    const std::string digits = line.substr(open + 1, close - open - 1);
    if (digits.empty() || digits.size() > MAX_OFFSET_DIGITS ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return HLP_BAD_FILE;
    offset = std::stoull(digits);
    if (offset == 0) return HLP_BAD_FILE;
    // Tested last, so a broken offset is reported first. In ".A<1>" the '>' is at 4 and the result
    // is HLP_NOT_FOUND; in ".AB<12>" it is at 6 and the line counts.
    if (close < MIN_CLOSE_POS) return HLP_NOT_FOUND;
    return HLP_OK;
}

}  // namespace

int hlp_parse(std::string bytes, HelpFile& file) {
    file = HelpFile{};
    // The cut comes before the search for the end of the index, so a marker behind the first 0x1A
    // does not count.
    const std::size_t eof = bytes.find(FILE_END);
    if (eof != std::string::npos) bytes.resize(eof);
    const std::size_t index_end = bytes.find(static_cast<char>(HLP_INDEX_END));
    if (index_end == std::string::npos) return HLP_BAD_FILE;
    for (std::size_t i = 0; i < index_end; ++i)
        if (bytes[i] == '.') ++file.point_count;
    if (file.point_count == 0) return HLP_BAD_FILE;
    const std::size_t line_end = bytes.find('\n', index_end);
    // Taken before the move below empties bytes. Without a line end after the marker there is no
    // text, and hlp_find_context then refuses each offset.
    file.text_start = line_end == std::string::npos ? bytes.size() : line_end + 1;
    file.bytes = std::move(bytes);
    return HLP_OK;
}

int hlp_load(const std::string& dos_path, HelpFile& file) {
    if (dos_path.empty()) return HLP_CANNOT_OPEN;
    std::unique_ptr<pc::File> stream = pc::open_file(dos_path, "rb");
    if (!stream) return HLP_CANNOT_OPEN;
    const long size = stream->size();
    if (size < 0 || size > MAX_HELP_FILE) return HLP_BAD_FILE;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const std::size_t got = stream->read(bytes.data(), bytes.size());
    if (stream->error()) return HLP_CANNOT_OPEN;
    // The read may deliver fewer bytes than the size announced; the zero bytes left over must not
    // become text.
    bytes.resize(got);
    return hlp_parse(std::move(bytes), file);
}

int hlp_find_context(const HelpFile& file, const std::string& context, std::size_t& start) {
    const std::vector<std::string> lines = index_lines(file);
    const std::string* found = nullptr;
    for (const std::string& line : lines) {
        if (line_key(line) == context) {
            found = &line;
            break;
        }
    }
    // Only after the whole index had no exact key, so that ".DRUCK" does not end at an earlier
    // ".DRUCKER". This pass also finds keys with a blank inside, which line_key cuts short.
    for (std::size_t i = 0; !found && i < lines.size(); ++i)
        if (lines[i].compare(0, context.size(), context) == 0) found = &lines[i];
    // An empty context is a beginning of any line, so it has to be refused here.
    if (!found || context.empty()) return HLP_NOT_FOUND;
    std::size_t offset = 0;
    const int result = read_offset(*found, offset);
    if (result != HLP_OK) return result;
    // text_start is never beyond the end, so the difference cannot wrap. With 1000 bytes and
    // text_start 200, offset 799 is the last one accepted.
    if (offset >= file.bytes.size() - file.text_start) return HLP_BAD_FILE;
    start = file.text_start + offset;
    return HLP_OK;
}

std::vector<std::string> hlp_index_keys(const HelpFile& file) {
    std::vector<std::string> keys;
    for (std::string line : index_lines(file)) {
        // point_count is an upper limit: it counts every point in the index, also one inside a
        // line.
        if (static_cast<int>(keys.size()) == file.point_count) break;
        line = line.substr(0, line.find('<'));
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.size() > 1) keys.push_back(line.substr(1));
    }
    return keys;
}

bool hlp_read_line(const HelpFile& file, std::size_t& pos, std::string& line) {
    line.clear();
    if (pos >= file.bytes.size()) return false;
    std::size_t end = file.bytes.find('\n', pos);
    if (end == std::string::npos) end = file.bytes.size();
    std::size_t len = end - pos;
    if (len > 0 && file.bytes[end - 1] == '\r') --len;
    // A line of 150 bytes comes as 70, 70 and 10. pos moves by the piece alone, so the line end is
    // left for the last piece; the CR is not counted, and 70 characters with CR LF stay one line.
    if (len > static_cast<std::size_t>(HLP_LINE_LEN)) {
        line = file.bytes.substr(pos, HLP_LINE_LEN);
        pos += HLP_LINE_LEN;
        return true;
    }
    line = file.bytes.substr(pos, len);
    // Without a final line end this is one past the size, which the test at the top takes as the
    // end.
    pos = end + 1;
    return true;
}

std::string hlp_normal_context(const char* context) {
    char copy[HLP_CONTEXT_LEN + 1] = {};
    // A null context becomes "", which hlp_show takes as a request for the chooser; longer ones
    // are cut to 15 characters, the point included.
    std::snprintf(copy, sizeof copy, "%s", context ? context : "");
    txt_upper(copy);
    return copy;
}

}  // namespace tk
