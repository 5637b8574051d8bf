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
// Alt with a key as Esc and the key (xterm's metaSendsEscape and altSendsEscape), not as
// the key's character with the eighth bit set.
constexpr const char* ALT_ESC_ON = "\x1b[?1036h\x1b[?1039h";
constexpr const char* ALT_ESC_OFF = "\x1b[?1039l\x1b[?1036l";
// Keys that plain bytes cannot tell apart (Ctrl-Enter from Enter) as ESC [ 27 ; m ; code ~
// (xterm's modifyOtherKeys, level 1: the usual control characters stay as they are).
constexpr const char* MODIFY_KEYS_ON = "\x1b[>4;1m";
constexpr const char* MODIFY_KEYS_OFF = "\x1b[>4m";
// Pasted text between ESC [ 200 ~ and ESC [ 201 ~.
constexpr const char* PASTE_ON = "\x1b[?2004h";
constexpr const char* PASTE_OFF = "\x1b[?2004l";

struct SignalState {
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t continued = 0;
    struct sigaction saved_winch = {};
    struct sigaction saved_tstp = {};
    struct sigaction saved_cont = {};
    Tty* tty = nullptr;  // the one whose terminal a stop signal gives back
};
SignalState signal_state;

void note_resize(int) { signal_state.resized = 1; }

void on_stop(int sig) {
    const int saved_errno = errno;
    if (signal_state.tty != nullptr) {
        signal_state.tty->stop_and_continue();
    } else {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    errno = saved_errno;
}

void install(int sig, void (*handler)(int), struct sigaction* saved) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, saved);
}

std::string* tputs_sink = nullptr;
int sink_char(int c) {
    tputs_sink->push_back(static_cast<char>(c));
    return c;
}

bool has_capability(const char* name) { return string_capability(name) != nullptr; }

// ncursesw draws Unicode only under a UTF-8 character type; the other categories stay "C", so
// number formats do not change.
void use_utf8_ctype() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

const char* string_capability(const char* name) {
    const char* value = tigetstr(name);
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

std::string capability(const char* name) { return expand_padding(string_capability(name)); }

std::string expand_padding(const char* capability) {
    std::string out;
    if (capability == nullptr) return out;
    tputs_sink = &out;
    tputs(capability, 1, sink_char);
    tputs_sink = nullptr;
    return out;
}

Tty::Tty(int fd, bool mouse) : fd_(fd) {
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
    auto give_up = [this](const std::string& why) {
        restore();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
        throw std::runtime_error(why);
    };
    if (!has_capability("cup") || !has_capability("clear")) {
        endwin();
        give_up(std::string("the terminal type \"") + term +
                "\" cannot place the cursor; a terminal like xterm is needed");
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    tcgetattr(fd_, &raw_);

    const std::string style = capability("Ss");
    if (!style.empty()) cursor_style_ = tigetstr("Ss");
    std::string style_reset = capability("Se");
    if (style_reset.empty() && cursor_style_ != nullptr) style_reset = expand_padding(tiparm(cursor_style_, 0));
    modes_on_ = capability("smkx") + ALT_ESC_ON + MODIFY_KEYS_ON + PASTE_ON + (mouse ? MOUSE_ON : "");
    modes_off_ = (mouse ? MOUSE_OFF : "") + std::string(PASTE_OFF) + MODIFY_KEYS_OFF + ALT_ESC_OFF +
                 capability("rmkx") + style_reset;
    leave_ = modes_off_ + capability("sgr0") + capability("cnorm") + capability("rmcup");
    enter_ = capability("smcup") + modes_on_;
    active_ = true;
    // What ncurses set up is still in its buffer: out now, so that nothing of it can follow
    // a restore written straight to the terminal.
    ::refresh();

    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < TEXT_ROWS || cols < TEXT_COLS)
        give_up("the terminal has " + std::to_string(cols) + " x " + std::to_string(rows) +
                " cells; at least 80 x 25 are needed");
    write_out(modes_on_);

    install(SIGWINCH, note_resize, &signal_state.saved_winch);
    signal_state.resized = 0;
    signal_state.continued = 0;
    signal_state.tty = this;
    install(SIGTSTP, on_stop, &signal_state.saved_tstp);
    // Stopped by a signal no program can catch (SIGSTOP): the shell wrote over the screen.
    install(SIGCONT, note_resize, &signal_state.saved_cont);
}

Tty::~Tty() {
    sigaction(SIGCONT, &signal_state.saved_cont, nullptr);
    sigaction(SIGTSTP, &signal_state.saved_tstp, nullptr);
    signal_state.tty = nullptr;
    restore();
    sigaction(SIGWINCH, &signal_state.saved_winch, nullptr);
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

// In the signal handler: write() and tcsetattr() alone; the repaint waits for the program's
// next update (take_resize).
void Tty::stop_and_continue() {
    const bool was_active = active_.exchange(false);
    if (was_active) {
        write_out(leave_);
        tcsetattr(fd_, TCSADRAIN, &saved_);
    }
    struct sigaction ours = {};
    install(SIGTSTP, SIG_DFL, &ours);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);  // stopped here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
    if (was_active) {
        tcsetattr(fd_, TCSADRAIN, &raw_);
        write_out(enter_);
        signal_state.continued = 1;
        signal_state.resized = 1;
        active_ = true;
    }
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
    if (!signal_state.resized) return false;
    signal_state.resized = 0;
    winsize size = {};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    if (signal_state.continued) {
        // The terminal's cursor came back visible whatever ncurses believes: tell it again.
        signal_state.continued = 0;
        const int visibility = curs_set(1);
        if (visibility >= 0 && visibility != 1) curs_set(visibility);
    }
    clearok(curscr, TRUE);  // what the terminal shows now is unknown
    return true;
}

}  // namespace pc::terminal
