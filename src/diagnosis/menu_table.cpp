#include "diagnosis/menu_table.h"

#include <cstring>
#include <iterator>

#include "diagnosis/help_keys.h"
#include "toolkit/menu_bar.h"

namespace dg {

namespace {

struct Entry {
    const char* text;
    const char* help_key;  // nullptr: the handler sets its own
};
struct MenuDef {
    const char* title;
    const Entry* entries;
    int count;
};

constexpr Entry datei[] = {
    {" ƒAnalysieren ", nullptr},
    {" ƒÄndern      ", help_keys::DATEIAENDERUNG},
    {" ƒPfad/Verz.  ", help_keys::PFAD},
    {" ƒEnde        ", help_keys::ENDE},
};
constexpr Entry auswerten[] = {
    {" ƒAusgabedatei bestimmen     ", help_keys::DATWAHL},
    {" ƒKurzanalyse                ", help_keys::ANALYSE_HG},
    {" ƒGesamtanalyse              ", help_keys::ANALYSE_UG},
    {" ƒWort  <->  Fehlergruppen   ", help_keys::WORT_FG},
    {" ƒFehlergruppe  <->  Wörter  ", help_keys::FG_WOERTER},
    {" ƒNotizdateien               ", help_keys::NOTIZEN},
    {" ƒTest-/Übungsdatei ausgeben ", help_keys::ZEIGTESTDAT},
};
constexpr Entry uebung[] = {
    {" ƒTest-Übung durchführen ", help_keys::TAVOTEST},
    {" ƒMIRK-Übung auswählen   ", help_keys::MIRKREPORT},
};
constexpr Entry dienst[] = {
    {" ƒTexteditor             ", help_keys::ZEP},
    {" ƒInformation            ", help_keys::CHOOSER},
    {" ƒBetriebssystem         ", help_keys::SHELL},
    {" Bildschirmƒfarben       ", help_keys::FARBE},
    {" ƒDruckeroptionen        ", help_keys::PRINTER},
    {" ƒVerzeichnis(se) anlegen", help_keys::MAKEDIR},
    {" ƒÜbungsdateien kopieren ", nullptr},
    {" Datensatz ƒlöschen      ", help_keys::DATLOESCH},
};

constexpr MenuDef menus[MENU_COUNT] = {
    {"ƒDatei ", datei, static_cast<int>(std::size(datei))},
    {"ƒAuswerten ", auswerten, static_cast<int>(std::size(auswerten))},
    {"ƒÜbung ", uebung, static_cast<int>(std::size(uebung))},
    {"Dƒienst ", dienst, static_cast<int>(std::size(dienst))},
};

}  // namespace

void dg_build_menu_bar() {
    for (int m = 0; m < MENU_COUNT; ++m) {
        std::strcpy(tk::menu.menu_titles[m], menus[m].title);
        tk::menu_column& column = tk::menu.menu_columns[m];
        column.count = static_cast<int16_t>(menus[m].count);
        for (int i = 0; i < menus[m].count; ++i) std::strcpy(column.entries[i], menus[m].entries[i].text);
    }
}

const char* dg_menu_help_key(int menu, int item) {
    if (menu < 0 || menu >= MENU_COUNT || item < 0 || item >= menus[menu].count) return nullptr;
    return menus[menu].entries[item].help_key;
}

}  // namespace dg
