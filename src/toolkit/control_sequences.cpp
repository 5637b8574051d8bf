/*
 * Turns printer control sequences, typed as decimal numbers with blanks between them, into the raw
 * bytes kept in svc. The text is checked first for digits, blanks and at most three digits a
 * number; the conversion relies on this, as std::stoi would throw on other input.
 * svc_parse_ctrl_seq then writes one of three buffers, while svc_line_storable runs the same
 * conversion and changes nothing in svc.
 */
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace tk {

namespace {

constexpr int MAX_DIGITS = 3;

// Each blank starts a new token, so double or outer blanks give empty ones and the result has at
// least one element: "27  45" yields "27", "" and "45".
std::vector<std::string> tokens(const char* text) {
    std::vector<std::string> result(1);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ') result.emplace_back();
        else result.back().push_back(*p);
    }
    return result;
}

// The bytes that text stands for, at most size - 1 of them (a value 0 ends them); false when
// its first number is 0 or missing, which leaves a sequence as it was.
bool sequence_bytes(const char* text, int size, std::string& bytes) {
    const std::vector<std::string> numbers = tokens(text);
    if (numbers[0].empty() || std::stoi(numbers[0]) == 0) return false;
    bytes.clear();
    for (int i = 0; i < static_cast<int>(numbers.size()) && i < size - 1; ++i) {
        // An empty token counts as 0 and ends the sequence: "27  45" gives the byte 27 alone.
        const int value = numbers[i].empty() ? 0 : std::stoi(numbers[i]);
        if (value == 0) break;
        // Numbers above 255 keep their low eight bits: 300 becomes 44, and 256 a 0 byte.
        bytes.push_back(static_cast<char>(value & 0xFF));
    }
    return true;
}

}  // namespace

void svc_printer_defaults() {
    std::strcpy(svc.underline_on_text, "27 45 1");
    std::strcpy(svc.underline_off_text, "27 45 48");  // the text of the bytes it stands for
    const char on[] = {27, 45, 1, 0};
    const char off[] = {27, 45, 48, 0};
    std::memcpy(svc.underline_on_seq, on, sizeof on);
    std::memcpy(svc.underline_off_seq, off, sizeof off);
}

int svc_is_digits_blanks(const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        if (*p != ' ' && (*p < '0' || *p > '9')) return 0;
    return 1;
}

int svc_ctrl_seq_valid(const char* text) {
    if (svc_is_digits_blanks(text) == 0) return 0;
    for (const std::string& token : tokens(text))
        if (token.size() > MAX_DIGITS) return 0;
    return 1;
}

void svc_ctrl_seq_error() {
    msg.msg_lines[0] = " ACHTUNG: Eingabefehler bei Druckersteuerzeichen!  ";
    msg.msg_lines[1] = " Steuersequenz nicht erzeugt! Funktion abgebrochen!";
    msg.msg_lines[2] = " Erlaubt sind nur ganze Zahlen und Leerzeichen!    ";
    msg_box(18, 15, 3, scr.attr_bright, scr.attr_normal, scr.attr_bright, 1);
}

int svc_parse_ctrl_seq(const char* text, int target) {
    if (svc_ctrl_seq_valid(text) == 0) {
        svc_ctrl_seq_error();
        return 0;
    }
    char* bytes = target == SEQ_UNDERLINE_ON    ? svc.underline_on_seq
                  : target == SEQ_UNDERLINE_OFF ? svc.underline_off_seq
                                                : svc.general_seq;
    const int size = target == SEQ_UNDERLINE_ON || target == SEQ_UNDERLINE_OFF ? SEQ_LEN
                                                                              : GENERAL_SEQ_LEN;
    if (text[0] == '\0') {
        // An empty text clears the general sequence but leaves the two underline sequences as they
        // are.
        if (bytes == svc.general_seq) bytes[0] = '\0';
        return 1;
    }
    std::string seq;
    if (!sequence_bytes(text, size, seq)) return 1;
    // Clearing the whole buffer first keeps the tail of a longer old sequence from staying behind
    // a shorter new one.
    std::memset(bytes, 0, size);
    std::memcpy(bytes, seq.data(), seq.size());
    return 1;
}

int svc_line_storable(const char* text) {
    std::string seq;
    if (svc_ctrl_seq_valid(text) == 0 || !sequence_bytes(text, SEQ_LEN, seq)) return 1;
    seq.resize(std::strlen(seq.c_str()));  // what follows a 0 byte is never used
    return seq.find_first_of("\r\n\x1A") == std::string::npos ? 1 : 0;
}

void svc_report_print_error() {
    // err_report_errno shows nothing for 0, so a failure without a number is reported as EIO.
    if (pc::last_error() == 0) pc::set_last_error(EIO);
    err_report_errno();
    pc::printer_clear_error();
}

}  // namespace tk
