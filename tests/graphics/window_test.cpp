// The window back end on SDL's dummy video driver: it opens, shows both modes and turns
// window events into BIOS key words and mouse presses.
#include <gtest/gtest.h>

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "platform/signals.h"
#include "support/harness.h"

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        th::reset();
        pc::gfx::reset();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        auto window = pc::load_window_backend(TM_BIN_DIR, &error);
        ASSERT_TRUE(window) << error;
        pc::set_backend(std::move(window));
    }
    void TearDown() override {
        pc::backend().shutdown();
        pc::set_backend(pc::headless::make_backend());
        th::reset();
    }
};

void push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

void key_down(SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    push(e);
}

void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    push(e);
}

TEST_F(Window, ShowsBothModesAndTakesKeys) {
    pc::set_cell(0, 0x1F41);
    pc::refresh();
    ASSERT_TRUE(pc::gfx::set_graphics_mode());
    pc::gfx::set_color(14);
    pc::gfx::rectangle(true, 0, 0, 639, 479);
    pc::refresh();

    struct Case { void (*send)(); uint16_t word; };
    const Case cases[] = {
        {[] { key_down(SDLK_F2); }, 0x3C00},
        {[] { key_down(SDLK_LEFT); }, 0x4BE0},
        {[] { key_down(SDLK_KP_ENTER); }, 0xE00D},
        {[] { key_down(SDLK_a); text("a"); }, 0x1E61},           // the text event types it once
        {[] { key_down(SDLK_SPACE); text(" "); }, 0x3920},
        {[] { text(reinterpret_cast<const char*>(u8"ä")); }, 0x2884},
        {[] { text("Z"); }, 0x155A},                             // German layout: Z on the Y key
        {[] { key_down(SDLK_x, KMOD_LCTRL); }, 0x2D18},
        {[] { key_down(SDLK_d, KMOD_LALT); }, 0x2000},
    };
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(pc::key_read_word(), c.word);
    }
    // The close button: Esc backs out of the dialog in front, the request waits for the program.
    EXPECT_FALSE(pc::take_quit_request());
    SDL_Event close{};
    close.type = SDL_QUIT;
    push(close);
    EXPECT_EQ(pc::key_read_word(), 0x011B);
    EXPECT_TRUE(pc::take_quit_request());
    EXPECT_FALSE(pc::take_quit_request());
    // Ctrl-C in the terminal that started the window program is the same request.
    pc::install_signal_handlers();
    std::raise(SIGINT);
    EXPECT_EQ(pc::key_read_word(), 0x011B);
    EXPECT_TRUE(pc::take_quit_request());
    pc::restore_signal_handlers();
    pc::gfx::set_text_mode();
}

// The flush drops what was typed while the program was busy; keys that arrive while it waits
// stay, also when several come in one wait.
TEST_F(Window, KeysOfOneWaitSurviveTheFlushKeysTypedWhileBusyDoNot) {
    text("x");
    pc::key_flush();
    EXPECT_FALSE(pc::key_waiting()) << "x was typed before the program waited";
    for (const char* utf8 : {"M", reinterpret_cast<const char*>(u8"ü"), "l"}) text(utf8);
    EXPECT_EQ(th::flush_and_read(3), "Mül");
    text("y");
    pc::key_flush();
    EXPECT_FALSE(pc::key_waiting()) << "typed while the program was busy with the l";
}

// The pixel of the window surface at (x, y) as 0xRRGGBB.
uint32_t pixel_at(SDL_Surface* surface, int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

void set_pixel(SDL_Surface* surface, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t value = SDL_MapRGB(surface->format, r, g, b);
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel, &value,
                surface->format->BytesPerPixel);
}

TEST_F(Window, DrawsOnlyWhenThePictureChanged) {
    pc::set_cursor_shape(0x2000);  // nothing blinks
    pc::set_cell(0, 0x1F20);       // a blue blank at the top left
    pc::refresh();
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(pixel_at(surface, 2, 2), 0x0000AAu);

    // A mark of our own on the surface stays as long as the picture does not change.
    set_pixel(surface, 2, 2, 0xFF, 0, 0);
    pc::refresh();
    pc::idle_until(pc::clock_ms() + 600);  // two blink phases
    EXPECT_EQ(pixel_at(surface, 2, 2), 0xFF0000u) << "drawn again without a change";

    pc::set_cell(0, 0x4F20);  // red blank: the row is drawn again
    pc::refresh();
    EXPECT_EQ(pixel_at(surface, 2, 2), 0xAA0000u);
}

