// The mouse driver (INT 33h): reset, show/hide counter, press data per button, position,
// limits and the text pointer.
#include <algorithm>
#include <array>
#include <climits>

#include "platform/backend.h"
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

struct Button {
    bool down = false;
    bool unseen = false;  // pressed since the last query: reported as down until queried
    uint16_t count = 0;
    uint16_t x = 0, y = 0;
};

// Both ends are inclusive. std::clamp needs min <= max, which set_limits() ensures by sorting its
// arguments.
struct Range {
    int min = 0, max = INT_MAX;
    int clamp(int v) const { return std::clamp(v, min, max); }
};

struct MouseState {
    bool present = true;
    // Hides nest: two from 0 give -2, and two shows are needed to bring the pointer back.
    int visible = -1;  // the driver's counter: shown when 0
    std::array<Button, 2> buttons;
    int x = 0, y = 0;
    Range horizontal, vertical;
    TextPointer text_pointer;
};

MouseState mouse;

}  // namespace

// Presence is a setting and not driver state, so it outlives the reset; mouse_reset() relies on
// that too.
void layer::reset_mouse() {
    const bool present = mouse.present;
    mouse = MouseState{};
    mouse.present = present;
}

void set_mouse_present(bool present) { mouse.present = present; }

bool mouse_present() { return mouse.present; }

void layer::mouse_event(bool down, int button, int x, int y) {
    // The clamped values also go back into the parameters, so a press is recorded inside the
    // limits. The pointer moves even when the button number is rejected below.
    mouse.x = x = mouse.horizontal.clamp(x);
    mouse.y = y = mouse.vertical.clamp(y);
    if (button < 0 || button > 1) return;
    Button& b = mouse.buttons[button];
    // Only a change from up to down counts; a repeated down event leaves the count and the press
    // position alone.
    if (down && !b.down) {
        ++b.count;
        b.unseen = true;
        b.x = static_cast<uint16_t>(x);
        b.y = static_cast<uint16_t>(y);
    }
    b.down = down;
}

bool layer::mouse_press_unseen() { return mouse.buttons[0].unseen || mouse.buttons[1].unseen; }

bool mouse_reset() {
    if (!mouse.present) return false;
    layer::reset_mouse();
    return true;
}

void mouse_position(int& x, int& y) {
    x = mouse.x;
    y = mouse.y;
}

void mouse_set_position(int x, int y) {
    mouse.x = mouse.horizontal.clamp(x);
    mouse.y = mouse.vertical.clamp(y);
}

namespace {

void set_limits(Range& range, int a, int b) {
    range = Range{std::min(a, b), std::max(a, b)};  // the driver takes them either way round
    // Moves the pointer inside the new limits at once, without waiting for the next event.
    mouse_set_position(mouse.x, mouse.y);
}

}  // namespace

void mouse_set_horizontal_limits(int min_x, int max_x) { set_limits(mouse.horizontal, min_x, max_x); }
void mouse_set_vertical_limits(int min_y, int max_y) { set_limits(mouse.vertical, min_y, max_y); }

void mouse_set_text_pointer(uint16_t screen_mask, uint16_t cursor_mask) {
    mouse.text_pointer = TextPointer{screen_mask, cursor_mask};
}

TextPointer mouse_text_pointer() { return mouse.text_pointer; }

void mouse_show() {
    // Stops at 0, so surplus shows are not saved up against a later hide.
    if (mouse.visible < 0) ++mouse.visible;
}

void mouse_hide() { --mouse.visible; }

bool mouse_pointer_visible() { return mouse.present && mouse.visible == 0; }

PressData mouse_press_data(int button) {
    backend().poll_mouse();
    PressData data{};
    if (!mouse.present) return data;
    for (int i = 0; i < 2; ++i)
        if (mouse.buttons[i].down || mouse.buttons[i].unseen) data.status |= static_cast<uint16_t>(1 << i);
    if (button < 0 || button > 1) return data;
    Button& b = mouse.buttons[button];
    data.count = b.count;
    if (b.count != 0 && (data.status & (1u << button))) layer::input_taken();  // the click counts
    data.x = b.x;
    data.y = b.y;
    b.count = 0;
    b.unseen = false;
    return data;
}

}  // namespace pc
