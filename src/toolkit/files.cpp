#include "toolkit/files.h"

#include <cstring>

#include "toolkit/errors.h"
#include "toolkit/text.h"

namespace tk {

namespace {

enum class Rest { next_piece, dropped };
constexpr std::size_t NO_LIMIT = static_cast<std::size_t>(-1);

// The common line reader; inverted storage complements every byte but CR and LF. What a long
// line holds beyond limit comes as the next piece or is dropped up to the line's end.
// 1 when LF ended the line, 0 at the end of the file or at the limit, -1 after a read error
// (reported).
int read_line(std::string& out, std::size_t limit, pc::File& stream, bool inverted, Rest rest) {
    out.clear();
    for (;;) {
        const int raw = stream.getc();
        if (raw < 0) {
            if (!stream.error()) return 0;
            err_report_errno();
            return -1;
        }
        const int c = inverted && raw != '\r' && raw != '\n' ? 0xFF - raw : raw;
        if (out.size() == limit && rest == Rest::next_piece) {
            if (c != '\n') {
                stream.ungetc(raw);
                return 0;
            }
            return 1;
        }
        if (c == '\r') continue;
        if (c == '\n') return 1;
        if (out.size() < limit) out += static_cast<char>(c);
    }
}

// The same into buf (len + 1 bytes, NUL-terminated): the characters stored, or -1.
int read_line(char* buf, int len, pc::File& stream, bool inverted, Rest rest = Rest::next_piece) {
    std::memset(buf, 0, static_cast<std::size_t>(len) + 1);
    std::string line;
    if (read_line(line, static_cast<std::size_t>(len), stream, inverted, rest) < 0) return -1;
    line.copy(buf, line.size());
    return static_cast<int>(line.size());
}

}  // namespace

int file_read_line(char* buf, int len, pc::File& stream) {
    return read_line(buf, len, stream, false);
}

int file_read_whole_line(char* buf, int len, pc::File& stream) {
    return read_line(buf, len, stream, false, Rest::dropped);
}

int file_read_inverted_line(char* buf, int len, pc::File& stream) {
    return read_line(buf, len, stream, true);
}

int file_read_text_line(std::string& out, pc::File& stream, bool inverted) {
    return read_line(out, NO_LIMIT, stream, inverted, Rest::next_piece);
}

bool file_read_all(pc::File& stream, std::size_t most, std::vector<uint8_t>& bytes) {
    bytes.resize(most);
    bytes.resize(stream.read(bytes.data(), bytes.size()));
    return !stream.error();
}

int file_is_plain_readable(const std::string& path) {
    pc::clear_error();
    uint8_t attrib = 0;
    if (pc::get_attributes(path, attrib) != 0) return 0;
    // A directory opens for reading on the host, never on DOS.
    constexpr uint8_t NOT_PLAIN =
        pc::ATTR_READONLY | pc::ATTR_HIDDEN | pc::ATTR_SYSTEM | pc::ATTR_DIRECTORY;
    if ((attrib & NOT_PLAIN) != 0) return 0;
    auto file = pc::open_file(path, "r");
    if (!file) return 0;
    file->close();
    return 1;
}

char file_entry_kind(const pc::FindData& entry) {
    if (entry.attrib == pc::ATTR_DIRECTORY && entry.size == 0) return 'v';
    if (entry.attrib == pc::ATTR_ARCHIVE || entry.attrib == 0) return 'd';
    return 'u';
}

static std::size_t name_start(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? 0 : cut + 1;
}

std::string path_dir(const std::string& path) { return path.substr(0, name_start(path)); }

std::string path_stem(const std::string& path) {
    const std::string name = path.substr(name_start(path));
    return name.substr(0, name.find('.'));
}

std::string path_ext(const std::string& path) {
    const std::string name = path.substr(name_start(path));
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}


std::string file_own_dos_path(const char* argv0, const char* fallback) {
    std::string name = argv0 ? argv0 : "";
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    name = name.substr(0, name.find('.')).substr(0, 8);
    if (name.empty()) name = fallback;
    txt_upper(name.data());
    return std::string(1, pc::program_drive()) + ":\\" + name + ".EXE";
}

}  // namespace tk
