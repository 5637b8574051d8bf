#include "diagnosis/free_text_choice.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/free_text.h"
#include "diagnosis/pupil_choice.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/text_encoding.h"
#include "diagnosis/word_file.h"
#include "toolkit/errors.h"
#include "toolkit/file_selector.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

constexpr std::size_t PROBE_BYTES = 65536;  // more than any free text or word file
constexpr int PREVIEW_WIDTH = 60;
constexpr uint16_t KEY_ESC = 0x011B;

void box(int row, int col, std::initializer_list<const char*> lines) {
    const int a = tk::scr.attr_normal;
    dg_message_box(row, col, lines, a, a, a);
}

void msg_too_long() {
    dg_message_box(3, 20, {" FEHLER:                             ", " Der ausgewählte Text ist zu lang!", " Analyse nicht möglich!"},
                   tk::scr.attr_bright, tk::scr.attr_normal, tk::scr.attr_normal);
}

bool is_allowed_control(unsigned char b) { return b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A; }

bool has_no_control(std::string_view bytes, bool inverted) {
    return std::none_of(bytes.begin(), bytes.end(), [inverted](char c) {
        auto b = static_cast<unsigned char>(c);
        if (inverted && b != '\r' && b != '\n') b = static_cast<unsigned char>(0xFF - b);
        return b < 0x20 && !is_allowed_control(b);
    });
}

// A word file stored inverted (every byte but CR and LF complemented, as *.#WX) holds mostly
// bytes above 0x7F; a file in the character/attribute layout, whose attributes look like
// inverted text, holds mostly bytes below.
bool stored_inverted(std::string_view bytes) {
    const auto high = std::count_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto breaks = std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
    return 2 * high > static_cast<long>(bytes.size()) - breaks && has_no_control(bytes, true);
}

// Text is what an editor writes in code page 437 or UTF-8, lines of any length: no NUL, no
// UTF-16 (its byte-order marks; without them its NUL bytes), no control byte but TAB, CR, LF,
// form feed and the end-of-file mark 0x1A; or such a text stored inverted.
bool is_text(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return false;
    if (bytes.find('\0') != std::string_view::npos) return false;
    return has_no_control(bytes, false) || stored_inverted(bytes);
}

// Lines of at most 60 characters, each cut after a sentence mark or before a blank.
std::vector<std::string> preview_lines(std::string text) {
    dg_blank_line_breaks(text);
    std::vector<std::string> lines;
    std::size_t s = 0;
    while (s < text.size()) {
        s = std::min(text.find_first_not_of(' ', s), text.size());
        if (s >= text.size()) break;
        std::size_t end = text.size();
        if (text.size() - s > PREVIEW_WIDTH) {
            end = s + PREVIEW_WIDTH;
            // The search runs back from the 61st character, so a blank just after 60 full
            // characters still ends the line there. A sentence mark stays on its line and must
            // therefore lie within the 60. With neither, the cut falls at 60. A blank at offset 55
            // of a 70-character text gives a line of 55, and the next starts at 56.
            for (std::size_t k = s + PREVIEW_WIDTH; k > s; --k) {
                if (text[k] == ' ') {
                    end = k;
                    break;
                }
                if (dg_is_sentence_mark(text[k]) && k < s + PREVIEW_WIDTH) {
                    end = k + 1;
                    break;
                }
            }
        }
        lines.push_back(text.substr(s, end - s));
        s = end;
    }
    return lines;
}

void preview(const std::string& text, const char* path) {
    const std::vector<std::string> lines = preview_lines(text);
    // These pointers lead into lines, which must stay unchanged until the viewer returns.
    std::vector<const char*> ptrs;
    for (const std::string& line : lines) ptrs.push_back(line.c_str());
    std::string head = path;
    // A longer path keeps its last 57 characters behind three dots, 60 in all.
    if (head.size() > PREVIEW_WIDTH) head = "..." + head.substr(head.size() - (PREVIEW_WIDTH - 3));
    tk::show_arr(ptrs.data(), static_cast<int>(ptrs.size()), "", head.c_str(), 3, 5, 10, PREVIEW_WIDTH,
                 tk::scr.attr_inverse_bright, 0);
}

