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
    bool kept;  // survives the flush: it came while the program waited for input, or pasted
};

struct KeyboardState {
    std::deque<Key> buffer;
    uint8_t shift = 0;
    uint64_t serial = 0;
    bool quit_requested = false;
    // From the flush that begins an input wait (or a blocking read) until a key or a click
    // is taken: what arrives then is input the program waits for, not typeahead.
    bool awaiting = false;
};

KeyboardState keyboard;

}  // namespace

void layer::reset_keyboard() { keyboard = KeyboardState{}; }

void layer::keyboard_push(uint16_t word, uint8_t shift, bool kept) {
    ++keyboard.serial;
    if (keyboard.buffer.size() >= BUFFER_KEYS) {
        beep();
        return;
    }
    keyboard.buffer.push_back({word, shift, kept});
}

bool layer::key_buffer_empty() { return keyboard.buffer.empty(); }

bool layer::awaiting_input() { return keyboard.awaiting; }

void layer::input_taken() { keyboard.awaiting = false; }

uint64_t layer::input_serial() { return keyboard.serial; }

void push_input(const InputEvent& event) {
    if (event.kind == InputEvent::key) {
        layer::keyboard_push(event.word, event.shift, event.pasted || event.awaited || keyboard.awaiting);
    } else {
        ++keyboard.serial;
        layer::mouse_event(event.kind == InputEvent::mouse_down, event.button, event.x, event.y);
    }
}

bool enhanced_keyboard() { return true; }

void request_quit() {
    keyboard.quit_requested = true;
    layer::keyboard_push(0x011B, 0, keyboard.awaiting);  // Esc, as if typed now
}

bool take_quit_request() { return std::exchange(keyboard.quit_requested, false); }

bool key_waiting(uint16_t* word) {
    if (keyboard.buffer.empty()) backend().poll_keyboard();
    if (keyboard.buffer.empty()) return false;
    if (word) *word = keyboard.buffer.front().word;
    return true;
}

uint16_t key_read_word() {
    if (keyboard.buffer.empty()) {
        keyboard.awaiting = true;
        while (keyboard.buffer.empty()) backend().wait_input(-1);
    }
    const Key key = keyboard.buffer.front();
    keyboard.buffer.pop_front();
    keyboard.shift = key.shift;
    keyboard.awaiting = false;
    return key.word;
}

uint8_t shift_status() { return keyboard.shift; }

// As on the PC, only what was typed while the program was busy goes: keys that arrived
// while it waited (several in one read of the terminal, say) and pasted text stay, in order.
// What came during the busy time is read first, so that it is dropped now and not taken
// for input of the wait that begins.
void key_flush() {
    if (!keyboard.buffer.empty()) backend().poll_keyboard();
    do {
        std::erase_if(keyboard.buffer, [](const Key& key) { return !key.kept; });
    } while (keyboard.buffer.empty() && key_waiting());
    keyboard.awaiting = true;
}

}  // namespace pc
