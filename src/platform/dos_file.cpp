// Streams with the run time's modes. A file is read whole at open and written whole at close:
// to a temporary name in the same folder, renamed over the old file only once complete.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <string_view>
#include <utility>
#include <unistd.h>

#include "platform/dos_internal.h"

namespace pc {
namespace {

constexpr uint8_t CTRL_Z = 0x1A;

struct Mode {
    bool read = false, write = false, append = false, truncate = false, text = true;
};

// The first letter sets the base and '+' adds the other direction without truncating: "r+" reads
// and writes, and only "w" modes drop the old contents. Of several 'b' and 't' letters the last
// one counts.
bool parse_mode(const char* m, Mode& mode) {
    if (!m || !*m) return false;
    switch (m[0]) {
    case 'r': mode.read = true; break;
    case 'w': mode.write = mode.truncate = true; break;
    case 'a': mode.write = mode.append = true; break;
    default: return false;
    }
    for (const char* p = m + 1; *p; ++p) {
        if (*p == '+') mode.read = mode.write = true;
        else if (*p == 'b') mode.text = false;
        else if (*p == 't') mode.text = true;
        else return false;
    }
    return true;
}

// Appends to data, so a caller that repeats the read must empty it first. An interrupted call is
// simply made again.
int read_all(int fd, std::string& data) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        data.append(buf, static_cast<std::size_t>(n));
    }
}

