// DOS paths over host folders: parsing against the current directory, lookup that ignores
// case, and the host path of each name.
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <map>

#include "platform/cp437.h"
#include "platform/dos_internal.h"

namespace pc::dos {
namespace {

bool wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Always yields at least one part and keeps empty ones: "\A\" gives "", "A", "". parse() relies on
// this to tell a leading or trailing separator from a doubled one.
std::vector<std::string> split_parts(const std::string& s) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : s) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::string join_host(const std::string& dir, const std::string& name) {
    return dir.size() && dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::string Path::dos() const {
    std::string s(1, drive);
    s += ":";
    if (parts.empty()) return s + "\\";
    for (const auto& p : parts) s += "\\" + p;
    return s;
}

// Works on the text of the path and doesn't check that the folders exist; that is left to
// resolve(). `out.parts` is filled only on success, while `out.drive` may already be set when
// ENOENT is returned.
int parse(const std::string& dos_path, Path& out, bool pattern) {
    out = Path{};
    std::string rest = dos_path;
    if (rest.size() >= 2 && rest[1] == ':') {
        out.drive = static_cast<char>(upper(static_cast<uint8_t>(rest[0])));
        rest.erase(0, 2);
    } else {
        out.drive = current_drive();
    }
    if (out.drive < 'A' || out.drive > 'Z' || drive_root(out.drive).empty()) return ENOENT;
    // An empty path is an error, but "C:" alone is valid and means the current folder of that
    // drive.
    if (rest.empty() && dos_path.size() != 2) return ENOENT;
    std::vector<std::string> parts;
    // Without a leading separator the path starts at the current folder of the drive it names:
    // with \DIR current on C, "C:NAME" becomes DIR, NAME.
    if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
        const auto cwd = split_parts(current_dir(out.drive));
        for (const auto& p : cwd)
            if (!p.empty()) parts.push_back(p);
    }
    const auto given = split_parts(rest);
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& p = given[i];
        const bool last = i + 1 == given.size();
        if (p.empty()) {
            if (i == 0 || last) continue;  // the leading or a trailing separator
            return ENOENT;
        }
        if (p == ".") continue;
        // Resolved on the parts gathered so far, including those from the current folder:
        // "\A\B\..\C" becomes A, C, whether or not B exists.
        if (p == "..") {
            if (parts.empty()) return ENOENT;  // never above the drive's folder
            parts.pop_back();
            continue;
        }
        const std::string u = upper(p);
        // valid_name() refuses wildcards, so a pattern gets a looser test: at most 12 characters,
        // which is 8 + dot + 3, and no separator or colon.
        if (last && pattern && wildcard(u)) {
            if (u.size() > 12 || u.find_first_of("\\/:") != std::string::npos) return ENOENT;
        } else if (!valid_name(u)) {
            return ENOENT;
        }
        parts.push_back(u);
    }
    out.parts = std::move(parts);
    return 0;
}

// A folder that can't be opened gives an empty list, not an error. The map keyed by DOS name both
// sorts the entries and brings case twins together.
std::vector<Entry> list(const std::string& host_dir) {
    std::map<std::string, Entry> by_name;
    DIR* d = opendir(host_dir.c_str());
    if (!d) return {};
    while (const dirent* e = readdir(d)) {
        const std::string host = e->d_name;
        bool ok = true;
        const std::string name = utf8_to_cp437(host, '?', &ok);
        if (!ok || !valid_name(name)) continue;
        Entry entry{upper(name), host, {}};
        // lstat() doesn't follow symlinks, so they fail the type test below. An entry that
        // vanished since readdir() is skipped.
        if (lstat(join_host(host_dir, host).c_str(), &entry.st) != 0) continue;
        if (!S_ISREG(entry.st.st_mode) && !S_ISDIR(entry.st.st_mode)) continue;
        // The first twin read stays unless the all-upper-case one turns up: README.TXT replaces
        // readme.txt, but between Readme.txt and readme.txt the folder's own order decides.
        auto [it, fresh] = by_name.try_emplace(entry.name, entry);
        // Of names that differ only in case, the upper-case one is the DOS file.
        if (!fresh && host == cp437_to_utf8(entry.name)) it->second = entry;
    }
    closedir(d);
    std::vector<Entry> entries;
    for (auto& [name, entry] : by_name) entries.push_back(std::move(entry));
    return entries;
}

