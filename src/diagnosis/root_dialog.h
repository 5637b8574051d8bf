// The data root of the diagnosis program: the dialog that changes it or creates its data
// directories WORT_D, TAV_D and NOTIZ_D, and the check the data-entry workflows run first.
#pragma once

namespace dg {

enum RootDialogMode { ROOT_CHANGE = 0, ROOT_FIRST_START = 1, ROOT_MAKE_DIRS = 2 };

struct RootDialogState {
    bool dirs_declined = false;  // the user declined a data directory
};
extern RootDialogState root_dialog;
void reset_root_dialog_state();

void dg_root_dir_dialog(int mode);
// 1 all three exist (root stored), 0 declined (modes 1, 2), -1 declined (mode 0),
// 99 a directory could not be created. A trailing backslash of path is removed.
int dg_make_data_dirs(char* path, int mode);
// 0 the root can be used; 1 the root dialog had to run and the caller abandons its work.
int dg_ensure_root_dir();

}  // namespace dg
