#include "platform/headless.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "platform/layer.h"
#include "platform/pc.h"

namespace pc::headless {
namespace {

constexpr int64_t MIN_DELAY_US = 1000;
constexpr int64_t NEVER = std::numeric_limits<int64_t>::max();

struct Step {
    enum Kind { key, click, snapshot } kind = key;
    uint16_t word = 0;
    uint8_t shift = 0;
    int row = 0, col = 0, button = 0, presses = 1;
    int64_t gap_us = 0, hold_us = 0;
    int64_t delay_us = 0;
    Arrival arrival = Arrival::own_step;
    std::function<void()> fn;
    std::string label;  // where the step comes from, for the error when it is never taken
};

// A mouse event of a click in progress, due at a fixed time.
struct Timed {
    // Absolute virtual time in microseconds, not a delay.
    int64_t at;
    bool down;
    int button, x, y;
};

struct HeadlessState {
    std::deque<Step> script;
    std::deque<Timed> timed;
    int64_t now_us = 0;
    int64_t pending_wait_us = 0;
    bool armed = false;
    int64_t armed_at_us = 0;
    int64_t due_us = 0;
    int64_t starved_since = -1;
    bool graphics = true;
    Costs costs;
    std::function<void()> wait_watch;
    int insert_at = -1;  // while a snapshot runs: where its own steps go
    std::string label;   // given to the steps added from now on
    // The click released last, while no step came after it: when, and its step's label.
    int64_t click_at_us = -1;
    std::string click_label;
};

HeadlessState state;

void push_mouse(const Timed& t) {
    InputEvent e;
    e.kind = t.down ? InputEvent::mouse_down : InputEvent::mouse_up;
    e.button = t.button;
    e.x = t.x;
    e.y = t.y;
    push_input(e);
}

// Moves the clock; the rest of a click in progress happens on its own time.
void advance_to(int64_t t) {
    // Needs timed sorted by time, since only the front is tested. Each event is pushed with the
    // clock at its own time, and max keeps the clock from running backwards when an event is
    // already overdue.
    while (!state.timed.empty() && state.timed.front().at <= t) {
        state.now_us = std::max(state.now_us, state.timed.front().at);
        const Timed ev = state.timed.front();
        state.timed.pop_front();
        push_mouse(ev);
    }
    state.now_us = std::max(state.now_us, t);
}

void release_one(Step& s) {
    switch (s.kind) {
    case Step::key: {
        if (s.arrival == Arrival::while_busy) {
            layer::keyboard_push(s.word, s.shift);  // not input of the wait: the flush drops it
            break;
        }
        InputEvent e;
        e.word = s.word;
        e.shift = s.shift;
        push_input(e);
        break;
    }
    case Step::click: {
        state.click_at_us = state.now_us;
        state.click_label = s.label;
        const int x = s.col * 8, y = s.row * 8;
        for (int i = 0; i < s.presses; ++i) {
            const int64_t at = state.now_us + i * s.gap_us;
            state.timed.push_back({at, true, s.button, x, y});
            state.timed.push_back({at + s.hold_us, false, s.button, x, y});
        }
        std::sort(state.timed.begin(), state.timed.end(),
                  [](const Timed& a, const Timed& b) { return a.at < b.at; });
        advance_to(state.now_us);
        break;
    }
    case Step::snapshot:
        // Steps that a snapshot adds come next, before the rest of the script.
        state.insert_at = 0;
        if (s.fn) s.fn();
        state.insert_at = -1;
        break;
    }
}

// Releases the armed step and the keys that come with it.
void release() {
    state.armed = false;
    state.click_at_us = -1;  // only a click released last can hold the script up
    do {
        Step s = std::move(state.script.front());
        state.script.pop_front();
        release_one(s);
    } while (!state.script.empty() && state.script.front().arrival != Arrival::own_step);
}

// The program waits for input: arm the next step when nothing of the last one is pending.
// since: when the wait began (now, unless a step that only looked came first).
void try_arm(bool blocking, int64_t since = -1) {
    if (state.armed || state.script.empty() || !state.timed.empty()) return;
    if (!layer::key_buffer_empty()) return;
    if (!blocking && layer::mouse_press_unseen()) return;
    state.armed = true;
    state.armed_at_us = since >= 0 ? since : state.now_us;
    state.due_us = std::max(state.now_us, state.armed_at_us + std::max(state.script.front().delay_us, MIN_DELAY_US));
    state.starved_since = -1;
}

// A step that only looks at the screen takes no time of its own (a wait before it still
// counts): the step after it is armed as if the look had not been there, and released at once
// when its time has come.
void release_if_due(bool blocking = false) {
    while (state.armed && state.now_us >= state.due_us) {
        const bool looked = state.script.front().kind == Step::snapshot;
        const int64_t since = state.armed_at_us + state.script.front().delay_us;
        release();
        if (!looked) return;
        try_arm(blocking, since);
    }
}

// A program that polls only the keyboard (a screen that reads keys alone) never sees a click:
// the script would stand still for ever.
void check_click_taken() {
    if (state.click_at_us < 0 || !layer::mouse_press_unseen()) return;
    if (state.now_us - state.click_at_us < state.costs.starve_ms * 1000) return;
    const std::string where = state.click_label.empty() ? "" : state.click_label + ": ";
    throw StepNotTaken(where + "the click is never taken: the program reads only keys here");
}

int64_t next_event() {
    int64_t next = state.armed ? state.due_us : NEVER;
    if (!state.timed.empty()) next = std::min(next, state.timed.front().at);
    return next;
}

// Waiting with nothing left to give: note when it began, end the run when it lasts.
void check_starved() {
    // The time limit is counted from the first call that finds nothing left, and arming a new step
    // clears it.
    if (!state.script.empty() || !state.timed.empty() || state.armed) return;
    if (state.starved_since < 0) state.starved_since = state.now_us;
    if (state.now_us - state.starved_since >= state.costs.starve_ms * 1000)
        throw ScriptExhausted("the script ran out while the program waits for input");
}

class HeadlessBackend : public Backend {
public:
    void present() override {}

