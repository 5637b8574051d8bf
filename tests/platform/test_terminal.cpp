// The terminal back end on a pseudo terminal of our own: what it sends, what it reads, and the
// terminal it leaves behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/layer.h"
#include "platform/pc.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "support/harness.h"

namespace {

using namespace std::chrono_literals;

// Collects what the back end sends, so that ncurses never blocks on a full pty.
class PtyReader {
public:
    // The thread starts running at once and uses the other members. It is declared last so that
    // they are all built before it.
    explicit PtyReader(int master) : master_(master), thread_([this] { run(); }) {}
    ~PtyReader() {
        // run() looks at the flag at least every 10 ms or so, because its poll times out. The join
        // therefore does not wait long.
        stop_ = true;
        thread_.join();
    }
    // What arrived, once the terminal has been quiet for a moment.
    std::string take() {
        std::size_t size = 0;
        // Compares the size before and after a pause of 40 ms and goes round again while bytes
        // still come in.
        do {
            size = collected_size();
            std::this_thread::sleep_for(40ms);
        } while (collected_size() != size);
        std::lock_guard lock(mutex_);
        // Empties the buffer in the same locked step, so the next call returns only what came
        // later.
        return std::exchange(collected_, "");
    }

private:
    std::size_t collected_size() {
        std::lock_guard lock(mutex_);
        return collected_.size();
    }
    void run() {
        char bytes[4096];
        while (!stop_) {
            pollfd p = {master_, POLLIN, 0};
            // A timeout leads back to the test of stop_. Without it the destructor could wait for
            // ever on a silent terminal.
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            const ssize_t n = read(master_, bytes, sizeof bytes);
            if (n <= 0) continue;
            // The lock is taken only after the read, so take() is never held up by a terminal that
            // sends nothing.
            std::lock_guard lock(mutex_);
            collected_.append(bytes, static_cast<std::size_t>(n));
        }
    }
    int master_;
    std::mutex mutex_;
    std::string collected_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class TerminalOnPty : public testing::Test {
protected:
    void SetUp() override {
        pc::reset_for_test();
        setenv("TERM", "xterm-256color", 1);
        // The fields are rows, then columns, then two pixel sizes left at 0.
        winsize size = {25, 80, 0, 0};
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        // Remembers the settings before a back end touches them. The tests compare against this
        // copy after shutdown, suspend and signals.
        ASSERT_EQ(tcgetattr(slave_, &before_), 0);
        reader_ = std::make_unique<PtyReader>(master_);
    }
    void TearDown() override {
        // Removing the back end may still send its closing sequences through the slave. The reader
        // therefore goes after it, and the descriptors last.
        pc::reset_for_test();  // drops an installed terminal back end first
        reader_.reset();
        close(master_);
        close(slave_);
    }
    // Bytes written to the master arrive at the slave as if typed on a keyboard.
    void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    int master_ = -1, slave_ = -1;
    termios before_{};
    std::unique_ptr<PtyReader> reader_;
};

// The text among the escape sequences and cursor movements.
std::string visible(const std::string& out) {
    std::string text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x1b') {
            // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative and
            // get lost.
            if (static_cast<uint8_t>(out[i]) >= 0x20) text += out[i];
        } else if (i + 1 < out.size() && out[i + 1] == ']') {
            // An operating system command runs to its BEL. If that is missing, the minimum turns
            // npos into the end of the text.
            i = std::min(out.find('\a', i), out.size());
        } else if (i + 1 < out.size() && out[i + 1] == '[') {
            // Skips parameters up to the final byte, and the outer loop steps over that one. Of
            // "\x1b[4;8HQ" only Q is left.
            for (i += 2; i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E); ++i) {}
        } else {
            // Choosing a character set takes three bytes, as in ESC ( B. Other sequences are taken
            // as two bytes long.
            i += (i + 1 < out.size() && out[i + 1] == '(') ? 2 : 1;
        }
    }
    return text;
}

