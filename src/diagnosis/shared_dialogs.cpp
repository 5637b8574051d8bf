#include "diagnosis/shared_dialogs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "diagnosis/help_keys.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "toolkit/buttons.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"

namespace dg {

namespace {

// Lines 2 to 21 of the key help: three boxes of single lines with their titles in the top
// border.
struct KeyHelpBox {
    const char* title;
    // Full width with both borders, so an entry of lines must be two characters shorter: 61 for a
    // width of 63.
    int width;
    std::initializer_list<const char*> lines;
};

const KeyHelpBox key_help_boxes[] = {
    {"┌─── Cursorsteuerung ",
     63,
     {" Enter  = nächste Worteingabe   -    PgUp  = nächste Seite   ",
      "   Ins  = Einfügen  ein / aus   -    PgDn  = vorige Seite    ",
      "  Home  = zum Wortanfang        -   Crsr \x19 = Zeile ab        ",
      "   End  = zum Wortende          -   Crsr \x18 = Zeile auf       ",
      " ^_Home = Anfang Wortliste      -    ^_End = Ende Wortliste  "}},
    {"┌── Löschen ",
     64,
     {"  Del  = Zeichen unter Cursor   -  ^_Q+Y = Zeilenrest ab Curs.",
      " Bksp  = Zeichen vor Cursor     -  ^_Y = ganze Zeile          "}},
    {"┌── Sonstiges ",
     43,
     {"  F2   = Oberzeichenfehler markieren     ", "  F4   = falsche Auseinanderschreibung   ",
      " ALT_N = Notizfenster öffnen             ", " ALT_S = Speichern und weiter            ",
      " ALT_A = zurück ohne speichern           "}},
};

void add_key_help_box(const KeyHelpBox& box, std::vector<std::string>& lines) {
    // For width 63 the title is filled to 62 and the corner makes 63; the bottom is a corner, 61
    // dashes and a corner. size() counts bytes, so this holds while a frame character is one byte.
    std::string top = box.title;
    while (static_cast<int>(top.size()) < box.width - 1) top += "─";
    lines.push_back(top + "┐");
    for (const char* inner : box.lines) lines.push_back(std::string("│") + inner + "│");
    lines.push_back("└" + std::string(box.width - 2, '─') + "┘");
}

}  // namespace

int dg_button_box(std::initializer_list<const char*> lines,
                  std::initializer_list<const char*> buttons) {
    return tk::m_button_box(lines, buttons);
}

int dg_button_bar(std::initializer_list<const char*> buttons, int min_width) {
    return tk::m_button_bar(23, buttons, min_width);
}

int dg_message_box(int row, int col, std::initializer_list<const char*> lines, int frame_attr,
                   int fill_attr, int text_attr) {
    int n = 0;
    for (const char* line : lines) tk::msg.msg_lines[n++] = line;
    return tk::msg_box(row, col, n, frame_attr, fill_attr, text_attr, 1);
}

int dg_ask_output_target() {
    const int choice = dg_button_box({"  Wo  soll  die  Ausgabe  erfolgen? ", "  "},
                                     {"<ƒBildschirm>", "<ƒDrucker>", "<ƒabbrechen>"});
    // Leaving without a button counts as 2, the cancel button, so callers need no case for a
    // negative result.
    return choice < 0 ? 2 : choice;
}

int dg_ask_abandon_entry() {
    const int choice =
        dg_button_box({"Sie wollen die Eingabe abbrechen ohne zu speichern?", ""},
                      {"<ƒspeichern>", "<ƒnicht speichern>", "<ƒEingabe fortsetzen>"});
    // Here a negative result becomes 1, the same as choosing not to save, and not 2, which would
    // continue the entry.
    return choice < 0 ? 1 : choice;
}

namespace {

constexpr int PRINT_KIND_ITEM_LIST = 9;  // the job header of the item list

// The items of the loaded word file in the text viewer, under the word file's name; F1 explains
// the viewer.
void show_item_list() {
    std::vector<const char*> items;
    int longest = 50;
    for (int i = 0; i < words.item_count && i < MAXWORTZAHL; ++i) {
        items.push_back(words.word_table[i].pupil);
        longest = std::max(longest, static_cast<int>(std::strlen(words.word_table[i].pupil)));
    }
    char header_line[51];
    std::snprintf(header_line, sizeof header_line, "   %-47s", header.word_file);
    const tk::HelpContextScope help(help_keys::ZEIGETEXT);
    tk::show_arr(items.data(), static_cast<int>(items.size()), "", header_line, 4, 13, 10,
                 longest + 3, tk::scr.attr_inverse_bright, PRINT_KIND_ITEM_LIST);
}

}  // namespace

int dg_offer_item_list() {
    for (;;) {
        const int choice =
            dg_button_box({" Möchten Sie die Items der Test-/Übungsdatei ausgeben! "},
                          {"<ƒnein, weiter>", "<ƒja, ansehen>", "<ƒabbrechen>"});
        // The results are not the button positions: 0, no list wanted, gives 1 to go on, and 2
        // gives 0 to stop. After the list was shown, or when no button was chosen, the question
        // comes again.
        if (choice == 0) return 1;
        if (choice == 2) return 0;
        if (choice == 1) show_item_list();
    }
}

int dg_ask_make_dir(const char* path) {
    const tk::HelpContextScope help(help_keys::MAKEDIR);
    std::snprintf(tk::sel.select_title, sizeof tk::sel.select_title,
                  " Verzeichnis %s  existiert nicht", tk::txt_right(path, 20).c_str());
    tk::sel_set_choice(0, 9, 9, 'A', 1, "anƒlegen", 0x2600);
    tk::sel_set_choice(1, 9, 40, 'A', 0, "ƒnicht anlegen", 0x3100);
    const int result = tk::SELECT_BOX(5);
    if (result == -1) return -1;
    return tk::sel.select_items[1].state == 1 ? 0 : 1;
}

int dg_entry_key_help() {
    std::vector<std::string> lines = {
        " Tastenbelegung:             *Worteingabe*      ƒ^ = CTRL-Taste  ", " "};
    for (const KeyHelpBox& box : key_help_boxes) {
        add_key_help_box(box, lines);
        // After the first box there are 9 lines and after the second 14, so both get a blank line;
        // the third ends at 22 and gets none.
        if (lines.size() < 21) lines.push_back(" ");
    }
    // The c_str pointers are taken once lines is complete, since a later push_back could move the
    // texts; lines lives until msg_box has returned.
    for (std::size_t i = 0; i < lines.size(); ++i) tk::msg.msg_lines[i] = lines[i].c_str();
    const int a = tk::scr.attr_normal;
    return tk::msg_box(0, 7, static_cast<int>(lines.size()), a, a, a, 1);
}

std::string dg_short_word_file_name(const char* name) {
    // word_file has 13 bytes, so no more are read even when the text has no NUL.
    const std::string whole(name, strnlen(name, sizeof pupil_header::word_file));
    const std::size_t dot = whole.find('.');
    // DIK12.#W1 has its dot at 5 and becomes DIK.#W1; AB.#W1 and a name without a dot stay whole.
    if (dot == std::string::npos || dot <= 3) return whole;
    return whole.substr(0, 3) + whole.substr(dot);
}

void dg_show_workflow_hint() {
    const int a = tk::scr.attr_normal;
    dg_message_box(3, 15,
                   {" HINWEIS:                                           ", " ",
                    " Wählen Sie zunächst die zu analysierende Datei", " (Übung/Diktat) im Dateiauswahlfenster an! ",
                    " Bestimmen Sie anschließend eine beliebige Fehler-",
                    " datei des Schülers, dessen Übung/Diktat analysiert ", " werden soll, bzw. geben Sie die erforderlichen",
                    " Daten manuell ein, wenn noch keine Fehlerdatei", " existiert.",
                    " Korrigieren Sie nun den Text im Korrekturfenster.",
                    " Nach Abschluß wird die Analyse durchgeführt und",
                    " die Ergebnisse stehen wie üblich zur Verfügung!", " "},
                   a, a, a);
}

void dg_msg_word_too_long() {
    dg_message_box(2, 20,
                   {" ACHTUNG: Die  zulässige  Wortlänge  ist  durch    ",
                    "          die Schülereingabe überschritten worden!",
                    "          Der vorliegende Fehler der Fehlergruppe ",
                    "           -fälschliche Zusammenschreibung-",
                    "          kann deshalb nicht analysiert werden!"},
                   tk::scr.attr_bright, tk::scr.attr_normal, tk::scr.attr_bright);
}

void dg_msg_format_error(const char* file_name) {
    char name_line[48];
    // Four blanks, three dots, 36 characters of the name and a blank make 44, within the 48 bytes.
    std::snprintf(name_line, sizeof name_line, "    ...%s ", tk::txt_right(file_name, 36).c_str());
    const int a = tk::scr.attr_normal;
    dg_message_box(2, 15,
                   {" FEHLER:     Die  Datei  mit  dem  Namen      ", name_line,
                    " kann nicht eingelesen werden! (Formatfehler) "},
                   a, a, a);
}

void dg_msg_file_damaged() {
    dg_message_box(10, 25, {" Datei kann nicht eingelesen werden! ", " (beschädigt oder Formatfehler) "},
                   tk::scr.attr_bright_blink, tk::scr.attr_normal, tk::scr.attr_bright);
}

void dg_msg_result_data_error() {
    dg_message_box(10, 25,
                   {" Datenfehler in  der Ergebnis-Datei! ", " Option kann nicht ausgeführt werden!"},
                   tk::scr.attr_bright_blink, tk::scr.attr_normal, tk::scr.attr_bright);
}

void dg_list_hint(int kind) {
    struct HintTexts {
        const char* first;
        const char* second;
        const char* scheme;
    };
    static constexpr HintTexts texts[] = {
        {" Zur Auswahl eines bestimmten Fehlerwortes wird ein",
         " Fenster geöffnet, in welchem alle Schüler-Fehlerworte",
         "  Nr.  Original      -  Fehler       Fehlerkat./ Wort"},
        {" Zur Auswahl einer bestimmten Fehlergruppe wird ein",
         " Fenster geöffnet, in welchem alle Fehlergruppen",
         "  Nr.  Fehlergruppe  Anzahl Worte / Fehlergruppe"},
        {" Zur Auswahl einer bestimmten Fehleruntergruppe wird",
         " ein Fenster geöffnet, in welchem alle Untergruppen",
         "  Nr.  Untergruppe   Anzahl Worte / Fehlergruppe"},
    };
    // A kind outside 0 to 2, such as -1 or 3, falls back to the texts for error words.
    const HintTexts& t = texts[kind < 0 || kind > 2 ? 0 : kind];
    const int a = tk::scr.attr_normal;
    dg_message_box(4, 11,
                   {" Hinweis:                                              ", " ", t.first,
                    t.second, " nach folgenden Schema aufgelistet sind!", " ", t.scheme, " ", " ",
                    "                        ...weiter mit <ENTER>"},
                   a, a, a);
}

}  // namespace dg
