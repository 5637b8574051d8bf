/*
 * Keeps a text log of an exercise's sessions and reads it back for a paged listing and a printout.
 * tr_write_history appends one formatted record, with a head in front when the file is new.
 * tr_history_view loads a chosen file into a history_file and hands it to HistoryScreen; screen
 * and printer both read through the tr_scan functions, which advance the shared position. The head
 * must be read first, since the records follow it without a mark. Format strings and scan order
 * must stay in step, as only widths and blanks tell the fields apart.
 */
#include "trainer/history.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/file_selector.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "trainer/eval_print.h"
#include "trainer/eval_screens.h"
#include "trainer/exercise.h"
#include "trainer/messages.h"
#include "trainer/result_file.h"

namespace tr {

namespace {

constexpr int FIRST_ROW = 9, LAST_ROW = 22;  // fourteen records a page
constexpr int FIRST_PAGE_END = 38;           // print line counter: 18 records on page 1

// The screen text fills six cells and the printed one nine, so the printed figures start in the
// same column for each known type.
struct type_label {
    const char* screen;
    const char* print;
};
constexpr type_label TYPE_LABELS[] = {
    {"Eig_st", "Eig_st   "}, {"Blitzl", "Blitzl   "}, {"Zeitlu", "Zeitlu   "},
    {"W_t_bl", "W_t_bl   "}, {"Fehl_b", "Trepp    "}, {"R_les ", "R_les    "},
    {"Wo_Dik", "Wo_Dik   "}, {"Di_o_V", "Di_o_V   "}, {"Viel_W", "Viel_W   "},
    {"Mix_W ", "Mix_W    "}, {"Abschr", "Abschr   "}, {"Aus_w ", "Ausw     "},
    {"Arb_bl", "Arb_bl   "},
};

// The type may come from a file, so a number outside 1 to 13 gives null and the callers draw no
// label.
const type_label* label_of(int type) { return type >= 1 && type <= 13 ? &TYPE_LABELS[type - 1] : nullptr; }

// The run time's formatted read, for the two conversions the file uses.
class Scanner {
public:
    // The scanner moves the position in the history_file itself, so a new Scanner goes on where
    // the last one stopped.
    explicit Scanner(history_file& file) : f_(file) {}

    // "%Ns": the next blank-delimited word of at most width characters.
    bool text(char* out, int width) {
        skip_space();
        if (at_end()) return fail_input();
        // The buffer needs width + 1 bytes for the NUL; the rest of a longer word stays in the
        // input for the next field.
        int n = 0;
        while (n < width && !at_end() && !is_space(peek())) out[n++] = static_cast<char>(f_.bytes[f_.pos++]);
        out[n] = '\0';
        return converted();
    }
    // "%4d": the next integer of at most four characters with its sign.
    bool number(int& out, int width = 4) {
        skip_space();
        if (at_end()) return fail_input();
        std::size_t p = f_.pos;
        // The sign counts towards the width, but skipped blanks do not. Neighbouring fields
        // holding 12 and 1234 are written as two blanks and 121234, and are read back as 1212 and
        // 34.
        const std::size_t end = std::min(f_.bytes.size(), p + width);
        bool negative = false;
        if (p < end && (f_.bytes[p] == '-' || f_.bytes[p] == '+')) negative = f_.bytes[p++] == '-';
        int value = 0, digits = 0;
        while (p < end && std::isdigit(static_cast<unsigned char>(f_.bytes[p]))) {
            value = value * 10 + (f_.bytes[p++] - '0');
            ++digits;
        }
        if (digits == 0) return false;  // a matching failure leaves the rest unread
        // Moved only after a digit was found, so a failed read leaves even the sign in place.
        f_.pos = p;
        out = negative ? -value : value;
        return converted();
    }
    // The count of converted fields, or -1 when the input ended before the first.
    int result() const { return count_ == 0 && input_failed_ ? -1 : count_; }

private:
    static bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    bool at_end() const { return f_.pos >= f_.bytes.size(); }
    char peek() const { return f_.bytes[f_.pos]; }
    void skip_space() {
        while (!at_end() && is_space(peek())) ++f_.pos;
    }
    bool fail_input() {
        input_failed_ = true;
        return false;
    }
    bool converted() {
        ++count_;
        return true;
    }

