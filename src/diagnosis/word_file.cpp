#include "diagnosis/word_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "diagnosis/data_paths.h"
#include "diagnosis/error_records.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "platform/dos.h"
#include "toolkit/errors.h"
#include "toolkit/file_selector.h"
#include "toolkit/files.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dg {

WordFileState word_file;

void reset_word_file_state() { word_file = WordFileState{}; }

namespace {

constexpr int LF = '\n', CR = '\r', CTRL_Z = 0x1A;
constexpr int ITEM_ATTRIBUTE = 3;  // an item of the character/attribute layout counts with it
constexpr std::size_t PROBE_BLOCK = 80;
constexpr std::size_t MAX_WORD_FILE_BYTES = 1 << 20;  // far beyond 300 items in either layout

bool text_layout() { return word_file.layout_flag == 1; }

void box(int row, int col, std::initializer_list<const char*> lines) {
    const int a = tk::scr.attr_normal;
    dg_message_box(row, col, lines, a, a, a);
}

// One character of the item stream and, in the character/attribute layout, its attribute.
struct Cell {
    int c = -1;     // -1 at the end of the file
    int attr = 0;
    std::size_t bytes = 0;  // bytes read for it, to put it back
};

// In the inverted form a character is stored as 255 minus its value, so 0x9E reads as 0x61, 'a';
// the attribute is taken as it stands. If the file ends between a character and its attribute,
// attr stays 0 and bytes 1, so unget still steps back by the right amount.
Cell next_cell(WordSource& file) {
    Cell cell;
    const int b = file.get();
    if (b < 0) return cell;
    cell.bytes = 1;
    // Line ends of the text layout stay plain in the complemented form.
    const bool plain = text_layout() && (b == LF || b == CR);
    cell.c = word_file.word_file_inverted && !plain ? 255 - b : b;
    if (!text_layout()) {
        const int a = file.get();
        if (a >= 0) {
            cell.attr = a;
            cell.bytes = 2;
        }
    }
    return cell;
}

bool item_char(int c) {
    return tk::txt_is_letter(c) || c == '_' || c == '~' || c == INNER_BLANK;
}

void too_long_box(const char* item) {
    char line[64];
    std::snprintf(line, sizeof line, " Achtung:  Das Wort  %30s..  ", item);
    box(10, 15, {line, " kann nicht bearbeitet werden!", " Die max. Wortlänge beträgt 27 Zeichen! "});
}

void blank_after_tilde_box(const char* item) {
    char line[64];
    std::snprintf(line, sizeof line, "  \"..%s..\"", item);
    box(8, 15, {" Achtung: Die Wortdatei ist fehlerhaft (Formatfehler)! ",
                " Das folgende Wort kann nicht bearbeitet werden!", line});
}

void too_many_items_box() {
    char line[64];
    std::snprintf(line, sizeof line, "              %-d (max. mögliche) Einträge", MAXWORTZAHL);
    box(10, 20, {" ACHTUNG:    Die Wörterdatei enthält mehr als     ", line,
                 " Überzählige Einträge werden nicht bearbeitet!"});
}

bool letters_and_blanks(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && !tk::txt_is_letter(static_cast<unsigned char>(*text))) return false;
    return true;
}

std::string upper(std::string text) {
    tk::txt_upper(text.data());
    return text;
}

// Model and pupil spelling start out equal, and the counts in header and words are kept in step.
void store_item(int n, const char* item) {
    word_item& w = words.word_table[n];
    w = word_item{};
    w.index = static_cast<int16_t>(n);
    std::snprintf(w.model, sizeof w.model, "%s", item);
    std::snprintf(w.pupil, sizeof w.pupil, "%s", item);
    header.item_count = static_cast<int16_t>(n + 1);
    words.item_count = n + 1;
}

// Refused or empty items are skipped without ending the load; each call consumes at least one
// byte, so the loop comes to an end. The limit is tested only once a further valid item has been
// read, so a file with exactly MAXWORTZAHL words and some blank lines after them brings no box.
void read_items(WordSource& file) {
    char item[ITEM_FIELD];
    while (!file.at_end()) {
        if (dg_read_word_item(item, file) != 1 || !item[0] || !letters_and_blanks(item)) continue;
        if (words.item_count == MAXWORTZAHL) {
            too_many_items_box();
            return;
        }
        store_item(words.item_count, item);
    }
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
    auto file = pc::open_file(path, "rb");
    if (!file) return false;
    const bool ok = tk::file_read_all(*file, MAX_WORD_FILE_BYTES, bytes);
    file->close();
    return ok;
}

// CR LF as LF, up to limit bytes; stop_at_eof ends at 0x1A as DOS text mode does.
std::vector<uint8_t> crlf_to_lf(const std::vector<uint8_t>& raw, std::size_t limit, bool stop_at_eof) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < raw.size() && out.size() < limit; ++i) {
        if (stop_at_eof && raw[i] == CTRL_Z) break;
        // Only a CR directly before LF is dropped: 41 0D 0A 42 becomes 41 0A 42, while a lone CR
        // stays.
        if (!(raw[i] == CR && i + 1 < raw.size() && raw[i + 1] == LF)) out.push_back(raw[i]);
    }
    return out;
}

}  // namespace

// text_bytes_ is built from raw_, so raw_ must stay declared before it in the class.
WordSource::WordSource(std::vector<uint8_t> raw)
    : raw_(std::move(raw)), text_bytes_(crlf_to_lf(raw_, raw_.size(), true)) {}

int WordSource::get() { return pos_ < view().size() ? view()[pos_++] : -1; }