int write_all(int fd, const std::string& data) {
    for (std::size_t done = 0; done < data.size();) {
        // A write may accept only part of the data, so each round continues after the bytes
        // already taken.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The temporary file of a stream opened for writing.
struct Temp {
    // Owns both descriptors and the file on disk. A non-empty name means the temporary file still
    // exists and is to be deleted on release.
    int dir_fd = -1;
    int fd = -1;
    std::string name;    // in the folder, "" once renamed into place
    std::string target;  // the file's own name in the folder
    Temp() = default;
    // Swapping with the fresh defaults leaves the source holding -1 and empty names, so its
    // destructor has nothing to close or delete.
    Temp(Temp&& o) noexcept { *this = std::move(o); }
    Temp& operator=(Temp&& o) noexcept {
        std::swap(dir_fd, o.dir_fd);
        std::swap(fd, o.fd);
        std::swap(name, o.name);
        std::swap(target, o.target);
        return *this;
    }
    ~Temp() { release(); }
    // The name is relative to dir_fd, so the file must be unlinked before the folder is closed.
    // Resetting the members makes a second call harmless.
    void release() {
        if (fd >= 0) ::close(fd);
        if (!name.empty()) unlinkat(dir_fd, name.c_str(), 0);
        if (dir_fd >= 0) ::close(dir_fd);
        fd = dir_fd = -1;
        name.clear();
    }
};

// Holds the contents as raw host bytes, with pos_ as a raw offset. Line ends are translated one
// byte at a time in getc and putc, and read, write and puts go through those two, so the disk is
// touched again only at close.
class DosFile : public File {
public:
    DosFile(Mode mode, char drive, std::string data, Temp temp, mode_t perms)
        : mode_(mode), drive_(drive), data_(std::move(data)), temp_(std::move(temp)), perms_(perms) {}

    ~DosFile() override { discard(); }

    int getc() override {
        if (!mode_.read) return fail_io();
        // Pushed-back bytes come first, newest first, and are returned without translation.
        if (!pushed_.empty()) {
            const int b = pushed_.back();
            pushed_.pop_back();
            return b;
        }
        if (pos_ >= data_.size()) return at_end();
        const uint8_t b = static_cast<uint8_t>(data_[pos_]);
        if (mode_.text) {
            // pos_ stays on the 0x1A, so further reads meet the end again until a seek or write
            // moves on.
            if (b == CTRL_Z) return at_end();
            // Only a CR directly before an LF is folded. For "A\r\nB", getc returns 'A', LF and
            // 'B' while pos_ goes to 1, 3 and 4; a lone CR is returned as it is.
            if (b == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') {
                pos_ += 2;
                return '\n';
            }
        }
        ++pos_;
        return b;
    }

    int ungetc(int byte) override {
        if (byte < 0) return -1;
        pushed_.push_back(static_cast<uint8_t>(byte));
        eof_ = false;
        return byte & 0xFF;
    }

    // Counts bytes after translation, so a CR LF pair fills one byte of buf in text mode.
    std::size_t read(void* buf, std::size_t n) override {
        auto* out = static_cast<uint8_t*>(buf);
        std::size_t got = 0;
        while (got < n) {
            const int b = getc();
            if (b < 0) break;
            out[got++] = static_cast<uint8_t>(b);
        }
        return got;
    }

    std::size_t write(const void* buf, std::size_t n) override {
        const auto* in = static_cast<const uint8_t*>(buf);
        for (std::size_t i = 0; i < n; ++i)
            if (putc(in[i]) < 0) return i;
        return n;
    }

    int putc(int byte) override {
        if (!mode_.write) return fail_io();
        pushed_.clear();
        // Append mode writes at the end even after a seek.
        if (mode_.append) pos_ = data_.size();
        // One LF is stored as two raw bytes, but write still counts it as one byte accepted.
        if (mode_.text && byte == '\n') put_raw('\r');
        put_raw(static_cast<char>(byte));
        dirty_ = true;
        return byte & 0xFF;
    }

    bool puts(const std::string& text) override { return write(text.data(), text.size()) == text.size(); }

    bool eof() const override { return eof_; }
    bool error() const override { return error_; }
    void clear_error() override { error_ = eof_ = false; }

    long tell() override {
        // Each pushed-back byte counts as one position back, limited so that the result does not
        // fall below 0.
        return static_cast<long>(pos_) - static_cast<long>(std::min(pushed_.size(), pos_));
    }

    int seek(long offset, int whence) override {
        // An unknown whence gives -1 and is refused below. SEEK_CUR uses tell(), so the
        // pushed-back bytes must not be cleared until the base is known.
        const long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? tell() : whence == SEEK_END ? size() : -1;
        if (base < 0 || base + offset < 0) {
            set_last_error(EINVAL);
            return -1;
        }
        // A position beyond the end is allowed; the gap is filled only if something is written
        // there.
        pos_ = static_cast<std::size_t>(base + offset);
        pushed_.clear();
        eof_ = false;
        return 0;
    }

    long size() override { return static_cast<long>(data_.size()); }

    int close() override {
        if (closed_) return 0;
        // Set before the work, so a later close does nothing and returns 0, whatever the first one
        // returned.
        closed_ = true;
        // A "w" stream goes on even when nothing was written, since the file must then be created
        // or emptied.
        if (temp_.fd < 0 || (!dirty_ && !mode_.truncate)) {  // nothing new to put in place
            discard();
            return 0;
        }
        const int rc = dos::with_retry(drive_, [&] { return put_in_place(); });
        // After a successful rename this only closes the descriptors; after a failure it also
        // deletes the temporary file.
        discard();
        return rc;
    }

private:
    void put_raw(char c) {
        // Fills the gap left by a seek beyond the end: with 3 bytes held and pos_ at 5, two zero
        // bytes are added and c becomes the sixth byte.
        if (pos_ > data_.size()) data_.resize(pos_, '\0');
        if (pos_ == data_.size()) data_ += c;
        else data_[pos_] = c;
        ++pos_;
    }

    int at_end() {
        eof_ = true;
        return -1;
    }

    int fail_io() {
        error_ = true;
        set_last_error(EBADF);
        return -1;
    }

    int put_in_place() {
        // The function may run again after a failed attempt, so it starts by emptying whatever
        // that attempt wrote.
        if (lseek(temp_.fd, 0, SEEK_SET) < 0 || ftruncate(temp_.fd, 0) != 0) return errno;
        if (const int rc = write_all(temp_.fd, data_)) return rc;
        // The data must reach the disk before the rename, or a crash could leave the target name
        // on incomplete contents. The file was created with 0600 and gets its final permissions
        // here.
        if (fchmod(temp_.fd, perms_) != 0 || fdatasync(temp_.fd) != 0) return errno;
        if (renameat(temp_.dir_fd, temp_.name.c_str(), temp_.dir_fd, temp_.target.c_str()) != 0) return errno;
        // The name now belongs to no temporary file; clearing it keeps release() from trying to
        // unlink it.
        temp_.name.clear();
        return 0;
    }

    // A stream dropped without a successful close leaves the old file as it was.
    void discard() { temp_.release(); }

    Mode mode_;
    char drive_;
    std::string data_;
    Temp temp_;
    mode_t perms_;
    std::size_t pos_ = 0;
    std::vector<uint8_t> pushed_;
    bool eof_ = false, error_ = false, dirty_ = false, closed_ = false;
};

mode_t new_file_perms() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int read_host(const std::string& host, std::string& data) {
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link.
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    const int rc = read_all(fd, data);
    ::close(fd);
    return rc;
}

constexpr char TEMP_PREFIX[] = ".~tm";
constexpr time_t STALE_AFTER_S = 24 * 60 * 60;

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool host_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// This machine's name as it goes into a temporary name: letters, digits and '-' (any host file
// system takes them; '_' parts the name).
const std::string& this_host() {
    static const std::string tag = [] {
        char name[256] = {};
        std::string t;
        if (gethostname(name, sizeof name - 1) == 0)
            for (const char* p = name; *p && t.size() < 64; ++p) t += host_char(*p) ? *p : '-';
        return t.empty() ? std::string("host") : t;
    }();
    return tag;
}

// Who made a temporary file ".~tm<host>_<pid>_<n>": host empty for the older names without one
// (".~tm<pid>_<n>"); pid 0 when the name is none of ours.
struct TempOwner {
    std::string host;
    pid_t pid = 0;
};

TempOwner temp_owner(std::string_view name) {
    if (name.substr(0, sizeof TEMP_PREFIX - 1) != TEMP_PREFIX) return {};
    name.remove_prefix(sizeof TEMP_PREFIX - 1);
    const auto last = name.rfind('_');
    if (last == std::string_view::npos || !all_digits(name.substr(last + 1))) return {};
    std::string_view rest = name.substr(0, last), host;
    if (const auto cut = rest.rfind('_'); cut != std::string_view::npos) {
        host = rest.substr(0, cut);
        rest.remove_prefix(cut + 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), host_char)) return {};
    }
    if (!all_digits(rest) || rest.size() > 9) return {};
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest)));
    return pid > 0 ? TempOwner{std::string(host), pid} : TempOwner{};
}

