// The window back end: the text page or the 640 x 480 framebuffer in an SDL window, scaled to
// the window as a monitor would stretch it; keys and mouse as the BIOS and the mouse driver
// report them. The window's close button and Ctrl-C where the program was started are the
// user's request to end it (the program asks its own quit question). A wait sleeps on SDL's
// event queue alone: Ctrl-C arrives there as an event, and only a blinking picture needs a
// timer.
//
// Built as a module of its own (tm_window.so), opened by the layer only when the window is
// chosen; it reaches the layer through the WindowHost table. No OpenGL: the picture is
// scaled by our own blit onto the window's surface, and only the parts that changed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/key_table.h"
#include "platform/pc.h"
#include "platform/window_blit.h"
#include "platform/window_display.h"
#include "platform/window_host.h"
#include "platform/window_interrupt.h"

namespace pc {

namespace {

constexpr int BLINK_MS = 267;
constexpr int FRAME_MS = 15;  // busy loops of the program see at most this many pictures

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

class WindowBackend;
WindowBackend* the_window = nullptr;  // there is one window: the display-lost handler finds it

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
        the_window = this;
        end_when_display_lost([] { the_window->forget(); });
        interrupt_event_ = SDL_RegisterEvents(1);
        interrupts_.emplace(host->interrupt_wakeup_fd(), interrupt_event_);
        SDL_Event early{};  // a Ctrl-C noted before the watch began
        early.type = interrupt_event_;
        SDL_PushEvent(&early);
    }

    ~WindowBackend() override {
        shutdown();
        if (the_window == this) the_window = nullptr;
    }

    // Draws what changed since the last picture (nothing when nothing did).
    void present() override {
        if (window_ == nullptr) return;
        last_render_ms_ = clock_ms();
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        host->render_changes(picture_, blink_phase(), changed_);
        if (surface != surface_) {  // new, or resized: everything again on black
            surface_ = surface;
            SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
            changed_.assign(1, {0, 0, picture_.frame.width, picture_.frame.height});
            blit_.draw(picture_.frame, changed_, surface_, drawn_);
            SDL_UpdateWindowSurface(window_);
            return;
        }
        if (changed_.empty()) return;
        blit_.draw(picture_.frame, changed_, surface_, drawn_);
        if (!drawn_.empty()) SDL_UpdateWindowSurfaceRects(window_, drawn_.data(), static_cast<int>(drawn_.size()));
    }

    void wait_input(int32_t timeout_ms) override {
        if (window_ == nullptr) return;
        const int64_t deadline = clock_ms() + std::max(timeout_ms, 0);
        if (timeout_ms != 0 || clock_ms() - last_render_ms_ >= FRAME_MS) present();
        for (;;) {
            // -1: until an event comes.
            int32_t wait = timeout_ms < 0 ? -1 : static_cast<int32_t>(std::max<int64_t>(deadline - clock_ms(), 0));
            const bool blinks = host->picture_blinks();
            if (blinks) {
                const auto next_phase = static_cast<int32_t>(BLINK_MS - clock_ms() % BLINK_MS);
                wait = wait < 0 ? next_phase : std::min(wait, next_phase);
            }
            SDL_Event event;
            const bool got = wait != 0 ? SDL_WaitEventTimeout(&event, wait) : SDL_PollEvent(&event);
            if (got) {
                bool delivered = handle(event);
                while (SDL_PollEvent(&event)) delivered |= handle(event);
                if (delivered) return;  // the program draws its answer, the next wait shows it
                if (damaged_) present();
                damaged_ = false;
            }
            if (timeout_ms >= 0 && clock_ms() >= deadline) return;
            if (blinks && blink_phase() != picture_.blink_on) present();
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
        interrupts_.reset();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        window_ = nullptr;
        surface_ = nullptr;
    }

private:
    // The display is gone: SDL's window must not be touched again.
    void forget() {
        if (interrupts_) interrupts_->abandon();
        window_ = nullptr;
        surface_ = nullptr;
    }

    bool blink_phase() { return (clock_ms() / BLINK_MS) % 2 == 0; }

    // Twice the screen's size where the display has room for it, else its own size.
    static int window_scale() {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
        return usable.w >= 2 * SCREEN_W && usable.h >= 2 * SCREEN_H ? 2 : 1;
    }

    // Delivers one SDL event; true when it became input of the program.
    bool handle(const SDL_Event& event) {
        if (event.type == interrupt_event_) {
            if (!host->take_interrupt()) return false;
            host->request_quit();
            return true;
        }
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
    Picture picture_;                  // as drawn on the surface
    std::vector<PictureRect> changed_;  // of the picture since it was last drawn
    std::vector<SDL_Rect> drawn_;       // of the surface
    PictureBlit blit_;
    bool damaged_ = false;
    int64_t last_render_ms_ = -FRAME_MS;
    bool text_taken_ = false;
    uint32_t interrupt_event_ = 0;
    std::optional<InterruptEvents> interrupts_;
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
