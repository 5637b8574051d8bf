// The terminal back end on a pty of its own, in a child process: the CPU a program uses while
// it waits 3 s for a key, the wake-ups of an idle dialog, and the bytes sent for a full repaint
// against one changed cell, a typed letter and a menu move.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pc.h"
#include "platform/terminal.h"
#include "process_probe.h"

namespace {

constexpr int32_t WAIT_MS = 3000;
constexpr const char* MARK = "\x1b]bench\x07";  // an OSC the terminal ignores, between the parts

void mark(int tty) {
    if (write(tty, MARK, std::char_traits<char>::length(MARK)) < 0) std::_Exit(3);
}

struct ChildRun {
    double cpu_ms = 0;
    std::vector<std::size_t> part_bytes;  // bytes between the marks
};

// Starts body(tty) in a child on the terminal back end of a fresh 80 x 25 pty; master gets
// the other side.
template <typename Body>
pid_t fork_on_pty(int& master, Body body) {
    int slave = -1;
    winsize size = {25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        close(master);
        setenv("TERM", "xterm-256color", 1);
        pc::set_backend(pc::terminal::make_backend(slave));
        pc::set_backend_kind(pc::BackendKind::terminal);
        body(slave);
        pc::backend().shutdown();
        std::_Exit(0);
    }
    close(slave);
    return pid;
}

// Runs body(tty) in a child on a fresh pty and reads all it sends.
template <typename Body>
ChildRun run_on_pty(Body body) {
    int master = -1;
    const pid_t pid = fork_on_pty(master, body);
    std::string out;
    char bytes[65536];
    for (;;) {
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n > 0) out.append(bytes, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else break;  // EIO: the child closed its side
    }
    close(master);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    for (std::size_t from = 0;;) {
        const std::size_t at = out.find(MARK, from);
        if (at == std::string::npos) break;
        run.part_bytes.push_back(at - from);
        from = at + std::char_traits<char>::length(MARK);
    }
    return run;
}

// False (and the benchmark marked) when the child did not get through all its parts.
bool finished(benchmark::State& state, const ChildRun& run, std::size_t parts) {
    if (run.part_bytes.size() == parts) return true;
    state.SkipWithError("the child did not finish");
    return false;
}

void report_cpu(benchmark::State& state, const ChildRun& run) {
    state.counters["cpu_ms"] = run.cpu_ms;
    state.counters["cpu_percent"] = run.cpu_ms / WAIT_MS * 100;
}

// The toolkit's input wait: key, right button, left button, then idle until the next round.
void BM_WaitForKeyIdle(benchmark::State& state) {
    for (auto _ : state) {
        report_cpu(state, run_on_pty([](int) {
            const int64_t end = pc::clock_ms() + WAIT_MS;
            while (pc::clock_ms() < end && !pc::key_waiting()) {
                pc::mouse_press_data(1);
                pc::mouse_press_data(0);
                pc::idle_until(pc::clock_ms() + 100);
            }
        }));
    }
}
BENCHMARK(BM_WaitForKeyIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// A program that only polls the keyboard status in a loop: each empty poll waits a little.
void BM_WaitForKeyBusyPoll(benchmark::State& state) {
    for (auto _ : state) {
        report_cpu(state, run_on_pty([](int) {
            const int64_t end = pc::clock_ms() + WAIT_MS;
            while (pc::clock_ms() < end && !pc::key_waiting()) {
            }
        }));
    }
}
BENCHMARK(BM_WaitForKeyBusyPoll)->Iterations(1)->Unit(benchmark::kMillisecond);

// The quit question of the toolkit with the mouse on, left alone: the processor time and the
// wake-ups a second while nobody types (measured from 1 s to 4 s after the start).
void BM_DialogIdle(benchmark::State& state) {
    for (auto _ : state) {
        int master = -1;
        const pid_t pid = fork_on_pty(master, [](int) { bench::idle_in_dialog(); });
        std::atomic<bool> done{false};
        std::thread drain([&] {
            char bytes[4096];
            while (!done) {
                pollfd p = {master, POLLIN, 0};
                if (poll(&p, 1, 50) > 0 && read(master, bytes, sizeof bytes) <= 0) break;
            }
        });
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const bench::ProcessSample from = bench::sample(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(WAIT_MS));
        const bench::ProcessSample to = bench::sample(pid);
        state.counters["cpu_percent"] = (to.cpu_ms - from.cpu_ms) / WAIT_MS * 100;
        state.counters["wakeups_per_s"] = (to.wakeups - from.wakeups) * 1000.0 / WAIT_MS;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        done = true;
        drain.join();
        close(master);
    }
}
BENCHMARK(BM_DialogIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// A full screen of coloured text, then one cell changed.
void BM_BytesPerRepaint(benchmark::State& state) {
    for (auto _ : state) {
        const ChildRun run = run_on_pty([](int tty) {
            mark(tty);
            for (int i = 0; i < pc::TEXT_CELLS; ++i) {
                const int row = i / pc::TEXT_COLS;
                pc::set_cell(i, static_cast<uint16_t>((row % 7 + 1) << 12 | 0x0F00 | ('a' + i % 26)));
            }
            pc::refresh();
            mark(tty);
            pc::set_cell(12 * pc::TEXT_COLS + 40, 0x4E84);
            pc::refresh();
            mark(tty);
        });
        if (!finished(state, run, 3)) return;
        state.counters["bytes_full_repaint"] = static_cast<double>(run.part_bytes[1]);
        state.counters["bytes_one_cell"] = static_cast<double>(run.part_bytes[2]);
    }
}
BENCHMARK(BM_BytesPerRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

// An input field on a dialog: each typed letter changes one cell and moves the cursor one on.
// The bytes a letter costs, on average over a word.
void BM_BytesPerTypedLetter(benchmark::State& state) {
    constexpr int LETTERS = 10, ROW = 12, COL = 30;
    for (auto _ : state) {
        const ChildRun run = run_on_pty([](int tty) {
            for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, 0x3020);
            for (int c = COL; c < COL + 20; ++c) pc::set_cell(ROW * pc::TEXT_COLS + c, 0x1F20);
            pc::set_cursor(ROW, COL);
            pc::set_cursor_shape(0x0607);
            pc::refresh();
            mark(tty);
            for (int i = 0; i < LETTERS; ++i) {
                pc::set_cell(ROW * pc::TEXT_COLS + COL + i, static_cast<uint16_t>(0x1F00 | ('a' + i)));
                pc::set_cursor(ROW, COL + i + 1);
                pc::refresh();
            }
            mark(tty);
        });
        if (!finished(state, run, 2)) return;
        state.counters["bytes_per_letter"] = static_cast<double>(run.part_bytes[1]) / LETTERS;
    }
}
BENCHMARK(BM_BytesPerTypedLetter)->Iterations(1)->Unit(benchmark::kMillisecond);

// A menu bar in black on grey whose chosen entry (10 cells, grey on black) moves one entry on:
// 20 cells change colour in one row. What the changed cells need at the least: one cursor
// placement, two colour changes and the 20 characters.
void BM_BytesPerMenuMove(benchmark::State& state) {
    constexpr int WIDTH = 10;
    for (auto _ : state) {
        const ChildRun run = run_on_pty([](int tty) {
            const auto entry = [](int first, uint16_t attr) {
                for (int c = first; c < first + WIDTH; ++c) pc::set_cell(c, static_cast<uint16_t>(attr | ('A' + c % 26)));
            };
            for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, 0x1720);
            entry(0, 0x0700);
            entry(WIDTH, 0x7000);
            for (int c = 2 * WIDTH; c < pc::TEXT_COLS; ++c) pc::set_cell(c, 0x7020);
            pc::set_cursor_shape(0x2000);
            pc::refresh();
            mark(tty);
            entry(0, 0x7000);
            entry(WIDTH, 0x0700);
            pc::refresh();
            mark(tty);
        });
        if (!finished(state, run, 2)) return;
        state.counters["bytes_menu_move"] = static_cast<double>(run.part_bytes[1]);
        state.counters["cells_changed"] = 2 * WIDTH;
    }
}
BENCHMARK(BM_BytesPerMenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
