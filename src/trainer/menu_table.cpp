/*
 * Holds the fixed menu texts and copies them into the toolkit's menu bar. tr_update_menu then
 * overwrites the first character of the two evaluation entries, so it has to run after
 * tr_set_menu_texts, which would wipe the marks again.
 */
#include "trainer/menu_table.h"

#include <cstring>
#include <iterator>

#include "toolkit/menu_bar.h"
#include "trainer/exercise.h"

namespace tr {

namespace {

struct MenuDef {
    const char* title;
    const char* const* entries;
    int count;
};

// Every entry, here and in the other menus, begins with a blank that leaves room for a mark. The
// order must follow the ITEM_ enums in the header.
constexpr const char* start[] = {
    "  ƒÜbung starten         ",
    "  Übungswörter ƒausgeben ",
    "  ƒWortdatei-Information ",
    "  ƒSpeicherpfad          ",
};
constexpr const char* auswerten[] = {
    "  ƒSitzungsdatei aufrufen ",
    "  ƒKurzauswertung         ",
    "  ƒGesamtauswertung       ",
};
constexpr const char* dienst[] = {
    "  ƒVertrieb und Autoren     ",
    "  ƒFarben                   ",
    "  ƒDrucker                  ",
    "  ƒBetriebssystem           ",
};
constexpr const char* ende[] = {
    "  ƒEnde           ",
    "  ƒWeiterarbeiten ",
};

// The order must follow MENU_START to MENU_ENDE, as tr_update_menu finds its column by that index.
constexpr MenuDef menus[MENU_COUNT] = {
    {" ƒSTART ", start, static_cast<int>(std::size(start))},
    {" ƒAUSWERTEN", auswerten, static_cast<int>(std::size(auswerten))},
    {" ƒDIENST ", dienst, static_cast<int>(std::size(dienst))},
    {" ƒENDE ", ende, static_cast<int>(std::size(ende))},
};

}  // namespace

void tr_set_menu_texts() {
    for (int m = 0; m < MENU_COUNT; ++m) {
        // strcpy checks no length, so a longer text must still fit the toolkit's field.
        std::strcpy(tk::menu.menu_titles[m], menus[m].title);
        tk::menu_column& column = tk::menu.menu_columns[m];
        column.count = static_cast<int16_t>(menus[m].count);
        for (int i = 0; i < menus[m].count; ++i) std::strcpy(column.entries[i], menus[m].entries[i]);
    }
}

void tr_update_menu() {
    const char mark = trainer.header.session.passes_and_corrections == 0 ? '\x11' : ' ';
    tk::menu_column& column = tk::menu.menu_columns[MENU_AUSWERTEN];
    column.entries[ITEM_KURZAUSWERTUNG][0] = mark;
    column.entries[ITEM_GESAMTAUSWERTUNG][0] = mark;
}

}  // namespace tr
