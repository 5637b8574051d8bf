/*
 * Lets the user pick one of the built-in word lists, loads it into the trainer and shows its words
 * or its information text. The chosen index leads from the selection to the loading; after that
 * the loaded header and words are the only link, so listing and information need a list loaded
 * first. Both texts are built as lines and passed to the same viewer.
 */
#include "trainer/word_lists.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"
#include "trainer/exercise.h"
#include "trainer/messages.h"
#include "trainer/program_files.h"
#include "trainer/wahlbox.h"
#include "trainer/word_chars.h"
#include "trainer/word_reader.h"

namespace tr {

// The position in this table is the index that tr_choose_list returns and tr_load_list expects, so
// the row text and file name of a list must stay together.
const std::array<word_list, LIST_COUNT> word_lists = {{
    {"Grundwortschatz  1       <gw1.#wx> ", "gw1.#wx"},
    {"Grundwortschatz  2       <gw2.#wx> ", "gw2.#wx"},
    {"Grundwortschatz  3       <gw3.#wx> ", "gw3.#wx"},
    {"Grundwortschatz  4       <gw4.#wx> ", "gw4.#wx"},
    {"einfache Wörter  1       <ew1.#wx> ", "ew1.#wx"},
    {"einfache Wörter  2       <ew2.#wx> ", "ew2.#wx"},
    {"Dehnungen                <deh.#wx> ", "deh.#wx"},
    {"Unbezeichnete Dehnungen  <ubd.#wx> ", "ubd.#wx"},
    {"Kürzungen  1             <ku1.#wx> ", "ku1.#wx"},
    {"Kürzungen  2             <ku2.#wx> ", "ku2.#wx"},
    {"Wörter mit s-ss-ß  1      <s1.#wx> ", "s1.#wx"},
    {"Wörter mit s-ss-ß  2      <s2.#wx> ", "s2.#wx"},
    {"schwere Wörter  1        <sw1.#wx> ", "sw1.#wx"},
    {"schwere Wörter  2        <sw2.#wx> ", "sw2.#wx"},
    {"Testübung                <tst.#wx> ", "tst.#wx"},
}};

namespace {

constexpr int MESSAGE_NO_WORDS = 5;

void one_line_box(const char* line) { tr_normal_box(10, 25, {line}); }

// The word without its part marks, as the listing shows it.
std::string without_part_marks(const char* word) {
    std::string plain;
    for (const char* p = word; *p; ++p)
        if (*p != PART_MARK) plain += *p;
    return plain;
}

// The lines in the text viewer at (row, col), rows x cols; its print button prints them.
void show_lines(const std::vector<std::string>& lines, const std::string& title, const char* header, int row,
                int col, int rows, int cols) {
    // Only pointers into the strings are collected, so lines must stay unchanged until the viewer
    // returns.
    std::vector<const char*> texts;
    for (const std::string& line : lines) texts.push_back(line.c_str());
    tk::show_arr(texts.data(), static_cast<int>(texts.size()), title.c_str(), header, row, col, rows, cols,
                 tk::scr.attr_inverse, 0);
}

// One line per word, numbered, as the listing shows them.
std::vector<std::string> word_lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < trainer.header.word_count; ++i) {
        const exercise_word& w = trainer.exercise_words[i];
        char line[82];
        // Three places for the number and five blanks put the word under "Wort" in the heading
        // "Nr.     Wort" of the viewer.
        std::snprintf(line, sizeof line, "%3d     %s", w.number, without_part_marks(w.word).c_str());
        lines.emplace_back(line);
    }
    return lines;
}

std::string word_list_title() {
    const exercise_header& h = trainer.header;
    return std::string(" Übungsdatei \x11") + h.word_file_name + "\x10 " + std::to_string(h.word_count) +
           " Wörter ";
}

}  // namespace

