// Program end: the exit hooks, the terminal given back, the last fatal-stop text repeated.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

struct ExitState {
    std::vector<void (*)()> hooks;
    std::string fatal_text;
    bool finished = false;
    bool throws = true;  // headless: exit() throws ProgramExit
};

ExitState exit_state;

// Each hook runs once, the last registered first (as the run time's list does).
void run_hooks() {
    while (!exit_state.hooks.empty()) {
        auto hook = exit_state.hooks.back();
        exit_state.hooks.pop_back();
        hook();
    }
}

}  // namespace

void layer::reset_exit() { exit_state = ExitState{}; }

void set_exit_throws(bool throws) { exit_state.throws = throws; }

void at_exit(void (*hook)()) { exit_state.hooks.push_back(hook); }

void note_fatal_text(std::string_view cp437_text) { exit_state.fatal_text = cp437_text; }

const std::string& last_fatal_text() { return exit_state.fatal_text; }

void layer::finish_process() {
    if (exit_state.finished) return;
    exit_state.finished = true;
    run_hooks();
    backend().shutdown();
    if (!exit_state.fatal_text.empty()) {
        const std::string text = cp437_to_utf8(exit_state.fatal_text);
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(nullptr);
}

void exit(int code) {
    const int exit_byte = code & 0xFF;
    if (backend_kind() == BackendKind::headless && exit_state.throws && !exit_state.finished) {
        run_hooks();
        throw ProgramExit{code, exit_byte};
    }
    layer::finish_process();
    std::exit(exit_byte);
}

}  // namespace pc
