#include "platform/window_display.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace pc {

namespace {

void (*forget)() = nullptr;

// The X library calls it with the connection lost; it must not return. The exit hooks run
// (the window is forgotten, so they draw nothing); a file in the middle of being written
// stays under its temporary name and the old one is untouched.
int display_lost(void*) {
    if (forget != nullptr) forget();
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "window: the display %s went away; the program ends\n", display ? display : "");
    std::exit(DISPLAY_LOST_EXIT);
}

}  // namespace

void end_when_display_lost(void (*forget_window)()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcasecmp(driver, "x11") != 0) return;
    // SDL has opened the X library already; only its handler is wanted from it.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using IOErrorHandler = int (*)(void*);
    const auto set_handler = reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
    if (set_handler == nullptr) return;
    forget = forget_window;
    set_handler(display_lost);
}

}  // namespace pc
