/*
 * Puts the toolkit back to its start by calling the reset of one module after another, so that
 * state kept in module globals, such as scr and sel, does not carry over into the next run.
 */
#include "toolkit/reset.h"

#include "toolkit/buttons.h"
#include "toolkit/dates.h"
#include "toolkit/errors.h"
#include "toolkit/file_selector.h"
#include "toolkit/files.h"
#include "toolkit/handlers.h"
#include "toolkit/input.h"
#include "toolkit/list_field.h"
#include "toolkit/menu_bar.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/name_chooser.h"
#include "toolkit/note_line_editor.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"

namespace tk {

// A module with state of its own adds its reset here.
void reset_toolkit() {
    reset_button_box_state();
    reset_date_state();
    reset_error_state();
    reset_file_selector_state();
    reset_file_state();
    reset_handler_state();
    reset_input_state();
    reset_list_field_state();
    reset_menu_state();
    reset_message_state();
    reset_mouse_state();
    reset_name_chooser_state();
    reset_note_state();
    // Assigns a fresh ScreenState, so colours, columns and remembered modes return to their
    // defaults in memory; the video mode itself is not changed by this.
    reset_screen_state();
    reset_select_box_state();
    reset_service_state();
    reset_text_state();
    reset_viewer_state();
    reset_window_state();
}

}  // namespace tk
