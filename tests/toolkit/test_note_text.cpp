// The note editor's line operations on the text alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/note_text.h"

namespace {

using tk::NoteText;
using Lines = std::vector<std::string>;

// Takes its lines by value and moves them into the note, so a brace list such as {c.line} becomes
// a one-line note.
NoteText note_of(Lines lines) {
    NoteText note;
    note.lines = std::move(lines);
    return note;
}

// Numbering starts at 0, so a note of 100 lines ends in "Zeile 99".
NoteText lines_of(int n) {
    Lines lines;
    for (int i = 0; i < n; ++i) lines.push_back("Zeile " + std::to_string(i));
    return note_of(lines);
}

// Runs every operation through one table, each case on a fresh note. Line and position count from
// 0, and a line holds 70 characters. That limit decides the long joins: 60 characters leave room
// for 10 of the 30, and the other 20 stay behind as the next line. Joining at 66 leaves room for 4
// of "cd    ", and the two blanks left over still form a line.
TEST(NoteText, LineOperations) {
    const std::string sixty(60, 'a'), thirty(30, 'b');
    enum Op { insert, remove, split, join };
    const struct {
        const char* what;
        Lines before;
        Op op;
        int line, pos;
        bool changed;
        Lines after;
    } cases[] = {
        {"insert before a line", {"a", "b"}, insert, 1, 0, true, {"a", "", "b"}},
        {"delete a middle line", {"a", "b", "c"}, remove, 1, 0, true, {"a", "c"}},
        {"delete the last line", {"a", "b"}, remove, 1, 0, true, {"a"}},
        {"delete the only line", {"a"}, remove, 0, 0, true, {""}},
        {"split in the middle", {"Haus und Hof"}, split, 0, 5, true, {"Haus ", "und Hof"}},
        {"split at the end", {"Haus"}, split, 0, 4, false, {"Haus"}},
        {"split before blanks only", {"Haus   "}, split, 0, 4, false, {"Haus   "}},
        {"join all of the next line", {"Haus  ", "Hof"}, join, 0, 5, true, {"Haus Hof"}},
        {"join 10 of 30 at 60", {sixty, thirty}, join, 0, 60, true,
         {sixty + std::string(10, 'b'), std::string(20, 'b')}},
        {"join inside the text", {"Haus", "Hof"}, join, 0, 2, false, {"Haus", "Hof"}},
        {"join an empty next line", {"Haus", ""}, join, 0, 4, false, {"Haus", ""}},
        {"join on the last line", {"a", "Haus"}, join, 1, 4, false, {"a", "Haus"}},
        {"join leaves a blank rest", {"ab", "cd    "}, join, 0, 66, true,
         {"ab" + std::string(64, ' ') + "cd  ", "  "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NoteText note = note_of(c.before);
        // The remove branch assigns nothing here, so the starting value true is what its cases are
        // compared with.
        bool changed = true;
        switch (c.op) {
            case insert: changed = tk::note_insert_line(note, c.line); break;
            case remove: tk::note_delete_line(note, c.line); break;
            case split: changed = tk::note_split_line(note, c.line, c.pos); break;
            case join: changed = tk::note_join_line(note, c.line, c.pos); break;
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(note.lines, c.after);
    }
}

// At the line limit both operations that would add a line must refuse and leave the count alone.
TEST(NoteText, FullNoteTakesNoMoreLines) {
    NoteText note = lines_of(tk::NOTE_MAX_LINES);
    EXPECT_FALSE(tk::note_insert_line(note, 3));
    EXPECT_FALSE(tk::note_split_line(note, 0, 2));
    // last() is an index, so 99 means the note still has its 100 lines.
    EXPECT_EQ(note.last(), 99);
    note = lines_of(99);
    // Splitting one of 99 lines gives 100, the last split a note can take.
    EXPECT_TRUE(tk::note_split_line(note, 0, 2));
    EXPECT_TRUE(note.full());
}

// Pasting inserts at the position and pads a shorter line with blanks first: "Haus" at 6 becomes
// "Haus  Hof". The limit is 70 characters, so 60 + 10 is accepted and 60 + 11 refused, even on an
// empty line when the position is 60.
TEST(NoteText, Paste) {
    const struct {
        const char* what;
        std::string line;
        int pos;
        std::string clipboard;
        tk::PasteResult result;
        std::string after;
    } cases[] = {
        {"into the middle", "Haus Hof", 5, "und ", tk::PasteResult::pasted, "Haus und Hof"},
        {"behind the end", "Haus", 6, "Hof", tk::PasteResult::pasted, "Haus  Hof"},
        {"blank clipboard", "Haus", 0, "   ", tk::PasteResult::nothing, "Haus"},
        {"past the last column", "", 60, std::string(11, 'x'), tk::PasteResult::too_long, ""},
        {"line too long", std::string(60, 'a'), 0, std::string(11, 'x'), tk::PasteResult::too_long,
         std::string(60, 'a')},
        {"just fits", std::string(60, 'a'), 60, std::string(10, 'x'), tk::PasteResult::pasted,
         std::string(60, 'a') + std::string(10, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NoteText note = note_of({c.line});
        EXPECT_EQ(tk::note_paste(note, 0, c.pos, c.clipboard), c.result);
        // Also checked for refused pastes, which must leave the line as it was rather than cut the
        // text.
        EXPECT_EQ(note.lines[0], c.after);
    }
}

}  // namespace
