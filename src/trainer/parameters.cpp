/*
 * Reads and writes the parameter file and converts between a results directory and its search
 * mask. Loading applies the colours and the printer sequence to the toolkit and puts the mask into
 * trainer.results_mask; saving writes the same three lines in the same order. A missing file
 * leaves the mask as it was.
 */
#include "trainer/parameters.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/screen.h"
#include "toolkit/param_save.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "trainer/exercise.h"
#include "trainer/program_files.h"

namespace tr {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Line 2: a digit first, then digits and commas only; the first digit and the digit after the
// first comma. A line without that second digit keeps the defaults.
void apply_colour_line(char* line, int& fg, int& bg) {
    tk::txt_ltrim(tk::txt_rtrim(line));
    if (!is_digit(line[0])) return;
    for (const char* p = line; *p; ++p)
        if (!is_digit(*p) && *p != ',') return;
    const char* comma = std::strchr(line, ',');
    if (!comma || !is_digit(comma[1])) return;
    std::snprintf(tk::svc.colour_text, sizeof tk::svc.colour_text, "%.3s", line);
    // Digits 8 and 9 become 7. "9,8" therefore gives 7 on 7, and the test for equal colours turns
    // that into 7 on 0, so that text stays visible.
    fg = std::min(line[0] - '0', 7);
    bg = std::min(comma[1] - '0', 7);
    if (fg == bg) {
        fg = 7;
        bg = 0;
    }
}

}  // namespace

std::string tr_results_line(const std::string& mask) {
    std::size_t cut = mask.find("\\*");
    if (cut == std::string::npos) cut = mask.find('*');
    // With no '*' at all, cut is npos and substr returns the whole text.
    return mask.substr(0, cut);
}

// Turns "C:" into "C:\*.FC", so a drive shortened by tr_results_line gets its root back.
std::string tr_results_mask_of(const std::string& dir) {
    if (dir.find(RESULTS_PATTERN) != std::string::npos) return dir;
    if (!dir.empty() && dir.back() == '\\') return dir + RESULTS_PATTERN;
    return dir + "\\" + RESULTS_PATTERN;
}

int tr_load_params() {
    std::strcpy(tk::svc.colour_text, "7,0");
    int fg = 7, bg = 0;
    // An old error code must not be taken for the result of this open, because ENOENT alone is
    // passed over without a report.
    pc::clear_error();
    auto file = pc::open_file(program_files.param_path, "rt");
    if (!file) {
        if (pc::last_error() != ENOENT) tk::err_report_errno();
        return 1;
    }
    // Line 1 is read whole and kept to its 38 characters, so a longer one cannot spill into
    // the colour line.
    char results[COLOUR_LINE_LEN + 1];
    if (tk::file_read_line(results, COLOUR_LINE_LEN, *file) < 0) {
        file->close();
        return 1;
    }
    results[RESULTS_LINE_LEN] = 0;
    if (!file->eof()) {
        char colours[COLOUR_LINE_LEN + 1];
        tk::file_read_line(colours, COLOUR_LINE_LEN, *file);
        if (!file->eof()) tk::file_read_line(tk::svc.general_seq_text, SEQ_LINE_LEN, *file);
        // Outside screen mode 3 the line is read but not applied, and the defaults 7 and 0 are
        // set.
        if (tk::scr.screen_mode == 3) apply_colour_line(colours, fg, bg);
    }
    tk::scr_set_colours(fg, bg);
    if (tk::svc.general_seq_text[0]) tk::svc_parse_ctrl_seq(tk::svc.general_seq_text, tk::SEQ_GENERAL);
    file->close();

    // An empty first line stands for the program directory; tr_results_mask_of would turn it into
    // the root of the current drive.
    trainer.results_mask = results[0] ? tr_results_mask_of(results) : tr_program_dir() + RESULTS_PATTERN;
    return 0;
}

void tr_save_params() {
    tk::svc_save_params(program_files.param_path, [] {
        if (trainer.results_mask.empty()) trainer.results_mask = tr_program_dir() + RESULTS_PATTERN;
        return tr_results_line(trainer.results_mask) + "\n" + tk::svc.colour_text + "\n" +
               tk::svc.general_seq_text;
    });
}

}  // namespace tr
