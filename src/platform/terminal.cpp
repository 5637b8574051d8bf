#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/layer.h"
#include "platform/pc.h"
#include "platform/terminal_input.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_tty.h"

namespace pc::terminal {

namespace {

constexpr int32_t EMPTY_POLL_MS = 2;
// Decoded events held before the terminal is read again (a long paste waits in the tty).
constexpr std::size_t MAX_QUEUED = 512;

// Closes the controlling terminal that make_backend() opened, after everything else let go.
struct OwnedFd {
    int fd;
    bool owned;
    ~OwnedFd() {
        if (owned) ::close(fd);
    }
};

class TerminalBackend final : public Backend {
public:
    TerminalBackend(int fd, bool owned)
        : fd_{fd, owned}, tty_(fd, mouse_present()), screen_(fd, tty_.cursor_style()), start_(std::chrono::steady_clock::now()) {}

    void present() override {
        if (tty_.active()) screen_.present();
    }

    void wait_input(int32_t timeout_ms) override;

    // A keyboard status poll that finds nothing waits a little, so that a program polling in
    // a loop does not keep a processor busy. (Mouse queries take what is there: every loop
    // of the programs that asks the driver also polls the keyboard or idles.)
    void poll_keyboard() override { wait_input(EMPTY_POLL_MS); }

    void beep() override { tty_.ring_bell(); }

    int64_t clock_ms() override {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }

    bool graphics_available() override { return false; }

    // The child program starts on what the program left above the cursor (the shell's hint
    // line), as it would on a PC, not on whatever the terminal showed before.
    void suspend() override { tty_.suspend(text_above_cursor()); }

    void resume() override {
        tty_.resume();
        screen_.invalidate();
        present();
    }

    void shutdown() override { tty_.restore(); }
    void restore_on_signal() override { tty_.restore(); }

private:
    static std::string text_above_cursor();
    void read_tty(int wait_ms);
    bool deliver();

    OwnedFd fd_;
    Tty tty_;
    Screen screen_;
    TerminalDecoder decoder_;
    std::chrono::steady_clock::time_point start_;
    int64_t esc_deadline_ = 0;  // when an unfinished sequence counts as keys of its own
};

// Waits in poll() for up to wait_ms (-1: without end) and decodes what arrived.
void TerminalBackend::read_tty(int wait_ms) {
    pollfd tty = {fd_.fd, POLLIN, 0};
    const int ready = ::poll(&tty, 1, wait_ms);
    if (ready <= 0) return;  // timeout, or a signal (a resize) woke us
    char bytes[512];
    const ssize_t n = (tty.revents & POLLIN) ? ::read(fd_.fd, bytes, sizeof bytes) : 0;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // The terminal hung up: end as the kernel's hangup signal ends the program.
        std::raise(SIGHUP);
        return;
    }
    const bool was_incomplete = decoder_.incomplete();
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), layer::awaiting_input());
    if (!was_incomplete && decoder_.incomplete()) esc_deadline_ = clock_ms() + TerminalDecoder::ESC_TIMEOUT_MS;
}

// A burst from the terminal (a paste, a repeating key) reaches the BIOS buffer one key at a
// time, as from a keyboard, so that its 15 places never overflow and no key is lost.
// While the terminal is too small to show the page, what is typed is dropped: it would act on
// a screen the user cannot see.
bool TerminalBackend::deliver() {
    InputEvent event;
    bool any = false;
    if (screen_.notice_shown()) {
        while (decoder_.next(event)) {}
        return false;
    }
    while (decoder_.peek(event)) {
        if (event.kind == InputEvent::key && !layer::key_buffer_empty()) break;
        decoder_.next(event);
        push_input(event);
        any = true;
    }
    return any;
}

std::string TerminalBackend::text_above_cursor() {
    int row = 0, col = 0;
    get_cursor(row, col);
    std::string out = "\x1b[H\x1b[2J";
    for (int r = 0; r < std::min(row, TEXT_ROWS); ++r) {
        std::string line;
        for (int c = 0; c < TEXT_COLS; ++c) line += static_cast<char>(cell(r * TEXT_COLS + c) & 0xFF);
        line.erase(line.find_last_not_of(' ') + 1);
        out += cp437_glyphs_to_utf8(line) + "\r\n";
    }
    return out;
}

void TerminalBackend::wait_input(int32_t timeout_ms) {
    present();
    if (deliver()) return;
    const int64_t start = clock_ms();
    for (;;) {
        if (tty_.take_resize()) {
            screen_.invalidate();
            present();
        }
        const int64_t now = clock_ms();
        int wait = timeout_ms < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, start + timeout_ms - now));
        if (decoder_.incomplete()) {
            const int esc_left = static_cast<int>(std::max<int64_t>(0, esc_deadline_ - now));
            wait = wait < 0 ? esc_left : std::min(wait, esc_left);
        }
        if (decoder_.queued() < MAX_QUEUED)
            read_tty(wait);
        else
            ::poll(nullptr, 0, wait);
        if (decoder_.incomplete() && clock_ms() >= esc_deadline_) decoder_.expire();
        if (deliver()) return;
        if (timeout_ms >= 0 && clock_ms() - start >= timeout_ms) return;
    }
}

}  // namespace

std::unique_ptr<Backend> make_backend(int fd) {
    const bool owned = fd < 0;
    if (owned) fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("the terminal back end needs a terminal (/dev/tty)");
    return std::make_unique<TerminalBackend>(fd, owned);  // on failure its fd is closed too
}

}  // namespace pc::terminal

namespace pc {

// The layer's start-up: a terminal that cannot be used ends the program with the reason.
std::unique_ptr<Backend> make_terminal_backend() {
    try {
        return terminal::make_backend();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "terminal: %s\n", e.what());
        std::exit(2);
    }
}

}  // namespace pc
