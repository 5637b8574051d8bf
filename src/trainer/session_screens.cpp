/*
 * Shows a greeting and an information window, both filled from the trainer's header and both held
 * until a key or click. Two tables turn the exercise type into its display line, one for each
 * screen. The window brings the session's minutes up to date before it shows them, and mixes
 * figures from the header with the running counters of the trainer.
 */
#include "trainer/session_screens.h"

#include <array>
#include <cstdio>

#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/text.h"
#include "trainer/exercise.h"
#include "trainer/figures.h"

namespace tr {

namespace {

constexpr int GREEN = 10;
constexpr int INFO_COLOUR = 11;
constexpr int INFO_X = 8, INFO_Y = 11, INFO_WIDTH = 400, INFO_HEIGHT = 250;
// Value of the header's auswahl_marker at which the window names Auswahl as the main exercise
// above the type line.
constexpr int16_t AUSWAHL_RUNNING = 999;

// The type is the index, so entry 0 is only a filler. Type 13 has an empty line here, while the
// table below names it.
constexpr std::array<const char*, 14> welcome_lines{
    "",
    " E i g e n s t a r t ",
    " B l i t z l i c h t ",
    " Z e i t l u p e ",
    " W o r t t e i l e b l i t z ",
    " F e h l b u c h s t a b e ",
    " R ü c k w ä r t s l e s e n ",
    " Wortdiktat  mit  Verbesserungen ",
    " Wortdiktat  ohne  Verbesserungen ",
    " V i e l -  W o r t ",
    " M i x  -  W o r t ",
    " A b s c h r e i b e n ",
    " A u s w a h l ",
    "",
};

constexpr std::array<const char*, 14> info_lines{
    "",
    " Übung: Eigenstart ",
    " Übung: Blitzlicht ",
    " Übung: Zeitlupe ",
    " Übung: Wortteileblitz ",
    " Übung: Fehlbuchstabe ",
    " Übung: Rückwärtslesen ",
    " Übung: Diktat mit Verbesserungen ",
    " Übung: Diktat ohne Verbesserungen ",
    " Übung: Vielwort ",
    " Übung: Mixwort ",
    " Übung: Abschreiben ",
    " Übung: Auswahl ",
    " Übung: Arbeitsblatt ",
};

// The range is tested before the table is touched: 0, negative types and 14 or more give "".
const char* line_of(const std::array<const char*, 14>& lines, int type) {
    return type >= 1 && type < static_cast<int>(lines.size()) ? lines[type] : "";
}

// ROM-font text at a position counted from 1.
void text_at(int row, int col, const char* text) { gr::g_rom_text(row - 1, col - 1, text, 1); }

// Seven characters and the end zero fit; a longer number would be cut by snprintf, not overrun the
// buffer.
void number_at(int row, int col, int value) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", value);
    text_at(row, col, digits);
}

}  // namespace

const char* tr_welcome_type_line(int type) { return line_of(welcome_lines, type); }
const char* tr_info_type_line(int type) { return line_of(info_lines, type); }

// Leaves font 2 selected on return.
void tr_welcome_screen() {
    gr::graf.current_font = 2;
    const gr::FontGrid& grid = gr::g_grid();
    gr::g_rect(3, 3, grid.rows - 4, grid.columns - 3, 7, 1, pc::gfx::SOLID);
    gr::g_rect(4, 4, grid.rows - 5, grid.columns - 4, 11, 1, pc::gfx::SOLID);
    gr::g_rom_text(8, 24, " H a l l o ", GREEN);
    gr::g_rom_text(8, 38, trainer.header.first_name, GREEN);
    gr::g_rom_text(11, 24, " H e r z l i c h   w i l l k o m m e n ", GREEN);
    gr::g_rom_text(13, 24, " z u r   Ü b u n g ", GREEN);
    gr::g_rom_text(16, 24, tr_welcome_type_line(trainer.header.type), GREEN);
    gr::g_rom_text(20, 31, "< Weiter mit Taste >", GREEN);
    tk::m_wait_input(1);
}

void tr_exercise_info(int row, int col) {
    const exercise_header& h = trainer.header;
    // The present moment is entered as the session's end first, so that the minutes worked out by
    // the next call and shown below run up to now.
    trainer.session_end_ms = pc::clock_ms();
    tr_session_minutes(1);
    gr::g_win_open(INFO_Y, INFO_X, INFO_HEIGHT, INFO_WIDTH, INFO_COLOUR, 0);
    const int r = row, c = col;
    text_at(2, c + 7, " Informationen zur Übung ");
    text_at(4, c, " Übungsdatei: ");
    // txt_upper changes its argument in place, so it gets a copy and the header keeps the file
    // name as it was. The copy has the size of the original field.
    char file[sizeof h.word_file_name];
    std::snprintf(file, sizeof file, "%s", h.word_file_name);
    tk::txt_upper(file);
    text_at(4, c + 14, file);
    // The title and file name stay on rows 2 and 4 whatever row is passed; the other lines follow
    // it. Row must be at least 6, which puts this line on row 5, just below the file name.
    if (h.auswahl_marker == AUSWAHL_RUNNING) text_at(r - 1, c, " Hauptübung : Auswahl");
    text_at(r, c, tr_info_type_line(h.type));
    text_at(r + 2, c + 8, h.spelling_help == 1 ? "Mit Rechtschreibhilfe" : "Ohne Rechtschreibhilfe");
    text_at(r + 4, c + 8, h.optical_help == 1 ? "Mit optischer Hilfe" : "Ohne optische Hilfe");
    text_at(r + 6, c, " Üb_Zeit:  W_d_g:  Verb.:  F2 gedrückt:");
    number_at(r + 8, c + 1, h.session.minutes);
    number_at(r + 8, c + 11, trainer.presented_words);
    number_at(r + 8, c + 20, trainer.correction_attempts);
    number_at(r + 8, c + 29, h.session.f2_presses);
    text_at(r + 10, c + 8, "... bitte Taste drücken ");
    tk::m_wait_input(1);
    gr::g_win_close();
}

}  // namespace tr