// Counts the runs of letters on screen; false when there are too many.
bool count_words(const std::string& text) {
    const int normal = tk::scr.attr_normal;
    tk::win_open(10, 20, 5, 39, normal, normal, 1);
    tk::scr_put_text_parts(11, 23, "...überprüfe Text/Datei ", 7, 1, 0, 1);
    int count = 0;
    bool in_word = false;
    for (const char c : text) {
        const bool letter = tk::txt_is_letter(static_cast<unsigned char>(c)) != 0;
        if (letter && !in_word) {
            ++count;
            char line[40];
            std::snprintf(line, sizeof line, " Wortanzahl: %d", count);
            tk::scr_put_run(13, 23, ' ', 33, normal);
            tk::scr_put_text(13, 23, line, normal);
            // The 300th run of letters ends the count. Runs of more than 26 letters count here
            // too, although the reader passes over them.
            if (count > FREE_TEXT_MAX_WORDS) {
                tk::win_close();
                msg_too_long();
                return false;
            }
        }
        in_word = letter;
    }
    tk::scr_put_text(15, 23, "...weiter mit beliebiger Taste", tk::scr.attr_inverse);
    tk::m_wait_input(1);
    tk::win_close();
    return true;
}

}  // namespace

int dg_probe_text_file(pc::File& stream) {
    std::string bytes(PROBE_BYTES, '\0');
    bytes.resize(stream.read(bytes.data(), bytes.size()));
    const bool failed = stream.error();
    stream.clear_error();
    stream.seek(0, SEEK_SET);
    if (failed) {
        tk::err_report_errno();
        return 1;
    }
    if (is_text(bytes)) return 0;
    box(10, 15, {" FEHLER: Funktion wird abgebrochen! ", " Binärdatei oder Formatfehler! "});
    return 1;
}

int dg_check_free_text(const char* path) {
    pc::FindData found;
    if (pc::find_first(path, 0, found) != 0) {
        // Without an error code the report would have no cause to show, so a missing file is named
        // as one.
        if (pc::last_error() == 0) pc::set_last_error(ENOENT);
        tk::err_report_errno();
        return 1;
    }
    const long size = found.size;
    if (size < FREE_TEXT_MIN_BYTES || size > FREE_TEXT_MAX_BYTES) {
        msg_too_long();
        return 1;
    }
    auto stream = pc::open_file(path, "rb");
    if (!stream) {
        tk::err_report_errno();
        return 1;
    }
    if (dg_probe_text_file(*stream)) return 1;
    std::string text(static_cast<std::size_t>(size), '\0');
    text.resize(stream->read(text.data(), text.size()));
    stream->close();
    if (text.empty() || text[0] == 0) return 1;
    text.resize(strnlen(text.data(), text.size()));
    // Must come before the preview and the count, so that umlauts count as letters and do not
    // split words.
    dg_text_as_cp437(text);

    const int answer = dg_button_box({" Wollen Sie den Text vor der Analyse ansehen? "},
                                     {"<ƒnein, weiter>", "<ƒja, ansehen>", "<ƒzurück>"});
    if (answer == 2 || answer < 0) return 1;
    if (answer == 1) preview(text, path);
    return count_words(text) ? 0 : 1;
}

int dg_choose_free_text(char* path) {
    word_file.layout_flag = 1;
    dg_show_workflow_hint();
    std::string start = path_dir(paths.word_mask);
    if (start.size() > 3 && start.back() == '\\') start.pop_back();
    const std::string chosen = tk::f_choose_file(start, "*.*", "*.*", 1);
    if (tk::input.key_word == KEY_ESC || chosen.empty()) return 1;
    const std::string name = path_stem(chosen) + path_ext(chosen);
    // The path and the name go into fixed fields of the header and the path buffers.
    if (chosen.size() > 50 || !dos_file_name(name.c_str())) {
        box(10, 20, {" FEHLER: Dateiname oder Pfad zu lang! ", " Analyse nicht möglich!"});
        return 1;
    }
    std::snprintf(path, 51, "%s", chosen.c_str());
    if (dg_check_free_text(path)) return 1;

    // From here on the header and the word table are this text's: a loaded evaluation goes.
    // The name goes in first: the pupil choice takes the next free exercise of this text, so
    // an existing analysis of it is never written over.
    dg_clear_analysis();
    tk::txt_copy_bounded(header.word_file, 12, name.c_str());
    char pupil_path[51] = {};
    if (!dg_take_pupil(pupil_path)) return 1;
    tk::txt_copy_bounded(header.word_file, 12, name.c_str());

    auto stream = pc::open_file(path, "rb");
    if (!stream) {
        tk::err_report_errno();
        return 1;
    }
    dg_clear_word_table();
    const int r = dg_read_free_text(*stream);
    stream->close();
    if (r == -1) {
        box(3, 20, {" FEHLER:  Datei kann nicht geöffnet werden! ", "          Keine Analyse durchgeführbar!"});
        return 1;
    }
    return r;
}

}  // namespace dg
