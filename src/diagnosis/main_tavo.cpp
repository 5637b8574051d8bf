/*
 * Starts the platform layer first, then returns tavo_main's result as exit code.
 */
#include "diagnosis/program.h"
#include "platform/pc.h"

int main(int argc, char** argv) {
    pc::start(argc, argv, pc::BackendKind::terminal);
    return dg::tavo_main(argc, argv);
}
