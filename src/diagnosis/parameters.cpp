#include "diagnosis/parameters.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "diagnosis/data_paths.h"
#include "diagnosis/program_files.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/dos.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/screen.h"
#include "toolkit/param_save.h"
#include "toolkit/services.h"
#include "toolkit/text.h"

namespace dg {

bool dg_root_fits(const char* root) {
    const std::size_t n = std::strlen(root);
    return n <= MAX_ROOT_LEN || (n == MAX_ROOT_LEN + 1 && root[n - 1] == '\\');
}

namespace {

// A stored byte sequence back into the sequence and its "%d " text. A sequence whose text
// would not fit its field keeps the old one, so a bad line cannot stop every start.
void apply_stored_sequence(const char* line, char* seq, char* text) {
    std::string rebuilt;
    for (const char* p = line; *p; ++p) {
        rebuilt += std::to_string(static_cast<unsigned char>(*p));
        rebuilt += ' ';
    }
    if (std::strlen(line) > tk::SEQ_LEN - 1 || rebuilt.size() > tk::SEQ_LEN - 1) return;
    std::strcpy(seq, line);
    std::strcpy(text, rebuilt.c_str());
}

// Colours from line 2: digit, comma, digit. Values above 7 become 7, equal ones 7 on 0.
void apply_colour_line(char* line, int& fg, int& bg) {
    tk::txt_ltrim(tk::txt_rtrim(line));
    if (std::strlen(line) != 3 || line[1] != ',' || line[0] < '0' || line[0] > '9' ||
        line[2] < '0' || line[2] > '9')
        return;
    std::strcpy(tk::svc.colour_text, line);
    fg = std::min(line[0] - '0', 7);
    bg = std::min(line[2] - '0', 7);
    if (fg == bg) {
        fg = 7;
        bg = 0;
    }
}

// Bytes that text mode cannot carry in a line: a sequence holding one is stored empty, so the
// next start takes the default instead of a broken line.
const char* storable(const char* seq) {
    return std::strpbrk(seq, "\r\n\x1A") ? "" : seq;
}

}  // namespace

int dg_read_parameters() {
    pc::clear_error();
    auto file = pc::open_file(program_files.param_path, "rt");
    if (!file) {
        if (pc::last_error() != ENOENT) tk::err_report_errno();
        return 1;
    }
    std::strcpy(tk::svc.colour_text, "7,0");
    int fg = 7, bg = 0;

    char root[ROOT_LINE_LEN + 1];
    if (tk::file_read_whole_line(root, ROOT_LINE_LEN, *file) < 0) {
        file->close();
        return 1;
    }
    if (!file->eof()) {
        char colours[COLOUR_LINE_LEN + 1];
        char scratch[SEQ_LINE_LEN + 1];
        tk::file_read_whole_line(colours, COLOUR_LINE_LEN, *file);
        if (!file->eof()) tk::file_read_whole_line(tk::svc.general_seq_text, SEQ_LINE_LEN, *file);
        if (!file->eof() && tk::file_read_whole_line(scratch, SEQ_LINE_LEN, *file) > 0)
            apply_stored_sequence(scratch, tk::svc.underline_on_seq, tk::svc.underline_on_text);
        if (!file->eof() && tk::file_read_whole_line(scratch, SEQ_LINE_LEN, *file) > 0)
            apply_stored_sequence(scratch, tk::svc.underline_off_seq, tk::svc.underline_off_text);
        if (tk::scr.screen_mode == 3) apply_colour_line(colours, fg, bg);
    }
    tk::scr_set_colours(fg, bg);
    if (tk::svc.general_seq_text[0]) tk::svc_parse_ctrl_seq(tk::svc.general_seq_text, tk::SEQ_GENERAL);
    file->close();

    if (!root[0]) {
        dg_set_data_root(dg_program_dir());
    } else if (!dg_root_fits(root)) {
        // A root the masks cannot hold: said, then asked again from the program directory.
        dg_message_box(10, 12, {"Fehler:  gespeicherter Pfad zu lang! (max. 24 Zeichen)", root},
                       tk::scr.attr_bright_blink, tk::scr.attr_normal, tk::scr.attr_bright);
        dg_set_data_root(dg_program_dir());
        return 1;
    } else {
        dg_set_data_root(root);
    }
    return 0;
}

void dg_save_parameters() {
    tk::svc_save_params(program_files.param_path, [] {
        if (paths.data_root.empty()) dg_set_data_root(dg_program_dir());
        return paths.data_root + "\n" + tk::svc.colour_text + "\n" + tk::svc.general_seq_text +
               "\n" + storable(tk::svc.underline_on_seq) + "\n" + storable(tk::svc.underline_off_seq);
    });
}

}  // namespace dg
