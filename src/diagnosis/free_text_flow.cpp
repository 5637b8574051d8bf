#include "diagnosis/free_text_flow.h"

#include "diagnosis/analysis_run.h"
#include "diagnosis/corrected_text.h"
#include "diagnosis/entry_marks.h"
#include "diagnosis/entry_screen.h"
#include "diagnosis/free_text_choice.h"
#include "diagnosis/pupil_choice.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/root_dialog.h"
#include "diagnosis/word_file.h"
#include "diagnosis/word_table.h"

namespace dg {

void dg_free_text_entry(char* text_path) {
    if (dg_ensure_root_dir()) return;
    if (dg_choose_free_text(text_path) == 0) {
        dg_build_notes_path();
        if (dg_item_entry_screen(1) == 0) {
            dg_join_marked_items(0);
            words.item_count = header.item_count;
            if (dg_write_corrected_text(text_path)) dg_analyse_items();
        }
    }
    word_file.layout_flag = 0;
}

}  // namespace dg
