// The window back end: the text page or the 640 x 480 framebuffer in an SDL window, scaled to
// the window as a monitor would stretch it; keys and mouse as the BIOS and the mouse driver
// report them. The window's close button and Ctrl-C where the program was started are the
// user's request to end it (the program asks its own quit question).
//
// Built as a module of its own (tm_window.so), opened by the layer only when the window is
// chosen; it reaches the layer through the WindowHost table. No OpenGL: the picture is
// scaled by our own blit onto the window's surface, and only when it changed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/key_table.h"
#include "platform/pc.h"
#include "platform/window_host.h"

namespace pc {

namespace {

constexpr int SCREEN_W = 640, SCREEN_H = 480;  // the monitor's picture, text or graphics
constexpr int BLINK_MS = 267;
constexpr int FRAME_MS = 15;       // busy loops of the program see at most this many pictures
constexpr int WAIT_SLICE_MS = 250;  // how often a wait looks for Ctrl-C from the terminal

struct KeyMapping { SDL_Keycode sym; Key key; };

constexpr KeyMapping key_map[] = {
    {SDLK_ESCAPE, Key::esc}, {SDLK_RETURN, Key::enter}, {SDLK_TAB, Key::tab},
    {SDLK_BACKSPACE, Key::backspace}, {SDLK_SPACE, Key::space}, {SDLK_PAUSE, Key::pause},
    {SDLK_F1, Key::f1}, {SDLK_F2, Key::f2}, {SDLK_F3, Key::f3}, {SDLK_F4, Key::f4},
    {SDLK_F5, Key::f5}, {SDLK_F6, Key::f6}, {SDLK_F7, Key::f7}, {SDLK_F8, Key::f8},
    {SDLK_F9, Key::f9}, {SDLK_F10, Key::f10}, {SDLK_F11, Key::f11}, {SDLK_F12, Key::f12},
    {SDLK_INSERT, Key::ins}, {SDLK_DELETE, Key::del}, {SDLK_HOME, Key::home},
    {SDLK_END, Key::end}, {SDLK_PAGEUP, Key::pgup}, {SDLK_PAGEDOWN, Key::pgdn},
    {SDLK_UP, Key::up}, {SDLK_DOWN, Key::down}, {SDLK_LEFT, Key::left}, {SDLK_RIGHT, Key::right},
    {SDLK_KP_ENTER, Key::kp_enter}, {SDLK_KP_PLUS, Key::kp_plus}, {SDLK_KP_MINUS, Key::kp_minus},
    {SDLK_KP_MULTIPLY, Key::kp_star}, {SDLK_KP_DIVIDE, Key::kp_slash},
};

// Keypad keys: with NumLock on they type digits, else they are the cursor block.
struct KeypadMapping { SDL_Keycode sym; Key numlock_on, numlock_off; };

constexpr KeypadMapping keypad_map[] = {
    {SDLK_KP_0, Key::kp_0, Key::kp_ins},   {SDLK_KP_1, Key::kp_1, Key::kp_end},
    {SDLK_KP_2, Key::kp_2, Key::kp_down},  {SDLK_KP_3, Key::kp_3, Key::kp_pgdn},
    {SDLK_KP_4, Key::kp_4, Key::kp_left},  {SDLK_KP_5, Key::kp_5, Key::kp_center},
    {SDLK_KP_6, Key::kp_6, Key::kp_right}, {SDLK_KP_7, Key::kp_7, Key::kp_home},
    {SDLK_KP_8, Key::kp_8, Key::kp_up},    {SDLK_KP_9, Key::kp_9, Key::kp_pgup},
    {SDLK_KP_PERIOD, Key::kp_decimal, Key::kp_del},
};

std::optional<Key> key_of(const SDL_Keysym& ks) {
    for (const KeyMapping& m : key_map)
        if (m.sym == ks.sym) return m.key;
    for (const KeypadMapping& m : keypad_map)
        if (m.sym == ks.sym) return (ks.mod & KMOD_NUM) ? m.numlock_on : m.numlock_off;
    return std::nullopt;
}

// The shift status bits of the modifiers; the right Alt key is AltGr, which only types.
uint8_t mods_of(uint16_t mod) {
    uint8_t bits = 0;
    if (mod & KMOD_LSHIFT) bits |= SHIFT_LEFT;
    if (mod & KMOD_RSHIFT) bits |= SHIFT_RIGHT;
    if (mod & KMOD_CTRL) bits |= SHIFT_CTRL;
    if (mod & KMOD_LALT) bits |= SHIFT_ALT;
    return bits;
}

const WindowHost* host = nullptr;

void push_stroke(const std::optional<KeyStroke>& stroke) {
    if (stroke) host->push_input({InputEvent::key, stroke->word, stroke->shift, 0, 0, 0});
}

std::string program_name() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
    std::string name = path.substr(path.rfind('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

constexpr const char* NO_DISPLAY =
    "no display to show the window on (DISPLAY or WAYLAND_DISPLAY); PC_BACKEND=terminal runs the program in a terminal";

// A display driver that shows nothing to anybody, taken by SDL when no display answers.
bool invisible_driver(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}

// The picture's place in the window: as large as fits, 4:3 as on a monitor, centred.
SDL_Rect picture_area(int window_w, int window_h) {
    int w = window_w, h = window_w * SCREEN_H / SCREEN_W;
    if (h > window_h) {
        h = window_h;
        w = window_h * SCREEN_W / SCREEN_H;
    }
    return {(window_w - w) / 2, (window_h - h) / 2, std::max(w, 1), std::max(h, 1)};
}

class WindowBackend final : public Backend {
public:
    // Throws std::runtime_error with the reason when no window can be shown.
    WindowBackend() : start_(std::chrono::steady_clock::now()) {
        // Signals stay with the layer, which ends the program cleanly on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (asked == nullptr && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
            throw std::runtime_error(NO_DISPLAY);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("no display could be opened (") + SDL_GetError() + ")");
        // A driver that shows nothing is taken only when asked for by name (the tests).
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || (invisible_driver(driver) && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0))) {
            SDL_Quit();
            throw std::runtime_error(NO_DISPLAY);
        }
        const int scale = window_scale();
        window_ = SDL_CreateWindow(program_name().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   scale * SCREEN_W, scale * SCREEN_H, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) {
            const std::string why = SDL_GetError();
            SDL_Quit();
            throw std::runtime_error("the window could not be opened (" + why + ")");
        }
        SDL_StartTextInput();
    }

