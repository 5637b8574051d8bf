// The demo program on the terminal back end inside tmux shows the same screen as its headless
// replay with the same keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char bytes[4096];
        for (std::size_t n; (n = std::fread(bytes, 1, sizeof bytes, pipe)) > 0;) out.append(bytes, n);
        pclose(pipe);
    }
    return out;
}

// The first 25 rows, without trailing blanks.
std::vector<std::string> rows(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; out.size() < 25 && std::getline(lines, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        out.push_back(line);
    }
    out.resize(25);
    return out;
}

class TmuxSession {
public:
    // A server of its own for each session (process and serial), so tests running side by
    // side under ctest never share or kill each other's.
    explicit TmuxSession(const std::string& command)
        : tmux_("tmux -f /dev/null -L tm-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions) + " ") {
        std::system((tmux_ + "new-session -d -x 80 -y 25 -s demo '" + command + "'").c_str());
    }
    ~TmuxSession() { std::system((tmux_ + "kill-server 2>/dev/null").c_str()); }
    void send(const std::string& keys) { std::system((tmux_ + "send-keys -t demo " + keys).c_str()); }
    // Each key once the program had time to take the one before: the dialogs drop typeahead.
    void send_each(std::initializer_list<const char*> keys) {
        for (const char* k : keys) {
            send(k);
            std::this_thread::sleep_for(50ms);
        }
    }
    // UTF-8 text, one character at a time.
    void type(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
            send("-l '" + text.substr(i, n) + "'");
            std::this_thread::sleep_for(30ms);
            i += n;
        }
    }
    // A key whose effect shows on screen, sent once the one before has shown its effect, so a
    // busy machine never lets the menus drop it as typeahead.
    void press(const char* key) {
        const std::string before = capture();
        send(key);
        for (int i = 0; i < 200 && capture() == before; ++i) std::this_thread::sleep_for(25ms);
    }
    std::string capture() { return run(tmux_ + "capture-pane -p -t demo"); }
    // The screen once it shows `text` and has stopped changing.
    std::string wait_for(const std::string& text) {
        std::string last;
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(50ms);
            const std::string now = capture();
            if (now == last && now.find(text) != std::string::npos) return now;
            last = now;
        }
        return last;
    }

    // The screen once `text` has gone from it.
    std::string wait_without(const std::string& text) {
        std::string now;
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(50ms);
            now = capture();
            if (now.find(text) == std::string::npos) return now;
        }
        return now;
    }

private:
    static inline int sessions = 0;
    std::string tmux_;
};

// Non-ASCII text is written as UTF-8 bytes: narrow literals are compiled to CP437.
struct Key {
    const char* tmux;    // as send-keys names it
    const char* script;  // the same key in a replay script
};

TEST(TmuxTerminal, ShowsTheSameScreenAsTheHeadlessReplay) {
    const std::string bin = TM_BIN_DIR;
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    if (!std::filesystem::exists(bin + "/demo")) GTEST_SKIP() << "no demo program in " << bin;

    const Key keys[] = {
        {"a", "type a"},          {"-l '\xc3\xa4'", "type \xc3\xa4"},           {"Up", "key Grey-Up"},
        {"C-y", "key Ctrl-Y"},    {"C-c", "key Ctrl-C"},          {"F1", "key F1"},
        {"S-F2", "key Shift-F2"}, {"BTab", "key Shift-Tab"},      {"M-o", "key Alt-O"},
        {"C-Left", "key Ctrl-Grey-Left"}, {"C-PPage", "key Ctrl-Grey-PgUp"}, {"Home", "key Grey-Home"},
        {"DC", "key Grey-Del"},   {"KPEnter", "key KP-Enter"},    {"Enter", "key Enter"},
        {"BSpace", "key Backspace"}, {"Z", "type Z"},
    };
    const std::string script_path = testing::TempDir() + "tmux_demo_" + std::to_string(getpid()) + ".script";
    {
        std::ofstream script(script_path);
        for (const Key& k : keys) script << k.script << "\n";
    }

    TmuxSession tmux("PC_BACKEND=terminal " + bin + "/demo");
    tmux.wait_for("Esc beendet");
    for (const Key& k : keys) {
        tmux.send(k.tmux);
        std::this_thread::sleep_for(20ms);
    }
    const std::vector<std::string> shown = rows(tmux.wait_for("155A"));  // the last key: Z
    const std::vector<std::string> replayed = rows(run(bin + "/replay --program demo " + script_path));
    for (int r = 0; r < 25; ++r) EXPECT_EQ(shown[r], replayed[r]) << "row " << r;
}

