// Today's date as the programs show and store it.
#pragma once

namespace tk {

struct DateState {
    char today_text[9] = "00.00.00";  // DD.MM.YY
};
extern DateState dates;
void reset_date_state();

// today_text := today's date as DD.MM.YY.
void txt_today();

}  // namespace tk
