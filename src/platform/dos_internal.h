// What the DOS modules share among themselves.
#pragma once

#include <string>

namespace pc::dos {

void reset_drives();
void set_current_dir(char letter, const std::string& dir);

}  // namespace pc::dos