// A fresh copy of the sample data of `make run` as drive C: in work/sample, the program's
// folder work/program.
std::filesystem::path sample_work(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path work = fs::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "program");
    fs::copy(fs::path(TM_SOURCE_DIR) / "data" / "sample", work / "sample", fs::copy_options::recursive);
    return work;
}

// The command that runs TAVO on the terminal on that drive, today 01.03.1999.
std::string tavo_on(const std::filesystem::path& work) {
    return "cd " + (work / "sample").string() + " && PC_BACKEND=terminal PC_DATE=01.03.1999 PC_DRIVE_P=" +
           (work / "program").string() + " " + TM_BIN_DIR + "/tavo";
}

// The first start up to the desktop: the root C:\ as it stands; TAV_D and NOTIZ_D created,
// each creation acknowledged.
void first_start(TmuxSession& tmux) {
    tmux.wait_for("Programmstart");
    tmux.send("Enter");
    tmux.wait_for("Tavo_Sch");
    tmux.send_each({"Enter", "M-o", "M-o", "Enter", "M-o", "Enter"});
    tmux.wait_for("aktuelle Dateien");
}

// The teacher's road through TAVO on the terminal, from the sample data of `make run`: the
// first start creates the data directories, a dictation is entered for a new pupil, and the
// pupil error file is written.
TEST(TmuxTerminal, TavoMainRoadOnTheSampleData) {
    namespace fs = std::filesystem;
    const std::string bin = TM_BIN_DIR;
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(bin + "/tavo")) GTEST_SKIP() << "no tavo in " << bin;
    const fs::path work = sample_work("tmux_road");
    TmuxSession tmux(tavo_on(work));
    first_start(tmux);
    tmux.send_each({"Enter", "Enter", "t"});
    tmux.wait_for("HINWEIS");
    tmux.send("Enter");
    tmux.wait_for("WORT_D");
    tmux.send_each({"C-y"});
    tmux.type("DIKTAT1.#WN");
    tmux.send_each({"Enter"});
    tmux.wait_for("Items");
    tmux.send("n");
    tmux.wait_for("neue Datei");
    tmux.send("n");
    tmux.wait_for("Basisdaten");
    // A word that reaches the program in one read is typed whole, as a slow link bundles keys.
    tmux.send("-l 'M\xc3\xbcller'");
    const std::string bundled = tmux.wait_for("M\xc3\xbcller");
    EXPECT_NE(bundled.find("M\xc3\xbcller"), std::string::npos) << bundled;
    tmux.send_each({"C-y"});
    for (const char* field : {"Muster", "Anna", "3a", "12", "01.03.99", "1"}) {
        tmux.type(field);
        tmux.send_each({"Enter"});
    }
    tmux.send_each({"Enter"});
    const std::string entry = tmux.wait_for("Itemzahl");
    EXPECT_NE(entry.find("MUSTER"), std::string::npos) << entry;
    // Alt-N: the pupil's note, two lines with umlauts, saved into NOTIZ_D.
    tmux.send("M-n");
    tmux.wait_for("Notiz-Editor");
    tmux.type("Schreibt W\xc3\xb6rter mit \xc3\xa4 als e");
    tmux.send_each({"Enter"});
    tmux.type("\xc3\x9c" "bt \xc3\x9f und \xc3\xbc");
    tmux.send("M-s");
    tmux.wait_without("Notiz-Editor");
    tmux.send_each({"M-e", "C-y"});  // back from the Notizen button to the entry field
    tmux.type("der");
    tmux.send_each({"Enter", "M-s"});
    const std::string saved = tmux.wait_for("erfolgreich gespeichert");
    EXPECT_NE(saved.find("Fehlerdaten erfolgreich gespeichert!"), std::string::npos) << saved;
    tmux.send("Enter");
    const std::string panel = tmux.wait_for("DIK12_1.FD");
    EXPECT_NE(panel.find("C:\\TAV_D\\DIK12_1.FD"), std::string::npos) << panel;
    tmux.send_each({"Enter", "Up", "Enter", "b"});
    tmux.wait_for("Taste");
    tmux.send("Enter");

    const fs::path written = work / "sample" / "TAV_D" / "DIK12_1.FD";
    ASSERT_TRUE(fs::exists(written));
    std::ifstream in(written, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 8368u);
    EXPECT_EQ((bytes.size() - 8368) % 102, 0u);
    EXPECT_EQ(bytes.substr(0, 17), "MUSTER A 3a 1 DIK");
    EXPECT_EQ(bytes.substr(30 + 520 + 2, 3), "der");  // the first word as typed
    std::ifstream note(work / "sample" / "NOTIZ_D" / "DIK12_1.NOT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(note), {}),
              "Schreibt W\x94rter mit \x84 als e\r\n\x9A" "bt \xE1 und \x81\r\n");
    fs::remove_all(work);
}

