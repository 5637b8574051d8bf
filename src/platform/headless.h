// The headless back end: the page in memory, a virtual clock, input from a script.
//
// Release rule: a scripted step is released only while the program waits for input. The step
// is armed by a poll of the keyboard that finds nothing (the BIOS status call) or a blocking
// read, once nothing of the last step is pending (the key read, a press seen by the driver, a
// click's release done); it is released when the virtual clock reaches the arming time plus
// its delay (at least 1 ms). So the typeahead flush at the start of every input wait never
// eats a scripted key. A key may also arrive together with the step before it (several keys in
// one read of the terminal), or be typed while the program works on the step before: then it
// lies in the buffer behind that step's key, and the next flush drops it. The clock moves only
// while the program waits (idle, blocking read) plus a small cost per poll, clock read and date
// query, so busy loops end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backend.h"

namespace pc::headless {

// The program waited for input after the script ran out (the harness shows the screen).
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A step the program never takes (a click where it reads only keys); the message begins with
// the step's label.
struct StepNotTaken : ScriptExhausted {
    using ScriptExhausted::ScriptExhausted;
};

struct Costs {
    int64_t poll_us = 10;    // each keyboard or mouse status poll
    int64_t clock_us = 1;    // each clock read
    int64_t date_us = 500;   // each date query (the trainer's delay calibration counts them)
    int64_t starve_ms = 60000;  // waiting this long with the script used up (or a click not
                                // taken) ends the run
};

std::unique_ptr<Backend> make_backend();
void reset();  // script, clock and settings back to the start
void set_costs(const Costs& costs);

// ---- the script ----

// How a key reaches the program: as a step of its own, in the same read as the step before,
// or typed while the program is busy with the step before (typeahead).
enum class Arrival { own_step, with_previous, while_busy };

// A key with its shift byte; delay_ms counts from the moment the step is armed.
void key(uint16_t word, uint8_t shift = 0, int32_t delay_ms = 0, Arrival arrival = Arrival::own_step);
// Mouse presses at a text cell (8 pixels a cell): presses 1 or 2 (a double click, the second
// press gap_ms after the first), each held hold_ms.
void click(int row, int col, int button = 0, int presses = 1, int32_t gap_ms = 100,
           int32_t hold_ms = 30, int32_t delay_ms = 0);
// Adds ms to the delay of the next step.
void wait(int32_t ms);
// Calls fn when the program waits for input at this point of the script; steps that fn adds
// come next, before the rest of the script.
void snapshot(std::function<void()> fn);
std::size_t steps_left();
// Labels the steps added from now on ("line 7" of a script file) for StepNotTaken.
void label_steps(std::string label);
// Calls fn each time the program begins to wait (a delay or an input wait), so a test can
// see the screen and the clock in the middle of a timed presentation; nullptr stops it.
void watch_waits(std::function<void()> fn);

// ---- settings of the run ----

void set_graphics_available(bool available);  // PC_NO_GRAPHICS
int64_t clock_us();

}  // namespace pc::headless
