#include "diagnosis/test_text.h"

#include <algorithm>
#include <cstring>

#include "diagnosis/analysis_print.h"
#include "diagnosis/corrected_text.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/free_text.h"
#include "diagnosis/help_hook.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "diagnosis/free_text_choice.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/file_selector.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace dg {

TestTextState test_text;

void reset_test_text_state() { test_text = TestTextState{}; }

namespace {

constexpr int PAGE_LINES = 15;
constexpr int FIRST_ROW = 6;
constexpr int TEXT_COL = 5;
// Printing starts its line counter here to allow for the heading: the first page ends after 45 - 8
// = 37 text lines, later ones after 45.
constexpr int PRINT_FIRST_COUNT = 8;
constexpr int PRINT_PAGE = 45;
constexpr unsigned char TILDE = '~';

bool is_letter(unsigned char c) { return tk::txt_is_letter(c) != 0; }

int item_total() { return std::clamp<int>(header.item_count, 0, MAXWORTZAHL); }

// Makes texts comparable whichever sign stands for a blank inside an item. Characters are replaced
// one for one, so columns and lengths stay valid.
std::string as_blanks(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) == INNER_BLANK || c == '~') c = ' ';
    return text;
}

// The lines of the text, read, cleaned and cut to at most 71 characters.
class TextLines {
public:
    TextLines(pc::File& file, bool inverted) : file_(file), inverted_(inverted) {}
    // false at the end of the text or after a read error. joins: a '-' at the end of out
    // stood right before the file's line end, where the word-file reader joins the lines.
    bool next(std::string& out, bool& joins) {
        if (pending_.empty()) {
            if (!more()) return false;
            // Whole lines: a piece cut off inside a word would no longer match its item.
            const int got = tk::file_read_text_line(out, file_, inverted_);
            if (got < 0) return false;
            line_joins_ = got == 1 && !out.empty() && out.back() == '-';
            dg_clean_text_line(out);
            out.erase(out.find_last_not_of(' ') + 1);
        } else {
            out = pending_;
            pending_.clear();
        }
        joins = line_joins_;
        if (out.size() > TEST_TEXT_WIDTH) {
            joins = false;
            // Cut before the last blank that leaves at most 71 characters; a line without one
            // is cut at 71.
            const std::size_t blank = out.rfind(' ', TEST_TEXT_WIDTH);
            const bool at_blank = blank != std::string::npos && blank >= 1;
            pending_ = out.substr(at_blank ? blank + 1 : TEST_TEXT_WIDTH);
            out.erase(at_blank ? blank : TEST_TEXT_WIDTH);
        }
        return true;
    }
    bool more() {
        if (!pending_.empty()) return true;
        const int c = file_.getc();
        if (c < 0) return false;
        file_.ungetc(c);
        return true;
    }
    void rewind() {
        file_.clear_error();
        file_.seek(0, SEEK_SET);
        pending_.clear();
    }

private:
    pc::File& file_;
    bool inverted_;
    std::string pending_;
    bool line_joins_ = false;
};

int ask_kind() {
    for (;;) {
        const int answer = dg_button_box({" Wie soll der Schülertext ausgeben werden? ", "  "},
                                         {" ƒkorrigiert ", " ƒnicht korrigiert ", " ƒHilfe"});
        if (answer == 1) return TEXT_UNCORRECTED;
        // The first button and Esc both choose the corrected text. Help shows its page and asks
        // again; the help context set for it stays until dg_output_test_text restores the old one.
        if (answer != 2) return TEXT_CORRECTED;
        tk::input.help_context = help_keys::TEXTAUS;
        dg_show_help();
    }
}

void msg_missing(const std::string& path) {
    std::string line = " FEHLER: \"" + path + "\" ";
    while (line.size() < 40) line += "  ";
    dg_message_box(10, 20, {line.c_str(), "   Wort-/Übungsdatei nicht auffindbar!"}, tk::scr.attr_bright,
                   tk::scr.attr_normal, tk::scr.attr_bright);
}

// Opens the text in text mode once it passed the text-file check; nullptr when nothing can be
// shown (after its message).
std::unique_ptr<pc::File> open_text(std::string& path) {
    for (;;) {
        auto probe = pc::open_file(path, "rb");
        if (!probe) {
            if (header.trainer_mark != 0) {
                // A chosen file replaces the caller's path, and the loop starts over with it. This
                // search is offered only if the header has a trainer mark; otherwise a missing
                // file just gets its message.
                if (dg_locate_word_file(path) != 0) return nullptr;
                continue;
            }
            if (pc::last_error() == ENOENT) {
                msg_missing(path);
            } else {
                tk::err_report_errno();
            }
            return nullptr;
        }
        // The check reads a separate binary handle, which is closed before the file is opened
        // again in text mode.
        const int refused = dg_probe_text_file(*probe);
        probe->close();
        if (refused) return nullptr;
        auto text = pc::open_file(path, "r");
        if (text) return text;
        // If the second opening fails, the error is reported and the whole sequence runs again,
        // check included.
        tk::err_report_errno();
    }
}

