// Screenshots for the tests and the tools: the monitor's picture as a PNG file (libpng).
#pragma once

#include <string>

#include "platform/screen_image.h"

namespace pc {

// RGB, 8 bits a channel. False when the file cannot be written.
bool write_png(const std::string& host_path, const Frame& frame);

}  // namespace pc
