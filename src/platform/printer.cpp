// LPT1: the status byte and the run time's printer stream, over one of three targets.
#include "platform/printer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/layer.h"
#include "platform/pc.h"

extern char** environ;

namespace pc {
namespace {

enum class Target { capture, file, pipe };

constexpr std::size_t FLUSH_AT = 4096;

struct PrinterState {
    Target target = Target::capture;
    std::string path;
    std::vector<std::string> argv;
    std::string captured;
    std::size_t capture_limit = SIZE_MAX;  // bytes the capture takes before it fails
    std::deque<uint8_t> status_script;
    uint8_t steady_status = PRINTER_READY;
    std::string pending;  // bytes not yet handed to the file or the pipe
    std::string job;      // bytes the running command has taken, for a retried printout
    bool error = false;
    int pipe_fd = -1;
    pid_t child = -1;
};

PrinterState printer;

bool file_writable(const std::string& path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) && access(path.c_str(), W_OK) == 0;
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return access(dir.c_str(), W_OK) == 0;
}

std::vector<std::string> split_blanks(const std::string& command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < command.size() && command[i] != ' ' && command[i] != '\t') ++i;
        if (i > start) words.push_back(command.substr(start, i - start));
    }
    return words;
}

// Writes all bytes to fd without dying of SIGPIPE when the reader is gone (EPIPE instead).
int write_all(int fd, const std::string& bytes) {
    sigset_t pipe_set, old;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
    int result = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (result == EPIPE) {
        const timespec zero{0, 0};
        sigtimedwait(&pipe_set, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return result;
}

int start_pipe() {
    if (printer.argv.empty()) return ENOENT;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return errno;
    std::vector<char*> args;
    for (auto& a : printer.argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The command's own messages ("request id is ...") would land on the program's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return rc;
    }
    printer.pipe_fd = fds[1];
    printer.child = pid;
    printer.job.clear();
    return 0;
}

int end_pipe() {
    if (printer.pipe_fd < 0) return 0;
    close(printer.pipe_fd);
    printer.pipe_fd = -1;
    int status = 0;
    while (waitpid(printer.child, &status, 0) < 0 && errno == EINTR) {}
    printer.child = -1;
    // It ran and failed: the printout did not go out (an I/O error, not a missing program).
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : EIO;
}

int hand_over_once() {
    switch (printer.target) {
    case Target::capture: {
        const std::size_t room = printer.capture_limit - std::min(printer.capture_limit, printer.captured.size());
        printer.captured += printer.pending.substr(0, room);
        return printer.pending.size() > room ? EIO : 0;
    }
    case Target::file: {
        const int fd = ::open(printer.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return errno;
        int rc = write_all(fd, printer.pending);
        if (::close(fd) != 0 && rc == 0) rc = errno;
        return rc;
    }
    case Target::pipe: {
        if (printer.pipe_fd < 0) {
            if (const int rc = start_pipe()) return rc;
        }
        if (const int rc = write_all(printer.pipe_fd, printer.pending)) {
            // The command is gone: a retry hands the whole printout to a fresh run.
            end_pipe();
            printer.pending.insert(0, printer.job);
            return rc;
        }
        printer.job += printer.pending;
        return 0;
    }
    }
    return 0;
}

// Hands the pending bytes to the target; a device error asks the critical-error hook.
bool hand_over() {
    for (;;) {
        int rc = hand_over_once();
        if (rc == 0) {
            printer.pending.clear();
            return true;
        }
        if (rc == EPIPE) rc = EIO;  // the command ended before it took the printout
        if (!layer::ask_critical(rc, false, 0)) {
            printer.pending.clear();
            printer.error = true;
            set_last_error(rc);
            return false;
        }
    }
}

}  // namespace

void layer::reset_printer() {
    end_pipe();
    printer = PrinterState{};
}

void set_printer_capture() {
    end_pipe();
    printer.target = Target::capture;
}

void set_printer_file(const std::string& host_path) {
    end_pipe();
    printer.target = Target::file;
    printer.path = host_path;
}

void set_printer_command(const std::string& command) {
    end_pipe();
    printer.target = Target::pipe;
    printer.argv = split_blanks(command);
}

const std::string& captured_printer_bytes() { return printer.captured; }

void set_printer_capture_limit(std::size_t bytes) { printer.capture_limit = bytes; }

void set_printer_status_script(std::vector<uint8_t> sequence, uint8_t steady) {
    printer.status_script.assign(sequence.begin(), sequence.end());
    printer.steady_status = steady;
}

uint8_t printer_status() {
    switch (printer.target) {
    case Target::capture:
        if (printer.status_script.empty()) return printer.steady_status;
        {
            const uint8_t s = printer.status_script.front();
            printer.status_script.pop_front();
            return s;
        }
    case Target::file: return file_writable(printer.path) ? PRINTER_READY : PRINTER_OFFLINE;
    case Target::pipe:
        return !printer.argv.empty() && !dos::find_program(printer.argv[0]).empty() ? PRINTER_READY : PRINTER_OFFLINE;
    }
    return PRINTER_OFFLINE;
}

bool printer_write(const void* bytes, std::size_t n) {
    printer.pending.append(static_cast<const char*>(bytes), n);
    if (printer.pending.size() < FLUSH_AT && printer.target != Target::capture) return !printer.error;
    return hand_over() && !printer.error;
}

bool printer_write(std::string_view bytes) { return printer_write(bytes.data(), bytes.size()); }

bool printer_error() { return printer.error; }
void printer_clear_error() { printer.error = false; }

uint8_t printer_init() {
    printer_clear_error();
    return printer_status();
}

// The end of a printout: everything out, and a pipe's job closed.
// A command that ends in failure is a device error like any other: the critical-error hook
// is asked, and a retry runs the command again on the whole printout.
void printer_flush() {
    if (!printer.pending.empty()) hand_over();
    while (printer.target == Target::pipe && printer.pipe_fd >= 0) {
        const int rc = end_pipe();
        if (rc == 0) break;
        if (!layer::ask_critical(rc, false, 0)) {
            printer.error = true;
            set_last_error(rc);
            break;
        }
        printer.pending = printer.job;
        hand_over();
    }
    printer.job.clear();
}

}  // namespace pc
