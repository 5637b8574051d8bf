#include "diagnosis/pupil_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diagnosis/data_paths.h"
#include "diagnosis/error_records.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/shared_dialogs.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/name_chooser.h"
#include "toolkit/record_fields.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/text.h"

namespace dg {

namespace {

// The two 2s are the marks after the header and after the word records; the kind and item blocks
// behind them are not counted.
constexpr std::size_t MAX_FILE_BYTES =
    HEADER_BYTES + 2 + WORD_RECORD_BYTES * MAXWORTZAHL + 2;  // all the loader reads

void inverse_box(int row, int col, const char* text) {
    const int a = tk::scr.attr_inverse;
    dg_message_box(row, col, {text}, a, a, a);
}

void write_failed_box() { inverse_box(10, 25, "Fehlerdatenspeicherung mißlungen!"); }

std::string digits_of(const char* text, std::size_t width) {
    std::string out;
    // Stops at the terminating zero or at width, so a field filled to its last byte is not read
    // beyond its end. Other characters are skipped, not treated as an end: "1a2" gives "12".
    for (std::size_t i = 0; i < width && text[i] != 0; ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) out += text[i];
    return out;
}

// The base name into the header, the full name into pupil_mask and current_pupil_file; the
// word-file name as it will be stored.
std::string build_file_name() {
    const std::string word_file = dg_stored_word_file_name(header.word_file);
    std::snprintf(header.word_file, sizeof header.word_file, "%s", word_file.c_str());
    const std::string base = dg_pupil_base_name(header);
    std::snprintf(header.base_name, sizeof header.base_name, "%s", base.c_str());
    // From here on pupil_mask names one file instead of a pattern; dg_choose_pupil_file() and
    // dg_load_pupil_file() put the "*" back before they open the chooser.
    paths.pupil_mask = path_dir(paths.pupil_mask) + base + path_ext(paths.pupil_mask);
    paths.current_pupil_file = paths.pupil_mask;
    return paths.pupil_mask;
}

// 0 free or renamed to a free number, -1 cancelled.
int check_name_free() {
    // Each round builds the name again from the header, so a raised pupil number is tested like
    // the first one and may be raised once more.
    for (;;) {
        const std::string full = build_file_name();
        if (!pc::exists(full)) return 0;
        const std::string shown = "   -> " + tk::txt_right(full.c_str(), 13);
        const int choice = dg_button_box(
            {" Schüler- oder Übungs_Nr. bereits vorhanden!", " ", shown.c_str()},
            {"<ƒkorrigieren>", "<ƒabbrechen>"});
        const int number = std::atoi(header.pupil_number);
        // At 999 the number cannot be raised: a taken name is never reported as free.
        if (choice != 0 || number >= 999) return -1;
        // The number passes through atoi(), so leading zeros are lost: "007" becomes "8". The
        // limit of 999 keeps it within the three digits that header_ok() accepts.
        std::snprintf(header.pupil_number, sizeof header.pupil_number, "%s",
                      std::to_string(number + 1).c_str());
    }
}

// TAV_D is created on the spot when it is missing. 0 created.
int make_pupil_dir(const std::string& dir) {
    // Splits "C:\TAV_D\" into "C:" and "\TAV_D\"; a path without a drive is passed on with an
    // empty drive text.
    const std::string drive = dir.size() >= 2 && dir[1] == ':' ? dir.substr(0, 2) : "";
    return tk::svc_make_dir(drive.c_str(), dir.substr(drive.size()).c_str());
}

bool directory_missing(const std::string& full) {
    std::string dir = path_dir(full);
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    // The error code is read before pc::exists(), which might change it. Both conditions count:
    // ENOENT from the open, and a directory that really is not there.
    return pc::last_error() == ENOENT && !pc::exists(dir);
}

std::unique_ptr<pc::File> open_for_writing(const std::string& full) {
    auto file = pc::open_file(full, "wb");
    // One second attempt, and only when the directory was missing; any other failure goes straight
    // to the error report.
    if (!file && directory_missing(full)) {
        if (make_pupil_dir(path_dir(full)) != 0) return nullptr;
        file = pc::open_file(full, "wb");
    }
    if (!file) tk::err_report_errno();
    return file;
}

bool write_bytes(pc::File& file, const std::vector<uint8_t>& bytes) {
    // The error flag is tested as well as the count, since a stream may accept all bytes and still
    // have failed.
    return file.write(bytes.data(), bytes.size()) == bytes.size() && !file.error();
}

bool write_mark(pc::File& file) {
    std::vector<uint8_t> mark;
    tk::FieldWriter(mark).i16(BLOCK_MARK);
    return write_bytes(file, mark);
}

// This order is the file format. dg_decode_pupil_file() expects a mark straight after the header
// and ends the word records at the next one.
bool write_file_body(pc::File& file) {
    std::vector<uint8_t> bytes;
    dg_encode_header(header, bytes);
    if (!write_bytes(file, bytes) || !write_mark(file)) return false;
    dg_mark_inner_blanks();
    // Bounded by the table size too, so a header count above MAXWORTZAHL cannot read past
    // word_table.
    for (int i = 0; i < std::min<int>(header.item_count, MAXWORTZAHL); ++i) {
        bytes.clear();
        dg_encode_word_record(words.word_table[i], bytes);
        if (!write_bytes(file, bytes)) return false;
    }
    // The chain stops at the first failure, so nothing is written behind a broken block. The two
    // block writers return 0 for success, unlike write_mark().
    return write_mark(file) && dg_write_kind_block(file) == 0 && write_mark(file) &&
           dg_write_item_block(file) == 0 && write_mark(file);
}

// Mode 0. A failed write leaves the old file in place: the stream is dropped unclosed.
void write_pupil_file() {
    // Comes first because it also fills word_file and base_name in the header, which is then
    // written to the file.
    const std::string full = build_file_name();
    header.file_mark = PUPIL_FILE_MARK;
    auto file = open_for_writing(full);
    if (!file) return;
    if (!write_file_body(*file)) {
        tk::err_report_errno();
        // The stream's error is cleared only after the report.
        file->clear_error();
        write_failed_box();
        return;
    }
    // Buffered data may fail only at closing, so success is announced after it. close() returns
    // the error code itself, which is handed to pc::set_last_error() for err_report_errno() to
    // find.
    if (const int rc = file->close(); rc != 0) {
        pc::set_last_error(rc);
        tk::err_report_errno();
        write_failed_box();
        return;
    }
    inverse_box(10, 25, "Fehlerdaten erfolgreich gespeichert!");
    // Only a successful save clears the analysis; after a failure the data stay in memory and can
    // be saved again.
    dg_clear_analysis();
}

// The length is tested first: with min 1 an empty number fails, and 1000 fails with max 3.
bool all_digits(const char* text, std::size_t min, std::size_t max) {
    const std::size_t len = std::strlen(text);
    if (len < min || len > max) return false;
    for (std::size_t i = 0; i < len; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The fields every loader relies on, and the pupil and exercise numbers of the file name.
bool header_ok(const pupil_header& h) {
    // Exactly one digit from 1 to 9: the second byte must be the terminating zero.
    return dg_header_fields_ok(h) && all_digits(h.pupil_number, 1, 3) &&
           h.exercise_number[0] >= '1' && h.exercise_number[0] <= '9' &&
           h.exercise_number[1] == 0;
}

std::string upper_copy(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool names_free_text(const char* word_file) {
    // Searched in upper case, so ".#ft" is recognised too.
    return upper_copy(word_file).find(".#FT") != std::string::npos;
}

// One field list for reading and writing: io is a FieldReader or a writer, so both directions keep
// the same order and widths. A change here changes the format of existing files.
constexpr auto word_record_fields = [](auto& io, auto& item) {
    io.i16(item.index);
    io.text(item.model, sizeof item.model);
    io.text(item.pupil, sizeof item.pupil);
    io.i16(item.error_count);
    io.u8(item.flag);
    io.u8(item.spare);
};

// The data root becomes the part of the file's directory before its TAV_D component.
void move_data_root(const std::string& path, const char* word_file) {
    const std::string dir = path_dir(path);
    // The last TAV_D component counts, and the position found in the upper-case copy fits dir
    // because each character is converted singly. "C:\SCHULE\TAV_D\" gives the root "C:\SCHULE".
    // Without such a component the root stays as it is.
    const std::size_t at = upper_copy(dir).rfind("\\TAV_D\\");
    if (at != std::string::npos) dg_set_data_root(dir.substr(0, at));
    // A file stored without a word-file name keeps the root's word-file pattern.
    const std::string name = word_file[0] != 0 ? word_file : "*.#WN";
    // Built after the root has been moved, so the word file is looked for beside the pupil file's
    // own TAV_D.
    paths.word_mask = dg_root_subdir(paths.data_root, "WORT_D\\") + name;
}

}  // namespace

// Reduces any path to an 8.3 name: the directory is dropped, unsuitable characters are left out,
// and stem and extension are cut to 8 and 3. "D:\X\WALDSPAZIERGANG.TEXT" becomes "WALDSPAZ.TEX".
std::string dg_stored_word_file_name(const char* name) {
    // Bounded by the field size, because a field read from a file may lack its terminating zero.
    const std::string_view whole(name, strnlen(name, sizeof pupil_header::word_file));
    const std::size_t cut = whole.find_last_of("\\/:");
    const std::string_view last = cut == std::string_view::npos ? whole : whole.substr(cut + 1);
    auto name_chars = [](std::string_view part, std::size_t most) {
        std::string out;
        for (const char c : part.substr(0, part.find('.')))
            if (out.size() < most && dos_name_char(static_cast<unsigned char>(c))) out += c;
        return out;
    };
    const std::string stem = name_chars(last, 8);
    const std::size_t dot = last.find('.');
    const std::string ext = dot == std::string_view::npos ? "" : name_chars(last.substr(dot + 1), 3);
    // An extension alone is no name: ".TXT" gives an empty result.
    if (stem.empty()) return "";
    return ext.empty() ? stem : stem + "." + ext;
}

bool dg_header_fields_ok(const pupil_header& h) {
    // The bounds on item_count protect word_table, which the loader fills by index; a file with 0
    // items is refused as well.
    return tk::txt_is_letter(static_cast<unsigned char>(h.surname[0])) && h.item_count >= 1 &&
           h.item_count <= MAXWORTZAHL && dg_word_file_name_ok(h.word_file) &&
           dg_base_name_ok(h.base_name);
}

// An empty name passes, since a file may be stored without one; move_data_root() then uses a
// pattern.
bool dg_word_file_name_ok(const char* name) { return name[0] == 0 || dos_file_name(name); }

bool dg_base_name_ok(const char* base) {
    // No dot is allowed, because the extension is appended to the base name later.
    return base[0] == 0 || (std::strchr(base, '.') == nullptr && dos_file_name(base));
}

// Up to three characters of the word file, the pupil's digits, "_" and one exercise digit:
// WALD.#WN, 12 and 1 give "WAL12_1", AB.#WN gives "AB12_1". With a three-digit number the length
// is 3 + 3 + 1 + 1 = 8, just what a DOS name holds.
std::string dg_pupil_base_name(const pupil_header& h) {
    const std::string word_file = dg_stored_word_file_name(h.word_file);
    const std::string base = word_file.substr(0, std::min<std::size_t>(3, word_file.find('.')));
    const std::string exercise = digits_of(h.exercise_number, sizeof h.exercise_number);
    return base + digits_of(h.pupil_number, sizeof h.pupil_number) + "_" + exercise.substr(0, 1);
}

void dg_read_word_record(tk::FieldReader& r, word_item& item) { word_record_fields(r, item); }

void dg_encode_word_record(const word_item& item, std::vector<uint8_t>& out) {
    tk::encode_record(item, out, word_record_fields);
}

// The whole table is written whatever its contents, so the block has the same size in every file.
void dg_encode_kind_block(std::vector<uint8_t>& out) {
    tk::FieldWriter w(out);
    for (const kind_record& k : records.kind_table) {
        w.i16(k.code);
        w.i16(k.listed);
        w.i16(k.total);
        for (int16_t ref : k.refs) w.i16(ref);
    }
}

void dg_encode_item_block(int n, std::vector<uint8_t>& out) {
    tk::FieldWriter w(out);
    // As many lists as there are items, capped at the table size. Each list is written with all
    // its entry slots, used or not, which keeps the records equally long.
    for (int i = 0; i < n && i < MAXWORTZAHL; ++i) {
        const item_error_list& list = records.item_error_lists[i];
        w.i16(list.item);
        w.i16(list.entries);
        for (const error_entry& e : list.entry) {
            w.i16(e.code);
            w.i16(e.count);
        }
    }
}

int dg_write_kind_block(pc::File& file) {
    std::vector<uint8_t> bytes;
    dg_encode_kind_block(bytes);
    return write_bytes(file, bytes) ? 0 : 1;
}

int dg_write_item_block(pc::File& file) {
    std::vector<uint8_t> bytes;
    dg_encode_item_block(header.item_count, bytes);
    return write_bytes(file, bytes) ? 0 : 1;
}

// Mode 1 writes nothing and returns the result of the name check. Any other mode saves and returns
// 0; the outcome of the save is shown to the user by write_pupil_file() itself.
int dg_write_pupil_file(int mode) {
    if (mode == 1) return check_name_free();
    write_pupil_file();
    return 0;
}

PupilFileCheck dg_decode_pupil_file(const std::vector<uint8_t>& bytes, LoadedPupilFile& out) {
    out = LoadedPupilFile{};
    const bool header_read = dg_decode_header(bytes.data(), bytes.size(), out.header);
    if (bytes.size() < HEADER_BYTES) return PupilFileCheck::format_error;
    // Tested before the header's fields, so a free text gets its own message even where its header
    // would fail the checks below.
    if (names_free_text(out.header.word_file)) return PupilFileCheck::free_text;
    if (!header_read || !header_ok(out.header)) return PupilFileCheck::format_error;

    tk::FieldReader r(bytes.data() + HEADER_BYTES, bytes.size() - HEADER_BYTES);
    if (r.i16() != BLOCK_MARK) return PupilFileCheck::format_error;
    // A header that promises more records than follow: the count is cut to the records present.
    for (int i = 0; i < out.header.item_count; ++i) {
        // A fresh record each round, taken over only when it was read completely; a record cut off
        // in the middle refuses the file.
        word_item item;
        word_record_fields(r, item);
        if (!r.ok()) return PupilFileCheck::format_error;
        out.items.push_back(item);
        // Ends at the mark or at the end of the data. A header announcing 40 items with the mark
        // after the 25th gives 25 items, and the count is corrected below. The mark is only peeked
        // at, not consumed.
        if (r.left() < 2 || r.peek_i16() == BLOCK_MARK) break;
    }
    out.header.item_count = static_cast<int16_t>(out.items.size());
    // Tested last, so trainer_made means a readable file that may not be edited, while a damaged
    // one is reported as a format error.
    if (out.header.trainer_mark != 0) return PupilFileCheck::trainer_made;
    return PupilFileCheck::ok;
}

int dg_load_pupil_file_at(const std::string& path) {
    auto file = pc::open_file(path, "rb");
    if (!file) {
        tk::err_report_errno();
        return 0;
    }
    paths.current_pupil_file = path;
    std::vector<uint8_t> bytes;
    LoadedPupilFile loaded;
    const PupilFileCheck check = tk::file_read_all(*file, MAX_FILE_BYTES, bytes)
                                     ? dg_decode_pupil_file(bytes, loaded)
                                     : PupilFileCheck::format_error;
    file->close();
    switch (check) {
    case PupilFileCheck::free_text:
        inverse_box(8, 20, " Freie Texte können nicht editiert werden! ");
        return 0;
    case PupilFileCheck::format_error:
        dg_msg_format_error(path.c_str());
        return 0;
    case PupilFileCheck::trainer_made:
        inverse_box(8, 20, " MIRK-Ergebnisse können nicht verändert werden! ");
        return 0;
    case PupilFileCheck::ok:
        break;
    }
    dg_clear_analysis();  // the evaluation's header and words are replaced
    header = loaded.header;
    const int n = header.item_count;
    for (int i = 0; i < n; ++i) words.word_table[i] = loaded.items[i];
    words.item_count = n;
    move_data_root(path, header.word_file);
    dg_clear_item_lists();
    return 1;
}

int dg_load_pupil_file() {
    std::string mask = paths.pupil_mask;
    // Without .FD in the mask no chooser is opened and nothing is loaded.
    if (upper_copy(mask).find(".FD") == std::string::npos) return 0;
    // After a save the mask names a single file; it is widened to all files of that extension in
    // the same directory.
    if (mask.find('*') == std::string::npos) mask = path_dir(mask) + "*" + path_ext(mask);
    char pattern[tk::NAMED_PATH_LEN + 1] = {};
    std::snprintf(pattern, sizeof pattern, "%s", mask.c_str());
    const std::string chosen = tk::f_manage(pattern, 0, 'C');
    if (tk::input.key_word == tk::KEY_ESC || chosen.empty()) return 0;
    return dg_load_pupil_file_at(chosen);
}

}  // namespace dg
