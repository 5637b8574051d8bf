// The two file dialogs on the headless back end: the file selector listing a folder of 2,000
// files (its list holds the first 1,001, the box about the rest is answered), and the name
// chooser reading the heads of 1,000 pupil error files. Each run opens the dialog, lists and
// is cancelled.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/file_selector.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/mouse.h"
#include "toolkit/name_chooser.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace {

void fresh_toolkit(const th::TempDir& c) {
    th::reset();
    pc::map_drive('C', c.path().string());
    tk::reset_screen_state();
    tk::reset_window_state();
    tk::reset_input_state();
    tk::reset_mouse_state();
    tk::scr_init();
    tk::m_reset();
    tk::reset_file_state();
    tk::file_scan_drives();
}

void BM_SelectorLists2000Files(benchmark::State& state) {
    th::TempDir c("bench_selector");
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.TXT", i);
        th::write_file(c / name, "x");
    }
    std::size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh_toolkit(c);
        th::key("Esc");  // the box about the full list
        pc::headless::snapshot([&listed] { listed = tk::selector.files.size(); });
        th::key("Esc");
        state.ResumeTiming();
        th::run([] { tk::f_choose_file("C:\\", "*.*", "*.*", 1); });
    }
    state.counters["files"] = static_cast<double>(listed);
}
BENCHMARK(BM_SelectorLists2000Files)->Unit(benchmark::kMillisecond);

void BM_ChooserReads1000Heads(benchmark::State& state) {
    th::TempDir c("bench_chooser");
    for (int i = 0; i < 1000; ++i) {
        char name[16], stored[26] = {};
        std::snprintf(name, sizeof name, "P%04d.FD", i);
        std::snprintf(stored, sizeof stored, "SCHUELER %04d 3a 1 DIK", 999 - i);
        th::write_file(c / name, std::string(stored, 25) + '\x1E' + std::string(494, '\0'));
    }
    int names = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh_toolkit(c);
        pc::headless::snapshot([&names] { names = static_cast<int>(tk::chooser.names.size()); });
        th::key("Esc");
        char pattern[51] = "C:\\*.FD";
        state.ResumeTiming();
        th::run([&] { tk::f_manage(pattern, 0, 'C'); });
    }
    state.counters["names"] = names;
}
BENCHMARK(BM_ChooserReads1000Heads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
