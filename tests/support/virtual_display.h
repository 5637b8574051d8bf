// An X server of its own (Xvfb) for window tests and benchmarks, on a display number it picks
// itself, so that runs side by side never share one.
#pragma once

#include <sys/types.h>

#include <string>

namespace th {

class VirtualDisplay {
public:
    VirtualDisplay();  // running() tells whether it started (Xvfb may be missing)
    ~VirtualDisplay() { end(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return pid_ > 0 && number_ >= 0; }
    std::string name() const { return ":" + std::to_string(number_); }
    // Ends the server at once (SIGKILL), as a crash or a lost connection would.
    void end();

private:
    pid_t pid_ = -1;
    int number_ = -1;
};

}  // namespace th
