// The BIOS keyboard (INT 16h): the key buffer of 15 words, status, read, shift status.
#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

constexpr std::size_t BUFFER_KEYS = 15;  // the BIOS buffer holds 15 keys; more are dropped

struct Key {
    uint16_t word;
    uint8_t shift;
    bool pasted;
};

struct KeyboardState {
    std::deque<Key> buffer;
    uint8_t shift = 0;
    uint64_t serial = 0;
    bool quit_requested = false;
};

KeyboardState keyboard;

}  // namespace

void layer::reset_keyboard() { keyboard = KeyboardState{}; }

void layer::keyboard_push(uint16_t word, uint8_t shift, bool pasted) {
    ++keyboard.serial;
    if (keyboard.buffer.size() >= BUFFER_KEYS) {
        beep();
        return;
    }
    keyboard.buffer.push_back({word, shift, pasted});
}

bool layer::key_buffer_empty() { return keyboard.buffer.empty(); }

uint64_t layer::input_serial() { return keyboard.serial; }

void push_input(const InputEvent& event) {
    if (event.kind == InputEvent::key) {
        layer::keyboard_push(event.word, event.shift, event.pasted);
    } else {
        ++keyboard.serial;
        layer::mouse_event(event.kind == InputEvent::mouse_down, event.button, event.x, event.y);
    }
}

bool enhanced_keyboard() { return true; }

void request_quit() {
    keyboard.quit_requested = true;
    layer::keyboard_push(0x011B, 0);  // Esc
}

bool take_quit_request() { return std::exchange(keyboard.quit_requested, false); }

bool key_waiting(uint16_t* word) {
    if (keyboard.buffer.empty()) backend().poll_keyboard();
    if (keyboard.buffer.empty()) return false;
    if (word) *word = keyboard.buffer.front().word;
    return true;
}

uint16_t key_read_word() {
    while (keyboard.buffer.empty()) backend().wait_input(-1);
    const Key key = keyboard.buffer.front();
    keyboard.buffer.pop_front();
    keyboard.shift = key.shift;
    return key.word;
}

uint8_t shift_status() { return keyboard.shift; }

// Pasted text is what the user means to type, key by key: only keys typed ahead go.
void key_flush() {
    while (key_waiting()) {
        if (keyboard.buffer.front().pasted) return;
        keyboard.buffer.pop_front();
    }
}

}  // namespace pc
