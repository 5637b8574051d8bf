// Opens the window back end's module beside the programs (only when the window is chosen).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/signals.h"
#include "platform/window_host.h"

namespace pc {

namespace {

const WindowHost host = {
    push_input, render_changes, picture_blinks, gfx::mode_on, request_quit, take_interrupt,
    interrupt_wakeup_fd,
};

}  // namespace

std::unique_ptr<Backend> load_window_backend(const std::string& dir, std::string* error) {
    const std::string path = dir + "/" + WINDOW_MODULE;
    // Kept open for good: the back end's code lives there until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        *error = std::string("cannot load the window back end: ") + dlerror();
        return nullptr;
    }
    const auto make = reinterpret_cast<MakeWindowBackend>(dlsym(module, WINDOW_ENTRY));
    if (make == nullptr) {
        *error = path + " is no window back end";
        return nullptr;
    }
    return std::unique_ptr<Backend>(make(&host, error));
}

std::unique_ptr<Backend> make_window_backend() {
    std::string error;
    std::unique_ptr<Backend> window = load_window_backend(program_dir(), &error);
    if (!window) {
        std::fprintf(stderr, "window: %s\n", error.c_str());
        std::exit(2);
    }
    return window;
}

}  // namespace pc
