// Answers to what goes wrong outside the program: critical device errors, failed file calls,
// input/output errors, a printer that is not ready, an empty heap. The fatal stops themselves
// are in stops.h.
#pragma once

#include "platform/dos.h"
#include "toolkit/stops.h"

namespace tk {

struct ErrorState {
    int crit_error_result = 0;  // -1 the user gave up, 1 retry; printouts set 0 first
};
extern ErrorState err;
void reset_error_state();

// The layer's critical-error hook (pc::set_critical_handler): asks in the system-error box;
// true retries the call, false fails it.
bool err_critical_handler(const pc::CriticalError& error);
// 1 give up (Esc), 0 retry ('w').
int err_io_prompt();
int prt_is_ready();
int prt_not_ready_prompt();
// Shows the run time's text of the last error number (nothing for 0, the memory stop for 12).
void err_report_errno();
[[noreturn]] void err_out_of_memory();

}  // namespace tk