    ~WindowBackend() override { shutdown(); }

    // Draws what changed since the last picture (nothing when nothing did).
    void present() override {
        if (window_ == nullptr) return;
        last_render_ms_ = clock_ms();
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        if (surface != surface_) {  // new, or resized: everything again on black
            surface_ = surface;
            SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
            shown_ = Frame{};
        }
        // The same page, cursor and blink phase (or framebuffer and palette) as shown: the
        // same picture, not worth rendering.
        const bool phase = blink_phase();
        host->picture_state(state_);
        if (!shown_.rgb.empty() && state_ == shown_state_ && (phase == phase_ || !host->picture_blinks())) return;
        std::swap(state_, shown_state_);
        phase_ = phase;
        Frame frame = host->render_screen(phase_);
        int first = 0, last = frame.height - 1;
        if (frame.width == shown_.width && frame.height == shown_.height) {
            const auto row_same = [&](int y) {
                const std::size_t at = static_cast<std::size_t>(y) * frame.width;
                return std::equal(frame.rgb.begin() + at, frame.rgb.begin() + at + frame.width, shown_.rgb.begin() + at);
            };
            while (first <= last && row_same(first)) ++first;
            while (last >= first && row_same(last)) --last;
            if (first > last) return;
        }
        shown_ = std::move(frame);
        const SDL_Rect changed = blit_rows(first, last);
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }

    void wait_input(int32_t timeout_ms) override {
        const int64_t deadline = clock_ms() + std::max(timeout_ms, 0);
        if (timeout_ms != 0 || clock_ms() - last_render_ms_ >= FRAME_MS) present();
        for (;;) {
            if (host->take_interrupt()) {
                host->request_quit();
                return;
            }
            int32_t slice = timeout_ms < 0 ? WAIT_SLICE_MS : static_cast<int32_t>(std::min<int64_t>(WAIT_SLICE_MS, deadline - clock_ms()));
            const bool blinks = host->picture_blinks();
            if (blinks) slice = std::min(slice, static_cast<int32_t>(BLINK_MS - clock_ms() % BLINK_MS));
            SDL_Event event;
            const bool got = slice > 0 ? SDL_WaitEventTimeout(&event, slice) : SDL_PollEvent(&event);
            if (got) {
                bool delivered = handle(event);
                while (SDL_PollEvent(&event)) delivered |= handle(event);
                if (delivered) return;  // the program draws its answer, the next wait shows it
                if (damaged_) present();
                damaged_ = false;
            }
            if (timeout_ms >= 0 && clock_ms() >= deadline) return;
            if (blinks && blink_phase() != phase_) present();
        }
    }

    int64_t clock_ms() override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }

    bool graphics_available() override { return true; }

    void beep() override {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }

    void shutdown() override {
        if (window_ == nullptr) return;
        SDL_DestroyWindow(window_);
        SDL_Quit();
        window_ = nullptr;
        surface_ = nullptr;
    }

private:
    bool blink_phase() { return (clock_ms() / BLINK_MS) % 2 == 0; }

    // Twice the screen's size where the display has room for it, else its own size.
    static int window_scale() {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
        return usable.w >= 2 * SCREEN_W && usable.h >= 2 * SCREEN_H ? 2 : 1;
    }