void expect_contains(const std::string& out, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        EXPECT_NE(out.find(part), std::string::npos) << testing::PrintToString(part) << " in "
                                                     << testing::PrintToString(out);
}

bool same_termios(const termios& a, const termios& b) {
    // Compares the four flag words only. Control characters and speeds are not looked at.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag;
}

TEST_F(TerminalOnPty, SendsOnlyTheCellsThatChanged) {
    auto backend = pc::terminal::make_backend(slave_);
    // The high byte 0x1F is the attribute, white on blue. The letters differ from cell to cell, so
    // a full page has to be sent.
    for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, 0x1F00 | static_cast<uint8_t>('A' + i % 26));
    backend->present();
    const std::string full = reader_->take();
    EXPECT_GT(full.size(), std::size_t(pc::TEXT_CELLS));

    backend->present();
    EXPECT_EQ(reader_->take(), "") << "nothing changed, nothing sent";

    // The index is row * 80 + column, both from 0, while the terminal counts from 1. Row 12,
    // column 40 is therefore addressed as 13;41.
    pc::set_cell(12 * 80 + 40, 0x1E84);  // a yellow ä on blue
    backend->present();
    const std::string one = reader_->take();
    EXPECT_NE(one.find("\xc3\xa4"), std::string::npos) << testing::PrintToString(one);
    EXPECT_NE(one.find("13;41H"), std::string::npos) << "moved to row 13, column 41: " << testing::PrintToString(one);
    // Sending the whole row again would already take 80 bytes or more.
    EXPECT_LT(one.size(), 64u) << testing::PrintToString(one);
    EXPECT_EQ(visible(one), "\xc3\xa4") << "no other cell again";
}

// The terminal keeps its colours between two pictures: a letter typed into a field costs the
// letter (the cursor moves on by itself), a menu move its cells and two colour changes.
TEST_F(TerminalOnPty, ColoursStayBetweenPicturesSoATypedLetterCostsItsCharacter) {
    auto backend = pc::terminal::make_backend(slave_);
    for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, 0x3020);
    for (int c = 0; c < 20; ++c) pc::set_cell(12 * 80 + 30 + c, 0x1F20);
    pc::set_cursor(12, 30);
    pc::set_cursor_shape(0x0607);
    backend->present();
    reader_->take();
    for (const char letter : {'a', 'b', 'c'}) {
        const int col = 30 + letter - 'a';
        pc::set_cell(12 * 80 + col, static_cast<uint16_t>(0x1F00 | letter));
        pc::set_cursor(12, col + 1);
        backend->present();
        const std::string sent = reader_->take();
        EXPECT_LE(sent.size(), 12u) << testing::PrintToString(sent);
        EXPECT_EQ(visible(sent), std::string(1, letter));
    }
    for (int c = 0; c < 20; ++c) pc::set_cell(c, static_cast<uint16_t>((c < 10 ? 0x0700 : 0x7000) | 'A'));
    pc::set_cursor_shape(0x2000);
    backend->present();
    reader_->take();
    for (int c = 0; c < 20; ++c) pc::set_cell(c, static_cast<uint16_t>((c < 10 ? 0x7000 : 0x0700) | 'B'));
    backend->present();
    const std::string move = reader_->take();
    EXPECT_LE(move.size(), 8u + 2 * 10 + 20) << "one cursor placement, two colour changes, 20 cells: "
                                             << testing::PrintToString(move);
    EXPECT_EQ(visible(move), std::string(20, 'B'));
}

TEST_F(TerminalOnPty, ShowsColoursBlinkAndTheCp437Glyphs) {
    auto backend = pc::terminal::make_backend(slave_);
    pc::set_cell(0, 0x1E41);  // bright yellow on blue
    // 0xC7 is blink (0x80), background 4 and foreground 7. The PC's colour 4 is red, which the
    // terminal numbers 1, hence 41 in the sequence.
    pc::set_cell(1, 0xC7DB);  // blinking grey on red, full block
    pc::set_cell(2, 0x07C9);  // box corner
    backend->present();
    const std::string out = reader_->take();
    expect_contains(out, {"\x1b[93m", "\x1b[44m", "5m\x1b[37m\x1b[41m\xe2\x96\x88", "\xe2\x95\x94"});
}

