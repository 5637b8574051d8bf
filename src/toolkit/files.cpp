#include "toolkit/files.h"

#include <cstring>

#include "toolkit/errors.h"

namespace tk {

namespace {

enum class Rest { next_piece, dropped };

// The common line reader; inverted storage complements every byte but CR and LF. What a long
// line holds beyond len comes as the next piece or is dropped up to the line's end.
int read_line(char* buf, int len, pc::File& stream, bool inverted, Rest rest = Rest::next_piece) {
    std::memset(buf, 0, static_cast<std::size_t>(len) + 1);
    int n = 0;
    for (;;) {
        const int raw = stream.getc();
        if (raw < 0) {
            if (!stream.error()) return n;
            err_report_errno();
            return -1;
        }
        const int c = inverted && raw != '\r' && raw != '\n' ? 0xFF - raw : raw;
        if (n == len && rest == Rest::next_piece) {
            if (c != '\n') stream.ungetc(raw);
            return n;
        }
        if (c == '\r') continue;
        if (c == '\n') return n;
        if (n < len) buf[n++] = static_cast<char>(c);
    }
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

}  // namespace tk