// A word step waiting for its answer on the graphics screen changes nothing, so nothing is
// drawn again until the framebuffer changes.
TEST_F(Window, GraphicsScreenDrawnOnlyWhenTheFramebufferChanged) {
    ASSERT_TRUE(pc::gfx::set_graphics_mode());
    pc::gfx::set_color(7);
    pc::gfx::rectangle(true, 0, 0, 639, 479);
    pc::refresh();
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const uint32_t grey = pixel_at(surface, 2, 2);

    set_pixel(surface, 2, 2, 0xFF, 0, 0);
    pc::refresh();
    pc::idle_until(pc::clock_ms() + 600);
    EXPECT_EQ(pixel_at(surface, 2, 2), 0xFF0000u) << "drawn again without a change";

    pc::gfx::set_color(4);
    pc::gfx::set_pixel(639, 479);  // a change far away: only its rows are drawn
    pc::refresh();
    EXPECT_EQ(pixel_at(surface, 2, 2), 0xFF0000u);
    pc::gfx::set_color(7);
    pc::gfx::set_pixel(2, 2);  // the same colour again: no change to draw
    pc::gfx::set_color(1);
    pc::gfx::set_pixel(4, 2);  // the pixel beside it changes: only that one is drawn
    pc::refresh();
    EXPECT_EQ(pixel_at(surface, 2, 2), 0xFF0000u);
    EXPECT_EQ(pixel_at(surface, 4, 2), 0x0000AAu);
    EXPECT_EQ(pixel_at(surface, 5, 2), grey);
}

// Every window pixel shows the picture pixel under it (column x * width / area width, row
// likewise), in every window size, after a first picture and after changes drawn in parts.
TEST_F(Window, ThePictureIsScaledPixelForPixel) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    const auto expect_shown = [&](const char* step) {
        const pc::Frame picture = pc::render_screen(true);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // As large as fits at 4:3, centred; black around it.
        int area_w = w, area_h = w * 3 / 4;
        if (area_h > h) {
            area_h = h;
            area_w = h * 4 / 3;
        }
        const int left = (w - area_w) / 2, top = (h - area_h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= left && x < left + area_w && y >= top && y < top + area_h;
                const uint32_t want =
                    inside ? picture.rgb[static_cast<std::size_t>((y - top) * picture.height / area_h) * picture.width +
                                         (x - left) * picture.width / area_w]
                           : 0;
                ASSERT_EQ(pixel_at(surface, x, y), want) << step << " in " << w << " x " << h << " at " << x << "," << y;
            }
    };
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1280, 960}, std::pair{1000, 700}, std::pair{500, 420}}) {
        SDL_SetWindowSize(window, w, h);
        pc::set_cursor_shape(0x2000);  // nothing blinks (the text mode shows the cursor again)
        for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, static_cast<uint16_t>((i % 7 + 1) << 12 | 0x0E00 | ('a' + i % 26)));
        pc::refresh();
        expect_shown("text");
        pc::set_cell(12 * pc::TEXT_COLS + 40, 0x4F57);
        pc::set_cell(24 * pc::TEXT_COLS + 79, 0x2F58);
        pc::refresh();
        expect_shown("text changed");
        ASSERT_TRUE(pc::gfx::set_graphics_mode());
        pc::gfx::set_color(3);
        pc::gfx::ellipse(true, 20, 20, 600, 400);
        pc::refresh();
        expect_shown("graphics");
        pc::gfx::set_color(14);
        pc::gfx::line(0, 479, 639, 0);
        pc::refresh();
        expect_shown("graphics changed");
        pc::gfx::set_text_mode();
    }
}

TEST_F(Window, MouseClicksArriveInDriverCoordinates) {
    ASSERT_TRUE(pc::mouse_reset());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;  // text cell column 12, row 200 * 25 / 480 = 10
    e.button.y = 200;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    pc::idle_until(pc::clock_ms() + 200);
    const pc::PressData press = pc::mouse_press_data(0);
    EXPECT_EQ(press.count, 1);
    EXPECT_EQ(press.x, 96);
    EXPECT_EQ(press.y, 80);
}

}  // namespace
