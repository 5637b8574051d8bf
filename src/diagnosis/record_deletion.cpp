#include "diagnosis/record_deletion.h"

#include <cstdio>
#include <string>
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/file_stamp.h"
#include "diagnosis/help_hook.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/dos.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dg {

namespace {

// The values are the positions of the buttons in ask, so both must change together.
enum Answer { CANCEL = 0, DELETE = 1, INFO = 2 };

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(tk::txt_char_upper(static_cast<unsigned char>(c)));
    return s;
}

bool read_header(const std::string& path, pupil_header& h) {
    auto file = pc::open_file(path, "rb");
    if (!file) return false;
    std::vector<uint8_t> bytes(HEADER_BYTES);
    const std::size_t got = file->read(bytes.data(), bytes.size());
    file->close();
    // got, not the buffer size, is passed on, so a file shorter than 520 bytes is refused instead
    // of being decoded from the buffer's zeros.
    return dg_decode_header(bytes.data(), got, h);
}

// The pupil error file to delete, chosen and loaded anew through the evaluation's guard, with
// its header; "" when there is nothing to delete. A file the loader refused (its box has been
// shown) is still offered by its header, since a damaged file is what one wants to be rid of.
std::string choose_file(pupil_header& h) {
    if (dg_require_analysis(1) == 0) {
        h = header;
        return evaluation.chosen_path;
    }
    const std::string path = evaluation.chosen_path;
    return !path.empty() && read_header(path, h) ? path : std::string();
}

int ask(const std::string& path, const pc::FindData& found, const pupil_header& h) {
    char date[STAMP_BUF], time[STAMP_BUF];
    char file_line[80], stamp_line[80], name_line[80], class_line[80], test_line[80];
    std::snprintf(file_line, sizeof file_line, "Datei: %-s ", path.c_str());
    std::snprintf(stamp_line, sizeof stamp_line, "bearbeitet am: %-8s    %-8s Uhr",
                  dg_format_file_date(found.date, date), dg_format_file_time(found.time, time));
    std::snprintf(name_line, sizeof name_line, "Name: %s  Vorname: %s", h.surname, h.first_name);
    std::snprintf(class_line, sizeof class_line, "Klasse: %s  Id-Nr.: %s  angelegt am: %s", h.class_name,
                  h.pupil_number, h.test_date);
    std::snprintf(test_line, sizeof test_line, "Test/Übung: %s ", h.word_file);
    return dg_button_box({" DATENSATZ LÖSCHEN                               ", " ", file_line, " ",
                          stamp_line, " ", name_line, class_line, test_line, " "},
                         {"<ƒabbrechen>", "<ƒDaten löschen>", "<ƒInfo>"});
}

void delete_file(const std::string& path) {
    const int answer = dg_button_box({" ACHTUNG:  Wenn Sie <löschen> wählen wird ",
                                      "           die ausgewählte Datei auf dem  ",
                                      "           Datenträger endgültig gelöscht!"},
                                     {"<ƒnicht löschen>", "<ƒlöschen>"});
    // Only the second button deletes; the first one and a negative result both keep the file.
    if (answer != 1) return;
    if (pc::remove_file(path) != 0) {
        const int n = tk::scr.attr_normal;
        dg_message_box(10, 25, {" Fehler: Datei kann nicht gelöscht werden! "}, n, n, n);
        return;
    }
    // An evaluation of the deleted file must not go on as if the file were there.
    if (upper(paths.current_pupil_file) == upper(path)) {
        dg_clear_analysis();
        paths.current_pupil_file = "unbenannt";
    }
}

}  // namespace

void dg_delete_record() {
    for (;;) {
        pupil_header h;
        const std::string path = choose_file(h);
        if (path.empty()) return;
        tk::input.help_context = help_keys::DATLOESCH;  // the guard's choice had its own page
        pc::FindData found;
        constexpr uint8_t ANY = pc::ATTR_READONLY | pc::ATTR_HIDDEN | pc::ATTR_SYSTEM | pc::ATTR_ARCHIVE;
        const int rc = pc::find_first(path, ANY, found);
        pc::find_close(found);
        if (rc != 0) {
            pc::set_last_error(rc);
            tk::err_report_errno();
            continue;
        }
        for (;;) {
            const int answer = ask(path, found, h);
            if (answer == INFO) {
                tk::input.help_context = help_keys::DATLOESCH;
                dg_show_help();
                continue;
            }
            if (answer == DELETE) delete_file(path);
            return;
        }
    }
}

}  // namespace dg
