// File services: existence, attributes, date and time, folders, rename, delete.
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/dos_internal.h"

namespace pc {
namespace {

// Resolves a path that must name an existing file or folder.
int existing(const std::string& dos_path, dos::Resolved& r) {
    if (const int rc = dos::resolve(dos_path, r)) return rc;
    if (!r.exists) {
        set_last_error(ENOENT);
        return ENOENT;
    }
    return 0;
}

int fail(int errnum) {
    set_last_error(errnum);
    return errnum;
}

// The argument is evaluated before the body runs, so errno is still that of the system call
// written inside the parentheses.
int sys(int rc) { return rc == 0 ? 0 : errno; }

}  // namespace

// True for folders and the drive root as well as for files.
bool exists(const std::string& dos_path) {
    dos::Resolved r;
    return dos::resolve(dos_path, r) == 0 && r.exists;
}

int get_attributes(const std::string& dos_path, uint8_t& attrib) {
    dos::Resolved r;
    if (const int rc = existing(dos_path, r)) return rc;
    attrib = dos::attributes(r.st);
    return 0;
}

// Only the read-only bit means something on the host: it is the owner's write permission.
int set_attributes(const std::string& dos_path, uint8_t attrib) {
    dos::Resolved r;
    if (const int rc = existing(dos_path, r)) return rc;
    // Folders and the root report success but are left unchanged.
    if (S_ISDIR(r.st.st_mode) || r.path.parts.empty()) return 0;
    // Setting read-only clears the write bit for owner, group and others, while clearing it gives
    // back only the owner's: 0664 becomes 0444 and then 0644.
    const mode_t mode = (attrib & ATTR_READONLY) ? r.st.st_mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH}
                                                 : r.st.st_mode | S_IWUSR;
    // st_mode also holds the file type; the mask leaves just the permission bits for chmod().
    return dos::with_retry(r.path.drive, [&] { return sys(chmod(r.host.c_str(), mode & 07777)); });
}

int file_date_time(const std::string& dos_path, uint16_t& date, uint16_t& time) {
    dos::Resolved r;
    if (const int rc = existing(dos_path, r)) return rc;
    dos::date_time_words(r.st.st_mtime, date, time);
    return 0;
}

int make_dir(const std::string& dos_path) {
    dos::Resolved r;
    if (const int rc = dos::resolve(dos_path, r)) return rc;
    if (r.exists) return fail(EACCES);  // as DOS answers for a name that is taken
    if (!r.parent_exists) return fail(ENOENT);
    return dos::with_retry(r.path.drive, [&] { return sys(mkdir(r.host.c_str(), 0777)); });
}

int remove_dir(const std::string& dos_path) {
    dos::Resolved r;
    if (const int rc = existing(dos_path, r)) return rc;
    if (!S_ISDIR(r.st.st_mode) || r.path.parts.empty()) return fail(EACCES);
    // A drive letter with a colon expands to that drive's current folder, so this refuses to
    // remove the folder the program is in.
    if (full_path(dos_path) == full_path(std::string(1, r.path.drive) + ":")) return fail(EACCES);
    return dos::with_retry(r.path.drive, [&] {
        const int rc = sys(rmdir(r.host.c_str()));
        // A folder that isn't empty is reported as EACCES. Translating inside the operation makes
        // with_retry() set that value as last error too.
        return rc == ENOTEMPTY || rc == EEXIST ? EACCES : rc;
    });
}

int rename_file(const std::string& from, const std::string& to) {
    dos::Resolved a, b;
    if (const int rc = existing(from, a)) return rc;
    if (const int rc = dos::resolve(to, b)) return rc;
    if (a.path.parts.empty()) return fail(EACCES);
    if (a.path.drive != b.path.drive) return fail(EXDEV);
    // rename() on the host would silently replace an existing file, so a taken target must be
    // refused first. As lookup ignores case, a new name that differs only in case counts as taken.
    if (b.exists) return fail(EACCES);
    if (!b.parent_exists) return fail(ENOENT);
    return dos::with_retry(a.path.drive, [&] { return sys(std::rename(a.host.c_str(), b.host.c_str())); });
}

int remove_file(const std::string& dos_path) {
    dos::Resolved r;
    if (const int rc = existing(dos_path, r)) return rc;
    // unlink() asks for write permission on the folder, not on the file, so read-only files have
    // to be refused here.
    if (S_ISDIR(r.st.st_mode) || !dos::writable(r.st)) return fail(EACCES);
    return dos::with_retry(r.path.drive, [&] { return sys(unlink(r.host.c_str())); });
}

// An unset variable and an empty one both give "".
std::string get_env(const char* name) {
    const char* v = std::getenv(name);
    return v ? utf8_to_cp437(v) : "";
}

}  // namespace pc
