/*
 * Draws the frame with the word file and pupil file in use and the header's list line. Drawing
 * also writes state: a word-file name in the header replaces paths.current_word_file before it is
 * shown.
 */
#include "diagnosis/panel.h"

#include <string>

#include "diagnosis/data_paths.h"
#include "diagnosis/pupil_header.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

// A long path is shown as its first character, "..." and its last 30 characters.
std::string shortened(const std::string& path) {
    // Both ways give at most 34 characters: a path of 34 stays whole, one of 35 becomes 1 + 3 + 30
    // = 34.
    if (path.size() < 35) return path;
    return path.substr(0, 1) + "..." + path.substr(path.size() - 30);
}

}  // namespace

void dg_show_current_files() {
    const int inverse = tk::scr.attr_inverse;
    tk::win_frame(10, 10, 7, 52, inverse, inverse, 1);
    tk::scr_put_text(11, 12, "aktuelle Dateien", tk::scr.attr_normal);
    tk::scr_put_text(13, 12, "Test- /Übung:", tk::scr.attr_normal);
    tk::scr_put_text(15, 12, "Schülerdaten:", tk::scr.attr_normal);
    // An empty header name leaves the earlier path in place, so the panel goes on showing the last
    // known word file.
    if (header.word_file[0]) paths.current_word_file = header.word_file;
    const int bright = tk::scr.attr_inverse_bright;
    tk::scr_put_text(13, 27, shortened(paths.current_word_file).c_str(), bright);
    // A path containing "unbenannt" is shown as that bare word, without its directory.
    const std::string pupil = paths.current_pupil_file.find("unbenannt") != std::string::npos
                                  ? std::string("unbenannt")
                                  : shortened(paths.current_pupil_file);
    tk::scr_put_text(15, 27, pupil.c_str(), bright);
    tk::scr_put_text(16, 27, header.list_line, bright);
}

}  // namespace dg
