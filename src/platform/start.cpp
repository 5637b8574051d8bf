// Start-up: the settings (PC_* environment variables) choose the back end, the drives, the
// printer target and the machine's options.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/layer.h"
#include "platform/pc.h"
#include "platform/printer.h"

namespace pc {
namespace {

// An unset variable and an empty one look the same to callers, so setting a variable to nothing
// selects the default.
std::string setting(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool flag(const char* name) { return setting(name) == "1"; }

// The kernel's link to the running executable comes first because argv[0] may be a bare name found
// through PATH. Of "/opt/x/prog" the result is "/opt/x", of "/prog" it is "/", and without a slash
// it is the current directory.
std::string executable_dir(const char* argv0) {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : (argv0 ? argv0 : "");
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Every call happens during start-up before the exit handler is registered, so exit code 2 leaves
// without running layer::finish_process.
[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

BackendKind chosen_kind(BackendKind preferred) {
    const std::string name = setting("PC_BACKEND");
    if (name.empty()) return preferred;
    if (name == "headless") return BackendKind::headless;
    if (name == "terminal") return BackendKind::terminal;
    if (name == "window") return BackendKind::window;
    refuse("PC_BACKEND=" + name + ": expected headless, terminal or window");
}

// A kind that was not compiled in breaks out of the switch and ends in the refusal below.
std::unique_ptr<Backend> make(BackendKind kind) {
    switch (kind) {
    case BackendKind::headless: return headless::make_backend();
    case BackendKind::terminal:
#ifdef TM_HAVE_TERMINAL
        return make_terminal_backend();
#else
        break;
#endif
    case BackendKind::window:
#ifdef TM_HAVE_WINDOW
        return make_window_backend();
#else
        break;
#endif
    }
    refuse("this build has no such back end (PC_BACKEND)");
}

void apply_date_setting() {
    const std::string date = setting("PC_DATE");
    if (date.empty()) return;
    int d = 0, m = 0, y = 0;
    char tail = 0;
    // The extra %c catches trailing text: "05.03.1994" converts three fields and passes,
    // "05.03.1994x" converts four and is refused.
    if (std::sscanf(date.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) != 3 || d < 1 || d > 31 || m < 1 ||
        m > 12 || y < 1980 || y > 2099)
        refuse("PC_DATE=" + date + ": expected DD.MM.YYYY");
    layer::set_fixed_date(d, m, y);
}

// The mappings go from general to specific: the working directory as C, then the program's drive,
// then the PC_DRIVE_ settings, which may name either of those letters again. C is made current
// once all are in place.
void map_drive_settings() {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) map_drive('C', cwd);
    const std::string letter = setting("PC_PROGRAM_DRIVE");
    // Only a single letter counts, in either case: "d" gives D, while "D:" or an empty setting
    // gives P. The casts matter because the character functions are undefined for negative values.
    const char program = letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0]))
                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])))
                             : 'P';
    set_program_drive(program);
    map_drive(program, program_dir());
    for (char l = 'A'; l <= 'Z'; ++l) {
        const std::string name = std::string("PC_DRIVE_") + l;
        const std::string dir = setting(name.c_str());
        if (!dir.empty()) map_drive(l, dir);
    }
    set_current_drive('C');
}

// A command wins over a file, and either wins over the default, which depends on the back end:
// capture for headless, LPT1.PRN in the working directory of the C drive's start-up or as
// set_printer_file resolves it otherwise.
void apply_printer_settings(BackendKind kind) {
    const std::string command = setting("PC_PRINTER_CMD");
    const std::string file = setting("PC_PRINTER");
    if (!command.empty())
        set_printer_command(command);
    else if (!file.empty())
        set_printer_file(file);
    else if (kind != BackendKind::headless)
        set_printer_file("LPT1.PRN");
    else
        set_printer_capture();
}

}  // namespace

void start(int argc, char** argv, BackendKind preferred) {
    (void)argc;
    // Has to come before map_drive_settings, which reads the program directory back to map the
    // program's drive.
    set_program_dir(executable_dir(argv ? argv[0] : nullptr));
    const BackendKind kind = chosen_kind(preferred);
    // The headless back end takes its input from a test's script; a program has none.
    if (kind == BackendKind::headless && preferred != BackendKind::headless)
        refuse("PC_BACKEND=headless runs only under the tests; for a scripted run use the replay tool");
    layer::set_monochrome(flag("PC_MONO"));
    // Has to be settled before the back end is made, since the terminal one reads mouse_present()
    // in its constructor.
    set_mouse_present(!flag("PC_NO_MOUSE"));
    headless::set_graphics_available(!flag("PC_NO_GRAPHICS"));
    apply_date_setting();
    map_drive_settings();
    apply_printer_settings(kind);
    set_backend_kind(kind);
    set_backend(make(kind));
    std::atexit(layer::finish_process);
}

}  // namespace pc
