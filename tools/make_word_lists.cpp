// Writes the trainer's word lists beside the program: each source NAME.txt becomes NAME.#WX and
// each NAME.inf becomes NAME.INF (rules in word_list_builder.h). A list or text the trainer
// could not take, or one that breaks what the lists promise a teacher, stops the build.
// Usage: make_word_lists OUTDIR SOURCE...
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "word_list_builder.h"

namespace {

namespace fs = std::filesystem;

std::string upper(std::string s) {
    // toupper needs a value in the unsigned char range; a negative char would be undefined.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The written file's name, or an empty text with the reason in `error`.
std::string write_one(const fs::path& source, const fs::path& out_dir, std::string& error) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        error = "cannot read";
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string stem = upper(source.stem().string());
    wl::BuildResult r;
    std::string name;
    if (source.extension() == ".txt") {
        r = wl::build_word_list(text.str());
        name = stem + ".#WX";
    } else if (source.extension() == ".inf") {
        r = wl::build_info_text(text.str());
        name = stem + ".INF";
    } else {
        error = "neither .txt nor .inf";
        return "";
    }
    if (!r.ok) {
        error = r.error;
        return "";
    }
    std::ofstream out(out_dir / name, std::ios::binary | std::ios::trunc);
    out << r.bytes;
    if (!out.flush()) {
        error = "cannot write " + (out_dir / name).string();
        return "";
    }
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_word_lists OUTDIR SOURCE...\n";
        return 2;
    }
    const fs::path out_dir = argv[1];
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    for (int i = 2; i < argc; ++i) {
        std::string error;
        if (write_one(argv[i], out_dir, error).empty()) {
            std::cerr << "make_word_lists: " << argv[i] << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
