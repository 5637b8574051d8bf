#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/help_keys.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"

namespace tk {

namespace {

// One field of a form: where it stands, and which setting it edits.
struct SeqField {
    int row;
    const char* label;
    uint16_t hot_key;
    int width;
    char* text;       // the setting's decimal text
    int target;       // SEQ_*
    bool empty_keeps; // an empty field leaves the setting alone
};

std::string trimmed(const char* text) {
    std::string s(text);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The sequences, as texts and as bytes, are the same in both.
bool same_sequences(const ServiceState& a, const ServiceState& b) {
    return trimmed(a.underline_on_text) == trimmed(b.underline_on_text) &&
           trimmed(a.underline_off_text) == trimmed(b.underline_off_text) &&
           trimmed(a.general_seq_text) == trimmed(b.general_seq_text) &&
           std::strcmp(a.underline_on_seq, b.underline_on_seq) == 0 &&
           std::strcmp(a.underline_off_seq, b.underline_off_seq) == 0 &&
           std::strcmp(a.general_seq, b.general_seq) == 0;
}

void print(const std::string& text) { pc::printer_write(text); }

std::string format(const char* pattern, const char* a, const char* b = "") {
    char line[256];
    std::snprintf(line, sizeof line, pattern, a, b);
    return line;
}

void test_print_three() {
    print(format("%s\n\tProbeausdruck normal an LPT1 abcdef#ABCDEF", svc.underline_off_seq));
    print(format("\n\tProbedruck %sunterstrichen%s an LPT1 ", svc.underline_on_seq,
                 svc.underline_off_seq));
    print(format("\n\t%sProbedruck im Modus 'Sonstiges': abcdef#ABCDEF ", svc.general_seq));
}

void test_print_one() {
    print(format("%s\nProbeausdruck normal an LPT1 abcdef#ABCDEF", svc.underline_off_seq));
    print(format("\n%sProbedruck im Modus 'Sonstiges': abcdef#ABCDEF ", svc.general_seq));
}

enum class Next { form, end, cancel };

// After a change: the test print on request, then whether to change the sequences again.
Next offer_test_print(void (*test_print)()) {
    if (m_button_box({" Soll ein Probedruck durchgeführt werden? ", " "},
                     {"<ƒnein, weiter>", "<ƒja, drucken>"}) == 0)
        return Next::end;
    if (prt_is_ready() == 0 && prt_not_ready_prompt() == 1) return Next::form;
    test_print();
    if (!pc::printer_error()) {
        print("\n\f\a");
        pc::printer_flush();
    }
    // The stream hands its bytes over at the flush, so a failure may show only then.
    if (pc::printer_error()) svc_report_print_error();
    const int answer = m_button_box({" Sollen die Steuersequenzen geändert werden? ", " "},
                                    {"<ƒNein, weiter>", "<ƒja, ändern>", "<ƒAbbruch>"});
    return answer == 1 ? Next::form : answer == 2 ? Next::cancel : Next::end;
}

// Takes the fields into the settings; false (nothing taken) when one of them is not valid.
bool take_fields(const SeqField* fields, int n, char (*edits)[GENERAL_SEQ_LEN]) {
    for (int i = 0; i < n; ++i) {
        const std::string text = trimmed(edits[i]);
        const bool kept = text.empty() && fields[i].empty_keeps;
        // The underline sequences are stored as raw bytes, one line each.
        const bool raw = fields[i].target != SEQ_GENERAL;
        if (!kept && (svc_ctrl_seq_valid(text.c_str()) == 0 ||
                      (raw && svc_line_storable(text.c_str()) == 0))) {
            svc_ctrl_seq_error();
            return false;
        }
    }
    for (int i = 0; i < n; ++i) {
        const std::string text = trimmed(edits[i]);
        if ((text.empty() && fields[i].empty_keeps) || text == trimmed(fields[i].text)) continue;
        std::snprintf(fields[i].text, fields[i].width + 1, "%s", text.c_str());
        svc_parse_ctrl_seq(fields[i].text, fields[i].target);
    }
    return true;
}

void run_form(const SeqField* fields, int n, void (*test_print)()) {
    const ServiceState found = svc;  // to detect a change and to put everything back
    char edits[3][GENERAL_SEQ_LEN] = {};
    for (int i = 0; i < n; ++i)
        std::snprintf(edits[i], sizeof edits[i], "%-*s", fields[i].width, fields[i].text);

    for (;;) {
        std::snprintf(sel.select_title, sizeof sel.select_title, " Drucker einrichten ");
        for (int i = 0; i < n; ++i)
            sel_set_edit(i, fields[i].row, 5, fields[i].label, fields[i].hot_key, edits[i],
                         INPUT_TEXT, fields[i].width);
        if (SELECT_BOX(n + SELECT_STANDARD_BUTTONS) == -1) return;
        if (!take_fields(fields, n, edits)) continue;
        // Only what differs from the settings found at the start counts as a change.
        const bool changed = !same_sequences(svc, found);
        svc.params_changed = found.params_changed != 0 || changed ? 1 : 0;
        if (!changed) return;
        const Next next = offer_test_print(test_print);
        if (next == Next::end) return;
        if (next == Next::cancel) {
            svc = found;
            return;
        }
    }
}

}  // namespace

void svc_printer_dialog() {
    const HelpContextScope help(help_keys::UNTERSTREICHEN);
    const SeqField fields[] = {
        {11, "Unterstreichen ƒein", 0x1200, SEQ_LEN - 1, svc.underline_on_text, SEQ_UNDERLINE_ON, false},
        {13, "ƒUnterstreichen aus", 0x1600, SEQ_LEN - 1, svc.underline_off_text, SEQ_UNDERLINE_OFF, false},
        {15, "Allƒgemein", 0x2200, GENERAL_SEQ_LEN - 1, svc.general_seq_text, SEQ_GENERAL, false},
    };
    run_form(fields, 3, test_print_three);
}

void svc_printer_dialog_one() {
    const SeqField field = {11, "ƒSonstiges", 0x1F00, GENERAL_SEQ_LEN - 1, svc.general_seq_text,
                            SEQ_GENERAL, true};
    run_form(&field, 1, test_print_one);
}

void svc_printer_setup(PrinterForm form) {
    if (form == PrinterForm::three_fields) svc_printer_dialog();
    else svc_printer_dialog_one();
}

}  // namespace tk