// The mode changes only the question at the top; any value other than the two tested asks about
// information. The list and the result are the same for all.
int tr_choose_list(int mode) {
    const int inv = tk::scr.attr_inverse, normal = tk::scr.attr_normal;
    tk::win_open(2, 10, 19, 56, inv, inv, 2);
    tk::win_frame(6, 15, 14, 46, inv, inv, 1);
    if (mode == CHOOSE_PRACTISE)
        tk::scr_put_text(4, 17, "Mit welcher Wortliste möchtest Du arbeiten ?", normal);
    else if (mode == CHOOSE_SHOW)
        tk::scr_put_text(4, 15, "Welche Wortliste möchtest Du sehen oder drucken ?", normal);
    else
        tk::scr_put_text(4, 15, "Zu welcher Wortliste möchtest Du Informationen ?", normal);
    tk::scr_put_text(8, 27, "Wähle mit  \x19 \x18  aus !", normal);
    tk::scr_put_text(10, 45, "Dateiname", inv);
    const char* rows[LIST_COUNT];
    for (int i = 0; i < LIST_COUNT; ++i) rows[i] = word_lists[i].row_text;
    int16_t alt_exit = 0;
    // Eight rows are shown at a time, fewer than the table has, so the list scrolls. The two Alt
    // keys close it with -1 just as Esc does, since alt_exit is not passed on.
    const int chosen = wahlbox(12, 20, 8, 35, LIST_COUNT, rows, 0, &alt_exit, {KEY_ALT_F1, KEY_ALT_F2});
    tk::win_close();
    return chosen;
}

int tr_load_list(int index) {
    // A cancelled choice, -1, can be passed in directly: it comes back as -1 without a message.
    if (index < 0 || index >= LIST_COUNT) return -1;
    if (tr_read_word_file(1, tr_program_dir() + word_lists[index].file_name) == 1) return -1;
    if (trainer.header.word_count == 0) {
        // Nothing to practise or show: the schedule of a session needs one word at least.
        one_line_box(" Fehler: Wortdatei enthält keine Einträge! ");
        // The reader has already filled the trainer from the empty file, so its data are cleared
        // before the failure is returned.
        tr_clear_data(2);
        return -1;
    }
    return 0;
}

void tr_list_words() {
    // An empty first word record counts as no list loaded.
    if (!trainer.exercise_words[0].word[0]) {
        tr_message(MESSAGE_NO_WORDS);
        return;
    }
    show_lines(word_lines(), word_list_title(), "Nr.     Wort", 3, 20, 14, 65);
}

// Cuts the name at '#' and keeps the dot: "gw1.#wx" becomes "gw1." and then "gw1.inf". A name
// without '#' is kept whole and gets "inf" added.
std::string tr_info_path() {
    const std::string name = trainer.header.word_file_name;
    return tr_program_dir() + name.substr(0, name.find('#')) + "inf";
}

int tr_word_file_info() {
    // An error left from an earlier call must go first, because the code read after a failed open
    // decides between the two messages.
    pc::clear_error();
    auto file = pc::open_file(tr_info_path(), "rt");
    if (!file) {
        if (pc::last_error() == ENOENT) one_line_box(" Fehler:  Info-Datei existiert nicht! ");
        else tk::err_report_errno();
        return 1;
    }
    std::vector<std::string> lines;
    // One place more than the longest line, for the end zero.
    char line[INFO_LINE_LEN + 1];
    // Longer files are shown only up to INFO_MAX_LINES lines.
    while (static_cast<int>(lines.size()) < INFO_MAX_LINES && !file->eof()) {
        const int n = tk::file_read_line(line, INFO_LINE_LEN, *file);
        // A read error ends the loop without a message; the lines read up to then are still shown.
        if (n < 0) break;
        // An empty line inside the text is kept; an empty read at the end of the file is not a
        // line and would add a blank one.
        if (n == 0 && file->eof()) break;
        lines.emplace_back(line);
    }
    // The file is closed before the viewer opens, so it is not held while the user reads.
    file->close();
    show_lines(lines, " Datei-Information ", "", 2, 6, 15, 67);
    return 0;
}

}  // namespace tr
