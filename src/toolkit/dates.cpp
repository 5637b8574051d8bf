/*
 * Keeps today's date as text in dates; each number is reduced to two digits, 2024 to 24, so the
 * text fits its nine bytes.
 */
#include "toolkit/dates.h"

#include <cstdio>

#include "platform/pc.h"

namespace tk {

DateState dates;

void reset_date_state() { dates = DateState{}; }

void txt_today() {
    const pc::Date d = pc::today();
    const auto two = [](int v) { return static_cast<unsigned>(v) % 100u; };
    std::snprintf(dates.today_text, sizeof dates.today_text, "%02u.%02u.%02u", two(d.day),
                  two(d.month), two(d.year));
}

}  // namespace tk
