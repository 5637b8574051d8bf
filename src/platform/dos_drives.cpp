// Drive letters over host folders, the current drive and each drive's current directory.
#include <array>
#include <cerrno>
#include <cctype>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/layer.h"

namespace pc {
namespace {

struct Drive {
    std::string root;        // host folder, "" when not mapped
    std::string dir = "\\";  // current directory, DOS form without the letter
};

struct DriveState {
    std::array<Drive, 26> drives;
    char current = 'C';
    char program = 'P';
};

DriveState drive_state;

// Takes either case and returns nullptr for anything but a letter: 'c' gives slot 2. The pointer
// leads into the shared state, so writing through it changes the drive.
Drive* drive(char letter) {
    const int i = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (i < 0 || i >= 26) return nullptr;
    return &drive_state.drives[static_cast<std::size_t>(i)];
}

bool is_dir(const std::string& host) {
    struct stat st{};
    return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Also puts the current and program letters back to C and P, which unmap_drives leaves alone.
void dos::reset_drives() { drive_state = DriveState{}; }

int dos_version() { return 6 << 8 | 22; }

std::string drive_letters() {
    std::string letters;
    // The folders are checked on each call, so a drive whose folder disappears drops out of the
    // list while staying mapped.
    for (char l = 'A'; l <= 'Z'; ++l)
        if (is_dir(drive(l)->root)) letters += l;
    return letters;
}

char program_drive() { return drive_state.program; }
void set_program_drive(char letter) { drive_state.program = static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

std::string drive_root(char letter) {
    const Drive* d = drive(letter);
    return d ? d->root : "";
}

void map_drive(char letter, const std::string& host_dir) {
    Drive* d = drive(letter);
    if (!d) return;
    d->root = host_dir;
    while (d->root.size() > 1 && d->root.back() == '/') d->root.pop_back();
    // The old current directory may not exist under the new root, so mapping starts again at the
    // top.
    d->dir.assign(1, '\\');
}

void unmap_drives() {
    for (Drive& d : drive_state.drives) d = Drive{};
}

char current_drive() { return drive_state.current; }

bool set_current_drive(char letter) {
    const Drive* d = drive(letter);
    // A mapping is enough; whether the host folder exists is not checked here.
    if (!d || d->root.empty()) return false;
    drive_state.current = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return true;
}

std::string current_dir(char letter) {
    const Drive* d = drive(letter);
    return d ? d->dir : "\\";
}

// Stores dir as given, so the caller must pass the "\DIR\SUB" form; a bad letter is ignored.
void dos::set_current_dir(char letter, const std::string& dir) {
    if (Drive* d = drive(letter)) d->dir = dir;
}

long long free_space(char letter) {
    const Drive* d = drive(letter);
    if (!d || d->root.empty()) return -1;
    // Repeats for as long as the critical-error hook asks for a retry; with no hook installed the
    // first failure is final.
    for (;;) {
        struct statvfs vfs{};
        if (statvfs(d->root.c_str(), &vfs) == 0)
            return static_cast<long long>(vfs.f_bavail) * static_cast<long long>(vfs.f_frsize);
        // A missing root folder is presented as a missing medium, so the hook gets DOS code 2 (not
        // ready) instead of 12.
        const int err = errno == ENOENT ? ENOMEDIUM : errno;
        if (!layer::ask_critical(err, true, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))))) {
            set_last_error(err);
            return -1;
        }
    }
}

}  // namespace pc
