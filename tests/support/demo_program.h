// A small program for replay and the harness tests: it greets, shows the word of every key
// and ends on Esc with exit code 0.
#pragma once

namespace th {
int demo_main(int argc, char** argv);
}
