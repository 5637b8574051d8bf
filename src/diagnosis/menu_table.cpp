#include "diagnosis/menu_table.h"

#include <cstring>
#include <iterator>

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
    {" ƒÄndern      ", ".DATEIÄNDERUNG"},
    {" ƒPfad/Verz.  ", ".PFAD"},
    {" ƒEnde        ", ".ENDE"},
};
constexpr Entry auswerten[] = {
    {" ƒAusgabedatei bestimmen     ", ".DATWAHL"},
    {" ƒKurzanalyse                ", ".ANALYSE-HG"},
    {" ƒGesamtanalyse              ", ".ANALYSE-UG"},
    {" ƒWort  <->  Fehlergruppen   ", ".WORT-FG"},
    {" ƒFehlergruppe  <->  Wörter  ", ".FG-WÖRTER"},
    {" ƒNotizdateien               ", ".NOTIZEN"},
    {" ƒTest-/Übungsdatei ausgeben ", ".ZEIGTESTDAT"},
};
constexpr Entry uebung[] = {
    {" ƒTest-Übung durchführen ", ".TAVOTEST"},
    {" ƒMIRK-Übung auswählen   ", ".MIRKREPORT"},
};
constexpr Entry dienst[] = {
    {" ƒTexteditor             ", ".ZEP"},
    {" ƒInformation            ", ""},
    {" ƒBetriebssystem         ", ".SHELL"},
    {" Bildschirmƒfarben       ", ".FARBE"},
    {" ƒDruckeroptionen        ", ".PRINTER"},
    {" ƒVerzeichnis(se) anlegen", ".MAKEDIR"},
    {" ƒÜbungsdateien kopieren ", nullptr},
    {" Datensatz ƒlöschen      ", ".DATLÖSCH"},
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
