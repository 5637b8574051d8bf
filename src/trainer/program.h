// The trainer: start-up, menu loop and end.
#pragma once

namespace tr {

struct ProgramState {
    bool handlers_installed = false;  // only what was taken is given back at the end
    bool help_running = false;        // the help hook does not call itself
};
extern ProgramState program;
void reset_program_state();

// The program entry. It ends the program itself (exit code 0 in every case) and never
// returns; the result type fits the program table of the test tools.
int mirk_main(int argc, char** argv);

// The toolkit's help hook for F1: the help file at help_context, nothing while graphics is on.
void tr_help_hook();
// 0 clears the word records and the header; 1 gives them back at the end.
void tr_alloc_words(int mode);
void tr_clear_words();
// The box with the distributor's name, address and telephone.
void tr_distributor_box();

}  // namespace tr
