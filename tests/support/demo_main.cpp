// The demo program on a real back end, for checks in a terminal (tmux).
#include "demo_program.h"
#include "platform/pc.h"

int main(int argc, char** argv) {
    pc::start(argc, argv, pc::BackendKind::terminal);
    return th::demo_main(argc, argv);
}
