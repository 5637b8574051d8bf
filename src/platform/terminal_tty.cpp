#include "platform/terminal_tty.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/pc.h"

namespace pc::terminal {

namespace {

// Press and release reports in the SGR form (cells beyond column 223 stay readable).
constexpr const char* MOUSE_ON = "\x1b[?1000h\x1b[?1006h";
constexpr const char* MOUSE_OFF = "\x1b[?1006l\x1b[?1000l";

struct ResizeState {
    volatile std::sig_atomic_t resized = 0;
    struct sigaction saved = {};
};
ResizeState resize_state;

void note_resize(int) { resize_state.resized = 1; }

std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;
}

// ncursesw draws Unicode only under a UTF-8 character type; the other categories stay "C", so
// number formats do not change.
void use_utf8_ctype() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

Tty::Tty(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) != 0) throw std::runtime_error("the terminal back end needs a terminal");
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') throw std::runtime_error("TERM is not set");
    use_utf8_ctype();
    // ncurses' own handles on the tty; a child program must not inherit them.
    out_ = fdopen(fcntl(fd_, F_DUPFD_CLOEXEC, 0), "w");
    in_ = fdopen(fcntl(fd_, F_DUPFD_CLOEXEC, 0), "r");
    if (out_ != nullptr && in_ != nullptr) screen_ = newterm(term, out_, in_);
    if (screen_ == nullptr) {
        if (out_ != nullptr) std::fclose(out_);
        if (in_ != nullptr) std::fclose(in_);
        throw std::runtime_error(std::string("the terminal type \"") + term + "\" is not known");
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);

    const std::string style = capability("Ss");
    if (!style.empty()) cursor_style_ = tigetstr("Ss");
    std::string style_reset = capability("Se");
    if (style_reset.empty() && cursor_style_ != nullptr) style_reset = tiparm(cursor_style_, 0);
    modes_on_ = capability("smkx") + MOUSE_ON;
    modes_off_ = MOUSE_OFF + capability("rmkx") + style_reset;
    leave_ = modes_off_ + capability("sgr0") + capability("cnorm") + capability("rmcup");
    active_ = true;

    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < TEXT_ROWS || cols < TEXT_COLS) {
        restore();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
        throw std::runtime_error("the terminal has " + std::to_string(cols) + " x " + std::to_string(rows) +
                                 " cells; at least 80 x 25 are needed");
    }
    write_out(modes_on_);

    struct sigaction action = {};
    action.sa_handler = note_resize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &resize_state.saved);
    resize_state.resized = 0;
}

Tty::~Tty() {
    restore();
    sigaction(SIGWINCH, &resize_state.saved, nullptr);
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
}

void Tty::write_out(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            return;  // the terminal is gone
        }
    }
}

void Tty::restore() {
    if (!active_.exchange(false)) return;
    const int saved_errno = errno;
    write_out(leave_);
    tcsetattr(fd_, TCSADRAIN, &saved_);
    errno = saved_errno;
}

void Tty::suspend(const std::string& shown) {
    if (!active_.exchange(false)) return;
    write_out(modes_off_);
    endwin();
    write_out(shown);
}

void Tty::resume() {
    if (active_.exchange(true)) return;
    doupdate();  // ncurses puts back its modes and what the screen showed
    write_out(modes_on_);
}

void Tty::ring_bell() {
    if (active_) ::beep();
}

bool Tty::take_resize() {
    if (!resize_state.resized) return false;
    resize_state.resized = 0;
    winsize size = {};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);  // what the terminal shows now is unknown
    return true;
}

}  // namespace pc::terminal
