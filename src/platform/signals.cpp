#include "platform/signals.h"

#include <csignal>

#include "platform/backend.h"

namespace pc {

namespace {

void do_nothing(int) {}

// Runs once (SA_RESETHAND): the default action is back when the handler returns, and the
// signal, raised again and blocked until then, ends the program.
void restore_terminal_and_end(int sig) {
    backend().shutdown();
    std::raise(sig);
}

struct Disposition {
    int sig;
    void (*handler)(int);
    unsigned flags;
};

constexpr Disposition dispositions[] = {
    {SIGINT, do_nothing, SA_RESTART},
    {SIGQUIT, do_nothing, SA_RESTART},
    {SIGPIPE, do_nothing, SA_RESTART},
    {SIGTERM, restore_terminal_and_end, SA_RESETHAND},
    {SIGHUP, restore_terminal_and_end, SA_RESETHAND},
    {SIGABRT, restore_terminal_and_end, SA_RESETHAND},
};
constexpr int disposition_count = sizeof dispositions / sizeof dispositions[0];

struct SignalState {
    bool installed = false;
    struct sigaction saved[disposition_count] = {};
};
SignalState state;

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

}  // namespace pc
