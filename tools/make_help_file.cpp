// Builds a program's help file from its readable source.
// Usage: make_help_file SOURCE.txt OUT.HLP
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "help_builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_help_file SOURCE.txt OUT.HLP\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    // Read as raw bytes in one piece; the parser does the line splitting and drops any '\r'.
    std::ostringstream source;
    source << in.rdbuf();
    const hb::BuildResult result = hb::build_help_file(source.str());
    if (!result.ok) {
        std::cerr << argv[1] << ": " << result.error << "\n";
        return 1;
    }
    // The result goes to a temporary file first, so a failed write leaves an existing help file as
    // it was.
    const std::string temp = std::string(argv[2]) + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush brings out write errors
        // while they can still be reported.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << result.file;
        if (!out.flush()) {
            std::cerr << temp << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
