#include "trainer/program.h"

#include <cstring>
#include <string>

#include "analysis/state.h"
#include "graphics/graf_bib.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "toolkit/dates.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/handlers.h"
#include "toolkit/help_viewer.h"
#include "toolkit/input.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"
#include "trainer/eval_print.h"
#include "trainer/eval_screens.h"
#include "trainer/exercise.h"
#include "trainer/exercise_setup.h"
#include "trainer/figures.h"
#include "trainer/help_keys.h"
#include "trainer/judge.h"
#include "trainer/menu_table.h"
#include "trainer/messages.h"
#include "trainer/parameters.h"
#include "trainer/path_dialog.h"
#include "trainer/program_files.h"
#include "trainer/result_file.h"
#include "trainer/session.h"
#include "trainer/start_screen.h"
#include "trainer/word_lists.h"

namespace tr {

ProgramState program;

void reset_program_state() { program = ProgramState{}; }

namespace {

// The major version is in the high byte and the minor in the low one, so 3.20 is 3 * 256 + 20 =
// 788 and one integer comparison orders versions.
constexpr int MIN_DOS_VERSION = 3 << 8 | 20;
// The limit covers the directory and RESULTS_PATTERN together; a longer argument is refused, not
// cut.
constexpr int RESULTS_MASK_LEN = 50;

// The results directory from the command line ("A:\ERGEB\"), or "" when argument 1 names no
// drive of the machine or leaves no room for the file pattern.
std::string command_line_results_dir(int argc, char** argv) {
    // Every refusal returns "", which start_up takes as the sign to use the parameter file
    // instead.
    if (argc < 2 || !argv[1] || !argv[1][0]) return "";
    std::string dir = pc::utf8_to_cp437(argv[1]);  // the host's text, DOS paths are CP437
    if (!std::strchr(tk::files.drive_letters, tk::txt_char_upper(static_cast<unsigned char>(dir[0])))) return "";
    // The backslash is added before the drive test: "A" becomes "A\" and fails on its second
    // character, while "A:" becomes "A:\" and passes.
    if (dir.back() != '\\') dir += '\\';
    if (dir.size() < 2 || dir[1] != ':') return "";  // no drive part: the parameter file decides
    if (dir.size() + std::strlen(RESULTS_PATTERN) > RESULTS_MASK_LEN) return "";
    tk::txt_upper(dir.data());
    return dir;
}

// The way out once the handlers are installed. It releases them only if the flag is set, so it may
// also be called early in start_up; tr_alloc_words(1) changes nothing, as only mode 0 clears the
// records.
[[noreturn]] void end_program() {
    gr::g_init_graphics(program_files.font_path, 0);
    tk::win_reset(1);
    tk::m_hide_if_shown();
    tk::scr_text_mode(1);
    tr_alloc_words(1);
    if (program.handlers_installed) tk::svc_release_handlers();
    pc::exit(0);
}

// Waits for a key so that the message can be read before end_program resets the screen.
void check_dos_version() {
    if (pc::dos_version() >= MIN_DOS_VERSION) return;
    tk::scr_put_text(10, 10, "DOS-Version ab 3.xx erforderlich!", tk::scr.attr_bright);
    pc::key_read_word();
    end_program();
}

void start_exercise() {
    tr_clear_data(2);
    const int list = tr_choose_list(CHOOSE_PRACTISE);
    if (list < 0) return;
    const int found = tr_probe_results(list);
    // Code 1 leaves because the reading side has already shown a box. Codes 2 (exercise finished)
    // and 3 (no usable file) go on to the branch that loads the word list and sets up a new
    // exercise.
    if (found == -1 || found == 1) return;
    int type;
    if (found == 0) {
        type = tr_choose_type_resume();
    } else {
        if (tr_load_list(list) != 0) return;
        type = tr_new_exercise();
    }
    if (type < 0) return;
    tr_clear_data(1);
    // With this flag set, tr_start_session skips its own test for exercise data.
    trainer.exercise_loaded = 1;
    // The chosen type counts from 0 here and indexes the help table directly, while the header's
    // types start at 1: choice 0 is started as type 1.
    tk::input.help_context = help_keys::UEBUNG[type];
    tr_start_session(type + 1);
}

// Übungswörter ausgeben and Wortdatei-Information: choose, load, show, clear.
void show_list(int mode) {
    const int list = tr_choose_list(mode);
    if (list < 0 || tr_load_list(list) != 0) return;
    if (mode == CHOOSE_SHOW) tr_list_words();
    else tr_word_file_info();
    tr_clear_data(2);
}

void start_item(int item) {
    switch (item) {
        case ITEM_UEBUNG_STARTEN: start_exercise(); break;
        case ITEM_WOERTER_AUSGEBEN:
            tk::input.help_context = help_keys::ZEIGITEMS;
            show_list(CHOOSE_SHOW);
            break;
        case ITEM_WORTDATEI_INFO:
            tk::input.help_context = help_keys::ZEIGITEMINFO;
            show_list(CHOOSE_INFO);
            break;
        case ITEM_SPEICHERPFAD:
            tk::input.help_context = help_keys::PFAD;
            tr_results_path_dialog();
            break;
    }
}

void evaluation_item(int item) {
    switch (item) {
        case ITEM_SITZUNGSDATEI: {
            tr_clear_data(2);
            std::string path;
            // A cancelled choice skips the read, and the header gets state 3 only when both steps
            // return 0.
            if (tr_choose_result_file(path, "*.FC", 0) == 0 && tr_read_result_file(path, 3) == 0)
                trainer.header.state = 3;
            break;
        }
        case ITEM_KURZAUSWERTUNG:
            tk::input.help_context = help_keys::KURZ;
            if (tr_check_eval_data() == 0) tr_short_evaluation();
            break;
        case ITEM_GESAMTAUSWERTUNG:
            tk::input.help_context = help_keys::GESAMT;
            if (tr_check_eval_data() == 0) tr_total_overview();
            break;
    }
}

void service_item(int item) {
    switch (item) {
        case ITEM_VERTRIEB: tr_distributor_box(); break;
        case ITEM_FARBEN:
            tk::input.help_context = help_keys::FARBE;
            // The dialog's result is not looked at, so the parameters are written after every
            // visit.
            tk::svc_colour_dialog(5, 20);
            tr_save_params();
            break;
        case ITEM_DRUCKER:
            tk::input.help_context = help_keys::PRINTER;
            tk::svc_printer_setup(tk::PrinterForm::one_field);
            tr_save_params();
            break;
        case ITEM_BETRIEBSSYSTEM: tk::svc_dos_shell(); break;
    }
}

void start_up(int argc, char** argv) {
    tk::err_install();
    tk::input.help_enabled = 1;
    tk::scr_init();
    tk::scr_text_mode(0);
    tk::win_reset(0);
    tk::m_reset();
    tr_build_font_path(tk::file_own_dos_path(argc > 0 ? argv[0] : nullptr, "MIRK"));
    const std::string results_dir = command_line_results_dir(argc, argv);
    an::state.record_mode = 2;
    trainer.graphics_retry_blocked = 0;
    trainer.header.auswahl_marker = 0;
    tk::txt.bounds_check = 1;
    tk::input.help_enabled = 1;

    // The graphics layer has said why; its message stays on the screen.
    if (gr::g_init_graphics(program_files.font_path, 1) != 0) pc::exit(0);
    pc::gfx::set_color(1);
    tk::svc_install_handlers();
    program.handlers_installed = true;
    check_dos_version();
    tr_build_program_paths();
    tk::input.help_hook = tr_help_hook;
    tk::viewer.print = tr_view_print;
    tk::viewer.module_name = "showarrt";
    tk::svc_printer_defaults();
    tk::txt_today();

    tr_start_screen();
    if (!results_dir.empty()) {
        trainer.results_mask = results_dir + RESULTS_PATTERN;
    } else if (tr_load_params() == 1) {
        trainer.results_mask = tr_program_dir() + RESULTS_PATTERN;
    }
    tr_alloc_words(0);
    tr_build_hint_table();
}

}  // namespace

// The flag is held while the viewer runs, so a second F1 inside the help returns at once instead
// of opening another viewer on top.
void tr_help_hook() {
    if (gr::graf.graphics_state == 0 || program.help_running) return;
    program.help_running = true;
    tk::hlp_show(program_files.help_path.c_str(), tk::input.help_context, 1);
    program.help_running = false;
}

// Resets the records and the header only; other fields of trainer, such as results_mask, keep
// their values.
void tr_clear_words() {
    trainer.exercise_words.fill(exercise_word{});
    trainer.header = exercise_header{};
}

// The records live in the trainer's state for the whole run: allocating is clearing them,
// and there is nothing to give back.
void tr_alloc_words(int mode) {
    if (mode == 0) tr_clear_words();
}

void tr_distributor_box() {
    const int a = tk::scr.attr_inverse;
    tr_box(9, 15, {"  Vertrieb:                                  ",
                   "  Lernprogramme für die Schule               ",
                   "  Am Schulweg 12, 12345 Lernstadt            ",
                   "  Telefon: 0123 / 45 67 89                   ",
                   "  Autoren: das Entwicklerteam des Programms  "},
           a, a, a);
}

int mirk_main(int argc, char** argv) {
    start_up(argc, argv);
    for (;;) {
        trainer.welcome_shown = 0;
        trainer.correction_attempts = 0;
        trainer.presented_words = 0;
        tr_set_menu_texts();
        tk::cls3(1, 0, 24, 79, 0xB0, tk::scr.attr_inverse);
        tr_update_menu();
        // The menu items set help contexts of their own, so the menu's is put back on each round.
        tk::input.help_context = help_keys::MENUE;
        const int result = tk::menu_bar(MENU_COUNT, MENU_SPACING);
        tk::cls3(24, 0, 24, 79, 0xB0, tk::scr.attr_inverse);
        if (result < 0) continue;
        // The menu number is in the low byte and the item above it: 0x0201 is item 2 of menu 1.
        // Negative results carry no choice and have been sent back to the loop before this split.
        const int item = result >> 8;
        switch (result & 0xFF) {
            case MENU_START: start_item(item); break;
            case MENU_AUSWERTEN: evaluation_item(item); break;
            case MENU_DIENST: service_item(item); break;
            case MENU_ENDE:
                if (item == ITEM_ENDE) end_program();
                break;
        }
    }
}

}  // namespace tr
