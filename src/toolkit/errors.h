// Answers to what goes wrong outside the program: critical device errors, failed file calls,
// input/output errors, a printer that is not ready, an empty heap. The fatal stops themselves
// are in stops.h.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/dos.h"
#include "toolkit/stops.h"

namespace tk {

struct ErrorState {
    int crit_error_result = 0;  // -1 the user gave up, 1 retry; printouts set 0 first
    std::unique_ptr<char[]> reserve;    // freed by the out-of-memory stop to end cleanly
    bool out_of_memory_entered = false;
    bool heap_check_on = false;  // a debugging switch: err_heap_check does nothing without it
};
extern ErrorState err;
void reset_error_state();

// At start, before anything else: binds the critical-error hook, sends every failed
// allocation to the out-of-memory stop and keeps a reserve for that stop.
void err_install();

// The layer's critical-error hook (pc::set_critical_handler): asks in the system-error box;
// true retries the call, false fails it.
bool err_critical_handler(const pc::CriticalError& error);
// Shows the three lines in the system-error box until Esc (false) or 'w' (true; lower case
// only) is pressed.
bool err_ask_retry(int row, int spare, const char* line0, const char* line1, const char* line2);
constexpr const char* ERR_RETRY_LINE = " <ESC=Abbruch>  <w=wiederholen> ";

// 1 give up (Esc), 0 retry ('w').
int err_io_prompt();
// The BIOS printer status rule: ready when not busy and selected, without time-out, I/O error
// or paper out.
int prt_status_ready(uint8_t status);
int prt_is_ready();
int prt_not_ready_prompt();
// Initialises LPT1; its status byte.
int prt_init();
// With heap_check_on: a damaged heap puts its text into scratch_text.
void err_heap_check();
// Shows the run time's text of the last error number (nothing for 0, the memory stop for 12).
void err_report_errno();
[[noreturn]] void err_out_of_memory();

}  // namespace tk
