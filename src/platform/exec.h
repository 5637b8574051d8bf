// What the headless back end records of programs the layer was asked to run.
#pragma once

#include <string>
#include <vector>

namespace pc {

struct ExecCall {
    std::string program;            // host path
    std::vector<std::string> args;  // as passed (UTF-8)
};
// Headless: run_shell() and exec_program() are recorded instead of run. The shell returns the
// set status; an exec that "succeeds" ends the run as ProgramExit{0}, else it fails (ENOEXEC).
const std::vector<ExecCall>& exec_calls();
void set_exec_succeeds(bool succeeds);
void set_shell_status(int status);

}  // namespace pc
