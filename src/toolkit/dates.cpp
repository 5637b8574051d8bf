#include "toolkit/dates.h"

#include <cstdio>

#include "platform/pc.h"

namespace tk {

DateState dates;

void reset_date_state() { dates = DateState{}; }

void txt_today() {
    const pc::Date d = pc::today();
    std::snprintf(dates.today_text, sizeof dates.today_text, "%02d.%02d.%02d", d.day % 100,
                  d.month % 100, d.year % 100);
}

}  // namespace tk
