#pragma once

#include <functional>
#include <string>

namespace tk {

// Writes a program's parameter file: an existing file is replaced only when a setting changed
// and the user agrees; `text` builds the lines at the moment of writing. The changed flag stays
// set when the file did not reach the disk, so the next change asks again.
void svc_save_params(const std::string& path, const std::function<std::string()>& text);

}  // namespace tk
