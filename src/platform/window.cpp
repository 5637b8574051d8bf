// The window back end: the text page or the 640 x 480 framebuffer in an SDL window, scaled to
// the window as a monitor would stretch it; keys and mouse as the BIOS and the mouse driver
// report them. A close request of the window arrives as Esc, the program's own way back.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/key_table.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

namespace pc {

namespace {

constexpr int SCREEN_W = 640, SCREEN_H = 480;  // the monitor's picture, text or graphics
constexpr int BLINK_MS = 267;
constexpr int FRAME_MS = 15;
constexpr int WAIT_SLICE_MS = 50;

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

void push_stroke(const std::optional<KeyStroke>& stroke) {
    if (stroke) push_input({InputEvent::key, stroke->word, stroke->shift, 0, 0, 0});
}

std::string program_name() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
    std::string name = path.substr(path.rfind('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

class WindowBackend final : public Backend {
public:
    WindowBackend() : start_(std::chrono::steady_clock::now()) {
        // Signals stay with the layer, which ends the program cleanly on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init");
        const int scale = window_scale();
        window_ = SDL_CreateWindow(program_name().c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, scale * SCREEN_W, scale * SCREEN_H,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) fail("SDL_CreateWindow");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) fail("SDL_CreateRenderer");
        SDL_RenderSetLogicalSize(renderer_, SCREEN_W, SCREEN_H);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     SCREEN_W, SCREEN_H);
        if (!texture_) fail("SDL_CreateTexture");
        SDL_StartTextInput();
    }

    ~WindowBackend() override { shutdown(); }

    void present() override {
        Frame frame = render_screen((clock_ms() / BLINK_MS) % 2 == 0);
        last_present_ms_ = clock_ms();
        if (frame.rgb == shown_.rgb && frame.width == shown_.width) return;
        shown_ = std::move(frame);
        SDL_Rect source{0, 0, shown_.width, shown_.height};  // text mode uses 640 x 400
        SDL_UpdateTexture(texture_, &source, shown_.rgb.data(), shown_.width * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, &source, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void wait_input(int32_t timeout_ms) override {
        const int32_t deadline = clock_ms() + std::max(timeout_ms, 0);
        if (timeout_ms != 0 || clock_ms() - last_present_ms_ >= FRAME_MS) present();
        for (;;) {
            int32_t slice = timeout_ms < 0 ? WAIT_SLICE_MS : std::min(WAIT_SLICE_MS, deadline - clock_ms());
            SDL_Event event;
            bool got = slice > 0 ? SDL_WaitEventTimeout(&event, slice) : SDL_PollEvent(&event);
            if (got) {
                bool delivered = handle(event);
                while (SDL_PollEvent(&event)) delivered |= handle(event);
                if (delivered) return;
            }
            if (timeout_ms >= 0 && clock_ms() >= deadline) return;
            present();  // blink and cursor phases
        }
    }

    int32_t clock_ms() override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

    bool graphics_available() override { return true; }

    void beep() override {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }

    void shutdown() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (window_) SDL_Quit();
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

private:
    // Twice the screen's size where the display has room for it, else its own size.
    static int window_scale() {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
        return usable.w >= 2 * SCREEN_W && usable.h >= 2 * SCREEN_H ? 2 : 1;
    }

    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "window back end: %s failed: %s\n", what, SDL_GetError());
        std::exit(2);
    }

    // Delivers one SDL event; true when it became input of the program.
    bool handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_KEYDOWN: return key_down(event.key.keysym);
        case SDL_TEXTINPUT: return text_input(event.text.text);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return mouse(event.button);
        case SDL_QUIT:
            push_stroke(key_stroke(Key::esc, 0));
            return true;
        case SDL_WINDOWEVENT:
            // Exposed or resized: the next present draws the whole picture again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                shown_ = Frame{};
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

    bool mouse(const SDL_MouseButtonEvent& b) {
        if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return false;
        int x = std::clamp(b.x, 0, SCREEN_W - 1), y = std::clamp(b.y, 0, SCREEN_H - 1);
        if (!gfx::mode_on()) {  // text cells: the driver counts 8 pixels a cell both ways
            x = x / 8 * 8;
            y = y * TEXT_ROWS / SCREEN_H * 8;
        }
        InputEvent e{b.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouse_down : InputEvent::mouse_up,
                     0, 0, b.button == SDL_BUTTON_LEFT ? 0 : 1, x, y};
        push_input(e);
        return true;
    }

    std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Frame shown_;
    int32_t last_present_ms_ = 0;
    bool text_taken_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend() { return std::make_unique<WindowBackend>(); }

}  // namespace pc
