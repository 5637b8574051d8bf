/*
 * Drives the toolkit's service dialogs from a queue of scripted keys and checks the screen, the
 * stored settings and the captured printer bytes. A test queues its steps first: keys and type add
 * input, and at_wait adds a check that runs when the dialog waits for input at that place in the
 * queue. The dialog call then works through the queue, so steps must be queued before it and in
 * the order in which the dialog asks. Settings live in the globals tk::svc and tk::scr, which is
 * why loops over several cases call SetUp again for each round.
 */
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/dos.h"
#include "platform/exec.h"
#include "platform/pc.h"
#include "platform/printer.h"
#include "service_fixture.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace {

using service_test::ServiceTest;

// Copies up to the first NUL, so a comparison sees the sequence as a C string: a stored 0 ends it.
std::string bytes(const char* seq) { return std::string(seq); }

struct ParseCase {
    const char* text;
    int target;
    std::string expected;  // the target's bytes afterwards
    bool error_box;
};

// Each number of the text becomes one byte of the sequence that target selects; a refused text
// must leave the old bytes in place.
TEST_F(ServiceTest, ControlSequenceTexts) {
    const std::string on = "\x1b-\x01", general = "\x1b\x45";
    // Worked values: 27 is \x1b, 69 is \x45, and 300 keeps 300 - 256 = 44, which is the comma. In
    // "27 45 0" the final 0 is the terminator, so two bytes remain.
    const ParseCase cases[] = {
        {"27 69", tk::SEQ_GENERAL, "\x1b\x45", false},
        {"27  45", tk::SEQ_GENERAL, "\x1b", false},     // an empty number is 0 and ends the list
        {"0 27", tk::SEQ_GENERAL, general, false},      // a first 0 changes nothing
        {" 27", tk::SEQ_GENERAL, general, false},
        {"300 1", tk::SEQ_GENERAL, ",\x01", false},     // the low byte
        {"", tk::SEQ_GENERAL, "", false},               // empty: the general sequence is cleared
        {"", tk::SEQ_UNDERLINE_ON, on, false},          // ... an underline sequence is kept
        {"27 4a", tk::SEQ_UNDERLINE_ON, on, true},
        {"1234", tk::SEQ_GENERAL, general, true},       // more than 3 digits
        {"27 45 0", tk::SEQ_UNDERLINE_OFF, "\x1b-", false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The previous case has changed the sequences, so each case starts again from the defaults
        // plus a known general sequence. Without that, "kept" and "cleared" could not be told
        // apart.
        SetUp();
        tk::svc_printer_defaults();
        std::strcpy(tk::svc.general_seq, general.c_str());
        // Only a refused text opens a box that waits for a key; for the other cases an Enter
        // queued here would be left over.
        if (c.error_box) {
            at_wait([] { EXPECT_EQ(row_text(19, 16, 51), " ACHTUNG: Eingabefehler bei Druckersteuerzeichen!  "); });
            keys({"Enter"});
        }
        // The return value is 1 for a text that was taken, even one that changes nothing, and 0
        // after the error box.
        EXPECT_EQ(tk::svc_parse_ctrl_seq(c.text, c.target), c.error_box ? 0 : 1);
        // The last branch stands for SEQ_UNDERLINE_OFF, the one remaining target in the table; a
        // new target needs a branch of its own.
        const char* seq = c.target == tk::SEQ_GENERAL        ? tk::svc.general_seq
                          : c.target == tk::SEQ_UNDERLINE_ON ? tk::svc.underline_on_seq
                                                             : tk::svc.underline_off_seq;
        EXPECT_EQ(bytes(seq), c.expected);
    }
}

class ColourDialogTest : public ServiceTest {
protected:
    // The text holds foreground, then background, while the attribute has the background in its
    // high four bits: "4,1" belongs to 0x14 and "0,7" to 0x70. Both forms are checked because they
    // have to agree.
    static void expect_colours(int attr_normal, const char* text, int changed) {
        EXPECT_EQ(tk::scr.attr_normal, attr_normal);
        EXPECT_STREQ(tk::svc.colour_text, text);
        EXPECT_EQ(tk::svc.params_changed, changed);
        expect_no_residue();
    }
};

// The number keys choose the character colour, counted from 1, so Alt-5 is colour 4; the letters
// choose the background, where blau is 1. Together they make 1 * 16 + 4 = 0x14.
TEST_F(ColourDialogTest, ChoosesColoursAndTakesThem) {
    at_wait([] {
        EXPECT_EQ(row_text(2, 15, 25), " Bildschirmfarben ändern ");
        EXPECT_EQ(attr_at(2, 15), 0x02);
        // The form: rows 5 to 19, columns 6 to 55.
        EXPECT_EQ(row_text(5, 6, 1), "┌");
        EXPECT_EQ(row_text(19, 55, 1), "┘");
        EXPECT_EQ(row_text(6, 8, 39), " Zeichenfarbe         Hintergrundfarbe ");
        EXPECT_EQ(row_text(8, 9, 31), "< > 1 schwarz       <∙> schwarz");
        EXPECT_EQ(row_text(15, 9, 31), "<∙> 8 weiß          < > weiß   ");
    });
    // Alt-5: red on ...; Alt-B: the first of blau and braun; Alt-O; then Ok in the preview.
    keys({"Alt-5", "Alt-B", "Alt-O"});
    // Queued behind Alt-O, so it runs when the preview waits and not while the form is still up.
    at_wait([] { EXPECT_EQ(row_text(9, 18, 42), " Beispiel für ausgewählte Farbkombination "); });
    keys({"Enter"});
    tk::svc_colour_dialog(5, 20);
    expect_colours(0x14, "4,1", 1);
}

// White on white would be unreadable, so the dialog beeps twice and takes black on white, 0x70,
// instead of the choice.
TEST_F(ColourDialogTest, EqualColoursBecomeBlackOnWhite) {
    // The beep counter is compared as a difference, so beeps from before the dialog do not matter.
    const long bells = pc::beep_count();
    keys({"Alt-8", "Alt-W", "Alt-O", "Enter"});
    tk::svc_colour_dialog(5, 20);
    EXPECT_EQ(pc::beep_count(), bells + 2);
    expect_colours(0x70, "0,7", 1);
}

// By the time of the cancel one combination has already been previewed. Both ways out must still
// bring back 0x07 and leave params_changed at 0.
TEST_F(ColourDialogTest, CancelAfterChangeGivesBackTheColoursFound) {
    for (const char* cancel : {"Esc", "a"}) {  // Esc in the form, or "abbrechen" in the preview
        SCOPED_TRACE(cancel);
        SetUp();
        keys({"Alt-5", "Alt-M", "Alt-O", "ä"});  // previewed, then "ändern"
        if (std::string(cancel) == "Esc") keys({"Esc"});
        else keys({"Alt-3", "Alt-O", cancel});
        tk::svc_colour_dialog(5, 20);
        expect_colours(0x07, "7,0", 0);
    }
}

TEST_F(ColourDialogTest, MonochromeShowsOnlyTheHint) {
    // Mode 7 is the PC's monochrome text mode, where the dialog shows its hint in place of the
    // form; one Enter is enough to leave it.
    tk::scr.screen_mode = 7;
    at_wait([] { EXPECT_EQ(row_text(9, 21, 39), "ACHTUNG:   Diese  Option  erfordert    "); });
    keys({"Enter"});
    tk::svc_colour_dialog(5, 20);
    EXPECT_EQ(tk::scr.attr_normal, 0x07);
    expect_no_residue();
}

class PrinterSetupTest : public ServiceTest {
protected:
    // The base SetUp has to come first, as the defaults are written into the state it prepares.
    // They give "27 45 1" and "27 45 48" for underlining and an empty general sequence.
    void SetUp() override {
        ServiceTest::SetUp();
        tk::svc_printer_defaults();
    }
};

// Walks the whole path of the form: edit the third field, leave it, press Ok, agree to the test
// print, decline a further change. The help key is set while the form is open and empty again
// afterwards.
TEST_F(PrinterSetupTest, ThreeFieldFormAndTestPrint) {
    at_wait([] {
        EXPECT_EQ(row_text(9, 5, 20), " Drucker einrichten ");
        EXPECT_EQ(row_text(11, 5, 38), "Unterstreichen ein   [27 45 1        ]");
        EXPECT_EQ(row_text(13, 5, 38), "Unterstreichen aus   [27 45 48       ]");
        EXPECT_EQ(row_text(15, 5, 13), "Allgemein   [");
        EXPECT_STREQ(tk::input.help_context, ".UNTERSTREICHEN");
    });
    keys({"Tab", "Tab"});
    type("27 69");
    keys({"Enter", "Enter"});  // the field, then Ok
    keys({"j"});               // test print
    keys({"n"});               // no further change
    tk::svc_printer_dialog();
    EXPECT_EQ(bytes(tk::svc.general_seq), "\x1b\x45");
    EXPECT_STREQ(tk::svc.general_seq_text, "27 69");
    EXPECT_EQ(tk::svc.params_changed, 1);
    EXPECT_STREQ(tk::input.help_context, "");
    // The job begins by switching underlining off, so a state left in the printer cannot colour
    // the normal line. 48 is the character '0', hence \x1b-0. The new general sequence is sent
    // just before the line that demonstrates it, and a form feed and a bell end the job.
    EXPECT_EQ(pc::captured_printer_bytes(),
              "\x1b-0\n\tProbeausdruck normal an LPT1 abcdef#ABCDEF"
              "\n\tProbedruck \x1b-\x01unterstrichen\x1b-0 an LPT1 "
              "\n\t\x1b\x45Probedruck im Modus 'Sonstiges': abcdef#ABCDEF "
              "\n\f\a");
    expect_no_residue();
}

TEST_F(PrinterSetupTest, UntouchedFormChangesNothing) {
    // The trailing blank is the point: the field differs from the default text but means the same,
    // and must not count as a change.
    std::strcpy(tk::svc.underline_on_text, "27 45 1 ");  // as the parameter file rebuilds it
    keys({"Alt-O"});
    tk::svc_printer_dialog();  // no test-print question: the script would run out
    EXPECT_EQ(tk::svc.params_changed, 0);
    EXPECT_TRUE(pc::captured_printer_bytes().empty());
}

// The bad number is typed into the third field, but the box appears on Ok, and the dialog then
// returns to the form. Leaving with Esc must store neither the text nor a change mark.
TEST_F(PrinterSetupTest, InvalidTextIsNotTaken) {
    keys({"Tab", "Tab"});
    type("27 4a");
    keys({"Alt-O"});
    at_wait([] { EXPECT_EQ(row_text(20, 16, 20), " Steuersequenz nicht"); });
    keys({"Enter"});  // the error box; then the form again, with the text as typed
    // Column 27 is the first cell inside the first field: the label starts at column 5 and its
    // bracket is the 22nd cell, at column 26.
    at_wait([] { EXPECT_EQ(row_text(11, 27, 8), "27 45 1 "); });
    keys({"Esc"});
    tk::svc_printer_dialog();
    EXPECT_STREQ(tk::svc.general_seq_text, "");
    EXPECT_EQ(tk::svc.params_changed, 0);
}

// Line feed (10), carriage return (13) and 26 are refused in an underline sequence, although the
// numbers themselves are well formed.
TEST_F(PrinterSetupTest, UnderlineBytesALineCannotHoldAreRefused) {
    // 282 is stored as its low byte 26, the end of a text file.
    for (const char* text : {"27 10", "27 45 13", "27 282"}) {
        SCOPED_TRACE(text);
        SetUp();
        // Ctrl-Y empties the field, so the typed text replaces the default and is not inserted
        // into it.
        keys({"Ctrl-Y"});
        type(text);
        keys({"Alt-O"});
        // The flag starts as false, so the test also fails if the box never comes up; an EXPECT
        // inside a callback that is not reached would report nothing.
        bool error_box = false;
        at_wait([&error_box] { error_box = row_text(19, 16, 20) == " ACHTUNG: Eingabefeh"; });
        keys({"Enter", "Esc"});
        tk::svc_printer_dialog();
        EXPECT_TRUE(error_box);
        EXPECT_EQ(bytes(tk::svc.underline_on_seq), "\x1b-\x01");
        EXPECT_EQ(tk::svc.params_changed, 0);
    }
    // After a 0 nothing is sent, so nothing is lost either.
    keys({"Ctrl-Y"});
    type("27 45 0 10");
    keys({"Alt-O", "n"});
    tk::svc_printer_dialog();
    EXPECT_EQ(bytes(tk::svc.underline_on_seq), "\x1b-");
}

TEST_F(PrinterSetupTest, NotReadyPrinterAndAbbruch) {
    // The first status query reports offline and later ones report ready, so the same form can
    // fail once and then print.
    pc::set_printer_status_script({pc::PRINTER_OFFLINE}, pc::PRINTER_READY);
    keys({"Ctrl-Y"});
    type("27 45 2");
    keys({"Alt-O", "j"});
    at_wait([] { EXPECT_EQ(row_text(14, 28, 20), "Drucker nicht bereit"); });
    keys({"Esc"});          // back to the form
    keys({"Alt-O", "j"});   // ready now
    keys({"a"});            // Abbruch: everything as it was
    tk::svc_printer_dialog();
    EXPECT_EQ(bytes(tk::svc.underline_on_seq), "\x1b-\x01");
    EXPECT_STREQ(tk::svc.underline_on_text, "27 45 1");
    EXPECT_EQ(tk::svc.params_changed, 0);
    // The trial bytes did reach the printer: the test print uses the new sequence before it is
    // accepted, and Abbruch takes back the settings afterwards.
    EXPECT_NE(pc::captured_printer_bytes().find("\x1b-\x02unterstrichen"), std::string::npos);
}

TEST_F(PrinterSetupTest, TestPrintThatFailsAtTheFlushIsReported) {
    // The status query still lets the job start, but the directory does not exist, so the output
    // cannot be written and the error shows up late.
    pc::set_printer_file("/nonexistent-printer-dir/lpt1");
    keys({"Tab", "Tab"});
    type("27 69");
    keys({"Enter", "Alt-O", "j", "w"});  // test print; the not-ready prompt answered with 'w'
    bool error_box = false;
    at_wait([&error_box] { error_box = row_text(12, 27, 25) == "No such file or directory"; });
    keys({"Enter", "n"});
    tk::svc_printer_dialog();
    EXPECT_TRUE(error_box);
    // The error mark must be gone once it has been reported, or the next job would begin with it.
    EXPECT_FALSE(pc::printer_error());  // the next printout starts clean
    expect_no_residue();
}

// This form edits the general sequence alone. Emptying the field keeps the old sequence here,
// whereas svc_parse_ctrl_seq clears it for an empty text.
TEST_F(PrinterSetupTest, OneFieldForm) {
    std::strcpy(tk::svc.general_seq_text, "27 69");
    std::strcpy(tk::svc.general_seq, "\x1b\x45");
    at_wait([] { EXPECT_EQ(row_text(11, 5, 13), "Sonstiges   ["); });
    keys({"Ctrl-Y", "Enter", "Enter"});  // an empty field changes nothing here
    tk::svc_printer_dialog_one();
    EXPECT_EQ(bytes(tk::svc.general_seq), "\x1b\x45");

    // 18 is the byte \x12. Compared with the three-field form, the test print has no underline
    // line and its lines start without tabs.
    keys({"Ctrl-Y"});
    type("18");
    keys({"Alt-O", "j", "n"});
    tk::svc_printer_dialog_one();
    EXPECT_EQ(pc::captured_printer_bytes(),
              "\x1b-0\nProbeausdruck normal an LPT1 abcdef#ABCDEF"
              "\n\x12Probedruck im Modus 'Sonstiges': abcdef#ABCDEF \n\f\a");
    EXPECT_EQ(tk::svc.params_changed, 1);
}

// Three results must stay apart: 1 for yes, 0 for no and -1 for Esc, so a caller that tests for
// nonzero would take Esc as a yes.
TEST_F(ServiceTest, ConfirmQuit) {
    const std::pair<const char*, int> answers[] = {{"b", 1}, {"n", 0}, {"Esc", -1}};
    for (const auto& [key, result] : answers) {
        SetUp();
        at_wait([] { EXPECT_EQ(row_text(11, 22, 35), " Das Programm soll beendet werden! "); });
        keys({key});
        EXPECT_EQ(tk::svc_confirm_quit(), result) << key;
    }
}

TEST_F(ServiceTest, DosShellHandsOverAndComesBackToTheSameScreen) {
    // Each row gets its own letter, 'a' for row 0 up to 'y' for row 24, so a row restored to the
    // wrong place is noticed.
    for (int row = 0; row < 25; ++row) tk::scr_put_run(row, 0, 'a' + row, 80, 0x1E);
    at_wait([] {
        // The command processor has been called by the time this prompt waits, and the caller's
        // page is no longer on the screen.
        EXPECT_EQ(pc::exec_calls().size(), 1u);
        EXPECT_EQ(row_text(0, 0, 21), " bitte Taste drücken!");
        EXPECT_EQ(attr_at(0, 0), tk::scr.attr_inverse);
        EXPECT_EQ(row_text(12), std::string(80, ' '));
    });
    keys({"Enter"});
    tk::svc_dos_shell();
    for (int row = 0; row < 24; ++row) {
        EXPECT_EQ(row_text(row), std::string(80, 'a' + row)) << row;
        EXPECT_EQ(attr_at(row, 40), 0x1E) << row;
    }
    EXPECT_EQ(row_text(24), std::string(80, ' '));  // the saved window ends above it
    expect_no_residue();
}

TEST_F(ServiceTest, MakeDir) {
    // The process id keeps test runs in parallel out of each other's directory; remove_all clears
    // what an earlier run with the same id may have left.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("svc_make_dir_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    pc::map_drive('C', root.string());

    at_wait([] {
        EXPECT_EQ(row_text(11, 21, 44), " Folgendes Unterverzeichnis wurde angelegt! ");
        EXPECT_EQ(row_text(13, 21, 9), " C:\\NEU  ");
    });
    keys({"Enter"});
    // The trailing backslash is dropped before the directory is made, as the name in the message
    // shows.
    EXPECT_EQ(tk::svc_make_dir("C:", "\\NEU\\"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(root / "NEU"));

    at_wait([] { EXPECT_EQ(row_text(11, 21, 8), "FEHLER: "); });
    keys({"Enter"});
    EXPECT_EQ(tk::svc_make_dir("C:", "\\NEU"), -1);  // exists already

    // Longer than 37 characters: refused, not cut to another name.
    const std::string deep = "\\NEU\\ABCDEFGH.IJK\\ABCDEFGH.IJK\\LANGERNAME";
    // The path has 4 + 13 + 13 + 11 = 41 characters, more than the 37 allowed, even before the
    // drive is added.
    keys({"Enter"});
    EXPECT_EQ(tk::svc_make_dir("C:", deep.c_str()), -1);
    // The parent was not made on the way either, so a refusal leaves the disk as it was.
    EXPECT_FALSE(std::filesystem::exists(root / "NEU" / "ABCDEFGH.IJK"));
    std::filesystem::remove_all(root);
    expect_no_residue();
}

}  // namespace
