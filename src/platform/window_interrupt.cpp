#include "platform/window_interrupt.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

InterruptEvents::InterruptEvents(int wakeup_fd, uint32_t event) : wakeup_fd_(wakeup_fd), event_(event) {
    if (wakeup_fd_ < 0 || pipe2(stop_pipe_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { run(); });
}

void InterruptEvents::run() {
    // The thread takes no signals: they go to the program's own thread, whose waits they end.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        pollfd fds[2] = {{wakeup_fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
        char bytes[64];
        while (read(wakeup_fd_, bytes, sizeof bytes) > 0) {}
        SDL_Event e{};
        e.type = event_;
        SDL_PushEvent(&e);
    }
}

void InterruptEvents::stop() {
    if (thread_.joinable()) {
        (void)!write(stop_pipe_[1], "", 1);
        thread_.join();
    }
    for (int& fd : stop_pipe_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void InterruptEvents::abandon() {
    if (thread_.joinable()) thread_.detach();
}

}  // namespace pc
