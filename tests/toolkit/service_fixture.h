// A clean headless PC and toolkit for the tests of the menus, forms and services, with short
// ways to script keys and read the screen. Texts are CP437, as the sources' literals are.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/fixtures.h"

namespace service_test {

class ServiceTest : public th::ToolkitFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Keys by name ("Enter", "Alt-O", "Shift-Tab", "0x2E03"), one scripted step each; a name
    // of one character is that character typed.
    static void keys(const std::vector<std::string_view>& names);
    static void type(std::string_view cp437);
    static void click(int row, int col, bool right = false, bool twice = false);
    // Runs fn when the program next waits for input.
    static void at_wait(std::function<void()> fn);

    // width characters of the row from col.
    static std::string row_text(int row, int col = 0, int width = 80);
    // A row as it should read from column from on: blanks with each text placed at its column.
    static std::string compose(int from, int width, const std::vector<std::pair<int, std::string>>& pieces);
    static int attr_at(int row, int col);
    // The window stack and the hot-area levels are as no dialog had run.
    static void expect_no_residue();
};

}  // namespace service_test
