// Directory search (find first / next) with DOS attributes and date and time words.
#include <cerrno>
#include <cstring>

#include "platform/dos_internal.h"

namespace pc {
namespace {

// The size field has 32 bits, so a larger file is reported as UINT32_MAX instead of wrapping, and
// a folder is reported as 0.
FindData record(const std::string& name, const struct stat& st) {
    FindData f;
    f.attrib = dos::attributes(st);
    dos::date_time_words(st.st_mtime, f.date, f.time);
    f.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
    std::strncpy(f.name, name.c_str(), sizeof f.name - 1);
    return f;
}

// Plain files always; folders only when asked for (hidden and system files do not occur).
bool wanted(uint8_t entry_attrib, uint8_t asked) {
    return !(entry_attrib & ATTR_DIRECTORY) || (asked & ATTR_DIRECTORY);
}

}  // namespace

// Takes a snapshot of all matches and lets find_next() hand out the first, so later changes in the
// folder don't affect a running search. An old search in `found` is dropped first, which leaves it
// closed on every error return.
int find_first(const std::string& pattern, uint8_t attrib, FindData& found) {
    find_close(found);
    dos::Resolved r;
    if (const int rc = dos::resolve(pattern, r, true)) return rc;
    if (!r.parent_exists || r.path.parts.empty()) {
        set_last_error(ENOENT);
        return ENOENT;
    }
    const std::string mask = r.path.parts.back();
    // The host path ends in the mask or name, so cutting at the last '/' leaves the folder to
    // read.
    const std::string dir = r.host.substr(0, r.host.rfind('/'));
    struct stat dir_st{};
    lstat(dir.c_str(), &dir_st);
    auto matches = std::make_shared<std::vector<FindData>>();
    // The root has no "." and "..": a mask directly below it gives just one part.
    if (r.path.parts.size() > 1 && (attrib & ATTR_DIRECTORY)) {
        for (const char* dot : {".", ".."})
            if (dos::matches(dot, mask)) matches->push_back(record(dot, dir_st));
    }
    // A search for the volume attribute alone leaves the list empty and so ends in ENOENT.
    if (attrib != ATTR_VOLUME) {
        for (const dos::Entry& e : dos::list(dir)) {
            const FindData f = record(e.name, e.st);
            if (wanted(f.attrib, attrib) && dos::matches(e.name, mask)) matches->push_back(f);
        }
    }
    found.rest = std::move(matches);
    found.next = 0;
    return find_next(found);
}

bool name_matches(const std::string& name, const std::string& mask) {
    return dos::matches(dos::upper(name), mask);
}

int find_next(FindData& found) {
    if (!found.rest || found.next >= found.rest->size()) {
        find_close(found);
        set_last_error(ENOENT);
        return ENOENT;
    }
    // The assignment below overwrites all of `found`, including its hold on the list. This second
    // reference keeps the list alive while an element is copied out of it.
    auto rest = found.rest;
    const std::size_t next = found.next;
    found = (*rest)[next];
    found.rest = std::move(rest);
    found.next = next + 1;
    return 0;
}

void find_close(FindData& found) {
    found.rest.reset();
    found.next = 0;
}

}  // namespace pc
