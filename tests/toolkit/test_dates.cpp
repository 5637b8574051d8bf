/*
 * Checks that txt_today writes the date set as dd.mm.yy with leading zeros, 2000 giving 00, and
 * that the text is zeros before the first call.
 */
#include "toolkit_fixture.h"

namespace tk {
namespace {

using Dates = ToolkitTest;

TEST_F(Dates, TodayIsDayMonthTwoDigitYear) {
    EXPECT_STREQ(dates.today_text, "00.00.00");
    struct Case { pc::Date date; const char* want; };
    const Case cases[] = {{{7, 3, 2024}, "07.03.24"}, {{31, 12, 1999}, "31.12.99"},
                          {{1, 1, 2000}, "01.01.00"}};
    for (const Case& c : cases) {
        pc::set_today(c.date);
        txt_today();
        EXPECT_STREQ(dates.today_text, c.want);
    }
}

}  // namespace
}  // namespace tk