    history_file& f_;
    int count_ = 0;
    bool input_failed_ = false;
};

std::string format_text(const char* format, auto... values) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}

void print_column_lines() {
    tk::prt_print("\n\n\t           bearb_Wörter    Dg/min    Dg+Verb        Üb_Wdh         Pkte");
    tk::prt_print("\n\tDatum     Übung     Üb_zeit    Fehler       Dg   Verb      FQ1  FQ2");
    tk::prt_print("\n\t------------------------------------------------------------------------\n");
}

void print_head(const history_head& h) {
    tk::prt_print("\n\t========================================================================\n");
    tk::prt_print("\n\tVorname  : %-10sName: %-19sSchueler_Nr: %-4s", h.first_name, h.surname, h.pupil_no);
    tk::prt_print("\n\n\tÜbungswörter: %-6i Karteifächer: %-2i", h.word_count, h.compartments);
    tk::prt_print("\n\n\n\tDie Übung ist abgespeichert unter dem Dateinamen   %s", h.file_name);
    tk::prt_print("\n\n\t========================================================================\n");
    tk::prt_print("\n\n\tHauptauswertung aller Schülersitzungen der Übung %s", h.list_prefix);
    tk::prt_print("\n\t------------------------------------------------");
}

// The listing on the screen; it keeps the file and its position while it runs.
class HistoryScreen {
public:
    explicit HistoryScreen(history_file& file) : file_(file) {}

    void run() {
        // This reads the head from the start of the file and so puts the position on the first
        // record for fill_page.
        draw_head();
        bool full = fill_page();
        for (;;) {
            const int b = tr_eval_buttons({"<ƒzurück>", "<ƒblättern>", "<ƒdrucken>"});
            if (b == 2) {
                print();
            } else if (b == 1) {
                clear_page();
                if (!full) {  // at the end: from the start again
                    file_.pos = 0;
                    draw_head();
                }
                // Exactly fourteen records count as a full page, so the next press shows an empty
                // page and the one after that starts over.
                full = fill_page();
            } else {
                return;
            }
        }
    }

private:
    int inverse() const { return tk::scr.attr_inverse; }
    int normal() const { return tk::scr.attr_normal; }

    void draw_head() {
        history_head h;
        tr_scan_history_head(file_, h);
        const int a = inverse(), b = normal();
        tk::scr_put_text(1, 2, " Name:                       Schüler_Nr.:       Übung:         Üb_Nr.:", a);
        tk::scr_put_text(1, 9, h.surname, b);
        tk::scr_put_text(1, 44, h.pupil_no, b);
        tk::scr_put_text(1, 57, h.list_prefix, b);
        tk::scr_put_text(1, 73, h.run_no, b);
        tk::scr_put_text(2, 2, " Anzahl Übungswörter:                           Kartei_kasten: ", a);
        tr_eval_number(2, 24, h.word_count, b);
        tr_eval_number(2, 65, h.compartments, b);
        tk::scr_put_run(3, 0, 0xCC, 1, a);
        tk::scr_put_run(3, 1, 0xCD, 78, a);
        tk::scr_put_run(3, 79, 0xB9, 1, a);
        tk::scr_put_text(4, 21, " Hauptauswertung aller Schülersitzungen ", b);
        tk::scr_put_text(6, 1, " Datum       bearb_Wörter    Dg/min     Dg+Verb         Üb_Wdh  FQ1       Pkte", a);
        tk::scr_put_text(7, 1, "          Übung       Üb_zeit     Fehler       Dg   Verb.            FQ2", a);
        tk::scr_put_run(8, 0, 0xC7, 1, a);
        tk::scr_put_run(8, 1, 0xC4, 78, a);
        tk::scr_put_run(8, 79, 0xB6, 1, a);
    }
    void clear_page() { tk::cls3(FIRST_ROW, 2, LAST_ROW, 77, ' ', inverse()); }

    // Records from row 9 on; true when the page filled up before the file ended.
    bool fill_page() {
        static constexpr int COLUMNS[] = {19, 25, 32, 37, 43, 48, 54, 60, 65, 70, 75};
        for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
            history_record r;
            // A record cut short still counts as read: one converted field is enough, and the
            // others stay 0 from the fresh history_record.
            if (tr_scan_history_record(file_, r) <= 0) return false;
            const int a = inverse();
            tk::scr_put_text(row, 2, r.date, a);
            if (const type_label* label = label_of(r.type)) tk::scr_put_text(row, 11, label->screen, a);
            // Same order as COLUMNS, with eleven entries in both; a change to one needs the other
            // and the loop bound.
            const int values[] = {r.words_worked, r.minutes, r.passes_per_minute, r.errors,
                                  r.passes_and_corrections, r.passes, r.corrections, r.f2_presses,
                                  r.fq1, r.fq2, r.points};
            for (int i = 0; i < 11; ++i) tr_eval_number(row, COLUMNS[i], values[i], a);
        }
        // No record beyond the last row has been read, so the next page starts with the one that
        // follows.
        return true;
    }
    // The printout reads from the start; the listing goes on where it stood.
    void print() {
        // tr_print_history leaves the position at 0; without this copy the listing would go on at
        // the head and take it for a record.
        const std::size_t kept = file_.pos;
        if (tr_print_start() == 1) tr_print_history(file_);
        file_.pos = kept;
    }
    history_file& file_;
};

}  // namespace

std::string tr_history_path() { return tr_results_dir() + tr_result_base_name(trainer.header) + ".GSF"; }

