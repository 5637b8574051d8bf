/*
 * Keeps the limits of 100 lines and 70 characters while lines are inserted, cut, joined or filled
 * from the clipboard. The operations check for room before they move text, so a refusal loses no
 * words. Line numbers and positions count from 0, and split, join and paste expect an existing
 * line.
 */
#include "toolkit/note_text.h"

#include <algorithm>

namespace tk {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void trim_right(std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

bool note_insert_line(NoteText& note, int at) {
    if (note.full()) return false;
    // last() + 1 is allowed and appends behind the last line.
    note.lines.insert(note.lines.begin() + std::clamp(at, 0, note.last() + 1), std::string());
    return true;
}

void note_delete_line(NoteText& note, int line) {
    if (note.last() == 0) {
        note.lines[0].clear();
        return;
    }
    note.lines.erase(note.lines.begin() + std::clamp(line, 0, note.last()));
}

bool note_split_line(NoteText& note, int line, int pos) {
    std::string& text = note.lines[line];
    if (pos >= static_cast<int>(text.size()) || note.full() || blank(text.substr(pos))) return false;
    // Taken out before the insertion, which may move the vector's strings and leave the reference
    // `text` invalid; the new line is therefore reached by index.
    std::string rest = text.substr(pos);
    text.erase(pos);
    note_insert_line(note, line + 1);
    note.lines[line + 1] = std::move(rest);
    return true;
}

bool note_join_line(NoteText& note, int line, int pos) {
    std::string& text = note.lines[line];
    trim_right(text);
    const int len = static_cast<int>(text.size());
    if (pos < len || line >= note.last() || note.lines[line + 1].empty() ||
        NOTE_LINE_LEN - len < 1)
        return false;
    std::string& next = note.lines[line + 1];
    text.resize(pos, ' ');
    // With pos 5 there is room for 65 characters: of a next line of 68, 65 move up and 3 stay
    // below.
    const std::size_t room = static_cast<std::size_t>(std::max(0, NOTE_LINE_LEN - pos));
    text += next.substr(0, room);
    next.erase(0, room);
    if (next.empty()) note_delete_line(note, line + 1);
    return true;
}

PasteResult note_paste(NoteText& note, int line, int pos, const std::string& clipboard) {
    if (blank(clipboard)) return PasteResult::nothing;
    std::string& text = note.lines[line];
    const int clip = static_cast<int>(clipboard.size());
    // Both lengths count, because pos may lie behind the text: 5 characters with pos 65 and a
    // clipboard of 6 would give 71.
    if (clip + pos >= NOTE_LINE_LEN + 1 || static_cast<int>(text.size()) + clip >= NOTE_LINE_LEN + 1)
        return PasteResult::too_long;
    const std::string tail = static_cast<int>(text.size()) > pos ? text.substr(pos) : "";
    text.resize(pos, ' ');
    text += clipboard + tail;
    return PasteResult::pasted;
}

}  // namespace tk
