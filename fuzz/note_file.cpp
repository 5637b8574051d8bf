// The note file reader: any file is read into at most 100 lines of at most 70 characters that
// hold no line end, no TAB and no end-of-file byte, or refused as no note at all.
#include <string>

#include "fuzz_env.h"
#include "toolkit/note_file.h"
#include "toolkit/reset.h"
#include "toolkit/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fz::reset_layer();
    tk::reset_toolkit();
    tk::scr_init();
    const std::string path = fz::put_file("NOTIZ_D/FUZZ.NOT", data, size);
    tk::NoteText note;
    const int last = tk::note_read(path, note);
    fz::check(last == note.last() || (last == -1 && note.empty()), "result names the last line");
    fz::check(note.last() < tk::NOTE_MAX_LINES, "at most 100 lines");
    for (const std::string& line : note.lines) {
        fz::check(line.size() <= static_cast<std::size_t>(tk::NOTE_LINE_LEN), "lines fit 70 columns");
        fz::check(line.find_first_of(std::string("\r\n\t\x1A", 4)) == std::string::npos,
                  "no line end, TAB or end byte inside a line");
    }
    return 0;
}
