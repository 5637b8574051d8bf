/*
 * Opens the note editor either on paths.notes_path as it stands or on a file picked in the notes
 * directory. The second way goes round until a .NOT name is chosen, which opens the editor, or the
 * chooser returns an empty name, which ends it without opening anything.
 */
#include "diagnosis/notes.h"

#include <string>

#include "diagnosis/data_paths.h"
#include "diagnosis/shared_dialogs.h"
#include "toolkit/file_selector.h"
#include "toolkit/files.h"
#include "toolkit/note_editor.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dg {

namespace {

bool is_note_name(const std::string& path) {
    std::string ext = tk::path_ext(path);
    // Compared in upper case, so "anna.not" is accepted as well.
    for (char& c : ext) c = static_cast<char>(tk::txt_char_upper(static_cast<unsigned char>(c)));
    return ext == ".NOT";
}

}  // namespace

void dg_open_notes() {
    const int a = tk::scr.attr_inverse;
    tk::note_editor(paths.notes_path, a, a);
}

void dg_notes_files() {
    std::string dir = tk::path_dir(paths.notes_mask);
    // A directory loses its trailing backslash, but "C:\" with its 3 characters keeps it: "C:"
    // alone would mean the drive's current directory.
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    for (;;) {
        std::string chosen = tk::f_choose_file(dir, "*.NOT", "*.NOT", 0);
        if (chosen.empty()) return;
        if (is_note_name(chosen)) {
            const int a = tk::scr.attr_inverse;
            tk::note_editor(chosen, a, a);
            return;
        }
        const int n = tk::scr.attr_normal;
        dg_message_box(10, 20, {" Notizdateien enden auf .NOT! "}, n, n, n);
    }
}

}  // namespace dg
