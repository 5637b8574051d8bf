// All figures of the last session on one screen, and their printout.
#pragma once

namespace tr {

void tr_session_overview();
void tr_print_session_figures();

}  // namespace tr