// A return of 0 means only that the path is well formed and its drive is there. Callers must look
// at `exists` and `parent_exists` themselves. `host` is filled for missing names too, so that they
// can be created under it.
int resolve(const std::string& dos_path, Resolved& out, bool pattern) {
    out = Resolved{};
    if (const int rc = parse(dos_path, out.path, pattern)) {
        set_last_error(rc);
        return rc;
    }
    const char drive = out.path.drive;
    // The root is looked up again on each retry, so a drive folder that has come back is picked
    // up. stat() lets the root itself be a symlink, unlike the names below it.
    const int rc = with_retry(drive, [&] {
        const std::string root = drive_root(drive);
        struct stat st{};
        if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOMEDIUM;
        out.host = root;
        out.st = st;
        return 0;
    });
    // Callers see a plain ENOENT; this replaces the ENOMEDIUM that with_retry() left as last
    // error.
    if (rc != 0) {
        set_last_error(ENOENT);
        return ENOENT;
    }
    out.exists = true;
    out.parent_exists = true;
    const auto& parts = out.path.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // Once a part is missing, the rest is only appended to the host path. Getting here means
        // that the missing part was not the last, so the parent doesn't exist either.
        if (!out.exists) {
            out.host = join_host(out.host, cp437_to_utf8(parts[i]));
            out.parent_exists = false;
            continue;
        }
        if (!S_ISDIR(out.st.st_mode)) {  // a file used as a folder
            out.exists = out.parent_exists = false;
            out.host = join_host(out.host, cp437_to_utf8(parts[i]));
            continue;
        }
        // A pattern names no single file, so `exists` is false, but `parent_exists` stays true:
        // find_first() needs the folder in front of the mask.
        if (last && pattern && wildcard(parts[i])) {
            out.exists = false;
            out.host = join_host(out.host, cp437_to_utf8(parts[i]));
            continue;
        }
        // The upper-case spelling is the one we create and the one preferred among case twins,
        // so it is tried before the folder is read.
        const std::string exact = join_host(out.host, cp437_to_utf8(parts[i]));
        struct stat st{};
        if (lstat(exact.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
            out.host = exact;
            out.st = st;
            continue;
        }
        // Reached when the upper-case spelling isn't on the host: README.TXT is then found as
        // readme.txt, and `host` takes the host's spelling.
        const auto entries = list(out.host);
        const auto hit = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == parts[i]; });
        if (hit == entries.end()) {
            out.exists = false;
            // Only the last part may be missing for the parent to count as existing. With just \A
            // present, "\A\B" gives true and "\A\B\C" gives false.
            out.parent_exists = last;
            out.host = exact;
        } else {
            out.host = join_host(out.host, hit->host);
            out.st = hit->st;
        }
    }
    return 0;
}

// Every file carries the archive bit; a folder gets the directory bit alone, even when it is
// write-protected.
uint8_t attributes(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return ATTR_DIRECTORY;
    return static_cast<uint8_t>(ATTR_ARCHIVE | (writable(st) ? 0 : ATTR_READONLY));
}

bool writable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

}  // namespace pc::dos

namespace pc {

// Also returns a path for a file that doesn't exist yet; "" means that the path is malformed or
// its drive is not available.
std::string host_path(const std::string& dos_path) {
    dos::Resolved r;
    return dos::resolve(dos_path, r) == 0 ? r.host : "";
}

// Uses parse() alone, so the file or folder need not exist.
std::string full_path(const std::string& dos_path) {
    dos::Path p;
    return dos::parse(dos_path, p) == 0 ? p.dos() : "";
}

int change_dir(const std::string& dos_path) {
    dos::Resolved r;
    if (const int rc = dos::resolve(dos_path, r)) return rc;
    if (!r.exists || !S_ISDIR(r.st.st_mode)) {
        set_last_error(ENOENT);
        return ENOENT;
    }
    // substr(2) drops the "C:" and keeps "\DIR", or "\" for the root. Only the folder of that
    // drive changes, not which drive is current.
    dos::set_current_dir(r.path.drive, r.path.dos().substr(2));
    return 0;
}

}  // namespace pc
