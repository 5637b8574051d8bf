// TAVO from its start on the headless back end: C: holds the data root C:\DATEN with its
// three data directories, P: the program's folder with its parameter file; today is
// 01.03.1999. Screens are kept by name as the script reaches them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diagnosis/program.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/host_files.h"

class TavoRoad : public ::testing::Test {
protected:
    th::TempDir data_{"road_data"};
    th::TempDir program_{"road_program"};
    std::map<std::string, std::string> shots_;  // the screens in UTF-8

    void SetUp() override {
        th::reset();
        for (const char* dir : {"WORT_D", "TAV_D", "NOTIZ_D"}) std::filesystem::create_directories(data_ / "DATEN" / dir);
        write_ini();
    }
    // The parameter file that names the data root C:\DATEN.
    void write_ini() {
        th::write_file(program_ / "TAVO.INI", "C:\\DATEN\r\n7,0\r\n\r\n\x1B\x2D\x01\r\n\x1B\x2D\x30");
    }
    th::Run run() {
        pc::map_drive('C', data_.path().string());
        pc::map_drive('P', program_.path().string());
        pc::set_current_drive('C');
        pc::set_today({1, 3, 1999});
        return th::run_program(dg::tavo_main, "tavo");
    }
    void shot(const std::string& name) {
        pc::headless::snapshot([this, name] { shots_[name] = th::screen(); });
    }
    bool shows(const std::string& name, const char8_t* text) {
        return shots_[name].find(reinterpret_cast<const char*>(text)) != std::string::npos;
    }
    // The base-data form of a new pupil filled in with MUSTER, ANNA, 3a, 12, 01.03.99,
    // exercise 1, and confirmed with Ok.
    void enter_new_pupil() {
        for (const char* field : {"Muster", "Anna", "3a", "12", "01.03.99", "1"}) {
            th::type(field);
            th::key("Enter");
        }
        th::key("Enter");  // Ok
    }
    // The screen's CP437 rows into rows when the program next waits; whether one holds text.
    static void keep_rows(std::vector<std::string>& rows) {
        pc::headless::snapshot([&rows] {
            rows.clear();
            for (int r = 0; r < pc::TEXT_ROWS; ++r) rows.push_back(th::row(r));
        });
    }
    static bool rows_show(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
    // Menu Datei, item Ende, and the answer "beenden".
    void quit() { th::keys({"Enter", "Up", "Enter", "b", "Enter"}); }
};