class Output {
public:
    Output(pc::File& file, const std::string& path, int kind, bool inverted)
        : file_(file), lines_(file, inverted), path_(path), kind_(kind), inverted_(inverted) {}

    void run() {
        const int inv = tk::scr.attr_inverse;
        tk::win_open(1, 0, 22, 78, inv, inv, 1);
        tk::win_frame(5, 3, 15, 74, inv, inv, 1);
        const char* title = kind_ == TEXT_WORD_FILE ? " Übungs-/Testtext:  %s"
                            : kind_ == TEXT_CORRECTED ? " Übungs-/Testtext korrigiert:  %s"
                                                      : " Übungs-/Testtext unkorrigiert:  %s";
        char text[128];
        std::snprintf(text, sizeof text, title, path_.c_str());
        tk::scr_put_text(2, 5, text, tk::scr.attr_normal);
        for (bool again = true; again;) {
            // end_box is asked only if show_all returned true. It has already rewound the text
            // when it returns true for another pass.
            again = show_all() && end_box();
        }
        tk::win_close();
    }

private:
    void clear_area() { tk::cls3(FIRST_ROW, 4, 20, 77, ' ', tk::scr.attr_inverse); }

    // false when the output closes at once ("zurück" on a page).
    bool show_all() {
        int row = FIRST_ROW, page = 0, line_index = 0;
        int16_t item = 0;
        std::string line;
        bool joins = false;
        while (lines_.next(line, joins)) {
            if (kind_ == TEXT_UNCORRECTED) {
                if (dg_restore_pupil_spellings(line, &item) != 0) return true;
                tk::scr_put_text(row, TEXT_COL, line.c_str(), tk::scr.attr_inverse);
            } else {
                tk::scr_put_text(row, TEXT_COL, as_blanks(line).c_str(), tk::scr.attr_inverse);
                TextMarks marks;
                const int found = dg_mark_test_words(marks, line, line_index++, {kind_ == TEXT_WORD_FILE, joins});
                if (found < 0) return false;
                for (int w = 0; w < found; ++w)
                    if (marks.length[w] != 0)
                        tk::scr_set_attr_run(row, TEXT_COL + marks.start[w], marks.length[w], tk::scr.attr_bright);
            }
            ++row;
            if (file_.error()) return true;
            if (++page == PAGE_LINES && lines_.more()) {
                switch (dg_button_bar({"<ƒweiter ausgeben>", "<ƒzurück>", "<ƒdrucken>"}, 55)) {
                    case 0:
                        clear_area();
                        row = FIRST_ROW;
                        page = 0;
                        break;
                    case 2: print(); return true;
                    default: return false;
                }
            }
        }
        return true;
    }

    // true for "neu ausgeben".
    bool end_box() {
        for (;;) {
            switch (dg_button_bar({"<ƒzurück>", "<ƒdrucken>", "<ƒneu ausgeben>"}, 45)) {
                // After printing, the question comes back; Esc and the first button close the
                // output.
                case 1: print(); continue;
                case 2:
                    lines_.rewind();
                    clear_area();
                    return true;
                default: return false;
            }
        }
    }

    // The whole text from its start; the screen output then goes on at its end box.
    void print() { dg_print_test_text(file_, path_, kind_, inverted_); }

    pc::File& file_;
    TextLines lines_;
    std::string path_;
    int kind_;
    bool inverted_;
};

}  // namespace

void dg_clean_text_line(std::string& line) {
    // Underscores need a pass of their own, as the filter below would keep them: "Ha_us" becomes
    // "Haus".
    line.erase(std::remove(line.begin(), line.end(), '_'), line.end());
    line.erase(std::remove_if(line.begin(), line.end(),
                              [](char ch) {
                                  const auto c = static_cast<unsigned char>(ch);
                                  // Control characters go, as do codes from 0x9E up except the two
                                  // named here; 0x80 to 0x9D stay.
                                  return c < 0x20 || c == 0x7F || (c >= 0x9E && c != INNER_BLANK && c != 0xE1);
                              }),
               line.end());
}

