// The diagnosis program: start-up, menu loop and end.
#pragma once

namespace dg {

struct ProgramState {
    bool from_editor = false;  // started again by the exercise-text editor
    char pupil_path[51] = {};  // pupil error file chosen in the analysis workflows
    char text_path[51] = {};   // free text chosen in the free-text workflow
};
extern ProgramState program;
void reset_program_state();

// The program entry. It ends the program itself (exit code 1 after "Ende", -1 when DOS is too
// old) and never returns; the result type fits the program table of the test tools.
int tavo_main(int argc, char** argv);

// The program's own menu actions: the normal end (exit code 1), the exercise-text editor in
// this program's place, and the choice of the text format to analyse.
[[noreturn]] void dg_end_program();
void dg_start_editor();
void dg_analyse_dialog();


}  // namespace dg
