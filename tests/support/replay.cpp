// replay --program NAME [--drive C=DIR]... [--date DD.MM.YYYY] [--printer FILE]
//        [--program-dir DIR] [--png FILE] SCRIPT [-- ARGS]
// Runs a program headless from a key script and prints the final screen (in graphics the glyph
// grid and the ROM text rows read back from the framebuffer; --png saves it as the monitor
// would show it), then "exit N" or,
// when the script ran out while the program waited for input, "waiting". A step the program
// never takes (a click on a screen that reads only keys) ends the run with an error naming its
// script line and exit code 1. The program's own folder is a scratch copy of the files beside
// replay, so that a scripted run never changes the user's settings (TAVO.INI); --program-dir
// names a real one instead. The scratch folder goes however replay ends, also by a signal.
#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "demo_program.h"
#include "diagnosis/program.h"
#include "trainer/program.h"
#include "harness.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/printer.h"
#include "platform/screen_image.h"
#include "screen_png.h"
#include "script.h"

namespace {

struct Program {
    const char* name;
    int (*main)(int, char**);
};

// The programs replay can run; adding one is one line.
const Program kPrograms[] = {
    {"demo", th::demo_main},
    {"tavo", dg::tavo_main},
    {"mirk", tr::mirk_main},
};

int usage(const std::string& why) {
    std::cerr << "replay: " << why << "\n"
              << "usage: replay --program NAME [--drive C=DIR]... [--date DD.MM.YYYY] [--printer FILE]\n"
              << "              [--program-dir DIR] [--png FILE] SCRIPT [-- ARGS]\n"
              << "programs:";
    for (const Program& p : kPrograms) std::cerr << " " << p.name;
    std::cerr << "\n";
    return 2;
}

std::string self_dir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// Removes the folder once this process has ended, however it ends (a signal, even SIGKILL): a
// helper process of its own waits for the end of a pipe that only this process holds open.
void remove_when_gone(const std::string& path) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t helper = fork();
    if (helper == 0) {
        setpgid(0, 0);  // a Ctrl-C to replay's group is not meant for the helper
        for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) signal(sig, SIG_IGN);
        close(fds[1]);
        const int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
        char byte;
        while (read(fds[0], &byte, 1) < 0 && errno == EINTR) {}
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        _exit(0);
    }
    close(fds[0]);
    if (helper < 0) close(fds[1]);  // the write end stays open (and unused) until replay ends
}

// A scratch program folder: the data files beside replay (help, font, word files), not the
// programs, copied into a fresh folder that goes when the run ends.
class ScratchProgramDir {
public:
    explicit ScratchProgramDir(const std::string& from) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "replay_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        remove_when_gone(path_.string());
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
            const bool program = (e.status(ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
            if (e.is_regular_file(ec) && !program) fs::copy_file(e.path(), path_ / e.path().filename(), ec);
        }
    }
    ~ScratchProgramDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchProgramDir(const ScratchProgramDir&) = delete;
    ScratchProgramDir& operator=(const ScratchProgramDir&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string program, script_path, printer, program_dir, png;
    std::vector<std::pair<char, std::string>> drives;
    std::vector<std::string> args;
    int day = 0, month = 0, year = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--") {
            args.assign(argv + i + 1, argv + argc);
            break;
        } else if (a == "--program" && has_value) {
            program = argv[++i];
        } else if (a == "--drive" && has_value) {
            const std::string d = argv[++i];
            if (d.size() < 3 || d[1] != '=' || !std::isalpha(static_cast<unsigned char>(d[0])))
                return usage("--drive takes LETTER=DIR, not " + d);
            drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(d[0]))), d.substr(2));
        } else if (a == "--date" && has_value) {
            char tail = 0;
            if (std::sscanf(argv[++i], "%2d.%2d.%4d%c", &day, &month, &year, &tail) != 3 || day < 1 || day > 31 ||
                month < 1 || month > 12 || year < 1980)
                return usage("--date takes DD.MM.YYYY");
        } else if (a == "--printer" && has_value) {
            printer = argv[++i];
        } else if (a == "--program-dir" && has_value) {
            program_dir = argv[++i];
        } else if (a == "--png" && has_value) {
            png = argv[++i];
        } else if (!a.empty() && a[0] != '-' && script_path.empty()) {
            script_path = a;
        } else {
            return usage("cannot read argument " + a);
        }
    }
    const Program* chosen = nullptr;
    for (const Program& p : kPrograms)
        if (program == p.name) chosen = &p;
    if (!chosen) return usage(program.empty() ? "no --program" : "no program " + program);
    if (script_path.empty()) return usage("no script");
    std::ifstream in(script_path, std::ios::binary);
    if (!in) return usage("cannot read " + script_path);
    std::stringstream text;
    text << in.rdbuf();

    th::reset();
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) pc::map_drive('C', cwd);
    std::unique_ptr<ScratchProgramDir> scratch;
    if (program_dir.empty()) {
        scratch = std::make_unique<ScratchProgramDir>(self_dir());
        program_dir = scratch->path();
        if (program_dir.empty()) return usage("cannot make a scratch program folder");
    }
    pc::set_program_dir(program_dir);
    pc::map_drive(pc::program_drive(), pc::program_dir());
    for (const auto& [letter, dir] : drives) pc::map_drive(letter, dir);
    pc::set_current_drive('C');
    if (day) pc::set_today({day, month, year});
    if (!printer.empty()) pc::set_printer_file(printer);
    try {
        th::load_script(text.str(), std::cout);
    } catch (const std::exception& e) {
        std::cerr << "replay: " << script_path << ": " << e.what() << "\n";
        return 2;
    }
    const th::Run run = th::run_program(chosen->main, chosen->name, args);
    pc::printer_flush();
    std::cout << th::screen_for_print();
    if (!png.empty() && !pc::write_png(png, pc::render_screen(true))) {
        std::cerr << "replay: cannot write " << png << "\n";
        return 2;
    }
    if (!run.not_taken.empty()) {
        std::cout.flush();
        std::cerr << "replay: " << script_path << ": " << run.not_taken << "\n";
        return 1;
    }
    if (run.waiting)
        std::cout << "waiting\n";
    else
        std::cout << "exit " << run.code << "\n";
    return 0;
}
