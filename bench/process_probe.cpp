/*
 * Sums scheduler figures from /proc over the threads of a process, and parks the calling process
 * in a toolkit wait so that it can be measured. Samples are running totals, so a caller takes two
 * and subtracts them.
 */
#include "process_probe.h"

#include <dirent.h>

#include <fstream>
#include <string>

#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/windows.h"

namespace bench {

ProcessSample sample(pid_t pid) {
    ProcessSample s;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    // A pid with no task folder gives zeros, the same as a process that has not run.
    if (dir == nullptr) return s;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string task = tasks + "/" + e->d_name;
        // The first field is run time in nanoseconds: 2500000 adds 2.5 ms. A thread that ended
        // after the listing adds nothing.
        std::ifstream schedstat(task + "/schedstat");
        double run_ns = 0;
        if (schedstat >> run_ns) s.cpu_ms += run_ns / 1e6;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) s.wakeups += std::stol(line.substr(24));
    }
    closedir(dir);
    return s;
}

double peak_rss_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The kernel gives this peak in kB, so 20480 returns 20; without the line the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

namespace {

void set_up_toolkit() {
    tk::err_install();
    tk::scr_init();
    tk::m_reset();
    tk::scr_text_mode(0);
    tk::win_reset(0);
}

}  // namespace

void idle_in_dialog() {
    set_up_toolkit();
    tk::svc_confirm_quit();
}

void idle_with_cursor() {
    set_up_toolkit();
    pc::set_cursor(12, 40);
    pc::set_cursor_shape(0x0607);
    tk::m_wait_input(1);
}

}  // namespace bench