TEST_F(TerminalOnPty, MonochromeModeShowsUnderlineAndReverse) {
    // Set before the back end is made, so that it starts in monochrome mode.
    pc::layer::set_monochrome(true);
    auto backend = pc::terminal::make_backend(slave_);
    // In monochrome mode attribute 1 means underlined, whereas a colour mode would show it as
    // blue.
    pc::set_cell(0, 0x0141);  // underline
    pc::set_cell(1, 0x7042);  // reverse
    backend->present();
    const std::string out = reader_->take();
    expect_contains(out, {";4m\x1b[37m\x1b[40mA", "\x1b[30m\x1b[47mB"});
    EXPECT_EQ(out.find("\x1b[34m"), std::string::npos) << "no blue for attribute 1";
}

TEST_F(TerminalOnPty, CursorShapeIsSentAsDecscusr) {
    auto backend = pc::terminal::make_backend(slave_);
    pc::set_cursor(3, 7);
    pc::set_cursor_shape(0x0007);
    backend->present();
    std::string out = reader_->take();
    EXPECT_NE(out.find("\x1b[1 q"), std::string::npos) << testing::PrintToString(out);
    EXPECT_NE(out.find("\x1b[4;8H"), std::string::npos) << testing::PrintToString(out);
    // Bit 5 of the start line switches the PC cursor off, so the terminal is told to hide its own.
    pc::set_cursor_shape(0x2000);
    backend->present();
    EXPECT_NE(reader_->take().find("\x1b[?25l"), std::string::npos);
}

TEST_F(TerminalOnPty, KeysAndClicksReachTheLayer) {
    // Installed in the layer instead of being called directly, so that the keys travel through the
    // BIOS buffer to key_read_word.
    pc::set_backend(pc::terminal::make_backend(slave_));
    // Three keys in one write: Ctrl-Left as an escape sequence, Ctrl-Y as its control byte, and ä
    // as two UTF-8 bytes. The reader has to find the borders between them.
    type("\x1b[1;5D\x19\xc3\xa4");
    EXPECT_EQ(pc::key_read_word(), 0x73E0);
    // Asked right after its own key, because the shift status goes with the key read last.
    EXPECT_EQ(pc::shift_status(), pc::SHIFT_CTRL);
    EXPECT_EQ(pc::key_read_word(), 0x2C19);
    EXPECT_EQ(pc::key_read_word(), 0x2884);

    // A burst longer than the BIOS buffer (a paste) loses nothing.
    const std::string burst = "abcdefghijklmnopqrstuvwxyz";
    type(burst);
    std::string read;
    for (std::size_t i = 0; i < burst.size(); ++i) read += static_cast<char>(pc::key_read_word() & 0xFF);
    EXPECT_EQ(read, burst);

    // Taken before the byte is sent, so the measured time covers the whole wait.
    const auto start = std::chrono::steady_clock::now();
    type("\x1b");
    EXPECT_EQ(pc::key_read_word(), 0x011B);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms) << "a lone Esc waits for the rest of a sequence";

    // A click shorter than one poll is still seen by the next press-data query.
    pc::mouse_reset();
    // A press (M) and a release (m) of button 0 at column 41, row 13, counted from 1. That gives x
    // = (41 - 1) * 8 = 320 and y = (13 - 1) * 8 = 96.
    type("\x1b[<0;41;13M\x1b[<0;41;13m");
    pc::idle_until(pc::clock_ms() + 500);
    const pc::PressData left = pc::mouse_press_data(0);
    EXPECT_EQ(left.count, 1);
    EXPECT_EQ(left.status & 1, 1);
    EXPECT_EQ(left.x, 320);
    EXPECT_EQ(left.y, 96);
}

