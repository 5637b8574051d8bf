// The note line editor and the note editor: keys on one line, and whole sessions that leave
// .NOT and .NO$ files behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "toolkit/dates.h"
#include "toolkit/note_editor.h"
#include "toolkit/note_file.h"
#include "toolkit/note_line_editor.h"
#include "toolkit_fixture.h"

namespace tk {

namespace {

class NoteEditor : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        scr_init();
        pc::map_drive('C', dir_.path().string());
        std::filesystem::create_directories(dir_ / "NOTIZ_D");
    }
    std::string host(const std::string& name) const { return th::read_file(dir_ / "NOTIZ_D" / name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / "NOTIZ_D" / name); }
    void put(const std::string& name, const std::string& bytes) const {
        th::write_file(dir_ / "NOTIZ_D" / name, bytes);
    }
    // A session on C:\NOTIZ_D\<name> with the scripted keys; the run must end.
    void session(const std::string& name, std::initializer_list<std::string_view> keys) {
        th::keys(keys);
        std::string path = "C:\\NOTIZ_D\\" + name;
        const th::Run run = th::run([&] { note_editor(path, scr.attr_inverse, scr.attr_inverse); });
        ASSERT_FALSE(run.waiting) << run.message << run.screen;
    }
    th::TempDir dir_{"notes"};
};

const std::vector<uint16_t> editor_exits = {0x1F00, 0x3C00, 0x5500, 0x5300, 0x53E0, 0x5200,
                                            0x52E0, 0x532C, 0x5230, 0x4800, 0x5000, 0x0F00};