void dg_msg_text_mismatch() {
    const int a = tk::scr.attr_normal;
    dg_message_box(10, 25, {" FEHLER:  Datei-Inkompatibilität bei  Text  ?.#FT ! ", "          Textausgabe nicht möglich! "}, a,
                   a, a);
}

namespace {

bool part_of_word(unsigned char c) { return is_letter(c) || c == INNER_BLANK; }

// The run of item characters from p on, into item; the end of the run. With the word-file
// rules a '-' is dropped where the reader drops it: before a further item character, and
// before the line end when that joins (hyphenated, set then).
std::size_t take_run(const std::string& line, std::size_t p, LineWords rules, std::string& item,
                     bool& hyphenated) {
    hyphenated = false;
    while (p < line.size()) {
        const auto c = static_cast<unsigned char>(line[p]);
        if (part_of_word(c)) {
            item += static_cast<char>(c);
            ++p;
        } else if (rules.hyphens && c == '-' && p + 1 == line.size() && rules.joins_next) {
            hyphenated = true;
            return p + 1;
        } else if (rules.hyphens && c == '-' && p + 1 < line.size() &&
                   part_of_word(static_cast<unsigned char>(line[p + 1]))) {
            ++p;
        } else {
            break;
        }
    }
    return p;
}

}  // namespace

int dg_mark_test_words(TextMarks& marks, std::string& line, int line_index, LineWords rules) {
    marks.start.fill(-1);
    marks.length.fill(0);
    TestTextState& state = test_text;
    if (line_index == 0) {
        state.word_cursor = 0;
        state.carried.clear();
    }
    std::replace(line.begin(), line.end(), '~', static_cast<char>(INNER_BLANK));
    int count = 0;
    std::size_t p = 0;
    for (;;) {
        // A word hyphenated at the end of the line before goes on at this line's start.
        const bool continued = !state.carried.empty();
        std::string word = std::move(state.carried);
        state.carried.clear();
        if (!continued) {
            while (p < line.size() && !is_letter(line[p])) ++p;
            if (p >= line.size()) return count;
        }
        const std::size_t start = p;
        bool hyphenated = false;
        p = take_run(line, p, rules, word, hyphenated);
        const int c = state.word_cursor;
        const char* stored = c < item_total() ? words.word_table[c].model : "";
        const std::string m = as_blanks(stored);
        // A run too long to be a word of the text was no item.
        if (!continued && word.size() > FREE_TEXT_MAX_WORD && as_blanks(word) != m) continue;
        if (!hyphenated && word != stored) {
            while (as_blanks(word) != m && word.size() < MAX_ITEM_LEN && p < line.size()) word += line[p++];
        }
        // A hyphenated part must begin the item; the whole word must be it.
        const bool fits = hyphenated ? m.compare(0, word.size(), as_blanks(word)) == 0 : as_blanks(word) == m;
        if (!fits || c >= item_total() || count >= TEXT_MARKS) {
            dg_msg_text_mismatch();
            return -1;
        }
        if (p > start) {
            const bool wrong = std::strcmp(words.word_table[c].pupil, m.c_str()) != 0;
            marks.start[count] = static_cast<int16_t>(start);
            marks.length[count] = wrong ? static_cast<int16_t>(p - start) : 0;
            ++count;
        }
        if (hyphenated) {
            state.carried = word;
            return count;
        }
        ++state.word_cursor;
    }
}

void dg_print_test_text(pc::File& file, const std::string& path, int kind, bool inverted) {
    if (dg_printer_prompt() == 0) return;
    char head[160];
    const int n = std::snprintf(head, sizeof head, "%s\n\tTest-/Übungsdatei: %s\n\t", tk::svc.underline_off_seq, path.c_str());
    tk::prt_print("%s", head);
    tk::prt_print("%s\n\n", std::string(static_cast<std::size_t>(std::max(n - 4, 0)), '\xC4').c_str());

    TextLines lines(file, inverted);
    lines.rewind();
    int counter = PRINT_FIRST_COUNT, line_index = 0;
    int16_t item = 0;
    std::string line;
    bool joins = false;
    while (lines.next(line, joins)) {
        TextMarks marks;
        int found = 0;
        if (kind == TEXT_UNCORRECTED) {
            if (dg_restore_pupil_spellings(line, &item) != 0) break;
        } else if ((found = dg_mark_test_words(marks, line, line_index++, {kind == TEXT_WORD_FILE, joins})) < 0) {
            pc::printer_flush();
            return;  // no closing page end
        }
        std::string out = "\t";
        int open_until = -1;
        for (std::size_t k = 0; k < line.size(); ++k) {
            for (int w = 0; w < found; ++w)
                if (marks.length[w] != 0 && marks.start[w] == static_cast<int>(k)) {
                    out += tk::svc.underline_on_seq;
                    open_until = static_cast<int>(k) + marks.length[w];
                }
            const auto c = static_cast<unsigned char>(line[k]);
            out += c == INNER_BLANK ? ' ' : static_cast<char>(c);
            if (open_until == static_cast<int>(k) + 1) {
                out += tk::svc.underline_off_seq;
                open_until = -1;
            }
        }
        if (open_until >= 0) out += tk::svc.underline_off_seq;
        ++counter;
        if (counter % PRINT_PAGE == 0) {
            counter = 0;
            out += "\a\f";
        } else {
            out += "\n\n";
        }
        pc::printer_write(out);
        if (file.error() || pc::printer_error()) break;
    }
    dg_end_print_job("\a\f");
}

