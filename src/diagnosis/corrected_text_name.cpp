#include "diagnosis/corrected_text_name.h"

#include <cctype>
#include <cstdio>

#include "diagnosis/data_paths.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/dos.h"
#include "toolkit/file_selector.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace dg {

namespace {

constexpr const char* TEXT_EXT = ".#FT";

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string text_dir() { return path_dir(paths.word_mask); }

bool keep_existing() {
    return dg_button_box({" Achtung: Diese Datei wurde bereits analysiert! ", " Die Analysedatei ist vorhanden! "},
                         {"<ƒnicht überschreiben>", "<ƒüberschreiben>"}) != 1;
}

// The first free name of the pattern with a running number: AUF_3_2.#FT, AUF_3_3.#FT, ...
std::string free_name(const std::string& pattern) {
    const std::string stem = path_stem(pattern);
    std::string name;
    for (int k = 2; k <= 99; ++k) {
        name = stem + "_" + std::to_string(k) + TEXT_EXT;
        if (dos_file_name(name.c_str()) && !pc::exists(text_dir() + name)) return name;
    }
    return name;
}

// The name part of what the selector gave, when it is a text in WORT_D whose first three
// characters are the pattern's (they name the pupil error file, too); else "".
std::string acceptable(const std::string& chosen, const std::string& pattern) {
    std::string name = upper(path_stem(chosen) + path_ext(chosen));
    if (path_ext(chosen).empty()) name += TEXT_EXT;
    const bool ok = upper(path_dir(chosen)) == upper(text_dir()) && upper(path_ext(name)) == TEXT_EXT &&
                    dos_file_name(name.c_str()) && name.substr(0, 3) == pattern.substr(0, 3);
    return ok ? name : "";
}

}  // namespace

std::string dg_corrected_text_name(const std::string& pattern) {
    if (!pc::exists(text_dir() + pattern) || !keep_existing()) return pattern;
    std::string suggested = free_name(pattern);
    std::string start = text_dir();
    if (start.size() > 3 && start.back() == '\\') start.pop_back();
    for (;;) {
        const std::string chosen = tk::f_choose_file(start, suggested, std::string("*") + TEXT_EXT, 0, true);
        if (tk::input.key_word == tk::KEY_ESC || chosen.empty()) return "";
        const std::string name = acceptable(chosen, pattern);
        if (name.empty()) {
            char first[64];
            std::snprintf(first, sizeof first, " der mit \"%s\" beginnt und auf %s endet! ", pattern.substr(0, 3).c_str(), TEXT_EXT);
            dg_message_box(10, 15, {" Bitte einen Namen im Verzeichnis WORT_D wählen, ", first},
                           tk::scr.attr_bright, tk::scr.attr_normal, tk::scr.attr_bright);
            continue;
        }
        if (!pc::exists(text_dir() + name) || !keep_existing()) return name;
        suggested = free_name(pattern);
    }
}

}  // namespace dg
