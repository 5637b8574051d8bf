// The window back end on a virtual X display (Xvfb) of its own: in a child process, the
// processor time, wake-ups and peak memory of a program that waits; in this process, the time
// of a redraw.
#include <SDL.h>
#include <benchmark/benchmark.h>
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
#include "platform/graphics.h"
#include "platform/pc.h"
#include "process_probe.h"
#include "support/virtual_display.h"
#include "trainer/start_screen.h"
#include "trainer/exercise.h"
#include "trainer/word_step.h"

namespace {

constexpr int32_t MEASURE_MS = 5000;

// idle: what the child does once the window is open (it never returns).
void measure_idle(benchmark::State& state, void (*idle)()) {
    for (auto _ : state) {
        const th::VirtualDisplay display;
        if (!display.running()) {
            state.SkipWithError("Xvfb did not start");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display.name().c_str(), 1);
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

// MIRK's start screen: the background changes colour every two seconds until a key comes.
void idle_on_start_screen() {
    pc::map_drive('P', TM_BIN_DIR);
    if (gr::g_init_graphics("P:\\VGA_HELV.FON", 1) != 0) std::_Exit(3);
    tr::tr_start_screen();
}
void BM_WindowStartScreenIdle(benchmark::State& state) { measure_idle(state, idle_on_start_screen); }
BENCHMARK(BM_WindowStartScreenIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window in this process, on a display that lasts for all redraw benchmarks; nullptr
// when none could be opened.
SDL_Window* redraw_window(benchmark::State& state) {
    static const th::VirtualDisplay display;
    static bool opened = false;
    if (!opened && display.running()) {
        setenv("DISPLAY", display.name().c_str(), 1);
        std::string error;
        if (auto window = pc::load_window_backend(TM_BIN_DIR, &error)) {
            pc::set_backend(std::move(window));
            pc::set_backend_kind(pc::BackendKind::window);
            opened = true;
        }
    }
    if (!opened) state.SkipWithError("no window on Xvfb");
    pc::gfx::set_text_mode();
    pc::set_cursor_shape(0x2000);  // nothing blinks: each present is the change alone
    return opened ? SDL_GetWindowFromID(1) : nullptr;
}

// Every cell changes (two full pages in turn), as a new screen does.
void BM_WindowRedrawFull(benchmark::State& state) {
    if (redraw_window(state) == nullptr) return;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the redraw alone is timed
        ++turn;
        for (int i = 0; i < pc::TEXT_ROWS * pc::TEXT_COLS; ++i)
            pc::set_cell(i, static_cast<uint16_t>((turn % 2 ? 0x1F00 : 0x7000) | ('A' + (i + turn) % 26)));
        state.ResumeTiming();
        pc::refresh();
    }
}
BENCHMARK(BM_WindowRedrawFull)->Unit(benchmark::kMicrosecond);

// One cell changes, as a typed letter does.
void BM_WindowRedrawOneCell(benchmark::State& state) {
    if (redraw_window(state) == nullptr) return;
    for (int i = 0; i < pc::TEXT_ROWS * pc::TEXT_COLS; ++i) pc::set_cell(i, 0x1F20);
    pc::refresh();
    int turn = 0;
    for (auto _ : state) {
        pc::set_cell(12 * pc::TEXT_COLS + 40, static_cast<uint16_t>(0x1F00 | ('a' + ++turn % 26)));
        pc::refresh();
    }
}
BENCHMARK(BM_WindowRedrawOneCell)->Unit(benchmark::kMicrosecond);

// The graphics screen changes whole (a new background colour).
void BM_WindowRedrawGraphicsFull(benchmark::State& state) {
    if (redraw_window(state) == nullptr || !pc::gfx::set_graphics_mode()) return;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pc::gfx::set_color(++turn % 2 ? 1 : 14);
        pc::gfx::rectangle(true, 0, 0, 639, 479);
        state.ResumeTiming();
        pc::refresh();
    }
    pc::gfx::set_text_mode();
}
BENCHMARK(BM_WindowRedrawGraphicsFull)->Unit(benchmark::kMicrosecond);

// What the display itself costs: SDL fills the window and sends it whole.
void BM_WindowSdlFillAndUpdate(benchmark::State& state) {
    SDL_Window* window = redraw_window(state);
    if (window == nullptr) return;
    int turn = 0;
    for (auto _ : state) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, ++turn % 2 ? 0xAA : 0x55));
        SDL_UpdateWindowSurface(window);
    }
}
BENCHMARK(BM_WindowSdlFillAndUpdate)->Unit(benchmark::kMicrosecond);

// The same for one text cell's rectangle: what the display's round trip costs alone.
void BM_WindowSdlFillAndUpdateOneCell(benchmark::State& state) {
    SDL_Window* window = redraw_window(state);
    if (window == nullptr) return;
    int turn = 0;
    for (auto _ : state) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        const SDL_Rect cell{surface->w / 2, surface->h / 2, 16, 39};
        SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, 0, 0, ++turn % 2 ? 0xAA : 0x55));
        SDL_UpdateWindowSurfaceRects(window, &cell, 1);
    }
}
BENCHMARK(BM_WindowSdlFillAndUpdateOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pc::backend().shutdown();  // the window goes before its display does
    return 0;
}
