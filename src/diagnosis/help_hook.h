// The diagnosis program's help hook: F1 and the help buttons open the help viewer on
// TAVO.HLP at the current help key.
#pragma once

namespace dg {

struct HelpHookState {
    int help_busy = 0;  // the viewer is open: F1 inside it does nothing
};
extern HelpHookState help_hook;
void reset_help_hook_state();

void dg_show_help();

}  // namespace dg
