// Dienst / Übungsdateien kopieren: word files from another drive or directory into the word
// directory.
#pragma once

#include <string>

namespace dg {

// The copy form and the copying of every file that matches its mask; the number copied.
int dg_copy_word_files(const std::string& target_dir);
// 0 copied; a positive error number when this file was not copied; -1 when the teacher asked
// to stop the whole run. A source that is the target itself is never copied, and a copy that
// fails leaves no part of a file behind.
int dg_copy_one_file(const std::string& source, const std::string& target);
// " Weitere  Dateien  kopieren?": the button index (1 ja), -1 for Esc.
int dg_ask_copy_more();
// The menu item: the form again while files were copied and more are wanted.
void dg_copy_service();

struct CopyServiceState {
    char source[39] = {};       // kept while the form is shown again
    char mask[13] = "*.#*";
};
extern CopyServiceState copy_service;
void reset_copy_service_state();

}  // namespace dg
