// Every module state of a layer has a reset, and that layer's one reset calls it, so that the
// fixture chain really starts each test from a clean program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LayerResets, EveryModuleStateIsResetByItsLayersReset) {
    const fs::path src = fs::path(TM_SOURCE_DIR) / "src";
    const std::regex definition(R"(\nvoid (reset_\w+)\(\) \{)");
    const std::regex state(R"(\n[A-Z]\w*State (\w+);)");  // a module's state struct object
    for (const char* layer : {"toolkit", "graphics", "diagnosis"}) {
        SCOPED_TRACE(layer);
        const std::string layer_reset = read(src / layer / "reset.cpp");
        ASSERT_FALSE(layer_reset.empty());
        for (const auto& file : fs::directory_iterator(src / layer)) {
            if (file.path().extension() != ".cpp" || file.path().filename() == "reset.cpp") continue;
            const std::string text = read(file.path());
            std::smatch object;
            if (std::regex_search(text, object, state)) {
                EXPECT_TRUE(std::regex_search(text, definition))
                    << file.path().filename() << " keeps " << object[1] << " without a reset";
            }
            for (std::sregex_iterator m(text.begin(), text.end(), definition), end; m != end; ++m) {
                const std::string call = "    " + (*m)[1].str() + "();";
                EXPECT_NE(layer_reset.find(call), std::string::npos)
                    << file.path().filename() << " defines " << (*m)[1] << ", which "
                    << layer << "/reset.cpp does not call";
            }
        }
    }
}

}  // namespace
