/*
 * Opens the help viewer at the current help context; a busy flag turns a call made while it is
 * open into nothing.
 */
#include "diagnosis/help_hook.h"

#include "diagnosis/program_files.h"
#include "toolkit/help_viewer.h"
#include "toolkit/input.h"

namespace dg {

HelpHookState help_hook;

void reset_help_hook_state() { help_hook = HelpHookState{}; }

void dg_show_help() {
    if (help_hook.help_busy) return;
    help_hook.help_busy = 1;
    tk::hlp_show(program_files.help_path.c_str(), tk::input.help_context, 1);
    help_hook.help_busy = 0;
}

}  // namespace dg
