// The DOS path resolver with any path a file, a field or a user may hand it: it never leaves
// the drive's folder (no "..", no symlink, no host separator gets out), every name it keeps is
// a DOS name, and what it resolved reads back the same.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_env.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace {

namespace fs = std::filesystem;

// C: holds a folder with a file, a name in lower case, one too long for DOS and a symlink out.
void make_folders() {
    static bool made = false;
    if (made) return;
    made = true;
    const fs::path root = fz::host_dir();
    std::error_code ec;
    fs::create_directories(root / "SUB" / "TIEF", ec);
    std::ofstream(root / "SUB" / "DATEI.TXT") << "x";
    std::ofstream(root / "klein.txt") << "x";
    std::ofstream(root / "viel_zu_langer_name.txt") << "x";
    fs::create_directory_symlink("/", root / "RAUS", ec);
}

bool inside(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::string real(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? buf : "";
}

}  // namespace

// The first byte: bit 0 a pattern may end the path, bit 1 the current folder is C:\SUB; the
// rest is the path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool pattern = data[0] & 1;
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    fz::reset_layer(0);
    make_folders();
    pc::set_current_drive('C');
    if (data[0] & 2) pc::dos::set_current_dir('C', "\\SUB");

    pc::dos::Path parsed;
    if (pc::dos::parse(path, parsed, pattern) == 0) {
        fz::check(parsed.drive == 'C', "only a mapped drive");
        for (std::size_t i = 0; i < parsed.parts.size(); ++i) {
            const std::string& part = parsed.parts[i];
            const bool last = i + 1 == parsed.parts.size();
            fz::check(part.find_first_of("\\/:") == std::string::npos && part != "." && part != "..",
                      "no separators or dot names in a part");
            fz::check((last && pattern) || pc::dos::valid_name(part), "every part a DOS name");
        }
        pc::dos::Path again;
        fz::check(pc::dos::parse(parsed.dos(), again, pattern) == 0 && again.parts == parsed.parts &&
                      again.drive == parsed.drive,
                  "the resolved path reads back the same");
    }

    pc::dos::Resolved resolved;
    if (pc::dos::resolve(path, resolved, pattern) == 0) {
        const std::string root = pc::drive_root('C');
        fz::check(inside(resolved.host, root), "the host path stays in the drive's folder");
        if (resolved.exists) fz::check(inside(real(resolved.host), real(root)), "never through a symlink");
    }
    return 0;
}
