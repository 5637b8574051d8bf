// What the layer's modules share among themselves (not for the programs).
#pragma once

#include <cstdint>
#include <string>

namespace pc::layer {

// Resets of each module's state, run by reset_for_test().
void reset_video();
void reset_keyboard();
void reset_mouse();
void reset_clock();
void reset_random();
void reset_printer();
void reset_exit();
void reset_dos();
void reset_exec();
void reset_heap();

// Input as the back ends deliver it (push_input dispatches here).
// kept: the typeahead flush leaves the key (it arrived while the program waited for input).
void keyboard_push(uint16_t word, uint8_t shift, bool kept = false);
void mouse_event(bool down, int button, int x, int y);
bool key_buffer_empty();
// Whether the program waits for input now: a back end that holds keys back stamps them with
// this when they arrive (InputEvent::awaited). A taken key or click ends the wait.
bool awaiting_input();
void input_taken();
bool mouse_press_unseen();
// Counts every input event delivered; idle_until() ends when it moves.
uint64_t input_serial();

// Initial state read from the settings at start.
void set_monochrome(bool mono);
void set_fixed_date(int day, int month, int year);

// Device errors: whether errnum is one (drive not ready, I/O error, write protect), and the
// question to the critical-error hook (true: retry the call).
bool is_device_error(int errnum);
bool ask_critical(int errnum, bool disk, char drive);

// The exit path shared by pc::exit() and the process's own end: hooks, terminal, stderr.
void finish_process();

}  // namespace pc::layer
