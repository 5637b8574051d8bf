// The panel "aktuelle Dateien" after the entry screen: it names the pupil error file that the
// save has just written, on every way to the entry screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "tavo_road.h"

namespace {

class PanelRoad : public TavoRoad {
protected:
    void SetUp() override {
        TavoRoad::SetUp();
        th::write_file(data_ / "DATEN" / "WORT_D" / "DIKTAT1.#WN", "Haus\r\nBoot\r\nMaus\r\n");
    }
    std::string panel_row(const std::string& shot, int row) {
        std::vector<std::string> rows;
        std::string text = shots_[shot];
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            rows.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : "";
    }
};

TEST_F(PanelRoad, NamesTheFileJustWritten) {
    // A new pupil, exercise 1.
    th::keys({"Enter", "Enter", "Enter", "t", "Enter", "Ctrl-Y"});
    th::type("DIKTAT1.#WN");
    th::keys({"Enter", "n", "n"});
    enter_new_pupil();
    th::key("Ctrl-Y");
    th::type("haus");
    th::keys({"Enter", "Ctrl-Y", "Enter", "Alt-S", "Enter"});
    shot("first");
    // Datei / Ändern on it: haus becomes Haus.
    th::keys({"Enter", "Down", "Enter", "Enter", "Ctrl-Y"});
    th::type("Haus");
    th::keys({"Enter", "Alt-S", "Enter"});
    shot("changed");
    // The same pupil again: exercise 2.
    th::keys({"Enter", "Enter", "t", "Enter", "Ctrl-Y"});
    th::type("DIKTAT1.#WN");
    th::keys({"Enter", "n", "Enter", "Enter", "Enter", "Alt-S", "Enter"});
    shot("second");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    for (const auto& [name, file] : {std::pair<const char*, const char*>{"first", "DIK12_1.FD"},
                                     {"changed", "DIK12_1.FD"},
                                     {"second", "DIK12_2.FD"}}) {
        EXPECT_NE(panel_row(name, 15).find(std::string("C:\\DATEN\\TAV_D\\") + file), std::string::npos)
            << name << "\n" << shots_[name];
    }
}

}  // namespace
