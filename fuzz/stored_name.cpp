// The name chooser's reading of a stored name: any file gives no name or a name of 1 to 25
// bytes without NUL, which in mode 'R' holds no control character either.
#include <string>

#include "fuzz_env.h"
#include "toolkit/name_chooser.h"

// The first byte picks the mode; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const char mode = data[0] & 1 ? 'R' : 'C';
    fz::reset_layer();
    const std::string path = fz::put_file("NAMED.FD", data + 1, size - 1);
    std::string name;
    if (!tk::f_read_stored_name(path, mode, name)) return 0;
    fz::check(!name.empty() && name.size() <= tk::STORED_NAME_LEN, "name length in range");
    fz::check(name.find('\0') == std::string::npos, "no NUL in the name");
    if (mode == 'R')
        for (char c : name) fz::check(static_cast<unsigned char>(c) >= 0x20, "no control character");
    return 0;
}
