// The trainer's menu bar: four menus, their entries, and the marks of the evaluations.
#pragma once

namespace tr {

enum { MENU_START, MENU_AUSWERTEN, MENU_DIENST, MENU_ENDE, MENU_COUNT };
constexpr int MENU_SPACING = 18;

// START
enum { ITEM_UEBUNG_STARTEN, ITEM_WOERTER_AUSGEBEN, ITEM_WORTDATEI_INFO, ITEM_SPEICHERPFAD };
// AUSWERTEN
enum { ITEM_SITZUNGSDATEI, ITEM_KURZAUSWERTUNG, ITEM_GESAMTAUSWERTUNG };
// DIENST
enum { ITEM_VERTRIEB, ITEM_FARBEN, ITEM_DRUCKER, ITEM_BETRIEBSSYSTEM };
// ENDE
enum { ITEM_ENDE, ITEM_WEITERARBEITEN };

// Fills menu_titles and menu_columns.
void tr_set_menu_texts();
// Marks Kurzauswertung and Gesamtauswertung with 0x11 while the exercise has no passes or
// corrections in its last session.
void tr_update_menu();

}  // namespace tr
