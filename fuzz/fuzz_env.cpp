/*
 * Gives fuzz inputs a common starting state and turns a broken property into an abort. A target
 * resets first, which maps C: to the temporary folder, then stores its input there and passes the
 * returned DOS path to the reader. The resets do not empty the folder, so files from earlier
 * inputs remain.
 */
#include "fuzz_env.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "diagnosis/reset.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "toolkit/reset.h"
#include "toolkit/screen.h"
#include "trainer/reset.h"

namespace fz {

namespace {

constexpr uint16_t KEY_ENTER = 0x1C0D;

void remove_host_dir() {
    // With an error code the removal reports failure without throwing, which in an exit handler
    // would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(host_dir(), ignored);
}

}  // namespace

const std::string& host_dir() {
    // Never destroyed: the folder is removed at exit, after the statics are gone.
    static const std::string& dir = *new std::string([] {
        // mkdtemp overwrites the six X in place, so the string returned below is the real folder
        // name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tm_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit(remove_host_dir);
        return pattern;
    }());
    return dir;
}

void reset_layer(int boxes) {
    pc::reset_for_test();
    pc::map_drive('C', host_dir());
    for (int i = 0; i < boxes; ++i) pc::headless::key(KEY_ENTER);
}

void reset_tavo(int boxes) {
    reset_layer(boxes);
    tk::reset_toolkit();
    dg::reset_diagnosis();
    tk::scr_init();
}

void reset_mirk(int boxes) {
    reset_layer(boxes);
    tk::reset_toolkit();
    tr::reset_trainer();
    tk::scr_init();
}

std::string put_file(const char* name, const uint8_t* data, std::size_t size) {
    const std::filesystem::path path = std::filesystem::path(host_dir()) / name;
    std::filesystem::create_directories(path.parent_path());
    // Truncating keeps a shorter input from ending in the tail of a longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(out.good(), "the input could not be stored");
    // DATEN/TAV_D/FUZZ.FD comes back as C:\DATEN\TAV_D\FUZZ.FD.
    std::string dos = std::string("C:\\") + name;
    for (char& c : dos)
        if (c == '/') c = '\\';
    return dos;
}

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // abort skips the exit handlers, so the folder and the failing input stay on disk.
    std::abort();
}

}  // namespace fz
