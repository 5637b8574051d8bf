// The start screen of the diagnosis program.
#pragma once

namespace dg {

// Shows the start screen until a key or click.
void dg_start_screen();

}  // namespace dg
