// The toolkit's line readers over a file in DOS text or binary mode, plain or complemented:
// every line fits its buffer, and the lines together hold every byte of the file but the
// line ends, in order.
#include <string>
#include <vector>

#include "fuzz_env.h"
#include "platform/dos.h"
#include "toolkit/files.h"

namespace {

constexpr uint8_t CTRL_Z = 0x1A;

// What the lines must hold: the bytes up to the end of the file as its mode reads them,
// complemented where the storage is, without the line ends.
std::string expected_text(const uint8_t* data, std::size_t size, bool text, bool inverted) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        const int raw = data[i];
        if (text && raw == CTRL_Z) break;
        const int c = inverted && raw != '\r' && raw != '\n' ? 0xFF - raw : raw;
        if (c != '\r' && c != '\n') out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

// The first byte picks the mode, the storage and the reader (pieces of a length, or whole
// lines), the second the line length; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool text = data[0] & 1, inverted = data[0] & 2, whole = data[0] & 4;
    const int len = 1 + data[1] % 80;
    data += 2;
    size -= 2;

    fz::reset_layer();
    const std::string path = fz::put_file("LINES.TXT", data, size);
    auto file = pc::open_file(path, text ? "rt" : "rb");
    fz::check(file != nullptr, "the file opens");

    std::vector<char> buf(static_cast<std::size_t>(len) + 1);
    std::string joined;
    // Each call but the last takes at least one byte.
    for (std::size_t calls = 0; !file->eof(); ++calls) {
        fz::check(calls <= size + 1, "every call moves on");
        if (whole) {
            std::string line;
            const int got = tk::file_read_text_line(line, *file, inverted);
            fz::check(got == 1 || (got == 0 && file->eof()), "a whole line ends at LF or at the end");
            fz::check(line.find('\n') == std::string::npos, "a line holds no LF");
            joined += line;
            continue;
        }
        const int n = inverted ? tk::file_read_inverted_line(buf.data(), len, *file)
                               : tk::file_read_line(buf.data(), len, *file);
        fz::check(n >= 0 && n <= len && buf[n] == 0 && buf[len] == 0, "a line fits its buffer");
        joined.append(buf.data(), static_cast<std::size_t>(n));
    }
    fz::check(joined == expected_text(data, size, text, inverted), "lines hold the file");
    file->close();
    return 0;
}
