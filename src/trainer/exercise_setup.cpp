#include "trainer/exercise_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "toolkit/buttons.h"
#include "toolkit/dates.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "trainer/exercise.h"
#include "trainer/help_keys.h"
#include "trainer/wahlbox.h"
#include "trainer/word_chars.h"
#include "trainer/word_lists.h"

namespace tr {

// Indexed by the type number itself, hence the empty row 0, while the choosing functions return
// that number minus 1.
const char* const type_rows[14] = {
    "",
    "1   Eigenstart",
    "2   Blitzlicht",
    "3   Zeitlupe",
    "4   Wortteileblitz",
    "5   Fehlbuchstabe",
    "6   Rückwärtslesen",
    "7   Diktat mit Verbesserungen",
    "8   Diktat ohne Verbesserungen",
    "9   Vielwort",
    "10  Mixwort",
    "11  Abschreiben",
    "12  Auswahl",
    "13  Arbeitsblatt",
};

namespace {

using Types = std::vector<int>;

// The lists hold type numbers. Types 4, 5 and 10 appear just in the lists for words with part
// marks.
const Types new_with_parts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const Types new_without_parts = {1, 2, 3, 6, 7, 8, 9, 11};
// The dictations 7 and 8 are absent here, because a stored dictation is offered as itself alone.
const Types resume_with_parts = {1, 2, 3, 4, 5, 6, 9, 10, 11};
const Types resume_without_parts = {1, 2, 3, 6, 9, 11};

// The blanks behind the escapes matter: a hex escape takes in every hex digit that follows, so "a"
// of "aus" directly behind \x18 would become part of it.
constexpr const char* CHOOSE_HINT = "Wähle mit  \x19 \x18  aus !";

int inv() { return tk::scr.attr_inverse; }
int normal() { return tk::scr.attr_normal; }
void put(int row, int col, const char* text, int attr) { tk::scr_put_text(row, col, text, attr); }

// The run time's text-to-integer conversion: leading digits, nothing is 0.
int leading_number(const std::string& text) {
    int value = 0;
    // Stops once the value has five digits, so it cannot overflow: "123456" reads as 12345, which
    // is still above the ranges asked for here.
    for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 10000; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

// Asks until the number lies within lo to hi. A refused entry leaves value alone, so the field
// offers the old number again; Esc leaves it unchanged too.
bool tr_read_number(int row, int col, int width, int lo, int hi, int16_t& value) {
    for (;;) {
        const std::string text = tk::inp_field(row, col, width, std::to_string(value).c_str(),
                                               tk::INPUT_NUMBER, inv(), 0);
        if (tk::input.key_word == tk::KEY_ESC) return false;
        // An empty field reads as 0 and is refused wherever lo is at least 1. The range test comes
        // before the narrowing to int16_t.
        const int v = leading_number(text);
        if (v >= lo && v <= hi) {
            value = static_cast<int16_t>(v);
            return true;
        }
    }
}

namespace {

// A name of letters; asked again while empty. False after Esc.
bool read_name(int row, char* name, std::size_t size) {
    for (;;) {
        // The field is one character shorter than the buffer, which leaves room for the NUL. The
        // present name is offered, so a second round starts from the earlier entry.
        const std::string text = tk::inp_field(row, 37, static_cast<int>(size) - 1, name,
                                               tk::INPUT_LETTERS, inv(), 0);
        if (tk::input.key_word == tk::KEY_ESC) return false;
        if (!text.empty()) {
            std::snprintf(name, size, "%s", text.c_str());
            return true;
        }
    }
}

// A type list in a wahlbox; the chosen type number, or 0.
int choose_type(int row, int col, int height, const Types& types) {
    std::vector<const char*> rows;
    for (int t : types) rows.push_back(type_rows[t]);
    int16_t alt_exit = 0;
    const int i = wahlbox(row, col, height, 35, static_cast<int>(rows.size()), rows.data(), 0, &alt_exit,
                          {KEY_ALT_F1, KEY_ALT_F2});
    // wahlbox answers with a position, not a type: position 3 in new_without_parts is type 6. The
    // 0 for no choice becomes -1 when the callers subtract 1.
    return i < 0 ? 0 : types[i];
}

// Gives 0 for Ja, 1 for Nein and a negative number when cancelled. The second line is emptied
// because the shared box keeps its earlier text.
int yes_no(const char* question) {
    std::strcpy(tk::button_box.box_lines[0], question);
    tk::button_box.box_lines[1][0] = 0;
    std::strcpy(tk::button_box.box_buttons[0], "<ƒJa>");
    std::strcpy(tk::button_box.box_buttons[1], "<ƒNein>");
    return tk::m_button(2, 2, 0);
}

// Fills the button slots and leaves box_lines as they are, so a caller that shows lines has to set
// or empty them first.
int buttons(std::initializer_list<const char*> labels, int lines, int min_width) {
    int i = 0;
    for (const char* label : labels) std::strcpy(tk::button_box.box_buttons[i++], label);
    return tk::m_button(lines, i, min_width);
}

}  // namespace

void tr_show_help_line(int row, const char* label, int16_t on) {
    put(row, 20, label, inv());
    // Five blanks wipe out an earlier " nein", of which " ja" would leave the last two letters
    // standing.
    put(row, 42, "     ", inv());
    put(row, 42, on == 1 ? " ja" : " nein", inv());
}

namespace {

std::string name_part(const char* file_name) {
    const std::string name = file_name;
    // Without a dot, find gives npos and the whole name is kept.
    return name.substr(0, name.find('.'));
}

}  // namespace

// Needs word_file_name, both names, pupil_no and run_no to be set. The first name must not be
// empty, since its first letter goes into the title and a NUL there would end it early.
void tr_finish_header() {
    exercise_header& h = trainer.header;
    h.state = 1;
    const std::string list = name_part(h.word_file_name);
    // "gw1.#wx" with pupil "999" and run "9" gives "gw1999_9", exactly the eight characters the
    // field holds.
    const std::string file_name = list.substr(0, 3) + h.pupil_no + "_" + h.run_no;
    std::snprintf(h.file_name, sizeof h.file_name, "%.8s", file_name.c_str());
    // The field holds 24 characters; a longer title is cut.
    char title[64];
    std::snprintf(title, sizeof title, "%.11s %c %s %s %s", h.surname, h.first_name[0], h.class_name, h.run_no,
                  list.c_str());
    std::snprintf(h.title, sizeof h.title, "%.24s", title);
    h.title_mark = TITLE_MARK;
    h.trainer_flag = 1;
}

namespace {

// The common way out of tr_new_exercise: drops the loaded words along with the answers and closes
// the window opened there.
int cancel_new_exercise() {
    tr_clear_data(2);
    tk::win_close();
    return -1;
}

bool is_timed(int16_t type) { return type == BLITZLICHT || type == ZEITLUPE || type == WORTTEILEBLITZ; }

// The parameter also becomes that of the card row of the current word's compartment.
void store_in_card_row(int16_t value) {
    exercise_header& h = trainer.header;
    // Keeps the upper bound at 0 for an empty list, because std::clamp needs a lower bound that is
    // not above the upper one.
    const int last = std::max<int>(h.word_count - 1, 0);
    const int word = std::clamp<int>(trainer.current_word, 0, last);
    const int c = trainer.exercise_words[word].compartment;
    // A learnt word in an exercise with 6 compartments stands in compartment 6, for which there is
    // no card row, so nothing is stored.
    if (c >= 0 && c < CARD_ROWS) h.card_rows[c].param = value;
}

}  // namespace

// Judges by the first word alone; marks in later words do not count.
bool tr_words_have_parts() { return std::strchr(trainer.exercise_words[0].word, PART_MARK) != nullptr; }

int tr_choose_type_new(std::string& label) {
    const tk::HelpContextScope help(help_keys::UEBUNGSARTEN);
    const Types& types = tr_words_have_parts() ? new_with_parts : new_without_parts;
    const int height = tr_words_have_parts() ? 16 : 13;
    tk::win_open(5, 18, height, 40, inv(), inv(), 1);
    put(7, 25, (std::string(" ") + CHOOSE_HINT).c_str(), normal());
    const int type = choose_type(9, 24, height, types);
    if (type) label = type_rows[type];
    tk::win_close();
    return type - 1;
}

int tr_new_exercise() {
    exercise_header& h = trainer.header;
    const tk::HelpContextScope help(help_keys::VOREINSTELLUNG);
    tk::win_open(0, 13, 21, 50, inv(), inv(), 2);
    put(1, 22, " Voreinstellung der Übungsvariablen ", normal());
    std::string label;
    for (;;) {
        const int t = tr_choose_type_new(label);
        if (t < 0) return cancel_new_exercise();
        h.type = static_cast<int16_t>(t + 1);
        put(4, 20, " Übungsart:", inv());
        tk::cls3(5, 20, 20, 59, ' ', inv());
        put(4, 33, std::string(31, ' ').c_str(), inv());
        put(4, 33, label.c_str(), inv());

        std::strcpy(h.pupil_no, "999");
        std::strcpy(h.run_no, "9");
        put(7, 20, " Vorname:", inv());
        if (!read_name(7, h.first_name, sizeof h.first_name)) return cancel_new_exercise();
        put(9, 20, " Familienname:", inv());
        if (!read_name(9, h.surname, sizeof h.surname)) return cancel_new_exercise();

        if (h.type == DIKTAT_MIT || h.type == DIKTAT_OHNE) {
            h.compartments = 1;
            h.spelling_help = 0;
        } else {
            put(11, 20, " Karteikastenanzahl      (1 - 6) :", inv());
            if (!tr_read_number(11, 56, 1, 1, MAX_COMPARTMENTS, h.compartments)) return cancel_new_exercise();
        }
        if (h.type != DIKTAT_OHNE) {
            if (!tr_help_questions()) return cancel_new_exercise();
            tr_show_help_line(15, " Rechtschreibehilfe :", h.spelling_help);
            tr_show_help_line(17, " Optische Hilfe     :", h.optical_help);
        }
        const int choice = buttons({"<ƒweiter>", "<ƒEingabe ändern>", " <aƒbbrechen>"}, 120, 43);
        if (choice == 1) continue;
        if (choice != 0) return cancel_new_exercise();
        tr_finish_header();
        tk::win_close();
        return t;
    }
}

int tr_choose_type_resume() {
    const exercise_header& h = trainer.header;
    const tk::HelpContextScope help(help_keys::UEBUNGSARTEN);
    const int16_t stored = h.type;
    Types types;
    int height;
    if (stored == DIKTAT_MIT || stored == DIKTAT_OHNE || stored == AUSWAHL || stored == ARBEITSBLATT) {
        types = {stored};
        height = 9;
    } else if (tr_words_have_parts()) {
        types = resume_with_parts;
        height = 17;
    } else {
        types = resume_without_parts;
        height = 14;
    }
    const bool offered = std::find(types.begin(), types.end(), stored) != types.end();
    const std::string label = offered ? type_rows[stored] : "";

    tk::win_frame(2, 18, height, 47, inv(), inv(), 1);
    put(3, 21, " Hallo", inv());
    if (h.totals.passes == 0) {
        put(3, 29, h.first_name, inv());
        put(5, 21, " Die Übung ", inv());
        put(5, 33, label.c_str(), normal());
        put(6, 21, " wurde angelegt !", inv());
    } else {
        put(3, 29, h.first_name, normal());
        put(5, 21, " Das letzte Mal hast Du mit der Übung ", inv());
        put(6, 22, label.c_str(), normal());
        put(6, 23 + static_cast<int>(label.size()), " gearbeitet !", inv());
    }
    put(8, 25, CHOOSE_HINT, inv());
    return choose_type(10, 25, height, types) - 1;
}

// Returns 0 when a question is cancelled and 1 otherwise. An answer to the first question is
// already stored when the second is cancelled.
int tr_help_questions() {
    exercise_header& h = trainer.header;
    if (h.type != ABSCHREIBEN) {
        const int answer = yes_no(" Rechtschreibehilfe ? ");
        if (answer < 0) {
            // The button box reports cancelling through its result; setting the key lets callers
            // that look at key_word see it as Esc.
            tk::input.key_word = tk::KEY_ESC;
            return 0;
        }
        h.spelling_help = answer == 0 ? 1 : 0;
    }
    const int answer = yes_no("  Grafische Hilfe ?  ");
    if (answer < 0) {
        tk::input.key_word = tk::KEY_ESC;
        return 0;
    }
    h.optical_help = answer == 0 ? 1 : 0;
    return 1;
}

// Returns 0 after Esc and 1 otherwise, also for types that have nothing to ask. An accepted value
// goes into the card row too.
int tr_timing_input(int row) {
    struct Timing {
        int16_t type;
        const char* label;
        const char* hint;
        int lo, hi, fallback;
    };
    static constexpr Timing timings[] = {
        {BLITZLICHT, " Zeitdauer Blitzlicht (3 - 500)  :", " (Eingabe 1 entspricht 1/100 Sek.) ", 3, 500, 50},
        {ZEITLUPE, " Zeitdauer Gleitzeile (1 - 30)   :", " ( 1 = kurz .... 30 = lang) ", 1, 30, 5},
        {WORTTEILEBLITZ, " Zeitdauer Blitzlicht (1 - 30)  :", " (Eingabe 1 entspricht 1/10 Sek.) ", 1, 30, 5},
    };
    const int16_t type = trainer.header.type;
    if (type == VIELWORT) {
        put(row, 20, " Aus wievielen Wörtern auswählen ?:", inv());
        put(row + 1, 42, " ( 2 - 6 )", inv());
        if (!tr_read_number(row, 56, 1, 2, 6, trainer.many_count)) return 0;
        store_in_card_row(trainer.many_count);
        return 1;
    }
    for (const Timing& t : timings) {
        if (t.type != type) continue;
        put(row, 20, t.label, inv());
        put(row + 1, 20, t.hint, inv());
        // 0 means not yet set and takes the fallback: 50 for Blitzlicht is 50/100 s, half a
        // second. Another value is offered again.
        if (trainer.present_param == 0) trainer.present_param = static_cast<int16_t>(t.fallback);
        if (!tr_read_number(row, 56, 3, t.lo, t.hi, trainer.present_param)) return 0;
        store_in_card_row(trainer.present_param);
        return 1;
    }
    return 1;
}

// Returns 1 when a new start was given up and the data cleared, else 0. With variables_change_mode
// 1 a cancelled change also returns 0 and keeps the exercise, so there key_word alone tells the
// two apart.
int tr_exercise_variables(int skip_help) {
    exercise_header& h = trainer.header;
    // The other types have no value to enter and show their questions without this window, so each
    // close below tests windowed again.
    const bool windowed = is_timed(h.type) || h.type == VIELWORT;
    const bool changing = trainer.variables_change_mode == 1;
    if (windowed) {
        tk::win_open(2, 16, 10, 50, inv(), inv(), 1);
        put(12, 19, "<ENTER = Eingabe abschließen>  <ESC = Zurück>", inv());
        put(4, 29, " Übungsvariablen eingeben ", normal());
        if (changing) put(4, 29, " Ändern der Übungsvariablen ", normal());
    }
    bool start = false;
    for (bool ask = true; ask;) {
        // Changing the variables during a session keeps the date of its start.
        if (!changing) {
            tk::txt_today();
            std::snprintf(h.date, sizeof h.date, "%s", tk::dates.today_text);
        }
        // Leaves the outer loop with start still false, so Esc here takes the same path as
        // abbrechen.
        if (!tr_timing_input(7)) break;
        if (skip_help == 0 && !tr_help_questions()) break;
        for (;;) {
            // Emptied before each bar because yes_no leaves its question in the shared box.
            tk::button_box.box_lines[0][0] = 0;
            tk::button_box.box_lines[1][0] = 0;
            const int choice = is_timed(h.type)
                                   ? buttons({"<ƒÜbung starten>", "<ƒWörter ansehen>", "<ƒEingaben ändern>",
                                              "<ƒabbrechen>"}, 2, 0)
                                   : buttons({"<ƒÜbung starten>", "<ƒWörter ansehen>", "<ƒabbrechen>"}, 2, 0);
            // Looking at the words comes back to the bar without asking for the values again.
            if (choice == 1) {
                tr_list_words();
                continue;
            }
            start = choice == 0;
            // <Eingaben ändern> or Esc in the timed form asks again from the date on.
            ask = is_timed(h.type) && (choice == 2 || choice == -1);
            // Index 2 is Eingaben ändern in the timed bar but abbrechen in the other, so without a
            // timed type it ends the loop.
            break;
        }
        if (start) break;
    }
    if (start) {
        if (windowed) tk::win_close();
        return 0;
    }
    tk::input.key_word = tk::KEY_ESC;
    if (windowed) tk::win_close();
    if (changing) return 0;
    tr_clear_data(2);
    return 1;
}

}  // namespace tr
