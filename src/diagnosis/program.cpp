/*
 * Runs the program from start-up through the menu loop to its end. tavo_main() calls start_up()
 * once, then redraws the panel and waits in the menu bar, passing each choice to the menu table.
 * The loop has no exit of its own: the program leaves through dg_end_program(), or during start-up
 * when the DOS version is too low. The toolkit's handlers are installed in start_up() and have to
 * be given back before the process ends or another program takes over.
 */
#include "diagnosis/program.h"

#include <cstring>
#include <string>

#include "analysis/kinds.h"
#include "analysis/state.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/data_entry_flow.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/free_text.h"
#include "diagnosis/free_text_flow.h"
#include "diagnosis/help_hook.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/menu_table.h"
#include "diagnosis/panel.h"
#include "diagnosis/parameters.h"
#include "diagnosis/program_files.h"
#include "diagnosis/pupil_choice.h"
#include "diagnosis/root_dialog.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/start_screen.h"
#include "diagnosis/trainer_results.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/dates.h"
#include "toolkit/errors.h"
#include "toolkit/handlers.h"
#include "toolkit/input.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"

namespace dg {

ProgramState program;

void reset_program_state() { program = ProgramState{}; }

namespace {

// Major version in the high byte, minor in the low one: 3 * 256 + 20 = 788, that is 3.20. A plain
// comparison then orders versions correctly, as long as pc::dos_version() packs them the same way.
constexpr int MIN_DOS_VERSION = 3 << 8 | 20;

// The working directory of the current drive, as the first data root.
std::string working_root() {
    const char drive = pc::current_drive();
    std::string root = std::string(1, drive) + ":" + pc::current_dir(drive);
    // Cut to the length of the root line in the parameter file; whether the masks can hold it is
    // tested separately in start_up().
    return root.substr(0, ROOT_LINE_LEN);
}

void check_dos_version() {
    if (pc::dos_version() >= MIN_DOS_VERSION) return;
    tk::scr_put_text(10, 10, "DOS-Version ab 3.2x erforderlich!", tk::scr.attr_bright);
    tk::key_read(0);
    pc::exit(-1);
}

void greet_from_editor() {
    tk::scr_put_text_parts(0, 0, " .... zur Weiterarbeit mit TAVO bitte eine Taste drücken! ", 7,
                           1, 0, 1);
    tk::m_wait_input(1);
}

// The order matters: screen and handlers are set up before anything is displayed, the program
// paths before any data root, and a provisional data root before the parameter file supplies the
// stored one.
void start_up(int argc, char** argv) {
    an::state.record_mode = 1;
    an::state.extra_groups_switch = 1;
    tk::err_install();
    tk::scr_init();
    tk::m_reset();
    tk::scr_text_mode(0);
    tk::win_reset(0);
    tk::svc_install_handlers();

    tk::input.help_context = help_keys::FUNKTIONSWAHL;
    reset_help_hook_state();
    tk::input.help_hook = dg_show_help;
    tk::viewer.print = tk::view_print;
    tk::viewer.print_header = dg_viewer_print_header;
    tk::svc_printer_defaults();
    tk::txt.bounds_check = 1;
    tk::input.help_enabled = 1;
    tk::txt_today();
    tk::handlers.prtsc_mode = 0;

    check_dos_version();
    // Has to run before the first dg_program_dir(), which takes its directory from the paths built
    // here.
    dg_build_program_paths(tk::file_own_dos_path(argc > 0 ? argv[0] : nullptr, "TAVO"));
    // The mark is looked for in the second argument, in either case of letters; with fewer
    // arguments from_editor keeps its value.
    if (argc > 2) {
        std::string second = argv[2];
        tk::txt_upper(second.data());
        program.from_editor = second == "ZEP";
    }
    const std::string root = working_root();
    // A provisional root. When the working directory is too long for the masks, the program's own
    // directory stands in; dg_read_parameters() sets the root again when it finds a usable file.
    dg_set_data_root(dg_root_fits(root.c_str()) ? root : dg_program_dir());

    dg_build_menu_bar();
    an::an_build_group_tables();
    dg_free_text_buffers(0);
    if (program.from_editor) {
        greet_from_editor();
    } else {
        dg_start_screen();
    }
    // 1 means that no usable root was read, so the user is asked first and the answer is saved
    // afterwards; saved the other way round, the file would miss it.
    if (dg_read_parameters() == 1) {
        dg_root_dir_dialog(ROOT_FIRST_START);
        dg_save_parameters();
    }
    // Left until the data root is settled, since the path is put together from the directory of
    // paths.notes_mask.
    dg_build_notes_path();
    tk::cls3(0, 0, 24, 79, 0xB0, tk::scr.attr_inverse_bright);
}

}  // namespace

[[noreturn]] void dg_end_program() {
    tk::scr_text_mode(1);
    tk::win_reset(1);
    tk::m_hide_if_shown();
    // The handlers go back before pc::exit(), so that none of them stays installed after the
    // program has gone.
    tk::svc_restore_handlers();
    dg_free_text_buffers(1);
    pc::exit(1);
}

// The editor takes this program's place; when it cannot start, the menu goes on.
void dg_start_editor() {
    // Released before the editor starts, because a successful start does not come back here.
    // Reaching the line after the call therefore means failure, and the handlers are installed
    // again before the message box needs them.
    tk::svc_release_handlers();
    pc::exec_program(program_files.editor_path,
                     {program_files.own_path, paths.data_root, "ZEP"});
    tk::svc_install_handlers();
    dg_message_box(10, 20, {" Test-/Übungstexteditor kann  ", " nicht gestartet werden!"},
                   tk::scr.attr_bright_blink, tk::scr.attr_normal, tk::scr.attr_bright);
}

void dg_analyse_dialog() {
    // The values are button positions, and the first three also index workflow_keys. A button
    // moved or inserted has to be moved in all three lists together.
    enum { TAVO, MIRK, FREE_TEXT, BACK, HELP };
    static constexpr const char* workflow_keys[] = {help_keys::DATENEINGABE, help_keys::MIRKANALYSE,
                                                         help_keys::FREMDANALYSE};
    // Only the help button goes round again, which also restores the help context; every other
    // answer leaves after its workflow, zurück without starting one.
    for (;;) {
        tk::input.help_context = help_keys::TEXTFORMAT;
        const int choice = dg_button_box(
            {" Bitte bestimmen Sie das Format des zu analysierenden Textes", "  "},
            {" ƒTAVO ", " MIRƒK ", " ƒFreier Text ", " ƒzurück ", " ƒHilfe "});
        if (choice == HELP) {
            dg_show_help();
            continue;
        }
        if (choice == TAVO) {
            tk::input.help_context = workflow_keys[choice];
            dg_show_workflow_hint();
            dg_own_test_entry(program.pupil_path);
        } else if (choice == FREE_TEXT) {
            tk::input.help_context = workflow_keys[choice];
            dg_free_text_entry(program.text_path);
        } else if (choice == MIRK) {
            tk::input.help_context = workflow_keys[choice];
            // The trainer's result is analysed only when dg_ensure_root_dir() returns 0; otherwise
            // the dialog just closes.
            if (dg_ensure_root_dir() == 0) dg_analyse_trainer_result();
        }
        return;
    }
}

int tavo_main(int argc, char** argv) {
    start_up(argc, argv);
    for (;;) {
        // The window's close button (or Ctrl-C where TAVO was started) backed out of what was
        // open; the user's own answer decides.
        if (pc::take_quit_request() && tk::svc_confirm_quit() == 1) dg_end_program();
        dg_show_current_files();
        tk::input.help_context = help_keys::FUNKTIONSWAHL;
        const int result = tk::menu_bar(MENU_COUNT, MENU_SPACING);
        // A negative result carries no choice. Going round again checks for a quit request and
        // redraws the panel.
        if (result < 0) continue;
        // Menu in the low byte, item above it: 0x0201 is item 2 of menu 1.
        dg_run_menu_entry(result & 0xFF, result >> 8);
    }
}

}  // namespace dg
