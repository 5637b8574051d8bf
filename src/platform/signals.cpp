#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/backend.h"

namespace pc {

namespace {

void do_nothing(int) {}

void note_interrupt(int);

// Runs once (SA_RESETHAND): the default action is back when the handler returns, and the
// signal, raised again and blocked until then, ends the program. A fault (SIGSEGV, SIGBUS,
// ...) that returns here happens again at once and ends the program the same way.
void restore_terminal_and_end(int sig) {
    backend().restore_on_signal();
    std::raise(sig);
}

struct Disposition {
    int sig;
    void (*handler)(int);
    unsigned flags;
};

constexpr unsigned ENDS = SA_RESETHAND | SA_NODEFER;

// Every signal whose default action ends the program, except SIGKILL and SIGSTOP, which
// cannot be caught. SIGTSTP belongs to the terminal back end (it stops and comes back).
constexpr Disposition dispositions[] = {
    {SIGINT, note_interrupt, SA_RESTART},
    {SIGQUIT, do_nothing, SA_RESTART},
    {SIGPIPE, do_nothing, SA_RESTART},
    {SIGTERM, restore_terminal_and_end, ENDS},
    {SIGHUP, restore_terminal_and_end, ENDS},
    {SIGABRT, restore_terminal_and_end, ENDS},
    {SIGSEGV, restore_terminal_and_end, ENDS},
    {SIGBUS, restore_terminal_and_end, ENDS},
    {SIGFPE, restore_terminal_and_end, ENDS},
    {SIGILL, restore_terminal_and_end, ENDS},
    {SIGTRAP, restore_terminal_and_end, ENDS},
    {SIGSYS, restore_terminal_and_end, ENDS},
    {SIGUSR1, restore_terminal_and_end, ENDS},
    {SIGUSR2, restore_terminal_and_end, ENDS},
    {SIGALRM, restore_terminal_and_end, ENDS},
    {SIGVTALRM, restore_terminal_and_end, ENDS},
    {SIGPROF, restore_terminal_and_end, ENDS},
    {SIGXCPU, restore_terminal_and_end, ENDS},
    {SIGXFSZ, restore_terminal_and_end, ENDS},
    {SIGPOLL, restore_terminal_and_end, ENDS},
    {SIGSTKFLT, restore_terminal_and_end, ENDS},
    {SIGPWR, restore_terminal_and_end, ENDS},
};
constexpr int disposition_count = sizeof dispositions / sizeof dispositions[0];

struct SignalState {
    bool installed = false;
    struct sigaction saved[disposition_count] = {};
    volatile std::sig_atomic_t interrupted = 0;
};

// Made once and kept: the handler may write to it at any time.
struct WakeupPipe {
    int read_end = -1;
    volatile std::sig_atomic_t write_end = -1;
};
WakeupPipe wakeup;
SignalState state;

// Ctrl-C from the terminal that started a window program; the window back end turns it into
// the program's own way out (a terminal program gets Ctrl-C as a key instead).
void note_interrupt(int) {
    state.interrupted = 1;
    if (wakeup.write_end < 0) return;
    const int saved = errno;
    const char byte = 1;
    (void)!write(wakeup.write_end, &byte, 1);  // a full pipe is awake already
    errno = saved;
}

}  // namespace

void install_signal_handlers() {
    if (state.installed) return;
    for (int i = 0; i < disposition_count; ++i) {
        struct sigaction action = {};
        action.sa_handler = dispositions[i].handler;
        action.sa_flags = static_cast<int>(dispositions[i].flags);
        sigemptyset(&action.sa_mask);
        sigaction(dispositions[i].sig, &action, &state.saved[i]);
    }
    state.installed = true;
}

void restore_signal_handlers() {
    if (!state.installed) return;
    for (int i = 0; i < disposition_count; ++i) sigaction(dispositions[i].sig, &state.saved[i], nullptr);
    state.installed = false;
}

bool signal_handlers_installed() { return state.installed; }

bool take_interrupt() {
    if (!state.interrupted) return false;
    state.interrupted = 0;
    return true;
}

int interrupt_wakeup_fd() {
    if (wakeup.read_end >= 0) return wakeup.read_end;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    wakeup.read_end = fds[0];
    wakeup.write_end = fds[1];
    return wakeup.read_end;
}

}  // namespace pc