// Going back further than the start stops at 0; a Cell from the end of the file has bytes 0 and
// moves nothing.
void WordSource::unget(std::size_t n) { pos_ = n > pos_ ? 0 : pos_ - n; }

std::vector<uint8_t> WordSource::probe_bytes(std::size_t n) const { return crlf_to_lf(raw_, n, false); }

// Decides by the first 160 bytes. A second byte below 0x20 is taken as an attribute. Otherwise a
// LF in the first 80 bytes, or a file shorter than that, means text. With no such LF, 100 bytes
// are taken as the attribute layout and 160 or more are refused with a box. LF is searched
// uncomplemented, as next_cell leaves line ends plain.
int dg_probe_word_layout(WordSource& file, const char* name) {
    const std::vector<uint8_t> bytes = file.probe_bytes(2 * PROBE_BLOCK);
    file.rewind();
    if (bytes.size() < 2 || bytes[1] < 0x20) {
        word_file.layout_flag = 0;
        return 1;
    }
    // The first block is searched as a text: up to its first NUL byte.
    const std::size_t first = std::min(bytes.size(), PROBE_BLOCK);
    bool line_end = first < PROBE_BLOCK;  // the end of the file came first
    for (std::size_t i = 0; i < first && bytes[i] != 0 && !line_end; ++i) line_end = bytes[i] == LF;
    if (line_end) {
        word_file.layout_flag = 1;
        file.use_text_view(true);
        return 1;
    }
    if (bytes.size() >= 2 * PROBE_BLOCK) {
        dg_msg_format_error(name);
        return 0;
    }
    word_file.layout_flag = 0;
    return 1;
}

// Returns 1 with an item, 0 when nothing usable was found, which need not be the end of the file.
// The character that ends an item is consumed with it.
int dg_read_word_item(char* item, WordSource& file) {
    std::memset(item, 0, ITEM_FIELD);
    uint8_t attrs[ITEM_FIELD] = {};
    if (file.at_end()) return 0;
    int p = 0;
    for (;;) {
        Cell cell = next_cell(file);
        if (cell.c < 0 || cell.c == LF) break;
        if (!text_layout() && cell.c == ' ') break;
        // A hyphen never enters the item: before a line end it joins the two lines, elsewhere the
        // character after it is taken in its place. "Haus-" and "bau" on two lines give "Hausbau",
        // and so does "Haus-bau".
        if (text_layout() && cell.c == '-') {
            cell = next_cell(file);
            if (cell.c == LF) continue;  // the item goes on in the next line
            if (cell.c < 0) break;
        }
        if (!item_char(cell.c)) break;
        if (p == MAX_ITEM_LEN) {
            too_long_box(item);
            // The rest of the word is read away, or its tail would come back as an item of its
            // own.
            if (tk::txt_is_letter(static_cast<unsigned char>(item[p - 1])))
                for (Cell skip = next_cell(file);
                     skip.c >= 0 && (tk::txt_is_letter(skip.c) || skip.c == '_');
                     skip = next_cell(file)) {
                }
            std::memset(item, 0, ITEM_FIELD);
            break;
        }
        if (cell.c == '_') continue;
        // Stands for a blank inside an item: "zu~Haus" becomes "zu Haus". A real blank after it is
        // a format error and drops the item; anything else is put back with its attribute, so that
        // pairs stay aligned.
        if (cell.c == '~' || cell.c == INNER_BLANK) {
            item[p++] = ' ';
            const Cell after = next_cell(file);
            if (after.c == ' ') {
                blank_after_tilde_box(item);
                std::memset(item, 0, ITEM_FIELD);
                break;
            }
            file.unget(after.bytes);
            continue;
        }
        attrs[p] = static_cast<uint8_t>(cell.attr);
        item[p++] = static_cast<char>(cell.c);
    }
    if (!item[0]) return 0;
    if (text_layout()) return 1;
    // One character with the attribute is enough. Blanks made from '~' leave 0 in attrs and do not
    // count.
    return std::memchr(attrs, ITEM_ATTRIBUTE, sizeof attrs) != nullptr ? 1 : 0;
}

int dg_load_word_file() {
    const std::string dir = path_dir(paths.word_mask);
    // The closing backslash is cut off except for a root such as "C:\", which needs it.
    const std::string start = dir.size() > 3 ? dir.substr(0, dir.size() - 1) : dir;
    const std::string chosen = tk::f_choose_file(start, paths.word_mask.substr(dir.size()), "*.#W*", 1);
    if (chosen.empty()) return 0;
    return dg_load_word_file_at(chosen);
}

int dg_load_word_file_at(const std::string& path) {
    word_file.word_file_inverted = upper(path).find(".#WX") != std::string::npos ? 1 : 0;
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes)) {
        tk::err_report_errno();
        paths.current_word_file = "unbenannt";
        return 0;
    }
    paths.current_word_file = path.substr(0, 50);
    // The evaluation read its words from this table: it goes with them.
    dg_clear_analysis();
    words.word_table.fill(word_item{});
    words.item_count = 0;
    header.item_count = 0;

    WordSource file(std::move(bytes));
    if (!dg_probe_word_layout(file, path.c_str())) return 0;
    read_items(file);

    dg_move_root_before(path, "WORT_D");
    std::memset(header.word_file, 0, sizeof header.word_file);
    const std::string name = (path_stem(path) + path_ext(path)).substr(0, sizeof header.word_file - 1);
    std::memcpy(header.word_file, name.data(), name.size());
    dg_clear_item_lists();
    if (words.item_count > 0 && words.word_table[0].model[0]) return dg_offer_item_list();
    box(10, 25, {" FEHLER: Die Wortdatei enthält keine Einträge! "});
    return 0;
}

}  // namespace dg