std::string tr_format_history_head() {
    const exercise_header& h = trainer.header;
    // Three characters are copied into four zeroed bytes, so the prefix is terminated although the
    // copy adds no NUL.
    char prefix[4] = {};
    std::memcpy(prefix, h.word_file_name, 3);
    // The widths are minimums: values are padded on the left to 60 bytes in all, and a longer
    // value lengthens the head instead of being cut.
    return format_text("%9s%19s%10s%4s%4s%2s%4d%4d%4d", h.file_name, h.surname, h.first_name,
                       h.pupil_no, prefix, h.run_no, h.word_count, h.compartments, h.state);
}

std::string tr_format_history_record() {
    const exercise_header& h = trainer.header;
    const session_figures& s = h.session;
    // Nine bytes of date and twelve numbers of four make 57 bytes when each value fits; the next
    // record follows directly, with no line end.
    return format_text("%9s%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d%4d", h.date, h.type, s.words_worked,
                       s.minutes, s.passes_per_minute, s.errors, s.passes_and_corrections,
                       s.passes, s.corrections, s.f2_presses, s.fq1, s.fq2, s.points);
}

int tr_scan_history_head(history_file& file, history_head& h) {
    Scanner in(file);
    // The chain stops at the first failed field, and the later ones keep the values h came with.
    in.text(h.file_name, 9) && in.text(h.surname, 19) && in.text(h.first_name, 10) &&
        in.text(h.pupil_no, 4) && in.text(h.list_prefix, 4) && in.text(h.run_no, 2) &&
        in.number(h.word_count) && in.number(h.compartments) && in.number(h.state);
    return in.result();
}

int tr_scan_history_record(history_file& file, history_record& r) {
    Scanner in(file);
    if (in.text(r.date, 9)) {
        // Must list the fields in the order of tr_format_history_record, since nothing in the file
        // names them.
        int* const fields[] = {&r.type, &r.words_worked, &r.minutes, &r.passes_per_minute,
                               &r.errors, &r.passes_and_corrections, &r.passes, &r.corrections,
                               &r.f2_presses, &r.fq1, &r.fq2, &r.points};
        for (int* field : fields)
            if (!in.number(*field)) break;
    }
    return in.result();
}

int tr_write_history() {
    const std::string path = tr_history_path();
    // Set before the head is formatted, because the head stores the state; it stays 4 even when
    // the file cannot be opened.
    trainer.header.state = 4;
    // Must be asked before opening, which creates the file; afterwards a new one could not be told
    // from an old one.
    const bool fresh = !pc::exists(path);
    std::unique_ptr<pc::File> file = pc::open_file(path, fresh ? "wb" : "ab");
    if (!file) {
        tk::err_report_errno();
        tr_message(13);
        return 1;
    }
    // Only a new file gets the head, so it keeps the values of the first recorded session.
    const std::string bytes = (fresh ? tr_format_history_head() : std::string()) + tr_format_history_record();
    file->write(bytes.data(), bytes.size());
    if (file->close() != 0) {
        tk::err_report_errno();
        tr_message(13);
        return 1;
    }
    return 0;
}

int tr_history_view() {
    const std::string path = tk::f_choose_file(tr_results_dir(), "*.*", "*.GSF", 0);
    if (path.empty()) return 1;
    tk::win_open(0, 0, 23, 78, tk::scr.attr_inverse, tk::scr.attr_inverse, 2);
    std::unique_ptr<pc::File> in = pc::open_file(path, "rb");
    if (!in) {
        tk::err_report_errno();
        tk::win_close();
        return 1;
    }
    // The whole file is held in memory and closed before the listing starts, so paging and
    // printing work by moving pos alone.
    history_file file;
    char chunk[4096];
    for (std::size_t n; (n = in->read(chunk, sizeof chunk)) > 0;) file.bytes.append(chunk, n);
    in->close();
    HistoryScreen(file).run();
    tk::win_close();
    return 0;
}

int tr_print_history(history_file& file) {
    file.pos = 0;
    history_head h;
    tr_scan_history_head(file, h);
    print_head(h);
    print_column_lines();
    for (int lines = 20;;) {
        ++lines;
        history_record r;
        if (tr_scan_history_record(file, r) <= 0) break;
        const type_label* label = label_of(r.type);
        tk::prt_print("\n\t%-9s%s", r.date, label ? label->print : "");
        tk::prt_print("%-5i%-5i%-5i%-6i%-5i%-5i%-5i%-5i%-5i%-5i%-2i", r.words_worked, r.minutes,
                  r.passes_per_minute, r.errors, r.passes_and_corrections, r.passes, r.corrections,
                  r.f2_presses, r.fq1, r.fq2, r.points);
        // The counter is 21 at the first record, so breaks follow record 18 (38), record 35 (55)
        // and record 90 (110), and the column titles are repeated after each.
        if (lines == FIRST_PAGE_END || lines % 55 == 0) {
            tk::prt_print("\f");
            print_column_lines();
        }
    }
    tk::prt_print("\f");
    pc::printer_flush();
    file.pos = 0;
    return 0;
}

}  // namespace tr