    // Scales the picture's rows first..last onto the surface (each window pixel takes the
    // picture pixel under it) and returns the window rectangle they cover.
    SDL_Rect blit_rows(int first, int last) {
        const SDL_Rect area = picture_area(surface_->w, surface_->h);
        const int top = area.y + first * area.h / shown_.height;
        const int bottom = area.y + ((last + 1) * area.h + shown_.height - 1) / shown_.height;
        SDL_LockSurface(surface_);
        const SDL_PixelFormat* format = surface_->format;
        std::vector<int> source_x(static_cast<std::size_t>(area.w));
        for (int x = 0; x < area.w; ++x) source_x[x] = x * shown_.width / area.w;
        uint32_t rgb = 0xFFFFFFFF, pixel = 0;  // the last colour mapped: pictures have few
        for (int y = top; y < std::min(bottom, area.y + area.h); ++y) {
            const uint32_t* src = shown_.rgb.data() + static_cast<std::size_t>((y - area.y) * shown_.height / area.h) * shown_.width;
            auto* dst = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + area.x * format->BytesPerPixel;
            for (int x = 0; x < area.w; ++x, dst += format->BytesPerPixel) {
                const uint32_t c = src[source_x[x]];
                if (c != rgb) {
                    rgb = c;
                    pixel = SDL_MapRGB(format, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
                }
                std::memcpy(dst, &pixel, format->BytesPerPixel);  // little-endian hosts
            }
        }
        SDL_UnlockSurface(surface_);
        return {area.x, top, area.w, std::max(0, std::min(bottom, area.y + area.h) - top)};
    }

    // Delivers one SDL event; true when it became input of the program.
    bool handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_KEYDOWN: return key_down(event.key.keysym);
        case SDL_TEXTINPUT: return text_input(event.text.text);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return mouse(event.button);
        case SDL_QUIT:
            host->request_quit();
            return true;
        case SDL_WINDOWEVENT:
            // Exposed or resized: the next picture is drawn whole.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                surface_ = nullptr;
                damaged_ = true;
            }
            return false;
        default: return false;
        }
    }

    bool key_down(const SDL_Keysym& ks) {
        const uint8_t mods = mods_of(ks.mod);
        // The key's own text event follows; it must not type the character a second time.
        text_taken_ = true;
        if (std::optional<Key> key = key_of(ks)) {
            push_stroke(key_stroke(*key, mods));
            return true;
        }
        if ((mods & (SHIFT_CTRL | SHIFT_ALT)) && ks.sym > 0 && ks.sym < 0x110000) {
            int ch = cp437_from_unicode(static_cast<char32_t>(ks.sym));
            if (ch > 0) {
                push_stroke(char_stroke(static_cast<uint8_t>(ch), mods));
                return true;
            }
        }
        text_taken_ = false;
        return false;
    }

    bool text_input(const char* utf8) {
        if (text_taken_) {
            text_taken_ = false;
            return false;
        }
        std::string_view text(utf8);
        bool delivered = false;
        for (std::size_t pos = 0; pos < text.size();) {
            int ch = cp437_from_unicode(next_utf8(text, pos));
            if (ch <= 0) continue;
            push_stroke(char_stroke(static_cast<uint8_t>(ch), 0));
            delivered = true;
        }
        return delivered;
    }

    // Window pixels to the picture's 640 x 480, then to the driver's coordinates.
    bool mouse(const SDL_MouseButtonEvent& b) {
        if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return false;
        int window_w = SCREEN_W, window_h = SCREEN_H;
        SDL_GetWindowSize(window_, &window_w, &window_h);
        const SDL_Rect area = picture_area(window_w, window_h);
        int x = std::clamp((b.x - area.x) * SCREEN_W / area.w, 0, SCREEN_W - 1);
        int y = std::clamp((b.y - area.y) * SCREEN_H / area.h, 0, SCREEN_H - 1);
        if (!host->graphics_mode_on()) {  // text cells: the driver counts 8 pixels a cell both ways
            x = x / 8 * 8;
            y = y * TEXT_ROWS / SCREEN_H * 8;
        }
        InputEvent e{b.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouse_down : InputEvent::mouse_up,
                     0, 0, b.button == SDL_BUTTON_LEFT ? 0 : 1, x, y};
        host->push_input(e);
        return true;
    }

    std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, as last seen
    Frame shown_;
    std::string state_, shown_state_;  // what the picture is made of: now, and as shown
    bool phase_ = true;
    bool damaged_ = false;
    int64_t last_render_ms_ = -FRAME_MS;
    bool text_taken_ = false;
};

}  // namespace

}  // namespace pc

extern "C" __attribute__((visibility("default"))) pc::Backend* tm_make_window_backend(const pc::WindowHost* layer,
                                                                                   std::string* error) {
    pc::host = layer;
    try {
        return new pc::WindowBackend();
    } catch (const std::exception& e) {
        *error = e.what();
        return nullptr;
    }
}
