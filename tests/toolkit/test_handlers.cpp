#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/backend.h"
#include "platform/pc.h"
#include "platform/printer.h"
#include "platform/signals.h"
#include "service_fixture.h"
#include "toolkit/handlers.h"
#include "toolkit/screen.h"

namespace {

using service_test::ServiceTest;

// Passing a null new action makes sigaction only report the current one, so asking changes
// nothing.
void (*handler_of(int sig))(int) {
    struct sigaction now = {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

TEST_F(ServiceTest, InterruptsDoNotEndTheProgramAndAreGivenBack) {
    const int signals[] = {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGABRT};
    void (*found[6])(int);
    for (int i = 0; i < 6; ++i) found[i] = handler_of(signals[i]);

    tk::svc_install_handlers();
    // raise delivers the signal to this thread before it returns, so reaching the next line
    // already proves that the default action, ending the program, is not in force.
    std::raise(SIGINT);
    std::raise(SIGQUIT);
    // A printer pipe whose reader is gone: the write fails instead of ending the program.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    // Cleared so that the EPIPE checked below can only come from this write.
    errno = 0;
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(fds[1]);

    tk::svc_release_handlers();
    EXPECT_FALSE(pc::signal_handlers_installed());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(handler_of(signals[i]), found[i]) << signals[i];
}

// A back end that tells when it gives the terminal back.
class TellingBackend : public pc::Backend {
public:
    void present() override {}
    void wait_input(int32_t) override {}
    int64_t clock_ms() override { return 0; }
    bool graphics_available() override { return false; }
    void restore_on_signal() override {
        const char text[] = "terminal restored\n";
        (void)!write(2, text, sizeof text - 1);
    }
};

TEST(HandlersDeathTest, EndingSignalsRestoreTheTerminalFirst) {
    for (int sig : {SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU}) {
        // The block runs in a child process, so the signal ends only that child. KilledBySignal
        // accepts no ordinary exit: the handler must restore the terminal and still let the same
        // signal end the process.
        EXPECT_EXIT(
            {
                pc::set_backend(std::make_unique<TellingBackend>());
                tk::svc_install_handlers();
                std::raise(sig);
            },
            testing::KilledBySignal(sig), "terminal restored");
    }
}

TEST_F(ServiceTest, PrintScreen) {
    tk::scr_put_text(0, 0, "Zeile null", 7);
    tk::scr_put_text(24, 70, "letzte", 7);
    tk::svc_prtsc_handler();  // mode 0: nothing
    EXPECT_TRUE(pc::captured_printer_bytes().empty());

    tk::handlers.prtsc_mode = 2;
    tk::svc_prtsc_handler();
    std::string expected;
    for (int row = 0; row < 25; ++row) {
        std::string line(80, ' ');
        if (row == 0) line.replace(0, 10, "Zeile null");
        if (row == 24) line.replace(70, 6, "letzte");
        // The line feed stands before each row, so the output begins with one and does not end
        // with one: 25 rows of 81 bytes.
        expected += "\n" + line;
    }
    EXPECT_EQ(pc::captured_printer_bytes(), expected);

    tk::handlers.prtsc_mode = 1;
    tk::handlers.prtsc_file = "Q:\\KEIN.TXT";  // no such drive
    at_wait([] { EXPECT_EQ(row_text(11, 31, 26), " Kann Datei nicht öffnen! "); });
    keys({"Enter"});
    tk::svc_prtsc_handler();
    // The failing path has to clear the busy flag as well as the successful one.
    EXPECT_FALSE(tk::handlers.prtsc_busy);

    // The printer takes the bytes only at the flush: a failure there is reported too.
    tk::handlers.prtsc_mode = 2;
    pc::set_printer_file("/nonexistent-printer-dir/lpt1");
    bool error_box = false;
    at_wait([&error_box] { error_box = row_text(12, 27, 25) == "No such file or directory"; });
    keys({"Enter"});
    tk::svc_prtsc_handler();
    // The flag is checked out here because a box that never opened would leave it false, while a
    // check inside the callback would simply not run.
    EXPECT_TRUE(error_box);
}

TEST_F(ServiceTest, RestoreHandlersAsksForAKey) {
    tk::svc_install_handlers();
    keys({"x"});
    EXPECT_EQ(tk::svc_restore_handlers(), 'x');
    EXPECT_EQ(row_text(0, 0, 23), "...bitte Taste drücken!");
    EXPECT_FALSE(pc::signal_handlers_installed());
}

}  // namespace
