// Ctrl-C in the terminal a window program was started from reaches the window's event queue
// as an event, so that a wait needs no timer to notice it.
#pragma once

#include <cstdint>
#include <thread>

namespace pc {

class InterruptEvents {
public:
    // Watches wakeup_fd (readable on each SIGINT) and pushes an SDL event of type `event`
    // for it. Nothing when the descriptor is negative.
    InterruptEvents(int wakeup_fd, uint32_t event);
    ~InterruptEvents() { stop(); }
    InterruptEvents(const InterruptEvents&) = delete;
    InterruptEvents& operator=(const InterruptEvents&) = delete;

    // Ends the watch before SDL goes away.
    void stop();
    // The display is gone: the watch may no longer reach SDL and is left to the process end.
    void abandon();

private:
    void run();

    int wakeup_fd_;
    uint32_t event_;
    int stop_pipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace pc
