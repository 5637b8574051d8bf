/*
 * Starts the platform layer with a window, then runs the trainer and returns its result.
 */
#include "platform/pc.h"
#include "trainer/program.h"

int main(int argc, char** argv) {
    pc::start(argc, argv, pc::BackendKind::window);
    return tr::mirk_main(argc, argv);
}
