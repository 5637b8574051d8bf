/*
 * Fills the drive letter string in files, cutting a longer list so that the closing NUL still
 * fits.
 */
#include <algorithm>
#include <cstring>

#include "toolkit/files.h"

namespace tk {

FileState files;

void reset_file_state() { files = FileState{}; }

void file_scan_drives() {
    const std::string letters = pc::drive_letters();
    const std::size_t n = std::min(letters.size(), sizeof files.drive_letters - 1);
    std::memcpy(files.drive_letters, letters.data(), n);
    files.drive_letters[n] = '\0';
}

}  // namespace tk