// A save that was killed leaves its hidden temporary file behind. Another machine may be
// writing the same shared folder, and its process ids mean nothing here: a leftover is one
// this machine made whose process no longer runs, or one older than a day.
bool is_leftover(const TempOwner& owner, const struct stat& st) {
    if (owner.host == this_host()) {
        if (owner.pid == getpid()) return false;
        if (kill(owner.pid, 0) != 0 && errno == ESRCH) return true;
    }
    return st.st_mtime < std::time(nullptr) - STALE_AFTER_S;
}

// Leftovers are removed before the folder gets a new temporary file.
void remove_stale_temps(int dir_fd) {
    const int fd = fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (dir == nullptr) {
        if (fd >= 0) ::close(fd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const TempOwner owner = temp_owner(entry->d_name);
        if (owner.pid == 0) continue;
        struct stat st{};
        if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            is_leftover(owner, st))
            unlinkat(dir_fd, entry->d_name, 0);
    }
    closedir(dir);
}

// Opens the folder and creates the temporary file in it; every later step works relative to
// the folder, so the temporary file never strays and is always removed.
int make_temp(const std::string& host, Temp& temp) {
    const auto slash = host.rfind('/');
    const std::string dir = slash == 0 ? "/" : host.substr(0, slash);
    temp.target = host.substr(slash + 1);
    temp.dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (temp.dir_fd < 0) return errno;
    remove_stale_temps(temp.dir_fd);
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            TEMP_PREFIX + this_host() + "_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
        temp.fd = openat(temp.dir_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (temp.fd >= 0) {
            temp.name = name;
            return 0;
        }
        if (errno != EEXIST) break;
    }
    const int err = errno;
    temp.release();
    return err;
}

}  // namespace

// Everything that can be refused from the mode and the resolved path is refused before the disk is
// read or a temporary file made. Each writing mode makes its temporary file here, so a folder that
// takes no new files fails the open, not the close.
std::unique_ptr<File> open_file(const std::string& dos_path, const char* mode_text) {
    Mode mode;
    if (!parse_mode(mode_text, mode)) {
        set_last_error(EINVAL);
        return nullptr;
    }
    dos::Resolved r;
    if (dos::resolve(dos_path, r) != 0) return nullptr;
    const char drive = r.path.drive;
    auto refuse = [](int errnum) {
        set_last_error(errnum);
        return std::unique_ptr<File>();
    };
    if (r.exists && (S_ISDIR(r.st.st_mode) || r.path.parts.empty())) return refuse(EACCES);
    if (!r.exists && (mode.read && !mode.write)) return refuse(ENOENT);
    if (!r.exists && !mode.truncate && !mode.append) return refuse(ENOENT);  // "r+"
    if (!r.parent_exists) return refuse(ENOENT);
    // Needed because the final rename depends on the folder's permissions and would replace a
    // write-protected file.
    if (mode.write && r.exists && !dos::writable(r.st)) return refuse(EACCES);

    std::string data;
    if (r.exists && !mode.truncate) {
        if (dos::with_retry(drive, [&] {
                // A retry must not add to the bytes of a failed attempt.
                data.clear();
                return read_host(r.host, data);
            }) != 0)
            return nullptr;
    }
    Temp temp;
    if (mode.write && dos::with_retry(drive, [&] {
            temp.release();
            return make_temp(r.host, temp);
        }) != 0)
        return nullptr;
    // The replacement is a new file on the host, so the old one's permission bits are carried over
    // to it.
    const mode_t perms = r.exists ? r.st.st_mode & 07777 : new_file_perms();
    return std::make_unique<DosFile>(mode, drive, std::move(data), std::move(temp), perms);
}

}  // namespace pc
