/*
 * Carries a note between NoteText and its text file, keeps one backup beside that file, and prints
 * the note. Writing first copies the old file to the backup and only then opens the name for
 * writing, because the copy has to read the previous text. A file that cannot be opened is
 * reported here through err_report_errno, except a missing one on reading, so callers only act on
 * the returned value.
 */
#include "toolkit/note_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/dates.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

namespace tk {

namespace {

// The list has to fit into msg.msg_lines, as the count is not checked here; the callers in this
// file pass at most three lines.
void show_box(int row, int col, std::initializer_list<const char*> lines, int frame, int fill,
              int text) {
    int n = 0;
    for (const char* line : lines) msg.msg_lines[n++] = line;
    msg_box(row, col, n, frame, fill, text, 2);
}

void too_long_box() {
    show_box(10, 20,
             {" ACHTUNG:  Die einzulesende Datei paßt nicht  ",
              "           in den Notiz-Speicher! Der Datei- ",
              "           rest kann nicht bearbeitet werden!"},
             scr.attr_bright, scr.attr_bright, scr.attr_normal);
}

// The file as it is now, byte for byte, into the backup; true when there was none or it was
// copied.
bool back_up(const std::string& name) {
    if (!pc::exists(name)) return true;
    auto in = pc::open_file(name, "rb");
    if (!in) return false;
    std::string bytes(static_cast<std::size_t>(std::max(0L, in->size())), '\0');
    const std::size_t got = in->read(bytes.data(), bytes.size());
    // A short read counts as a failure, so a partly read file does not replace an existing backup.
    const bool read_ok = !in->error() && got == bytes.size();
    in->close();
    if (!read_ok) return false;
    auto out = pc::open_file(note_backup_name(name), "wb");
    if (!out) return false;
    const bool written = out->write(bytes.data(), bytes.size()) == bytes.size() && !out->error();
    // Closing can fail too. Its code is stored as the last error so that err_report_errno in
    // note_write has it to show.
    const int rc = out->close();
    if (rc != 0) pc::set_last_error(rc);
    return written && rc == 0;
}

}  // namespace

std::string note_backup_name(const std::string& name) {
    return path_dir(name) + path_stem(name) + ".NO$";
}

int note_read(const std::string& name, NoteText& note) {
    // Resetting first leaves one empty line on every early return; last() and the line operations
    // need at least one line.
    note = NoteText{};
    pc::clear_error();
    auto file = pc::open_file(name, "rt");
    if (!file) {
        if (pc::last_error() != ENOENT) err_report_errno();
        return -1;
    }
    std::vector<std::string> lines;
    char buf[NOTE_LINE_LEN + 1];
    while (static_cast<int>(lines.size()) < NOTE_MAX_LINES) {
        const int n = file_read_line(buf, NOTE_LINE_LEN, *file);
        // An empty line inside the file also gives n == 0 and is kept; only together with the end
        // of the file does it mean that nothing follows.
        if (n < 0 || (n == 0 && file->eof())) break;
        std::string line(buf, static_cast<std::size_t>(n));
        std::replace(line.begin(), line.end(), '\t', ' ');
        lines.push_back(std::move(line));
    }
    // With 100 lines taken, one more readable character shows that the file goes on; a file that
    // ends right there is not reported as cut.
    if (static_cast<int>(lines.size()) == NOTE_MAX_LINES && file->getc() >= 0) {
        note.cut_on_reading = true;
        too_long_box();
    }
    file->close();
    if (lines.empty()) return -1;
    note.lines = std::move(lines);
    return note.last();
}

NoteWrite note_write(const std::string& name, const NoteText& note) {
    if (note.empty()) {
        show_box(10, 20, {" ACHTUNG:         Kein Text vorhanden!      "}, scr.attr_bright,
                 scr.attr_bright, scr.attr_normal);
        return NoteWrite::nothing_to_write;
    }
    if (!back_up(name)) {
        err_report_errno();
        return NoteWrite::failed;
    }
    auto file = pc::open_file(name, "wt");
    if (!file) {
        err_report_errno();
        return NoteWrite::failed;
    }
    bool ok = true;
    for (const std::string& line : note.lines) ok = ok && file->puts(line + "\n");
    ok = ok && !file->error();
    // The file is put in place only when it is closed whole: a failure leaves the old one.
    if (!ok) {
        err_report_errno();
        return NoteWrite::failed;
    }
    if (const int rc = file->close(); rc != 0) {
        pc::set_last_error(rc);
        err_report_errno();
        return NoteWrite::failed;
    }
    return NoteWrite::written;
}

void note_fix_name(std::string& name) {
    // Done before the directory check, so the replacement name also loses a directory in which
    // nothing is found.
    if (name.find_first_of("*?") != std::string::npos) name = path_dir(name) + "KEINNAME.N00";
    pc::FindData found;
    const int rc = pc::find_first(path_dir(name) + "*.*", pc::ATTR_DIRECTORY, found);
    pc::find_close(found);
    if (rc == 0) return;
    show_box(9, 25, {" ACHTUNG:  Die Notiz-Datei wird im ", " aktuellen Verzeichnis gespeichert!"},
             scr.attr_bright, scr.attr_normal, scr.attr_normal);
    name = name.substr(path_dir(name).size());
}

void note_print(const std::string& name, const NoteText& note) {
    if (note.empty()) return;
    while (!prt_is_ready())
        if (prt_not_ready_prompt() != 0) return;
    // A name of 31 or more characters prints as 5 characters plus its last 20, so 25 in all; one
    // of exactly 30 stays whole.
    const std::string shown = name.size() > 30 ? "..\\.." + name.substr(name.size() - 20) : name;
    pc::printer_write("\n\tNotizdatei: " + shown + "  Datum: " + dates.today_text + "\n");
    pc::printer_write("\t" + std::string(NOTE_LINE_LEN, '\xC4') + "\n\n");
    for (const std::string& line : note.lines) {
        if (pc::printer_error()) break;
        pc::printer_write("\t" + line + "\n");
    }
    pc::printer_write("\f\a");
    // Flushed before the error is asked for, since buffered bytes may fail only now; the error is
    // then cleared so it does not carry over to later printing.
    pc::printer_flush();
    if (pc::printer_error()) err_report_errno();
    pc::printer_clear_error();
}

}  // namespace tk