TEST_F(NoteEditor, LineEditorKeys) {
    const struct {
        const char* what;
        std::string line;
        int col;
        int mode;
        std::vector<std::string_view> keys;
        std::string result;
        int col_after;
        long bells;
        bool alt_exit;
    } cases[] = {
        {"overwrite, Esc", "Haus", 5, 0, {"Shift-M", "Esc"}, "Maus", 6, 0, false},
        {"insert mode by Ins", "Haus", 5, 0, {"Ins", "Shift-M", "Esc"}, "MHaus", 6, 0, false},
        {"Enter goes home", "Haus", 7, 0, {"Enter"}, "Haus", 5, 0, false},
        {"Backspace at the first column", "Haus", 5, 0, {"Backspace", "Esc"}, "Haus", 5, 0, false},
        {"Backspace", "Haus", 7, 0, {"Backspace", "Esc"}, "Hus", 6, 0, false},
        {"Del at the end", "Haus", 20, 0, {"Del", "Esc"}, "Haus", 20, 0, false},
        {"Ctrl-Q Y", "Haus und Hof", 10, 0, {"Ctrl-Q", "y", "Esc"}, "Haus", 10, 0, false},
        {"Ctrl-Q then another key", "Haus und Hof", 10, 0, {"Ctrl-Q", "x", "Esc"}, "Haus und Hof", 10, 0, false},
        {"Ctrl-Y", "Haus", 7, 0, {"Ctrl-Y"}, "", 5, 0, false},
        {"edited down to blanks", "ab", 5, 0, {"Del", "Del", "Esc"}, "", 5, 0, false},
        {"word right", "ab cd", 5, 0, {"Ctrl-Right", "Esc"}, "ab cd", 8, 0, false},
        {"word left", "ab cd", 9, 0, {"Ctrl-Left", "Esc"}, "ab cd", 8, 0, false},
        {"no word left of the first", "ab cd", 8, 0, {"Ctrl-Left", "Esc"}, "ab cd", 8, 0, false},
        {"End behind the text", "Haus", 5, 0, {"End", "Esc"}, "Haus", 9, 0, false},
        {"71st character in insert mode", std::string(70, 'a'), 10, 1, {"x", "Esc"}, std::string(70, 'a'), 10, 1, false},
        {"overwrite at the last column", std::string(70, 'a'), 74, 0, {"x", "Esc"}, std::string(69, 'a') + "x", 74, 0, false},
        {"Ins locked in mode 2", "Haus", 5, 2, {"Ins", "Shift-M", "Esc"}, "Maus", 6, 0, false},
        {"control characters refused", "Haus", 5, 0, {"Ctrl-J", "Ctrl-Z", "Esc"}, "Haus", 5, 0, false},
        {"umlaut typed", "Haus", 6, 0, {"0x2884", "Esc"}, "Häus", 7, 0, false},
        {"exit key", "Haus", 6, 0, {"F2"}, "Haus", 6, 0, false},
        {"Del with Shift ends", "Haus", 6, 0, {"Shift-Del"}, "Haus", 6, 0, true},
        {"Shift-Tab ends with the flag", "Haus", 6, 0, {"Shift-Tab"}, "Haus", 6, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (auto k : c.keys) th::key(k);
        int col = c.col;
        bool alt_exit = false;
        std::string result;
        const th::Run run = th::run([&] {
            result = note_line_editor(5, col, c.line, scr.attr_inverse, c.mode, alt_exit, editor_exits);
        });
        ASSERT_FALSE(run.waiting) << run.message;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(col, c.col_after);
        EXPECT_EQ(th::beeps(), c.bells);
        EXPECT_EQ(alt_exit, c.alt_exit);
    }
}

TEST_F(NoteEditor, MarkingAndCopying) {
    // Ctrl-A at column 20, five times Right, Ctrl-E: columns 20 to 24 marked, bright and blinking.
    th::keys({"Ctrl-A", "Right", "Right", "Right", "Right", "Right", "Ctrl-E"});
    snapshot_at_next_wait();
    th::key("Shift-Del");
    int col = 20;
    bool alt_exit = false;
    const std::string line = "Eine Notiz ueber das Diktat";
    ASSERT_FALSE(th::run([&] {
        note_line_editor(5, col, line, scr.attr_inverse, 0, alt_exit, editor_exits);
        note_copy_marked(5);
    }).waiting);
    for (int c = 19; c <= 26; ++c)
        EXPECT_EQ((waiting_attr(5, c) & 0x88) != 0, c >= 20 && c <= 24) << c;
    EXPECT_EQ(note_state.clipboard, line.substr(15, 5));
    EXPECT_EQ(note_state.mark_start, -1);

    // Ctrl-E without a start marks nothing.
    SetUp();
    th::keys({"Ctrl-E", "Esc"});
    ASSERT_FALSE(th::run([&] {
        note_line_editor(5, col, line, scr.attr_inverse, 0, alt_exit, editor_exits);
    }).waiting);
    EXPECT_EQ(note_state.mark_end, -1);
}

TEST_F(NoteEditor, TwoLinesWithUmlautsAreSavedAndTheOldFileKept) {
    put("MUSTER.NOT", "alt\r\n");
    th::key("Ctrl-Y");
    th::type("Übung gut");
    th::key("Enter");
    th::type("Fehler: ß");
    session("MUSTER.NOT", {"Alt-S"});
    EXPECT_EQ(host("MUSTER.NOT"), "\x9A" "bung gut\r\n" "Fehler: \xE1\r\n");
    EXPECT_EQ(host("MUSTER.NO$"), "alt\r\n");

    // Saving again keeps only the state before the last save.
    th::key("End");
    th::type("!");
    session("MUSTER.NOT", {"Alt-S"});
    EXPECT_EQ(host("MUSTER.NOT"), "\x9A" "bung gut!\r\n" "Fehler: \xE1\r\n");
    EXPECT_EQ(host("MUSTER.NO$"), "\x9A" "bung gut\r\n" "Fehler: \xE1\r\n");
}

TEST_F(NoteEditor, EmptyNotes) {
    // A missing file: an empty note, Esc closes at once, nothing written.
    session("NEU.NOT", {"Esc"});
    EXPECT_FALSE(exists("NEU.NOT"));
    // Saving an empty note shows the box and writes nothing.
    th::key("Alt-S");
    snapshot_at_next_wait();
    session("NEU.NOT", {"Enter"});
    EXPECT_NE(waiting_text(11, 0, 80).find(" ACHTUNG:         Kein Text vorhanden!      "),
              std::string::npos);
    EXPECT_FALSE(exists("NEU.NOT"));
    // A note whose first line is empty but whose second holds text asks before closing.
    put("ZWEI.NOT", "\r\nText\r\n");
    th::key("Esc");
    snapshot_at_next_wait();
    session("ZWEI.NOT", {"Esc"});
    bool asked = false;
    for (int r = 0; r < 25; ++r)
        asked = asked || waiting_text(r, 0, 80).find("Textspeicherung geschlossen") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(NoteEditor, FilesAreReadAsTheEditorHoldsThem) {
    // A 150-character line becomes three lines; a TAB one blank; 0x1A ends the text.
    put("LANG.NOT", std::string(150, 'x') + "\r\na\tb\r\n\x1A" "Rest\r\n");
    NoteText note;
    EXPECT_EQ(note_read("C:\\NOTIZ_D\\LANG.NOT", note), 3);
    EXPECT_EQ(note.lines, (std::vector<std::string>{std::string(70, 'x'), std::string(70, 'x'),
                                                    std::string(10, 'x'), "a b"}));
    // 150 lines: the first 100, with the box; saving asks before the rest is dropped.
    std::string many;
    for (int i = 0; i < 150; ++i) many += "Zeile " + std::to_string(i) + "\r\n";
    put("VIEL.NOT", many);
    session("VIEL.NOT", {"Enter", "Alt-S", "Enter", "Esc", "Right", "Enter"});  // "nicht speichern", close
    EXPECT_EQ(host("VIEL.NOT"), many);
    session("VIEL.NOT", {"Enter", "Alt-S", "Right", "Enter"});  // "trotzdem speichern"
    EXPECT_EQ(host("VIEL.NOT"), many.substr(0, many.find("Zeile 100")));
    EXPECT_EQ(host("VIEL.NO$"), many);
}

TEST_F(NoteEditor, FailedWriteKeepsTheTextOpen) {
    // The backup cannot be written (a folder stands in its place): the error box, the editor
    // stays open with the text, and the old file is untouched.
    put("ALT.NOT", "alt\r\n");
    std::filesystem::create_directory(dir_ / "NOTIZ_D" / "ALT.NO$");
    th::key("End");
    th::type("!");
    th::keys({"Alt-S", "Enter"});
    snapshot_at_next_wait();
    session("ALT.NOT", {"Esc", "Right", "Enter"});
    EXPECT_EQ(waiting_text(3, 5, 4), "alt!");
    EXPECT_EQ(host("ALT.NOT"), "alt\r\n");
}

TEST_F(NoteEditor, LineKeysOfTheEditor) {
    put("K.NOT", "Haus und Hof\r\nzweite\r\n");
    // F2 splits at position 5; Ctrl-Enter inserts an empty line before the cursor line.
    th::keys({"Right", "Right", "Right", "Right", "Right", "F2", "Down", "Down", "Ctrl-Enter"});
    session("K.NOT", {"Alt-S"});
    EXPECT_EQ(host("K.NOT"), "Haus\r\nund Hof\r\n\r\nzweite\r\n");
    // Shift-F2 joins at the cursor, a used-up next line goes.
    session("K.NOT", {"End", "Right", "Shift-F2", "Alt-S"});
    EXPECT_EQ(host("K.NOT"), "Haus und Hof\r\n\r\nzweite\r\n");
    // Ctrl-Y deletes the line; Ctrl-F2 joins as Shift-F2 does.
    session("K.NOT", {"Down", "Ctrl-Y", "Up", "End", "Ctrl-F2", "Alt-S"});
    EXPECT_EQ(host("K.NOT"), "Haus und Hofzweite\r\n");
}

TEST_F(NoteEditor, LineEditedDownToBlanksIsSavedEmpty) {
    put("B.NOT", "ab\r\nc\r\n");
    session("B.NOT", {"Del", "Del", "Down", "Alt-S"});
    EXPECT_EQ(host("B.NOT"), "\r\nc\r\n");
}

TEST_F(NoteEditor, PrintsTheNoteUnderItsNameAndDate) {
    put("P.NOT", "erste Zeile\r\n\r\ndritte\r\n");
    session("P.NOT", {"Alt-D", "Esc", "Esc"});  // printed; closed with the question's Esc
    EXPECT_EQ(th::printer_bytes(), std::string("\n\tNotizdatei: C:\\NOTIZ_D\\P.NOT  Datum: ") +
                                       dates.today_text + "\n\t" + std::string(70, '\xC4') +
                                       "\n\n\terste Zeile\n\t\n\tdritte\n\f\a");
}

TEST_F(NoteEditor, NamesAreFixedBeforeEditing) {
    // A wildcard name is saved as KEINNAME.N00 in its folder.
    th::type("x");
    session("*.NOT", {"Alt-S"});
    EXPECT_EQ(host("KEINNAME.N00"), "x\r\n");
    // A name whose folder does not exist is saved in the current directory, after the box.
    th::key("Enter");
    th::type("y");
    th::key("Alt-S");
    std::string missing = "C:\\FEHLT\\A.NOT";
    ASSERT_FALSE(th::run([&] { note_editor(missing, scr.attr_inverse, scr.attr_inverse); }).waiting);
    EXPECT_EQ(missing, "A.NOT");
    EXPECT_EQ(th::read_file(dir_ / "A.NOT"), "y\r\n");
    // A blank name opens nothing.
    th::key("Enter");
    std::string blank = "  ";
    ASSERT_FALSE(th::run([&] { note_editor(blank, scr.attr_inverse, scr.attr_inverse); }).waiting);
}

}  // namespace

}  // namespace tk
