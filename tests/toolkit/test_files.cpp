/*
 * Tests the toolkit's file helpers: the two line readers, the sorting of directory entries into
 * kinds, the check for plain readable files and the drive letter scan. The readers mostly run on a
 * stream held in memory, which lets a test place the bytes and a read error exactly. The other
 * tests build temporary folders and map them as drives before calling the helper.
 */
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "toolkit_fixture.h"

namespace tk {
namespace {

// A stream over bytes in memory; fail_at makes the read at that offset an error.
class MemoryFile : public pc::File {
public:
    explicit MemoryFile(std::string bytes, long fail_at = -1)
        : bytes_(std::move(bytes)), fail_at_(fail_at) {}
    // Pushed-back bytes are served first, the latest one first. The failure test comes before the
    // end test, so an offset equal to the size gives an error and not an end of file. pos_ does
    // not move on a failure, so a repeated read fails again.
    int getc() override {
        if (!pushed_.empty()) {
            const int b = pushed_.back();
            pushed_.pop_back();
            return b;
        }
        if (pos_ == fail_at_) {
            error_ = true;
            return -1;
        }
        if (pos_ >= static_cast<long>(bytes_.size())) {
            eof_ = true;
            return -1;
        }
        // The cast keeps a byte of 0xFF at 255; as a signed char it would read as -1 and look like
        // the end.
        return static_cast<unsigned char>(bytes_[pos_++]);
    }
    int ungetc(int byte) override {
        pushed_.push_back(byte);
        return byte;
    }
    // The operations from here that the line readers do not need report failure or do nothing, so
    // only getc and ungetc supply data.
    std::size_t read(void*, std::size_t) override { return 0; }
    std::size_t write(const void*, std::size_t) override { return 0; }
    int putc(int) override { return -1; }
    bool puts(const std::string&) override { return false; }
    bool eof() const override { return eof_; }
    bool error() const override { return error_; }
    void clear_error() override { error_ = false; }
    long tell() override { return pos_; }
    int seek(long, int) override { return -1; }
    long size() override { return static_cast<long>(bytes_.size()); }
    int close() override { return 0; }

private:
    std::string bytes_;
    long fail_at_;
    long pos_ = 0;
    std::vector<int> pushed_;
    bool eof_ = false, error_ = false;
};

using Files = ToolkitTest;

// One stream and what successive calls return from it. An empty text with count 0 can be an empty
// line or the end of the stream.
struct LineCase {
    const char* what;
    std::string bytes;
    int len;
    bool inverted;
    std::vector<std::pair<const char*, int>> lines;  // text and count of successive calls
};

// With length 3, "abcdef" comes out as two pieces. An LF right after a full piece is swallowed
// with it, but in the first case a CR stands between, so an empty piece follows. Inverted bytes
// are complements: 0x9E is 'a', and 0xF2 0xF5 is an inverted CR LF, which ends a line just as the
// plain one does. 0xFF becomes a NUL, so the count is 3 although the text stops after "a".
TEST_F(Files, LineReadersSplitLongLinesAndSkipCr) {
    const LineCase cases[] = {
        {"pieces", "abcdef\r\nxy\n", 3, false,
         {{"abc", 3}, {"def", 3}, {"", 0}, {"xy", 2}, {"", 0}}},
        {"exact then LF", "abc\nd", 3, false, {{"abc", 3}, {"d", 1}, {"", 0}}},
        {"no line end", "ab", 5, false, {{"ab", 2}, {"", 0}}},
        {"inverted", "\x9E\x9D\r\n\x9C", 5, true, {{"ab", 2}, {"c", 1}, {"", 0}}},
        {"inverted line ends", "\x9E\xF2\xF5\x9D", 5, true, {{"a", 1}, {"b", 1}}},
        {"inverted NUL", "\x9E\xFF\x9D\n", 5, true, {{"a", 3}}},
        {"inverted pieces", "\x9E\x9D\x9C\n", 2, true, {{"ab", 2}, {"c", 1}}},
    };
    for (const LineCase& c : cases) {
        MemoryFile f(c.bytes);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Filled with 'z', so a missing terminator shows up in the comparison.
            std::vector<char> buf(c.len + 1, 'z');
            const int n = c.inverted ? file_read_inverted_line(buf.data(), c.len, f)
                                     : file_read_line(buf.data(), c.len, f);
            EXPECT_STREQ(buf.data(), c.lines[i].first) << c.what << " line " << i;
            EXPECT_EQ(n, c.lines[i].second) << c.what << " line " << i;
        }
    }
}

// Offset 5 is the 'e'. The first call takes "abc" and its LF; the second reads 'd', then fails and
// gives -1 rather than a count of 1. The memory stream sets no error number, so the test sets EIO
// itself for the box to show.
TEST_F(Files, ReadErrorIsReportedAndGivesMinusOne) {
    scr_init();
    MemoryFile f("abc\ndef", 5);
    char buf[10];
    EXPECT_EQ(file_read_line(buf, 9, f), 3);
    pc::set_last_error(EIO);
    snapshot_at_next_wait();
    key_later(KEY_ESC);
    EXPECT_EQ(file_read_line(buf, 9, f), -1);
    const std::string text = pc::error_text(EIO);
    EXPECT_NE(waiting_text(12, 0, 80).find(text), std::string::npos) << waiting_text(12, 0, 80);
}

// Text mode drops the CR, so the LF follows the second full piece directly and is swallowed. The
// same line in binary form gives an extra empty piece.
TEST_F(Files, TextModeStreamGivesNoEmptyPieceAfterAFullLine) {
    th::TempDir dir("tk_lines");
    th::write_file(dir / "LINES.TXT", "abcdef\r\nxy\r\n");
    pc::map_drive('C', dir.path().string());
    auto f = pc::open_file("C:\\LINES.TXT", "rt");
    ASSERT_TRUE(f);
    char buf[4];
    for (const char* want : {"abc", "def", "xy", ""}) {
        file_read_line(buf, 3, *f);
        EXPECT_STREQ(buf, want);
    }
}

// A folder counts as 'v' only with size 0 and no further attribute: 0x12 adds the hidden bit and
// gives 'u'. Ordinary files give 'd', also when empty, and the read-only bit in 0x21 turns one
// into 'u'.
TEST_F(Files, EntryKinds) {
    struct Case { uint8_t attrib; uint32_t size; char want; };
    const Case cases[] = {{0x10, 0, 'v'}, {0x10, 4096, 'u'}, {0x20, 10, 'd'}, {0x00, 0, 'd'},
                          {0x21, 10, 'u'}, {0x12, 0, 'u'}};
    for (const Case& c : cases) {
        pc::FindData entry;
        entry.attrib = c.attrib;
        entry.size = c.size;
        EXPECT_EQ(file_entry_kind(entry), c.want) << int{c.attrib};
    }
}

TEST_F(Files, PlainReadableFilesOnly) {
    th::TempDir dir("tk_files");
    th::write_file(dir / "PLAIN.TXT", "x");
    th::write_file(dir / "LOCKED.TXT", "x");
    std::filesystem::create_directory(dir / "SUB");
    pc::map_drive('C', dir.path().string());
    // Asserted because LOCKED.TXT would otherwise be a plain file and its case would fail for the
    // wrong reason.
    ASSERT_EQ(pc::set_attributes("C:\\LOCKED.TXT", pc::ATTR_READONLY), 0);
    struct Case { const char* path; int want; };
    const Case cases[] = {{"C:\\PLAIN.TXT", 1}, {"C:\\plain.txt", 1}, {"C:\\LOCKED.TXT", 0},
                          {"C:\\SUB", 0}, {"C:\\MISSING.TXT", 0}};
    for (const Case& c : cases) EXPECT_EQ(file_is_plain_readable(c.path), c.want) << c.path;
}

// C is mapped before A, yet the letters must come out as "AC", in alphabetical order. Clearing the
// table first keeps other mappings out of the result.
TEST_F(Files, DriveLettersComeFromTheDriveTable) {
    th::TempDir a("tk_drive_a"), c("tk_drive_c");
    pc::unmap_drives();
    pc::map_drive('C', c.path().string());
    pc::map_drive('A', a.path().string());
    file_scan_drives();
    EXPECT_STREQ(files.drive_letters, "AC");
}

}  // namespace
}  // namespace tk