TEST_F(TerminalOnPty, RunsRawAndLeavesTheTerminalAsFound) {
    auto backend = pc::terminal::make_backend(slave_);
    pc::set_cell(0, 0x0751);
    backend->present();
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_FALSE(during.c_lflag & (ISIG | ICANON | ECHO)) << "Ctrl-C must arrive as a key";
    EXPECT_FALSE(backend->graphics_available());
    reader_->take();

    // With the cursor on row 1, row 0 with its Q lies above it and must be shown again on the
    // user's own screen.
    pc::set_cursor(1, 0);
    backend->suspend();
    tcgetattr(slave_, &during);
    EXPECT_TRUE(same_termios(during, before_)) << "cooked for a child program";
    const std::string handed_over = reader_->take();
    EXPECT_NE(handed_over.find("\x1b[?1049l"), std::string::npos) << "the user's screen back";
    EXPECT_NE(handed_over.find("\x1b[2JQ\r"), std::string::npos) << "the rows above the cursor shown";
    backend->resume();
    tcgetattr(slave_, &during);
    EXPECT_FALSE(during.c_lflag & ISIG);
    const std::string resumed = reader_->take();
    EXPECT_NE(resumed.find("\x1b[?1000h"), std::string::npos) << "mouse reports on again";
    EXPECT_EQ(visible(resumed), "Q") << "the page painted again";

    backend->shutdown();
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_TRUE(same_termios(after, before_));
    const std::string out = reader_->take();
    expect_contains(out, {"\x1b[?1000l", "\x1b[?25h", "\x1b[?1049l"});
    backend->shutdown();
    // Destroying the back end after shutdown must send nothing, as a second restore would disturb
    // what the user's screen shows by then.
    backend.reset();
    EXPECT_EQ(reader_->take(), "") << "restored once, nothing sent after";
}

TEST_F(TerminalOnPty, RefusesATerminalBelow80x25) {
    winsize small = {24, 100, 0, 0};
    // Both ends of a pty share one window size, so setting it on the master changes what the slave
    // reports. This one is wide enough but a row too short.
    ioctl(master_, TIOCSWINSZ, &small);
    try {
        pc::terminal::make_backend(slave_);
        FAIL() << "started on 100 x 24";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("80 x 25"), std::string::npos) << e.what();
    }
    termios after{};
    tcgetattr(slave_, &after);
    // Also after a refusal the terminal must be out of raw mode, since no back end object is left
    // to restore it.
    EXPECT_TRUE(same_termios(after, before_));
    const std::string out = reader_->take();
    EXPECT_LT(out.rfind("\x1b[?1049h"), out.rfind("\x1b[?1049l")) << "the user's screen back last: "
                                                                 << testing::PrintToString(out);
}

TEST_F(TerminalOnPty, RefusesATerminalThatCannotPlaceTheCursor) {
    setenv("TERM", "dumb", 1);
    try {
        pc::terminal::make_backend(slave_);
        FAIL() << "started on a dumb terminal";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"dumb\" cannot place the cursor"), std::string::npos) << e.what();
    }
    termios after{};
    tcgetattr(slave_, &after);
    EXPECT_TRUE(same_termios(after, before_));
}

TEST_F(TerminalOnPty, AsksForAltAsEscAndPasteMarksAndMouseOnlyWithAMouse) {
    for (bool mouse : {true, false}) {
        // Decided before the back end is made, because the mouse reports are switched on as it
        // starts.
        pc::set_mouse_present(mouse);
        auto backend = pc::terminal::make_backend(slave_);
        backend->present();
        const std::string on = reader_->take();
        expect_contains(on, {"\x1b[?1036h\x1b[?1039h", "\x1b[?2004h"});
        EXPECT_EQ(on.find("\x1b[?1000h") != std::string::npos, mouse) << testing::PrintToString(on);
        backend->shutdown();
        const std::string off = reader_->take();
        // The two Alt modes are switched off in the reverse order of switching on.
        expect_contains(off, {"\x1b[?1039l\x1b[?1036l", "\x1b[?2004l"});
    }
}

