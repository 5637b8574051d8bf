// The common services of both programs' menus: command interpreter, screen colours, quit
// confirmation, printer set-up with its control sequences, directory creation.
#pragma once

namespace tk {

constexpr int SEQ_LEN = 16;           // underline sequences, text and bytes (15 + NUL)
constexpr int GENERAL_SEQ_LEN = 51;   // the general sequence (50 + NUL)
constexpr int SEQ_UNDERLINE_ON = 0, SEQ_UNDERLINE_OFF = 1, SEQ_GENERAL = 2;
constexpr int MAKE_DIR_MAX = 37;      // the longest path svc_make_dir creates

struct ServiceState {
    char colour_text[4] = "7,0";
    int params_changed = 0;  // 1: a setting the parameter file does not hold yet
    // Control sequences as decimal text and as bytes (ending at the first 0 byte).
    char underline_on_text[SEQ_LEN] = {};
    char underline_off_text[SEQ_LEN] = {};
    char underline_on_seq[SEQ_LEN] = {};
    char underline_off_seq[SEQ_LEN] = {};
    char general_seq_text[GENERAL_SEQ_LEN] = {};
    char general_seq[GENERAL_SEQ_LEN] = {};  // sent at the start of every print job
};
extern ServiceState svc;
void reset_service_state();

// The underline defaults (ESC '-' 1 and ESC '-' '0').
void svc_printer_defaults();

void svc_dos_shell();
void svc_colour_dialog(int row, int col);
void svc_no_colour_msg();
// 1 end the program, 0 or -1 go on.
int svc_confirm_quit();

enum class PrinterForm { three_fields, one_field };
void svc_printer_setup(PrinterForm form);
void svc_printer_dialog();      // underline on, underline off, general
void svc_printer_dialog_one();  // the general sequence only

// 1 when the text holds only digits and blanks (empty included).
int svc_is_digits_blanks(const char* text);
// 1 when the text can be converted: digits and blanks, no number of more than 3 digits.
int svc_ctrl_seq_valid(const char* text);
// Converts a control-sequence text into the bytes of target (SEQ_*); an invalid text shows
// the error box and changes nothing. Returns 1 when the text was valid.
int svc_parse_ctrl_seq(const char* text, int target);
// 0 when the underline sequence of text holds a byte that a line of the parameter file cannot
// carry (10, 13 or 26); 1 otherwise.
int svc_line_storable(const char* text);
void svc_ctrl_seq_error();
// A write to the printer failed: the error box, and the stream's error cleared.
void svc_report_print_error();

// Creates drive + dir (one level); reports the result in a box. 0 created, -1 failed.
int svc_make_dir(const char* drive, const char* dir);

}  // namespace tk
