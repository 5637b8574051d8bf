#include "trainer/result_file.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/dos.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/name_chooser.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "trainer/messages.h"
#include "trainer/path_dialog.h"

namespace tr {

namespace {

// Indexed by list number, so the order must stay that of the built-in lists. The names have the
// form tr_result_base_name builds, here with pupil_no "999" and run_no "9".
constexpr const char* LIST_RESULT_FILES[RESULT_LISTS] = {
    "gw1999_9.fc", "gw2999_9.fc", "gw3999_9.fc", "gw4999_9.fc", "ew1999_9.fc",
    "ew2999_9.fc", "deh999_9.fc", "ubd999_9.fc", "ku1999_9.fc", "ku2999_9.fc",
    "s1999_9.fc",  "s2999_9.fc",  "sw1999_9.fc", "sw2999_9.fc", "tst999_9.fc",
};

// The size of the largest image tr_encode_result can build: header, mark, MAXWORTZAHL records,
// mark.
constexpr std::size_t MAX_RESULT_BYTES =
    EXERCISE_HEADER_BYTES + 2 + EXERCISE_WORD_BYTES * MAXWORTZAHL + 2;

// Characters of a name read from a file that may become part of a path.
bool name_char(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }

// max counts the characters looked at, not those kept: "g/w1" with max 3 adds "gw", because the
// slash uses up a place. width keeps the loop inside a field that has no closing zero.
void append_name_chars(std::string& out, const char* text, std::size_t width, std::size_t max,
                       char stop) {
    for (std::size_t i = 0, taken = 0; i < width && text[i] != 0 && text[i] != stop && taken < max;
         ++i, ++taken)
        if (name_char(static_cast<unsigned char>(text[i]))) out += text[i];
}

void write_failed_box() { tr_normal_box(10, 25, {" Fehlerdatenspeicherung mißlungen! "}); }

// The path between the two arrows of a box line, cut from the left to fit.
std::string arrow_line(const std::string& path, int room) {
    return std::string(" \x11 ") + tk::txt_right(path.c_str(), room) + " \x10";
}

// The damaged file and what became of it: kept under backup (empty when it could not be).
void damaged_box(const std::string& path, const std::string& backup) {
    const std::string file = arrow_line(path, 44);
    const std::string kept = arrow_line(backup, 44);
    const int bright = tk::scr.attr_bright, normal = tk::scr.attr_normal;
    if (backup.empty()) {
        tr_box(10, 5, {" ACHTUNG:   Die Datei ist beschädigt:               ", file.c_str(), " ",
                       " Sie kann nicht umbenannt werden.  Lehrer rufen !! "},
               bright, normal, bright);
        return;
    }
    tr_box(10, 5, {" ACHTUNG:   Die Datei ist beschädigt:               ", file.c_str(), " ",
                   " Sie wird aufbewahrt unter dem Namen               ", kept.c_str()},
           bright, normal, bright);
}

void no_words_box() {
    tr_box(13, 20, {" Fehler: Wortdatei enthält keine Einträge! "}, tk::scr.attr_bright,
           tk::scr.attr_normal, tk::scr.attr_normal);
}

// The valid range of a card row's parameter for its type, or {0, -1} for none.
std::pair<int, int> param_range(int type) {
    switch (type) {
    case BLITZLICHT: return {3, 500};
    case ZEITLUPE:
    case WORTTEILEBLITZ: return {1, 30};
    case VIELWORT: return {2, 6};
    default: return {0, -1};
    }
}

// Expects a word_count already checked against MAXWORTZAHL, since the last loop indexes words with
// it.
void make_usable(exercise_header& h, std::array<exercise_word, MAXWORTZAHL>& words) {
    h.compartments = std::clamp<int16_t>(h.compartments, 1, MAX_COMPARTMENTS);
    // A block whose first word lies beyond the list goes back to block 0.
    if (h.block < 0 || WORD_BLOCK * h.block >= h.word_count) h.block = 0;
    for (card_row& row : h.card_rows) {
        const auto [lo, hi] = param_range(row.type);
        // A BLITZLICHT row with 0 becomes 3 and one with 900 becomes 500; types without a range
        // return lo > hi and keep their value.
        if (lo <= hi) row.param = static_cast<int16_t>(std::clamp<int>(row.param, lo, hi));
    }
    for (int i = 0; i < h.word_count; ++i) {
        exercise_word& w = words[i];
        // Only the lower end is corrected here; tr_type_for_card limits the upper end itself when
        // it picks a card row.
        if (w.compartment < 0) w.compartment = 0;
        if (!(w.kept_q >= 0.0f && w.kept_q <= 1.0f)) w.kept_q = 0.0f;  // NaN too
    }
}

// Splits "C:\DIR\SUB\" into "C" and "\DIR\SUB\" for the directory question.
void split_dir(const std::string& dir, std::string& drive, std::string& rest) {
    if (dir.size() >= 2 && dir[1] == ':') {
        drive = dir.substr(0, 1);
        rest = dir.substr(2);
    } else {
        drive.clear();
        rest = dir;
    }
}

// Creates the directories above dir that are missing ("C:\NEU" for "C:\NEU\SUB\"), so that
// the directory itself can be made; what fails shows when that is tried.
void make_parent_dirs(const std::string& dir) {
    std::size_t from = 0;
    if (dir.size() >= 2 && dir[1] == ':') from = 2;
    if (from < dir.size() && dir[from] == '\\') ++from;
    const std::size_t last = dir.find_last_not_of('\\');
    if (last == std::string::npos) return;
    for (std::size_t at = dir.find('\\', from); at != std::string::npos && at < last;
         at = dir.find('\\', at + 1)) {
        const std::string parent = dir.substr(0, at);
        if (!pc::exists(parent)) pc::make_dir(parent);
    }
}

// 0 create it with the directories above it (and try again), 1 give up.
int ask_create_dir(const std::string& dir) {
    std::string drive, rest;
    split_dir(dir, drive, rest);
    const std::string third =
        std::string(" \x11 ") + dir.substr(0, 20) + " \x10" + "existiert nicht! ";
    const int choice =
        tr_button_box({" Das  Verzeichnis  zur  Ergebnisspeicherung    ", " ", third.c_str()},
                      {" ƒanlegen ", " ƒnicht anlegen "});
    if (choice != 0) return 1;
    make_parent_dirs(dir);
    return tk::svc_make_dir(drive.c_str(), rest.c_str()) == 0 ? 0 : 1;
}

bool write_all(pc::File& file, const std::vector<uint8_t>& bytes) {
    return file.write(bytes.data(), bytes.size()) == bytes.size() && !file.error();
}

}  // namespace

std::string tr_result_base_name(const exercise_header& h) {
    std::string base;
    append_name_chars(base, h.word_file_name, sizeof h.word_file_name, 3, '.');
    append_name_chars(base, h.pupil_no, sizeof h.pupil_no, 3, 0);
    base += '_';
    append_name_chars(base, h.run_no, sizeof h.run_no, 2, 0);
    // Cut to the eight characters of a DOS name: "gw1", "999", "_" and "12" would make nine and
    // leave "gw1999_1".
    return base.substr(0, 8);
}

std::string tr_results_dir() {
    const std::string& mask = trainer.results_mask;
    // Without a '*' find returns npos, and the whole mask is taken as the directory.
    return mask.substr(0, mask.find('*'));
}

std::string tr_damaged_backup_name(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    const std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                : path;
    // An earlier backup of the same name is kept: the next free of FC$, $01 to $99.
    if (!pc::exists(stem + ".FC$")) return stem + ".FC$";
    for (int i = 1; i <= MAX_DAMAGED_BACKUPS; ++i) {
        char ext[8];
        std::snprintf(ext, sizeof ext, ".$%02d", i);
        if (!pc::exists(stem + ext)) return stem + ext;
    }
    return "";
}

std::vector<uint8_t> tr_encode_result(const exercise_header& h,
                                      const std::array<exercise_word, MAXWORTZAHL>& words) {
    std::vector<uint8_t> bytes;
    tr_encode_header(h, bytes);
    // Writes the mark low byte first.
    const auto mark = [&bytes] {
        bytes.push_back(BLOCK_MARK & 0xFF);
        bytes.push_back(BLOCK_MARK >> 8);
    };
    mark();
    const int n = std::clamp<int>(h.word_count, 0, MAXWORTZAHL);
    for (int i = 0; i < n; ++i) tr_encode_word(words[i], bytes);
    mark();
    return bytes;
}

// The header is decoded straight into h, so a later check can fail with h already overwritten;
// tr_read_result_file clears the data after a damaged image.
ResultCheck tr_decode_result(const std::vector<uint8_t>& bytes, exercise_header& h,
                             std::array<exercise_word, MAXWORTZAHL>& words) {
    if (!tr_decode_header(bytes.data(), bytes.size(), h)) return ResultCheck::damaged;
    if (h.word_count < 1 || h.word_count > MAXWORTZAHL) return ResultCheck::damaged;
    if (h.type < EIGENSTART || h.type > ARBEITSBLATT) return ResultCheck::damaged;
    const std::size_t records = EXERCISE_HEADER_BYTES + 2;
    // The closing mark is not part of the required size, and neither mark's value is compared.
    // This test must come before the loop, which reads at offsets computed from word_count.
    if (bytes.size() < records + EXERCISE_WORD_BYTES * static_cast<std::size_t>(h.word_count))
        return ResultCheck::damaged;
    for (int i = 0; i < h.word_count; ++i) {
        const std::size_t at = records + EXERCISE_WORD_BYTES * static_cast<std::size_t>(i);
        tr_decode_word(bytes.data() + at, bytes.size() - at, words[i]);
    }
    if (words[0].word[0] == 0) return ResultCheck::no_words;
    make_usable(h, words);
    return ResultCheck::ok;
}

int16_t tr_write_result_file(int /*mode*/) {
    exercise_header& h = trainer.header;
    const std::string path = tr_results_dir() + tr_result_base_name(h) + ".FC";
    h.state = 2;
    std::unique_ptr<pc::File> file;
    for (;;) {
        pc::clear_error();
        file = pc::open_file(path, "wb");
        if (file) break;
        if (pc::last_error() == ENOENT) {
            if (ask_create_dir(tr_results_dir()) != 0) return 1;
            continue;
        }
        tk::err_report_errno();
        tr_message(13);
        return 1;
    }
    // The next session starts with the word that was current; lowered once, also when a
    // failed save is tried again.
    exercise_header saved = h;
    if (h.type == DIKTAT_OHNE) --saved.dictation_progress;
    // A failed write drops the stream unclosed, so the old file stays as it was.
    if (!write_all(*file, tr_encode_result(saved, trainer.exercise_words))) {
        tk::err_report_errno();
        file->clear_error();
        write_failed_box();
        return 1;
    }
    if (const int rc = file->close(); rc != 0) {
        pc::set_last_error(rc);
        tk::err_report_errno();
        write_failed_box();
        return 1;
    }
    h.dictation_progress = saved.dictation_progress;
    return 0;
}

int16_t tr_read_result_file(const std::string& path, int /*mode*/) {
    auto file = pc::open_file(path, "rb");
    if (!file) {
        if (pc::last_error() != ENOENT) tk::err_report_errno();
        return tk::input.key_word == 0x011B ? 99 : 3;
    }
    std::vector<uint8_t> bytes;
    if (!tk::file_read_all(*file, MAX_RESULT_BYTES, bytes)) {
        tk::err_report_errno();
        file->clear_error();
        write_failed_box();
        return 1;
    }
    file.reset();
    exercise_header& h = trainer.header;
    switch (tr_decode_result(bytes, h, trainer.exercise_words)) {
    case ResultCheck::damaged: {
        // Kept aside under a backup name of its own rather than deleted.
        std::string backup = tr_damaged_backup_name(path);
        if (!backup.empty() && pc::rename_file(path, backup) != 0) backup.clear();
        damaged_box(path, backup);
        tr_clear_data(2);
        return 3;
    }
    case ResultCheck::no_words:
        no_words_box();
        return 1;
    case ResultCheck::ok:
        break;
    }
    if (h.finished == 1) {
        tr_message(15);
        tr_clear_data(2);
        return 2;
    }
    return 0;
}

int16_t tr_probe_results(int index) {
    if (index < 0 || index >= RESULT_LISTS) return -1;
    for (;;) {
        // Built anew on each round, because the path dialog at the end of the loop may have
        // changed the results directory.
        std::string path = tr_results_dir();
        if (path.empty() || path.back() != '\\') path += '\\';
        path += LIST_RESULT_FILES[index];
        const int16_t r = tr_read_result_file(path, 3);
        if (r == 99) return -1;
        if (r != 3) return r;
        const int choice = tr_button_box({" Laufwerk/Verzeichnis enhält keine Ergebnisdateien! "},
                                         {"<ƒPfad ändern>", " <ƒneue Datei anlegen>", " <ƒabbrechen>"},
                                         50);
        if (choice == 2) return -1;
        if (choice == 1) return 3;
        // A path left with Esc fails the next open with Esc as the last key: cancelled.
        tr_results_path_dialog();
    }
}

int16_t tr_choose_result_file(std::string& path_out, const char* /*mask*/, int /*mode*/) {
    path_out.clear();
    char pattern[tk::NAMED_PATH_LEN + 1];
    std::snprintf(pattern, sizeof pattern, "%s", trainer.results_mask.c_str());
    const std::string chosen = tk::f_manage(pattern, 0, 'C');
    // OTHER_NAME_RESULT leaves path_out empty and so ends as cancelled below, as does Esc even
    // when a name came back.
    if (chosen != tk::OTHER_NAME_RESULT) path_out = chosen;
    if (tk::input.key_word == 0x011B || path_out.empty()) {
        path_out.clear();
        return -1;
    }
    // "A:\ERGEB\gw1999_9.fc" makes the mask "A:\ERGEB\*.FC". Without a separator npos + 1 wraps to
    // 0, and the mask is just "*.FC".
    const std::size_t slash = path_out.find_last_of("\\:");
    trainer.results_mask = path_out.substr(0, slash + 1) + "*.FC";
    return 0;
}

}  // namespace tr
