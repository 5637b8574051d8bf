// The window back end on a virtual X display (Xvfb) of its own, in a child process: the
// processor time, wake-ups and peak memory of a program that waits in a dialog.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "graphics/graf_bib.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "process_probe.h"
#include "trainer/exercise.h"
#include "trainer/word_step.h"

namespace {

constexpr int32_t MEASURE_MS = 5000;

// Xvfb on a display number it chooses itself; the number, or -1 when it did not start.
struct VirtualDisplay {
    pid_t pid = -1;
    int number = -1;
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1600x1200x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char text[16] = {};
        if (read(fds[0], text, sizeof text - 1) > 0) number = std::atoi(text);
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// idle: what the child does once the window is open (it never returns).
void measure_idle(benchmark::State& state, void (*idle)()) {
    for (auto _ : state) {
        const VirtualDisplay display;
        if (display.number < 0) {
            state.SkipWithError("Xvfb did not start");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", (":" + std::to_string(display.number)).c_str(), 1);
            std::string error;
            auto window = pc::load_window_backend(TM_BIN_DIR, &error);
            if (!window) std::_Exit(2);
            pc::set_backend(std::move(window));
            pc::set_backend_kind(pc::BackendKind::window);
            idle();
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const bench::ProcessSample from = bench::sample(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(MEASURE_MS));
        const bench::ProcessSample to = bench::sample(pid);
        state.counters["cpu_percent"] = (to.cpu_ms - from.cpu_ms) / MEASURE_MS * 100;
        state.counters["wakeups_per_s"] = (to.wakeups - from.wakeups) * 1000.0 / MEASURE_MS;
        state.counters["peak_rss_mb"] = bench::peak_rss_mb(pid);
        int status = 0;
        const bool ended = waitpid(pid, &status, WNOHANG) == pid;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (ended) state.SkipWithError("the window did not open");
    }
}
void BM_WindowDialogIdle(benchmark::State& state) { measure_idle(state, bench::idle_in_dialog); }
BENCHMARK(BM_WindowDialogIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The cursor blinks: the picture changes by itself, one cell at a time.
void BM_WindowCursorIdle(benchmark::State& state) { measure_idle(state, bench::idle_with_cursor); }
BENCHMARK(BM_WindowCursorIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// A session's word step on the graphics screen, waiting in the answer field.
void idle_in_session() {
    pc::map_drive('P', TM_BIN_DIR);
    if (gr::g_init_graphics("P:\\VGA_HELV.FON", 1) != 0 || !gr::g_graphics_on()) std::_Exit(3);
    tr::exercise_header& h = tr::trainer.header;
    h.word_count = 1;
    h.compartments = 1;
    h.type = tr::DIKTAT_MIT;
    tr::exercise_word& w = tr::trainer.exercise_words[0];
    w.number = 1;
    std::snprintf(w.word, sizeof w.word, "Haus_tür");
    tr::trainer.session_graphics = 1;
    tr::trainer.welcome_shown = 1;
    tr::tr_word_step();
}
void BM_WindowSessionIdle(benchmark::State& state) { measure_idle(state, idle_in_session); }
BENCHMARK(BM_WindowSessionIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