// On the terminal the TAVO and the free-text workflow take the pupil by the same keys: the
// base-data form and the test-date box each end with Enter on the last field and Enter on Ok,
// also when the two Enters reach the program in one read.
TEST(TmuxTerminal, TavoAndFreeTextTakeThePupilByTheSameKeys) {
    namespace fs = std::filesystem;
    const std::string bin = TM_BIN_DIR;
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(bin + "/tavo")) GTEST_SKIP() << "no tavo in " << bin;
    const fs::path work = sample_work("tmux_pupil");
    std::ofstream(work / "sample" / "WORT_D" / "HUND.TXT", std::ios::binary) << "Der Hund lief nach Hause.\r\n";
    TmuxSession tmux(tavo_on(work));
    first_start(tmux);

    // Datei / Analysieren, the format's key, the hint, the file's name; then up to the pupil choice.
    const auto to_pupil_choice = [&tmux](const char* format, const char* file) {
        tmux.send_each({"Enter", "Enter", format});
        tmux.wait_for("HINWEIS");
        tmux.send("Enter");
        tmux.wait_for("WORT_D");
        tmux.send_each({"C-y"});
        tmux.type(file);
        tmux.send_each({"Enter"});
        if (std::string(format) == "t") {
            tmux.wait_for("Items");
            tmux.send("n");
        } else {
            tmux.wait_for("ansehen");
            tmux.send("n");
            tmux.wait_for("Taste");
            tmux.send("Enter");
        }
        tmux.wait_for("Name w\xc3\xa4hlen");
    };
    const auto base_data = [&tmux] {
        tmux.wait_for("Basisdaten");
        for (const char* field : {"Muster", "Anna", "3a", "12", "01.03.99", "1"}) {
            tmux.type(field);
            tmux.send_each({"Enter"});
        }
        tmux.send_each({"Enter"});
        return tmux.wait_for("Itemzahl");
    };
    const auto test_date = [&tmux] {
        tmux.send_each({"Enter"});  // a file of this pupil: the next exercise is the second
        tmux.wait_for("Datum der Testdurchf");
        tmux.send("Enter Enter");  // in one read, as a quick hand or a slow link sends them
        return tmux.wait_for("Itemzahl");
    };
    const auto leave = [&tmux](bool save) {
        tmux.send_each({save ? "M-s" : "Escape"});
        if (save) {
            tmux.wait_for("erfolgreich gespeichert");
            tmux.send("Enter");
        }
        tmux.wait_for("aktuelle Dateien");
    };

    to_pupil_choice("t", "DIKTAT1.#WN");
    tmux.send("n");  // no pupil file yet: a new pupil
    EXPECT_NE(base_data().find("Eingabe der Sch"), std::string::npos);
    leave(true);
    to_pupil_choice("f", "HUND.TXT");
    tmux.send("M-a");  // anderer Name: the same pupil's first free text
    EXPECT_NE(base_data().find("Sch\xc3\xbclerwort"), std::string::npos);
    leave(true);
    for (const char* format : {"t", "f"}) {
        SCOPED_TRACE(format);
        to_pupil_choice(format, std::string(format) == "t" ? "DIKTAT1.#WN" : "HUND.TXT");
        const std::string entry = test_date();
        EXPECT_NE(entry.find("\xc3\x9c" "bungs_Nr.: 2"), std::string::npos) << entry;
        leave(false);
    }
    EXPECT_TRUE(fs::exists(work / "sample" / "TAV_D" / "DIK12_1.FD"));
    EXPECT_TRUE(fs::exists(work / "sample" / "TAV_D" / "HUN12_1.FD"));
    fs::remove_all(work);
}

