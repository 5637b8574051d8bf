// Running the command interpreter and starting a program in place of this one, always with
// fixed argument lists (never a command line built for a shell).
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/dos_internal.h"
#include "platform/exec.h"

namespace pc {
namespace {

struct ExecState {
    std::vector<ExecCall> calls;
    bool exec_succeeds = false;
    int shell_status = 0;
};

ExecState exec_state;

bool executable(const std::string& path) {
    struct stat st{};
    return !path.empty() && path[0] == '/' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// COMSPEC when it names a program of this machine, else the user's shell, else /bin/sh.
std::string interpreter() {
    for (const char* name : {"COMSPEC", "SHELL"}) {
        const char* v = std::getenv(name);
        if (v && executable(v)) return v;
    }
    return "/bin/sh";
}

std::vector<char*> argv_of(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

bool headless() { return backend_kind() == BackendKind::headless; }

// In a window the shell needs a terminal of its own: a terminal window that runs it.
int shell_words(std::vector<std::string>& words) {
    words = {interpreter()};
    if (backend_kind() != BackendKind::window) return 0;
    for (const char* emulator : {"x-terminal-emulator", "xterm"}) {
        const std::string path = dos::find_program(emulator);
        if (!path.empty()) {
            words.insert(words.begin(), {path, "-e"});
            return 0;
        }
    }
    return ERROR_NO_TERMINAL_WINDOW;
}

// Starts the interactive shell as a child that the kernel hangs up when this program dies,
// however it dies (a killed program must not leave its shell behind on the terminal).
// Returns 0 with pid set, or the errno of the failed start.
int spawn_tied(std::vector<char*>& argv, pid_t& pid) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t parent = getpid();
    pid = fork();
    if (pid < 0) {
        const int err = errno;
        close(report[0]);
        close(report[1]);
        return err;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGHUP);
        if (getppid() != parent) _exit(127);  // the parent is already gone
        execv(argv[0], argv.data());
        const int err = errno;
        (void)!write(report[1], &err, sizeof err);
        _exit(127);
    }
    close(report[1]);
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        return err;
    }
    return 0;
}

}  // namespace

void layer::reset_exec() { exec_state = ExecState{}; }

std::string dos::find_program(const std::string& name) {
    if (name.empty()) return "";
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

const std::vector<ExecCall>& exec_calls() { return exec_state.calls; }
void set_exec_succeeds(bool succeeds) { exec_state.exec_succeeds = succeeds; }
void set_shell_status(int status) { exec_state.shell_status = status; }

int run_shell() {
    std::vector<std::string> words;
    if (const int rc = shell_words(words)) {
        set_last_error(rc);
        return -1;
    }
    if (headless()) {
        exec_state.calls.push_back({words[0], words});
        return exec_state.shell_status;
    }
    auto argv = argv_of(words);
    backend().suspend();
    pid_t pid = -1;
    const int rc = spawn_tied(argv, pid);
    int status = 0;
    if (rc == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    backend().resume();
    if (rc != 0) {
        set_last_error(rc);
        return -1;
    }
    // A shell ended by a signal did run: report it as a shell would (128 + the signal), since
    // -1 means it could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int exec_program(const std::string& dos_path, const std::vector<std::string>& args) {
    dos::Resolved r;
    if (dos::resolve(dos_path, r) != 0) return -1;
    if (!r.exists || !S_ISREG(r.st.st_mode)) {
        set_last_error(ENOENT);
        return -1;
    }
    std::vector<std::string> words;
    for (const auto& a : args) words.push_back(cp437_to_utf8(a));
    if (words.empty()) words.push_back(r.host);
    if (headless()) {
        exec_state.calls.push_back({r.host, words});
        if (exec_state.exec_succeeds) throw ProgramExit{0, 0};
        set_last_error(ENOEXEC);
        return -1;
    }
    auto argv = argv_of(words);
    backend().suspend();
    execv(r.host.c_str(), argv.data());
    const int err = errno;
    backend().resume();
    set_last_error(err);
    return -1;
}

}  // namespace pc
