// MIRK and TAVO in a window on an X server of their own: a wait sleeps, and the display going
// away and the ending signals end them at once, the one with a message and exit code, the
// others as sent.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/host_files.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Voluntary context switches of a process: unchanged while it sleeps in a wait.
long wakeups(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

// A program of build/bin in a window on its own display, in a folder of its own, its
// standard error kept.
class WindowProgram {
public:
    WindowProgram(const std::string& program, const th::VirtualDisplay& display) : dir_("window_display") {
        const std::string path = std::string(TM_BIN_DIR) + "/" + program;
        const std::string err = (dir_ / "stderr").string();
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir_.path().c_str()) != 0) _exit(126);
            const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            setenv("DISPLAY", display.name().c_str(), 1);
            setenv("PC_BACKEND", "window", 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // what SDL's desktop bus keeps is not ours
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowProgram() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // Until it sleeps in a wait for input (its window is open), at most a few seconds.
    bool waits_for_input() const {
        const auto limit = Clock::now() + 10s;
        std::this_thread::sleep_for(300ms);
        for (long before = wakeups(pid_); Clock::now() < limit; ) {
            std::this_thread::sleep_for(300ms);
            const long now = wakeups(pid_);
            if (now < 0) return false;
            if (now == before) return true;
            before = now;
        }
        return false;
    }
    // The wait status once it ended, with the time it took; -1 when it still runs after 5 s.
    int end_status(Clock::duration& took) const {
        const auto from = Clock::now();
        for (int status = 0; Clock::now() - from < 5s; std::this_thread::sleep_for(5ms))
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                took = Clock::now() - from;
                return status;
            }
        return -1;
    }
    std::string error_output() const { return th::read_file(dir_ / "stderr"); }

private:
    th::TempDir dir_;
    pid_t pid_ = -1;
};

bool can_run(const std::string& program) {
    return std::filesystem::exists(std::string(TM_BIN_DIR) + "/" + program) &&
           std::filesystem::exists(std::string(TM_BIN_DIR) + "/tm_window.so");
}

// A wait for a key sleeps on the event queue: no timer wakes it (its cursor does not blink).
TEST(WindowDisplay, AWaitingProgramSleeps) {
    if (!can_run("tavo")) GTEST_SKIP() << "no tavo with its window module";
    const th::VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb did not start";
    const WindowProgram run("tavo", display);
    ASSERT_TRUE(run.waits_for_input()) << run.error_output();
    const long before = wakeups(run.pid());
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(wakeups(run.pid()) - before, 0) << "woken in a wait on the start screen";
}

TEST(WindowDisplay, GoneDisplayEndsTheProgramWithAMessage) {
    for (const char* program : {"mirk", "tavo"}) {
        if (!can_run(program)) GTEST_SKIP() << "no " << program << " with its window module";
        th::VirtualDisplay display;
        if (!display.running()) GTEST_SKIP() << "Xvfb did not start";
        const WindowProgram run(program, display);
        ASSERT_TRUE(run.waits_for_input()) << program << ": " << run.error_output();
        display.end();
        Clock::duration took{};
        const int status = run.end_status(took);
        ASSERT_NE(status, -1) << program << " still runs without its display";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << program << ": status " << status;
        EXPECT_LT(took, 1s) << program;
        EXPECT_NE(run.error_output().find("window: the display " + display.name() + " went away"), std::string::npos)
            << program << ": " << run.error_output();
    }
}

TEST(WindowDisplay, EndingSignalsEndAWaitingProgram) {
    struct Case { const char* program; int sig; };
    for (const Case c : {Case{"mirk", SIGTERM}, Case{"mirk", SIGHUP}, Case{"tavo", SIGTERM}, Case{"tavo", SIGHUP}}) {
        if (!can_run(c.program)) GTEST_SKIP() << "no " << c.program << " with its window module";
        const th::VirtualDisplay display;
        if (!display.running()) GTEST_SKIP() << "Xvfb did not start";
        const WindowProgram run(c.program, display);
        ASSERT_TRUE(run.waits_for_input()) << c.program << ": " << run.error_output();
        ASSERT_EQ(kill(run.pid(), c.sig), 0);
        Clock::duration took{};
        const int status = run.end_status(took);
        ASSERT_NE(status, -1) << c.program << " still runs after signal " << c.sig;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << c.program << ": status " << status;
        EXPECT_LT(took, 1s) << c.program;
    }
}

}  // namespace
