#include "diagnosis/copy_service.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace dg {

CopyServiceState copy_service;

void reset_copy_service_state() { copy_service = CopyServiceState{}; }

namespace {

constexpr std::size_t COPY_BUFFER = 0xFF00;
constexpr uint16_t KEY_ALT_V = 0x2F00, KEY_ALT_P = 0x1900, KEY_ALT_W = 0x1100;
// Positive, so copy_matching reports the file as not copied and goes on with the next one.
constexpr int REFUSED_SAME_FILE = EINVAL;

void double_bell() { pc::console_write("\a\a"); }

void normal_box(int row, int col, std::initializer_list<const char*> lines) {
    const int n = tk::scr.attr_normal;
    dg_message_box(row, col, lines, n, n, n);
}

std::string upper(const char* text) {
    std::string s = text;
    for (char& c : s) c = static_cast<char>(tk::txt_char_upper(static_cast<unsigned char>(c)));
    return s;
}

// The letter is compared as it stands, so fill_form upper-cases the path first. A path without a
// drive never counts as missing.
bool drive_missing(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' && pc::drive_letters().find(path[0]) == std::string::npos;
}

// "X:" becomes "X:\", any other path loses a trailing backslash.
std::string tidy(std::string path) {
    if (path.size() == 2 && path[1] == ':') return path + "\\";
    if (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

std::string with_backslash(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path : path + "\\";
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    // With ec the call does not throw. A target that does not exist yet gives false, so a first
    // copy is not taken for the same file.
    return std::filesystem::equivalent(pc::host_path(a), pc::host_path(b), ec) && !ec;
}

bool fits_on_drive(const std::string& target, long size) {
    const char drive = target.size() >= 2 && target[1] == ':' ? target[0] : pc::current_drive();
    const long long free = pc::free_space(drive);
    // A negative amount is no usable figure, so the check passes and a full drive shows up only
    // when writing fails.
    return free < 0 || free >= size;
}

// The overwrite question: 0 not, 1 overwrite, 2 stop, -1 Esc.
int ask_overwrite(const std::string& source) {
    const std::string line = std::string(" ACHTUNG:  \x11..") + tk::txt_right(source.c_str(), 12) +
                             "\x10 existiert bereits!";
    // The temporary strings live until the end of this full expression, so their c_str() pointers
    // stay valid while the box is open.
    return dg_button_box({std::string(56, ' ').c_str(), line.c_str(), " "},
                         {"<ƒnicht überschreiben>", "<ƒüberschreiben>", "<ƒzurück>"});
}

// The form until it holds a source and a target that exist; false when cancelled.
bool fill_form(std::string& source, std::string& target, const std::string& target_dir) {
    char target_field[39];
    for (;;) {
        // The target starts from target_dir again on each pass, so a rejected entry is lost, while
        // source and mask keep what was typed.
        std::snprintf(target_field, sizeof target_field, "%s", target_dir.c_str());
        std::snprintf(tk::sel.select_title, sizeof tk::sel.select_title, " Wortdateien kopieren!");
        tk::sel_set_edit(0, 9, 10, "ƒvon wo (Pfad):", KEY_ALT_V, copy_service.source, tk::INPUT_TEXT, 38);
        tk::sel_set_edit(1, 11, 10, "     Zielƒpfad:", KEY_ALT_P, target_field, tk::INPUT_TEXT, 38);
        tk::sel_set_edit(2, 13, 10, "  ƒwas (Maske):", KEY_ALT_W, copy_service.mask, tk::INPUT_TEXT, 12);
        if (tk::SELECT_BOX(6) == -1) return false;  // three fields and the standard buttons
        tk::txt_rtrim(copy_service.source);
        tk::txt_rtrim(target_field);
        tk::txt_rtrim(copy_service.mask);
        if (!copy_service.source[0] || !target_field[0] || !copy_service.mask[0]) {
            double_bell();
            continue;
        }
        source = upper(copy_service.source);
        target = upper(target_field);
        if (drive_missing(source) || drive_missing(target)) {
            double_bell();
            continue;
        }
        source = tidy(source);
        target = tidy(target);
        if (!pc::exists(source)) {
            normal_box(18, 20, {" Falsche Quellpfadbezeichnung! ", " oder Pfad existiert nicht!"});
            continue;
        }
        if (!pc::exists(target)) {
            normal_box(18, 20, {" Falsche Zielpfadbezeichnung! ", " oder Pfad existiert nicht!"});
            continue;
        }
        source = with_backslash(source);
        target = with_backslash(target);
        return true;
    }
}

int copy_matching(const std::string& source, const std::string& target) {
    pc::FindData found;
    constexpr uint8_t ANY = pc::ATTR_READONLY | pc::ATTR_HIDDEN | pc::ATTR_SYSTEM |
                            pc::ATTR_DIRECTORY | pc::ATTR_ARCHIVE;
    if (pc::find_first(source + copy_service.mask, ANY, found) != 0) return 0;
    const int a = tk::scr.attr_normal;
    tk::win_open(10, 15, 3, 55, a, a, 1);
    tk::scr_put_text(11, 17, "Kopiere Datei: ", a);
    int copied = 0;
    do {
        // ANY lets directories through the search, so they are dropped here. In a do loop,
        // continue still runs the condition and thus fetches the next entry.
        if (found.attrib & pc::ATTR_DIRECTORY) continue;
        const std::string to = target + found.name;
        // Blanks the row first, as a shorter name would leave the end of the previous one
        // standing.
        tk::scr_put_run(13, 17, ' ', 50, a);
        tk::scr_put_text(13, 17, to.c_str(), a);
        const int rc = dg_copy_one_file(source + found.name, to);
        if (rc < 0) break;
        if (rc == 0) {
            ++copied;
        } else {
            // An overwrite the teacher declined also arrives here as a positive result, like a
            // real error.
            const std::string name = std::string("  \x11") + found.name + "\x10 ";
            normal_box(15, 20, {" Datei konnte nicht kopiert werden! ", name.c_str()});
        }
    } while (pc::find_next(found) == 0);
    pc::find_close(found);
    tk::win_close();
    return copied;
}

}  // namespace

int dg_copy_one_file(const std::string& source, const std::string& target) {
    // Cleared first so that the error number read after a failed open belongs to this call.
    pc::clear_error();
    auto in = pc::open_file(source, "rb");
    if (!in) return pc::last_error() != 0 ? pc::last_error() : ENOENT;
    // The same file under two names: opening it for writing would empty it before it is read.
    if (same_file(source, target)) return REFUSED_SAME_FILE;
    const long length = std::max(0L, in->size());
    if (!fits_on_drive(target, length)) {
        normal_box(12, 25, {" FEHLER: Zu wenig Platz auf Laufwerk! "});
        return 1;
    }
    if (pc::exists(target)) {
        switch (ask_overwrite(source)) {
            case 1: break;
            case 2: return -1;
            // Both the first button and Esc skip just this file; the run continues.
            default: return EEXIST;
        }
    }
    auto out = pc::open_file(target, "wb");
    if (!out) return pc::last_error() != 0 ? pc::last_error() : EACCES;
    // At most 65280 bytes, less for a smaller file: 1000 bytes get a buffer of 1000. A reported
    // length of 0 still gets one byte, because a read of zero bytes would look like the end of the
    // file.
    std::vector<char> buffer(std::min<std::size_t>(COPY_BUFFER, static_cast<std::size_t>(std::max(1L, length))));
    for (;;) {
        const std::size_t got = in->read(buffer.data(), buffer.size());
        // Asked before got == 0, since a failed read can also return 0 and would pass for the end
        // of the file.
        if (in->error()) return 1;  // the target is dropped unfinished
        if (got == 0) break;
        if (out->write(buffer.data(), got) != got || out->error()) return 1;
    }
    in->close();
    // Closing can still fail when the last data is written out, so its result decides about
    // success.
    return out->close() == 0 ? 0 : 1;
}

int dg_ask_copy_more() {
    return dg_button_box({" Weitere  Dateien  kopieren?           "}, {"<ƒnein, zurück>", "<ƒja, kopieren>"});
}

int dg_copy_word_files(const std::string& target_dir) {
    const tk::HelpContextScope help(help_keys::COPYDIENST);
    std::string source, target;
    const int copied = fill_form(source, target, target_dir) ? copy_matching(source, target) : 0;
    char line[40];
    std::snprintf(line, sizeof line, "  %d  Datei(en) kopiert! ", copied);
    normal_box(13, 20, {line});
    return copied;
}

void dg_copy_service() {
    // The part of word_mask before its first '.', up to its last backslash.
    std::string dir = paths.word_mask.substr(0, paths.word_mask.find('.'));
    // C:\TAVO\WORT_D\*.#WN has been cut to C:\TAVO\WORT_D\* and now becomes C:\TAVO\WORT_D\.
    // Without a backslash npos + 1 wraps to 0 and dir is empty.
    dir = dir.substr(0, dir.rfind('\\') + 1);
    // A cancelled form counts as 0 copied, so it ends the loop without the question.
    while (dg_copy_word_files(dir) >= 1 && dg_ask_copy_more() == 1) {
    }
}

}  // namespace dg
