// Host files for tests: a fresh temporary folder per test and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>

namespace th {

// A new empty folder below the system's temporary folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& p);  // "" when it cannot be read
void write_file(const std::filesystem::path& p, const std::string& bytes);

}  // namespace th