// TAVO on the terminal: F1 on the desktop, in a drop-down and in a dialog shows the matching
// page, and Esc goes back to where the user was.
TEST(TmuxTerminal, TavoHelpOnF1) {
    namespace fs = std::filesystem;
    const std::string bin = TM_BIN_DIR;
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    const fs::path dir = fs::path(testing::TempDir()) / ("tmux_tavo_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prog");
    fs::create_directories(dir / "data");
    fs::copy_file(bin + "/tavo", dir / "prog" / "tavo");
    fs::copy_file(bin + "/TAVO.HLP", dir / "prog" / "TAVO.HLP");
    std::ofstream(dir / "prog" / "TAVO.INI", std::ios::binary) << "C:\r\n7,0\r\n\r\n\x1B\x2D\x01\r\n\x1B\x2D\x30";

    TmuxSession tmux("cd " + (dir / "data").string() + " && PC_BACKEND=terminal PC_NO_MOUSE=1 " +
                     (dir / "prog" / "tavo").string());
    tmux.wait_for("Programmstart");
    tmux.send("Enter");
    const std::string desktop = tmux.wait_for("aktuelle Dateien");
    tmux.send("F1");
    EXPECT_NE(tmux.wait_for("Das Hauptmen").find("Das Hauptmen\xc3\xbc"), std::string::npos);
    tmux.send("Escape");
    EXPECT_EQ(tmux.wait_for("aktuelle Dateien"), desktop);
    tmux.send("Enter");
    tmux.wait_for("Analysieren");
    tmux.send("F1");
    EXPECT_NE(tmux.wait_for("HILFE").find("Das Hauptmen"), std::string::npos);
    tmux.send("Escape");
    EXPECT_NE(tmux.wait_for("Analysieren").find("Analysieren"), std::string::npos);
    for (const char* key : {"Right", "Right", "Right", "Down", "Down", "Down", "Enter"}) tmux.press(key);
    tmux.wait_for("Zeichenfarbe");
    tmux.send("F1");
    EXPECT_NE(tmux.wait_for("HILFE").find("Dienst - Bildschirmfarben"), std::string::npos);
    tmux.send("Escape");
    EXPECT_NE(tmux.wait_for("Zeichenfarbe").find("Zeichenfarbe"), std::string::npos);
    tmux.send("Escape");
    tmux.send("Escape");
    fs::remove_all(dir);
}

}  // namespace
