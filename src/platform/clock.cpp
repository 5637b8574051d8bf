// The run time's clock: milliseconds since start, idle waits, calendar time, today's date.
#include <algorithm>
#include <cstdint>

#include "platform/backend.h"
#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

struct ClockState {
    bool fixed_date = false;
    Date date{1, 1, 1980};
};

ClockState clock_state;

}  // namespace

void layer::reset_clock() { clock_state = ClockState{}; }

void layer::set_fixed_date(int day, int month, int year) {
    clock_state.fixed_date = true;
    clock_state.date = {day, month, year};
}

void set_today(const Date& date) { layer::set_fixed_date(date.day, date.month, date.year); }

int64_t clock_ms() { return backend().clock_ms(); }

void idle_until(int64_t deadline_ms) {
    const uint64_t before = layer::input_serial();
    for (int64_t now = clock_ms(); now < deadline_ms && layer::input_serial() == before; now = clock_ms())
        backend().wait_input(static_cast<int32_t>(std::min<int64_t>(deadline_ms - now, INT32_MAX)));
}

// With a fixed date the calendar runs from 08:00 of that day on the program's own clock, so
// that a scripted run sees the same time (and random seed) every time.
std::time_t calendar_time() {
    if (!clock_state.fixed_date) return std::time(nullptr);
    std::tm start{};
    start.tm_mday = clock_state.date.day;
    start.tm_mon = clock_state.date.month - 1;
    start.tm_year = clock_state.date.year - 1900;
    start.tm_hour = 8;
    start.tm_isdst = -1;
    return std::mktime(&start) + clock_ms() / 1000;
}

Date today() {
    backend().date_query();
    if (clock_state.fixed_date) return clock_state.date;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace pc
