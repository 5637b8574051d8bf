#include "diagnosis/root_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "diagnosis/copy_service.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/parameters.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/dos.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"

namespace dg {

RootDialogState root_dialog;

void reset_root_dialog_state() { root_dialog = RootDialogState{}; }

namespace {

constexpr uint16_t KEY_ALT_S = 0x1F00, KEY_ALT_P = 0x1900;
const char* const DATA_DIRS[] = {"WORT_D", "TAV_D", "NOTIZ_D"};

void remove_trailing_backslash(char* text) {
    const std::size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\\') text[n - 1] = 0;
}

void error_box(const char* line) {
    dg_message_box(10, 25, {line}, tk::scr.attr_bright_blink, tk::scr.attr_normal,
                   tk::scr.attr_bright);
}

// Checks a typed root and gives it the drive form "C:\..."; false after a message.
bool tidy_root(std::string& root) {
    tk::txt_upper(root.data());
    root.erase(root.find_last_not_of(' ') + 1);
    if (!root.empty() && root.back() == '\\') root.pop_back();
    // An empty text names no directory; taken as a root it would put the data directories
    // into the root of the current drive.
    if (root.empty()) {
        tk::msg_not_found();
        return false;
    }
    if (root.size() > 1 && root[1] == ':') {
        if (!std::strchr(tk::files.drive_letters, root[0])) {
            error_box("Fehler:  Laufwerk existiert nicht!");
            return false;
        }
        if (root.size() == 2 || root[2] != '\\') root.insert(2, 1, '\\');
    }
    // The masks hold no longer root; a longer one would stop the program later.
    if (!dg_root_fits(root.c_str())) {
        error_box("Fehler:  Pfad zu lang! (max. 24 Zeichen)");
        return false;
    }
    // A name DOS cannot hold (too long, a blank, a wildcard) would be cut or refused later.
    if (pc::full_path(root).empty()) {
        error_box("Fehler:  kein gültiger DOS-Name!");
        return false;
    }
    return true;
}

// The same on the dialog's field buf (ROOT_LINE_LEN + 1 bytes), which shows the tidied text
// afterwards, cut to the field when the backslash made it longer.
bool normalise_root(char* buf) {
    std::string root = buf;
    const bool ok = tidy_root(root);
    std::snprintf(buf, ROOT_LINE_LEN + 1, "%s", root.c_str());
    return ok;
}

bool is_drive_root(const char* buf) { return std::strlen(buf) == 3 && buf[1] == ':'; }

}  // namespace

namespace {

// Any word file (extension #W and one more character) in the directory.
bool has_word_files(const std::string& dir) {
    pc::FindData found;
    const bool any = pc::find_first(dir + "*.#W?", 0, found) == 0;
    pc::find_close(found);
    return any;
}

}  // namespace

int dg_make_data_dirs(char* path, int mode) {
    std::string root = path;
    if (root.empty() || root.back() != '\\') root += '\\';
    const std::string drive = root.substr(0, root.find(':') == 1 ? 2 : 0);
    root.pop_back();
    std::snprintf(path, ROOT_LINE_LEN + 1, "%s", root.c_str());

    bool word_dir_made = false;
    for (const char* name : DATA_DIRS) {
        const std::string dir = dg_root_subdir(root, name);
        if (pc::exists(dir)) continue;
        if (dg_ask_make_dir(dir.c_str()) != 1) {
            if (mode == ROOT_CHANGE) return -1;
            root_dialog.dirs_declined = true;
            return 0;
        }
        if (tk::svc_make_dir(drive.c_str(), dir.substr(drive.size()).c_str()) != 0) return 99;
        word_dir_made = word_dir_made || std::strcmp(name, "WORT_D") == 0;
    }
    dg_set_data_root(root.substr(0, 26));
    root_dialog.dirs_declined = false;  // every directory is there now
    // A new or empty word directory is offered the word files of another drive or folder.
    const std::string word_dir = dg_root_subdir(root, "WORT_D\\");
    if (mode == ROOT_MAKE_DIRS && (word_dir_made || !has_word_files(word_dir)) &&
        dg_copy_word_files(word_dir) < 1)
        return -1;
    return 1;
}

void dg_root_dir_dialog(int mode) {
    // Also at the first start and when a workflow had to ask for the root, F1 explains the path.
    const tk::HelpContextScope help(mode == ROOT_MAKE_DIRS ? help_keys::MAKEDIR : help_keys::PFAD);
    char buf[ROOT_LINE_LEN + 1] = {};
    std::snprintf(buf, sizeof buf, "%s", paths.data_root.c_str());
    const std::string saved = buf;
    for (;;) {
        if (mode == ROOT_MAKE_DIRS) {
            std::strcpy(tk::sel.select_title, " TAVO_Verzeichnisse angelegen ");
            tk::sel_set_edit(0, 9, 9, "ƒStammverzeichnis", KEY_ALT_S, buf, 's', ROOT_LINE_LEN);
        } else {
            std::strcpy(tk::sel.select_title, " Laufwerk/Verzeichnis der Tavo_Schülerdaten");
            tk::sel_set_edit(0, 9, 9, "ƒPfad", KEY_ALT_P, buf, 's', ROOT_LINE_LEN);
        }
        const int answer = tk::SELECT_BOX(4);
        if (answer == -1) return;
        if (answer == 0) continue;  // the field was never confirmed: ask again
        if (!normalise_root(buf)) continue;
        const bool drive_root = is_drive_root(buf);
        const int made = dg_make_data_dirs(buf, mode);
        if (made == 99) continue;
        if (made == -1) return;
        remove_trailing_backslash(buf);
        if (!drive_root && !pc::exists(buf)) {
            tk::msg_not_found();
            continue;
        }
        if (saved == buf) return;
        tk::svc.params_changed = 1;
        dg_set_data_root(buf);
        return;
    }
}

int dg_ensure_root_dir() {
    if (!root_dialog.dirs_declined && !paths.data_root.empty()) return 0;
    dg_root_dir_dialog(ROOT_FIRST_START);
    return 1;
}

}  // namespace dg
