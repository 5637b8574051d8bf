#include "diagnosis/menu_table.h"

#include <cstring>
#include <iterator>

#include "diagnosis/copy_service.h"
#include "diagnosis/data_entry_flow.h"
#include "diagnosis/evaluation_menu.h"
#include "diagnosis/help_hook.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/notes.h"
#include "diagnosis/parameters.h"
#include "diagnosis/program.h"
#include "diagnosis/record_deletion.h"
#include "diagnosis/root_dialog.h"
#include "diagnosis/test_run.h"
#include "diagnosis/test_text.h"
#include "diagnosis/trainer_results.h"
#include "toolkit/input.h"
#include "toolkit/menu_bar.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace dg {

namespace {

struct MenuDef {
    const char* title;
    const MenuEntry* entries;
    int count;
};

// The parameters are saved however the dialog ended.
void change_root() {
    dg_root_dir_dialog(ROOT_CHANGE);
    dg_save_parameters();
}

// Only the answer 1 ends the program; any other returns to the menu.
void quit() {
    if (tk::svc_confirm_quit() == 1) dg_end_program();
}

// In screen mode 7 only the message appears, and nothing is saved.
void colours() {
    if (tk::scr.screen_mode == 7) {
        tk::svc_no_colour_msg();
        return;
    }
    tk::svc_colour_dialog(5, 20);
    dg_save_parameters();
}

void printer() {
    tk::svc_printer_setup(tk::PrinterForm::three_fields);
    dg_save_parameters();
}

// Uses the same dialog as change_root, but in its other mode and without saving the parameters.
void make_dirs() { dg_root_dir_dialog(ROOT_MAKE_DIRS); }

// Handlers take no arguments, so this passes the program's pupil path on.
void test_run() { dg_test_run(program.pupil_path); }

constexpr MenuEntry datei[] = {
    {" ƒAnalysieren ", nullptr, dg_analyse_dialog},
    {" ƒÄndern      ", help_keys::DATEIAENDERUNG, dg_change_pupil_data},
    {" ƒPfad/Verz.  ", help_keys::PFAD, change_root},
    {" ƒEnde        ", help_keys::ENDE, quit},
};
constexpr MenuEntry auswerten[] = {
    {" ƒAusgabedatei bestimmen     ", help_keys::DATWAHL, dg_menu_choose_file},
    {" ƒKurzanalyse                ", help_keys::ANALYSE_HG, dg_menu_short_analysis},
    {" ƒGesamtanalyse              ", nullptr, dg_menu_fine_analysis},  // key after the guard
    {" ƒWort  <->  Fehlergruppen   ", help_keys::WORT_FG, dg_menu_word_groups},
    {" ƒFehlergruppe  <->  Wörter  ", help_keys::FG_WOERTER, dg_menu_group_words},
    {" ƒNotizdateien               ", help_keys::NOTIZEN, dg_notes_files},
    {" ƒTest-/Übungsdatei ausgeben ", help_keys::ZEIGTESTDAT, dg_menu_test_text},
};
constexpr MenuEntry uebung[] = {
    {" ƒTest-Übung durchführen ", help_keys::TAVOTEST, test_run},
    {" ƒMIRK-Übung auswählen   ", help_keys::MIRKREPORT, dg_trainer_report},
};
constexpr MenuEntry dienst[] = {
    {" ƒTexteditor             ", help_keys::ZEP, dg_start_editor},
    {" ƒInformation            ", help_keys::CHOOSER, dg_show_help},
    {" ƒBetriebssystem         ", help_keys::SHELL, tk::svc_dos_shell},
    {" Bildschirmƒfarben       ", help_keys::FARBE, colours},
    {" ƒDruckeroptionen        ", help_keys::PRINTER, printer},
    {" ƒVerzeichnis(se) anlegen", help_keys::MAKEDIR, make_dirs},
    {" ƒÜbungsdateien kopieren ", nullptr, dg_copy_service},
    {" Datensatz ƒlöschen      ", help_keys::DATLOESCH, dg_delete_record},
};

// The position here is the menu index, and std::size keeps each count right when an entry is
// added.
constexpr MenuDef menus[MENU_COUNT] = {
    {"ƒDatei ", datei, static_cast<int>(std::size(datei))},
    {"ƒAuswerten ", auswerten, static_cast<int>(std::size(auswerten))},
    {"ƒÜbung ", uebung, static_cast<int>(std::size(uebung))},
    {"Dƒienst ", dienst, static_cast<int>(std::size(dienst))},
};

}  // namespace

// strcpy checks no lengths, so a new title or entry must fit the toolkit's field.
void dg_build_menu_bar() {
    for (int m = 0; m < MENU_COUNT; ++m) {
        std::strcpy(tk::menu.menu_titles[m], menus[m].title);
        tk::menu_column& column = tk::menu.menu_columns[m];
        column.count = static_cast<int16_t>(menus[m].count);
        for (int i = 0; i < menus[m].count; ++i) std::strcpy(column.entries[i], menus[m].entries[i].text);
    }
}

// The menu index is tested before it is used to read that menu's count. The pointer leads into the
// constant tables, so it stays valid and the caller does not free it.
const MenuEntry* dg_menu_entry(int menu, int item) {
    if (menu < 0 || menu >= MENU_COUNT || item < 0 || item >= menus[menu].count) return nullptr;
    return &menus[menu].entries[item];
}

void dg_run_menu_entry(int menu, int item) {
    const MenuEntry* entry = dg_menu_entry(menu, item);
    if (entry == nullptr) return;
    // Set before the handler runs, so that help opened inside it, or by the entry itself, finds
    // this key.
    if (entry->help_key != nullptr) tk::input.help_context = entry->help_key;
    if (entry->handler != nullptr) entry->handler();
}

}  // namespace dg