    void wait_input(int32_t timeout_ms) override {
        if (state.wait_watch) state.wait_watch();
        if (timeout_ms < 0) {
            wait_for_key();
            return;
        }
        const int64_t until = state.now_us + int64_t{timeout_ms} * 1000;
        const int64_t next = next_event();
        // Stops at the nearer of timeout and next event: with an event due in 20 ms, a wait of 50
        // ms returns after 20. Nothing is armed here; only keyboard polls and blocking reads do
        // that.
        if (next <= until) {
            advance_to(next);
            release_if_due();
        } else {
            advance_to(until);
        }
        check_starved();
    }

    int64_t clock_ms() override {
        advance_to(state.now_us + state.costs.clock_us);
        return state.now_us / 1000;
    }

    void poll_keyboard() override {
        advance_to(state.now_us + state.costs.poll_us);
        check_click_taken();
        try_arm(false);
        release_if_due();
        check_starved();
    }

    void poll_mouse() override {
        advance_to(state.now_us + state.costs.poll_us);
        // Never arms a step, but can release one that a keyboard poll armed earlier.
        release_if_due();
        check_starved();
    }

    void date_query() override { advance_to(state.now_us + state.costs.date_us); }

    bool graphics_available() override { return state.graphics; }

private:
    static void wait_for_key() {
        while (layer::key_buffer_empty()) {
            try_arm(true);
            const int64_t next = next_event();
            if (next == NEVER) throw ScriptExhausted("the script ran out while the program waits for a key");
            advance_to(next);
            release_if_due(true);
        }
    }
};

void add(Step s) {
    s.label = state.label;
    s.delay_us += state.pending_wait_us;
    state.pending_wait_us = 0;
    if (state.insert_at < 0) {
        state.script.push_back(std::move(s));
    } else {
        state.script.insert(state.script.begin() + state.insert_at++, std::move(s));
    }
}

}  // namespace

std::unique_ptr<Backend> make_backend() { return std::make_unique<HeadlessBackend>(); }

void reset() { state = HeadlessState{}; }

void set_costs(const Costs& costs) { state.costs = costs; }

void key(uint16_t word, uint8_t shift, int32_t delay_ms, Arrival arrival) {
    Step s;
    s.word = word;
    s.shift = shift;
    s.delay_us = int64_t{delay_ms} * 1000;
    s.arrival = arrival;
    add(std::move(s));
}

void click(int row, int col, int button, int presses, int32_t gap_ms, int32_t hold_ms, int32_t delay_ms) {
    Step s;
    s.kind = Step::click;
    s.row = row;
    s.col = col;
    s.button = button;
    s.presses = std::clamp(presses, 1, 2);
    s.gap_us = int64_t{gap_ms} * 1000;
    s.hold_us = int64_t{hold_ms} * 1000;
    s.delay_us = int64_t{delay_ms} * 1000;
    add(std::move(s));
}

void wait(int32_t ms) { state.pending_wait_us += int64_t{ms} * 1000; }

void snapshot(std::function<void()> fn) {
    Step s;
    s.kind = Step::snapshot;
    s.fn = std::move(fn);
    add(std::move(s));
}

// Counts queued steps only; mouse events of a click already released may still be due.
std::size_t steps_left() { return state.script.size(); }

void label_steps(std::string label) { state.label = std::move(label); }

void watch_waits(std::function<void()> fn) { state.wait_watch = std::move(fn); }

void set_graphics_available(bool available) { state.graphics = available; }

int64_t clock_us() { return state.now_us; }

}  // namespace pc::headless
