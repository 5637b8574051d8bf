// A clean diagnosis program on the headless layer, with drive C: in a fresh temporary folder
// that holds the data root C:\DATEN with its TAV_D directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/state.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/error_records.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "support/diagnosis_fixture.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/buttons.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

class DiagnosisTest : public th::DiagnosisFixture {
protected:
    void SetUp() override {
        reset_program();
        std::filesystem::create_directories(root_ / "DATEN" / "TAV_D");
        map_drive();
    }

    // Every state back to the start; C: stays where it is.
    void reset_program() {
        th::DiagnosisFixture::SetUp();
        map_drive();
    }
    void map_drive() {
        pc::map_drive('C', root_.path().string());
        dg::dg_set_data_root("C:\\DATEN");
    }

    // A host path below drive C: ("DATEN/TAV_D/DIK12_1.FD").
    std::filesystem::path host(const std::string& relative) const { return root_ / relative; }
    std::vector<uint8_t> read_host(const std::string& relative) const {
        const std::string bytes = th::read_file(host(relative));
        return {bytes.begin(), bytes.end()};
    }
    void write_host(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        th::write_file(host(relative), std::string(bytes.begin(), bytes.end()));
    }

    // The pupil of the examples: MUSTER, ANNA, class 3a, number 12, exercise 1, DIKTAT1.#WN.
    static void set_pupil() {
        auto& h = dg::header;
        std::snprintf(h.list_line, sizeof h.list_line, "MUSTER A 3a 1 DIK");
        std::snprintf(h.surname, sizeof h.surname, "MUSTER");
        std::snprintf(h.first_name, sizeof h.first_name, "ANNA");
        std::snprintf(h.class_name, sizeof h.class_name, "3a");
        std::snprintf(h.pupil_number, sizeof h.pupil_number, "12");
        std::snprintf(h.test_date, sizeof h.test_date, "01.03.99");
        std::snprintf(h.exercise_number, sizeof h.exercise_number, "1");
        std::snprintf(h.word_file, sizeof h.word_file, "DIKTAT1.#WN");
    }
    // Items as the data entry leaves them; N := their number.
    static void set_items(const std::vector<std::pair<std::string, std::string>>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            dg::word_item& w = dg::words.word_table[i];
            w = dg::word_item{};
            w.index = static_cast<int16_t>(i);
            std::snprintf(w.model, sizeof w.model, "%s", items[i].first.c_str());
            std::snprintf(w.pupil, sizeof w.pupil, "%s", items[i].second.c_str());
        }
        dg::header.item_count = static_cast<int16_t>(items.size());
        dg::words.item_count = static_cast<int>(items.size());
    }

    // The row (0 to 24) on which text stands in the screen text, or -1.
    static int row_of(const std::string& screen, const std::string& text) {
        std::size_t line_start = 0;
        for (int r = 0; r < 25; ++r) {
            const std::size_t end = screen.find('\n', line_start);
            if (screen.substr(line_start, end - line_start).find(text) != std::string::npos)
                return r;
            line_start = end + 1;
        }
        return -1;
    }

    th::TempDir root_{"diagnosis"};
};

// The screen as it stands when the program waits for the next scripted key, which follows.
inline std::shared_ptr<std::string> shot_then_key(std::string_view key) {
    auto shot = std::make_shared<std::string>();
    pc::headless::snapshot([shot] { *shot = th::screen(); });
    th::key(key);
    return shot;
}

// A UTF-8 literal as std::string, for comparing with screen rows.
inline std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