TEST_F(TerminalOnPty, PaddingOfTheTerminfoStringsIsNeverShown) {
    setenv("TERM", "vt100", 1);  // its strings carry $<n> delays
    auto backend = pc::terminal::make_backend(slave_);
    pc::set_cell(0, 0x0751);
    backend->present();
    backend->shutdown();
    const std::string out = reader_->take();
    // terminfo writes a delay as $<n> inside the string. Sending such a string unprocessed would
    // put those characters on the screen.
    EXPECT_EQ(out.find("$<"), std::string::npos) << testing::PrintToString(out);
}

TEST_F(TerminalOnPty, PastedTextSurvivesTheTypeaheadFlushTypedKeysDoNot) {
    pc::set_backend(pc::terminal::make_backend(slave_));
    type("x");
    // The idle time lets the layer fetch the x into its buffer. Flushing earlier would miss it,
    // and it would turn up in front of the paste.
    pc::idle_until(pc::clock_ms() + 100);
    pc::key_flush();
    // The marks 200~ and 201~ enclose pasted text, which is how it is told from typing.
    type("\x1b[200~Ab\n\x1b[201~");
    std::string read;
    for (int i = 0; i < 3; ++i) {
        pc::idle_until(pc::clock_ms() + 100);  // the rest of the paste waits in the terminal
        pc::key_flush();
        read += static_cast<char>(pc::key_read_word() & 0xFF);
    }
    EXPECT_EQ(read, "Ab\r") << "x was typed ahead; the paste's line break is Enter";
    // The pasted line feed is byte 0x0A, which typed would count as a Ctrl key. In a paste it must
    // come as plain Enter.
    EXPECT_EQ(pc::shift_status() & pc::SHIFT_CTRL, 0);
    type("y");
    pc::idle_until(pc::clock_ms() + 100);
    pc::key_flush();
    EXPECT_FALSE(pc::key_waiting()) << "typed after the paste: typeahead again";
}

// The flush drops what was typed while the program was busy; keys that arrive while it waits
// stay, also when several come in one read.
TEST_F(TerminalOnPty, KeysOfOneReadSurviveTheFlushKeysTypedWhileBusyDoNot) {
    pc::set_backend(pc::terminal::make_backend(slave_));
    type("x");
    std::this_thread::sleep_for(50ms);  // the program is busy: x is typeahead
    pc::key_flush();
    type("M\xc3\xbcller");
    EXPECT_EQ(th::flush_and_read(6), "Müller");
    type("y");
    std::this_thread::sleep_for(50ms);
    pc::key_flush();
    EXPECT_FALSE(pc::key_waiting()) << "typed while the program was busy with the r";
}

