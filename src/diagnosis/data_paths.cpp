#include "diagnosis/data_paths.h"

#include <cstring>

#include "diagnosis/parameters.h"
#include "toolkit/text.h"

namespace dg {

DataPathState paths;

void reset_data_path_state() { paths = DataPathState{}; }

std::string dg_root_subdir(const std::string& root, const char* sub) {
    if (!root.empty() && root.back() == '\\') return root + sub;
    return root + "\\" + sub;
}

void dg_set_data_root(const std::string& root) {
    paths.data_root = root;
    paths.word_mask = dg_root_subdir(root, "WORT_D\\*.#WN");
    paths.pupil_mask = dg_root_subdir(root, "TAV_D\\*.FD");
    paths.notes_mask = dg_root_subdir(root, "NOTIZ_D\\*.NOT");
}

std::string dg_root_before(const std::string& path, const char* dir) {
    const std::string folder = path_dir(path);
    std::string upper = folder;
    tk::txt_upper(upper.data());
    const std::size_t at = upper.find("\\" + std::string(dir) + "\\");
    if (at == std::string::npos) return "";
    return folder.substr(0, at);  // X:\TAV_D\ gives the root X:
}

void dg_move_root_before(const std::string& path, const char* dir) {
    std::string root = dg_root_before(path, dir);
    if (root.empty()) return;
    tk::txt_upper(root.data());
    if (dg_root_fits(root.c_str())) dg_set_data_root(root);
}

bool dos_name_char(unsigned char c) {
    if (c >= 128) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero, so c != 0 is needed to end the loops in
    // dos_file_name.
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

bool dos_file_name(const char* name) {
    int stem = 0;
    while (dos_name_char(static_cast<unsigned char>(name[stem]))) ++stem;
    if (stem < 1 || stem > 8) return false;
    if (name[stem] == 0) return true;
    if (name[stem] != '.') return false;
    int ext = 0;
    const char* rest = name + stem + 1;
    while (dos_name_char(static_cast<unsigned char>(rest[ext]))) ++ext;
    return ext >= 1 && ext <= 3 && rest[ext] == 0;
}

}  // namespace dg
