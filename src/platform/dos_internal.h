// What the DOS modules share among themselves: drive state, DOS names, path resolution over
// the host folders, and the retry of device errors.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace pc::dos {

void reset_drives();
void set_current_dir(char letter, const std::string& dir);

// ---- DOS names ----

uint8_t upper(uint8_t c);
std::string upper(const std::string& s);
// A valid 8.3 name in CP437 (no wildcards); "." and ".." are not names.
bool valid_name(const std::string& name);
// Field-by-field match of an 8.3 name against a pattern with * and ?.
bool matches(const std::string& name, const std::string& pattern);
// DOS date and time words of a host time stamp, in local time (clamped to 1980..2107).
void date_time_words(std::time_t t, uint16_t& date, uint16_t& time);

// ---- paths ----

struct Path {
    char drive = 0;
    std::vector<std::string> parts;  // upper case, ".." resolved
    std::string dos() const;         // "C:\DIR\NAME"
};
// 0 or ENOENT (no such drive, a name that is not 8.3, ".." above the root); wildcards are
// allowed in the last part when `pattern` is true.
int parse(const std::string& dos_path, Path& out, bool pattern = false);

// One entry of a host folder as DOS shows it.
struct Entry {
    std::string name;  // DOS name, upper case CP437
    std::string host;  // the host's name (UTF-8)
    struct stat st;
};
// The visible entries (regular files and folders with valid 8.3 names; symlinks and special
// files left out; of names that differ only in case the upper-case one), sorted by name.
std::vector<Entry> list(const std::string& host_dir);

struct Resolved {
    Path path;
    std::string host;     // host path (existing parts in the host's spelling)
    bool exists = false;  // the whole path names a visible file or folder (or the root)
    struct stat st {};
    bool parent_exists = false;  // every part but the last is an existing folder
};
// Resolves a DOS path; a drive whose folder is missing goes through the critical-error hook.
// 0 or an error number (also set as last_error).
int resolve(const std::string& dos_path, Resolved& out, bool pattern = false);

// Runs op (returning 0 or errno) again while it fails with a device error and the
// critical-error hook asks for a retry. The result is also set as last_error when not 0.
template <class Op>
int with_retry(char drive, Op op);

uint8_t attributes(const struct stat& st);
bool writable(const struct stat& st);

// The host program of that name: a path is taken as it is, a bare name is looked up in PATH.
// "" when there is no such executable.
std::string find_program(const std::string& name);

}  // namespace pc::dos

#include "platform/layer.h"
#include "platform/dos.h"

template <class Op>
int pc::dos::with_retry(char drive, Op op) {
    for (;;) {
        const int rc = op();
        if (rc == 0) return 0;
        if (!layer::is_device_error(rc) || !layer::ask_critical(rc, true, drive)) {
            set_last_error(rc);
            return rc;
        }
    }
}