TEST_F(TerminalOnPty, KeysTypedWhileTooSmallAreDropped) {
    pc::set_backend(pc::terminal::make_backend(slave_));
    winsize size = {20, 70, 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
    std::raise(SIGWINCH);  // the pty's foreground group is not ours
    pc::idle_until(pc::clock_ms() + 50);
    EXPECT_NE(visible(reader_->take()).find("smaller than 80 x 25"), std::string::npos);
    type("x");
    // Gives the layer time to fetch and drop the x while the window is still too small. Fetched
    // after growing, it would count as a normal key.
    pc::idle_until(pc::clock_ms() + 100);
    size = {25, 80, 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
    std::raise(SIGWINCH);
    type("y");
    EXPECT_EQ(pc::key_read_word() & 0xFF, 'y');
}

// A program of its own on the pty: body runs in a child process with the layer's signal
// handling installed and the page's first cell 'Q' shown.
class ProgramOnPty : public TerminalOnPty {
protected:
    template <typename Body>
    pid_t start_child(Body body) {
        // Only the forking thread lives on in the child. A lock held by the reader thread at that
        // moment would stay locked there for ever.
        reader_.reset();  // fork with this thread alone, so the child's allocator is free
        const pid_t pid = fork();
        if (pid == 0) {
            // A group of its own under the test: the kernel drops stop signals aimed at an
            // orphaned group, which the test's group is when a detached runner starts it.
            setpgid(0, 0);
            pc::set_backend(pc::terminal::make_backend(slave_));
            pc::set_backend_kind(pc::BackendKind::terminal);
            pc::install_signal_handlers();
            pc::set_cell(0, 0x0751);
            // Painting comes after the handlers are installed. A Q seen by the parent therefore
            // means that signals may be sent.
            pc::refresh();
            body();
            // Leaves without exit handlers or static destructors, and keeps the child from going
            // on with the parent's tests.
            std::_Exit(0);
        }
        // Started again at once, so that the child does not block on a full pty.
        reader_ = std::make_unique<PtyReader>(master_);
        return pid;
    }
    // waitpid with a limit: a child that hangs is killed and the test fails.
    static int wait_child(pid_t pid, int options = 0) {
        int status = 0;
        // At most 1000 rounds of 10 ms, about ten seconds. WNOHANG keeps each call from blocking,
        // and WUNTRACED from the caller makes a stopped child count too.
        for (int i = 0; i < 1000; ++i) {
            const pid_t got = waitpid(pid, &status, options | WNOHANG);
            if (got == pid) return status;
            std::this_thread::sleep_for(10ms);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ADD_FAILURE() << "child " << pid << " hangs";
        return -1;
    }
};

void wait_for(PtyReader& reader, std::string& seen, const std::string& part) {
    // Output is appended across calls, since the part may arrive in pieces. When it never comes,
    // the function just returns after 100 tries and the caller's checks decide.
    for (int i = 0; i < 100 && seen.find(part) == std::string::npos; ++i) seen += reader.take();
}

TEST_F(ProgramOnPty, EndingSignalsAndFaultsLeaveTheTerminalAsFound) {
    for (int sig : {SIGSEGV, SIGUSR1, SIGALRM, SIGXCPU}) {
        const pid_t pid = start_child([sig] {
#ifndef __SANITIZE_ADDRESS__  // the sanitizers take real faults for themselves
            if (sig == SIGSEGV) *static_cast<volatile int*>(nullptr) = 1;  // a real fault
#endif
            std::raise(sig);
        });
        const int status = wait_child(pid);
        // The program must still die of the same signal. Restoring the terminal may not turn the
        // death into a normal exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << ": status " << status;
        termios after{};
        tcgetattr(slave_, &after);
        EXPECT_TRUE(same_termios(after, before_)) << sig;
        const std::string out = reader_->take();
        // Compares the last occurrences, so that mouse reports and alternate screen must be off at
        // the very end.
        EXPECT_LT(out.rfind("\x1b[?1000h"), out.rfind("\x1b[?1000l")) << sig;
        EXPECT_LT(out.rfind("\x1b[?1049h"), out.rfind("\x1b[?1049l")) << sig;
    }
}

// kill or a closed terminal while the program waits for a key: it ends at once, as sent.
TEST_F(ProgramOnPty, TermAndHangupEndAWait) {
    for (int sig : {SIGTERM, SIGHUP}) {
        const pid_t pid = start_child([] {
            for (;;) pc::key_read_word();
        });
        std::string seen;
        wait_for(*reader_, seen, "Q");
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(kill(pid, sig), 0);
        const int status = wait_child(pid);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s) << sig;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << ": status " << status;
        termios after{};
        tcgetattr(slave_, &after);
        EXPECT_TRUE(same_termios(after, before_)) << sig;
    }
}

TEST_F(ProgramOnPty, StopSignalGivesTheTerminalBackAndContinueTakesItAgain) {
    const pid_t pid = start_child([] {
        while ((pc::key_read_word() & 0xFF) != 'q') {}
    });
    std::string seen;
    // Without this wait the signal could hit the child before its handlers are in place.
    wait_for(*reader_, seen, "Q");
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    int status = wait_child(pid, WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(status));
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_TRUE(same_termios(during, before_)) << "the shell gets a cooked terminal";
    const std::string stopped = reader_->take();
    expect_contains(stopped, {"\x1b[?1000l", "\x1b[?1049l"});

    ASSERT_EQ(kill(pid, SIGCONT), 0);
    std::string resumed;
    wait_for(*reader_, resumed, "Q");
    expect_contains(resumed, {"\x1b[?1049h", "\x1b[?1000h"});
    tcgetattr(slave_, &during);
    EXPECT_FALSE(during.c_lflag & ISIG);

    // A stop no program can catch: after it the screen is painted again all the same.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    status = wait_child(pid, WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(status));
    // Throws away what was sent earlier, so that a Q found below was painted after the continue.
    reader_->take();
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    std::string painted;
    wait_for(*reader_, painted, "Q");
    EXPECT_NE(visible(painted).find('Q'), std::string::npos) << testing::PrintToString(painted);
    type("q");
    status = wait_child(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A process that is gone or a zombie nobody reaped yet.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The program name stands in parentheses and may itself contain some, so the last one counts.
    // In "123 (sh) Z 1" it is at index 7 and the state at 9.
    const auto paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

TEST_F(ProgramOnPty, AKilledProgramTakesItsShellAlong) {
    const std::string base = testing::TempDir() + "tied_shell_" + std::to_string(getpid());
    const std::string script = base + ".sh", pid_file = base + ".pid";
    // A pid file left by an earlier run would name a process that is not this shell.
    std::remove(pid_file.c_str());
    {
        std::ofstream out(script);
        // The pid is written to a second name and then moved, so the waiting test never reads a
        // half-written number. The endless loop ensures that the script does not end by itself.
        out << "#!/bin/sh\necho $$ > " << pid_file << ".tmp\nmv " << pid_file << ".tmp " << pid_file
            << "\nwhile :; do sleep 0.05; done\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    setenv("COMSPEC", script.c_str(), 1);
    // The child inherits COMSPEC through the fork, so the parent can unset it right after.
    const pid_t pid = start_child([] { pc::run_shell(); });
    unsetenv("COMSPEC");
    pid_t shell = 0;
    for (int i = 0; i < 200 && shell == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(pid_file);
        in >> shell;
    }
    // SIGKILL leaves the program no chance to clean up, so the shell's end cannot depend on code
    // the program runs at its exit.
    kill(pid, SIGKILL);
    wait_child(pid);
    ASSERT_GT(shell, 0) << "the shell did not start";
    bool gone = false;
    // Looks for up to two seconds, as the shell may end a little after its parent.
    for (int i = 0; i < 200 && !(gone = ended(shell)); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(gone) << "shell " << shell << " still runs";
    // Clears away the endless script after a failure, so that it does not outlive the test.
    if (!gone) kill(shell, SIGKILL);
    std::remove(pid_file.c_str());
    std::remove(script.c_str());
}

TEST_F(TerminalOnPty, ShellEndedByASignalStillCountsAsRun) {
    const std::string script = testing::TempDir() + "shell_killed_" + std::to_string(getpid()) + ".sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nkill -KILL $$\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    setenv("COMSPEC", script.c_str(), 1);
    pc::set_backend(pc::terminal::make_backend(slave_));
    pc::set_backend_kind(pc::BackendKind::terminal);
    // Follows the shells' convention for a death by signal: 128 + 9 = 137.
    EXPECT_EQ(pc::run_shell(), 128 + SIGKILL);  // -1 would mean it could not be started
    unsetenv("COMSPEC");
}

}  // namespace