// Lets the user point out the word file by hand. Returns 0 with path replaced, or 1 with path
// unchanged if the user gives up.
int dg_locate_word_file(std::string& path) {
    const std::string dir = path_dir(path);
    const std::string name = path_stem(path);
    const std::size_t ext_at = path.find(".#");
    const std::string ext = ext_at == std::string::npos ? "" : path.substr(ext_at);
    char line[80];
    std::snprintf(line, sizeof line, "  \"..%s%s\"", name.c_str(), ext.c_str());
    dg_message_box(10, 15, {" Bitte bestimmen Sie folgende MIRK-Übungsdatei! ", line}, tk::scr.attr_bright,
                   tk::scr.attr_normal, tk::scr.attr_bright);
    std::string wanted_name = name, wanted_ext = ext;
    // The chosen path is turned to upper case too, so the comparison does not depend on case.
    tk::txt_upper(wanted_name.data());
    tk::txt_upper(wanted_ext.data());
    std::string start = dir;
    // A closing backslash is dropped except after a bare drive: "C:\DATEN\" becomes "C:\DATEN",
    // while "C:\" has just three characters and stays.
    if (start.size() > 3 && start.back() == '\\') start.pop_back();
    for (;;) {
        std::string chosen = tk::f_choose_file(start, name + ext, "*.#W*", 0).substr(0, 80);
        tk::txt_upper(chosen.data());
        if (chosen.empty()) return 1;
        // Name and extension need only occur somewhere in the chosen path, so the file may lie in
        // another directory. The path is handed back in upper case.
        if (chosen.find(wanted_name) != std::string::npos && chosen.find(wanted_ext) != std::string::npos) {
            path = chosen;
            return 0;
        }
        char need[80];
        std::snprintf(need, sizeof need, " notwendig:  ->  \"%s%s\"", name.c_str(), ext.c_str());
        // Only the first button opens the selection again; Esc gives up like the second.
        if (dg_button_box({" ACHTUNG:   Falsche Datei bestimmt! ", " ", need}, {"<ƒändern>", "<ƒabbrechen>"}) != 0) return 1;
    }
}

int dg_output_test_text() {
    const char* kept_context = tk::input.help_context;
    std::string path = paths.word_mask;
    // A mask instead of a file name means that the header's word file is wanted: "C:\DATEN\*.#WN"
    // and "DIKTAT1.#WN" give "C:\DATEN\DIKTAT1.#WN". The result is cut to 50 characters.
    if (path.find("*.#WN") != std::string::npos) {
        path.erase(path.find("*.#"));
        if (path.empty() || path.back() != '\\') path += '\\';
        path = (path + header.word_file).substr(0, 50);
    }
    // Only an .#FT text has a corrected and an uncorrected form, so other files are shown without
    // the question.
    const int kind = path.find(".#FT") == std::string::npos ? TEXT_WORD_FILE : ask_kind();
    auto file = open_text(path);
    if (!file) {
        tk::input.help_context = kept_context;
        return 1;
    }
    // Tested after open_text, which may have put another file into path. The copy in upper case
    // leaves the path as it is for the title.
    std::string upper = path;
    tk::txt_upper(upper.data());
    const bool inverted = upper.find(".#WX") != std::string::npos;
    // Output keeps a reference to the file, so the file is closed only after run has returned.
    Output(*file, path, kind, inverted).run();
    file->close();
    tk::input.help_context = kept_context;
    return 0;
}

void dg_menu_test_text() {
    // The text is put out only if dg_require_analysis returns 0.
    if (dg_require_analysis(0) == 0) dg_output_test_text();
}

}  // namespace dg
