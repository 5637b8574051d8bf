// DOS services over host folders: drives, paths, directory search, files (binary and DOS
// text mode), the run time's error numbers, the critical-error hook, running programs.
// Paths are DOS paths in CP437 ("C:\TAVDATEN\WORT_D\DIKTAT1.#WN"); '/' is taken as '\' too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pc {

// ---- drives ----------------------------------------------------------------------------

// DOS version as major << 8 | minor (the layer reports 6.22).
int dos_version();
// The drive letters present, in order (for instance "CP"): every mapped letter whose host
// folder exists. Drives come from PC_DRIVE_<L>=DIR settings; C: defaults to the working
// directory at start, P: (PC_PROGRAM_DRIVE) to the program's own directory.
std::string drive_letters();
char program_drive();
void set_program_drive(char letter);
// The host folder of a drive, or "" when it is not mapped.
std::string drive_root(char letter);
void map_drive(char letter, const std::string& host_dir);  // for tests and start-up
void unmap_drives();

char current_drive();
bool set_current_drive(char letter);
// Current directory of a drive as "\DIR\SUB" ("\" at the root), without the drive letter.
std::string current_dir(char drive);
int change_dir(const std::string& dos_path);  // 0 or an error number

// Host path of a DOS path: existing components matched without regard to case, missing ones
// in upper case. "" when the path is not valid (no such drive, not 8.3, ".." above the root).
std::string host_path(const std::string& dos_path);
// The full DOS form: drive, absolute path, upper case, ".." resolved. "" when not valid.
std::string full_path(const std::string& dos_path);

// ---- directory search (find first / next) -----------------------------------------------

constexpr uint8_t ATTR_READONLY = 0x01, ATTR_HIDDEN = 0x02, ATTR_SYSTEM = 0x04,
                  ATTR_VOLUME = 0x08, ATTR_DIRECTORY = 0x10, ATTR_ARCHIVE = 0x20;

struct FindData {
    uint8_t attrib = 0;
    uint16_t time = 0;   // DOS time word: hour << 11 | minute << 5 | second / 2
    uint16_t date = 0;   // DOS date word: (year - 1980) << 9 | month << 5 | day
    uint32_t size = 0;   // 0 for directories
    char name[13] = {};  // 8.3 name in upper case, NUL-terminated
    // Search state (the 21 reserved bytes of DOS): the matches not yet returned.
    std::shared_ptr<std::vector<FindData>> rest;
    std::size_t next = 0;
};
// DOS rules: pattern "X:\DIR\*.*" with wildcards matched field by field; plain files always,
// directories / hidden / system only when asked for in attrib; "." and ".." only below a
// drive root. Names that are not valid 8.3 names in CP437 are invisible. 0 = found, else the
// error number (ENOENT when nothing matches).
int find_first(const std::string& pattern, uint8_t attrib, FindData& found);
int find_next(FindData& found);
// The DOS rule of find first for one name: "*.*" also matches a name without an extension,
// "A.TXT" matches only A.TXT.
bool name_matches(const std::string& name, const std::string& mask);
void find_close(FindData& found);  // frees the search state (optional)

// ---- file services ---------------------------------------------------------------------

bool exists(const std::string& dos_path);  // file, directory or "X:\"
int get_attributes(const std::string& dos_path, uint8_t& attrib);
int set_attributes(const std::string& dos_path, uint8_t attrib);
int file_date_time(const std::string& dos_path, uint16_t& date, uint16_t& time);
int make_dir(const std::string& dos_path);
int remove_dir(const std::string& dos_path);
int rename_file(const std::string& from, const std::string& to);
int remove_file(const std::string& dos_path);
// Free bytes on the drive, or -1 when it is not present.
long long free_space(char drive);

// ---- streams ---------------------------------------------------------------------------

// A file opened with the run time's modes: "r", "w", "a", optionally "+", and "b" (binary)
// or "t" / nothing (DOS text mode: CR LF <-> LF, 0x1A ends the file on reading).
// A file opened for writing ("w", "w+") goes to a temporary name in the same folder and
// replaces the old file only when close() succeeds; a stream dropped without close() leaves
// the old file as it was.
class File {
public:
    virtual ~File() = default;
    virtual int getc() = 0;             // byte or -1 (EOF or error)
    virtual int ungetc(int byte) = 0;   // push back one byte
    virtual std::size_t read(void* buf, std::size_t n) = 0;
    virtual std::size_t write(const void* buf, std::size_t n) = 0;
    virtual int putc(int byte) = 0;
    virtual bool puts(const std::string& text) = 0;
    virtual bool eof() const = 0;
    virtual bool error() const = 0;
    virtual void clear_error() = 0;
    virtual long tell() = 0;
    virtual int seek(long offset, int whence) = 0;  // SEEK_SET, SEEK_CUR, SEEK_END
    virtual long size() = 0;
    // Flushes and, for a new file, puts it in place. 0 or an error number.
    virtual int close() = 0;
};

// nullptr when the file cannot be opened; last_error() tells why.
std::unique_ptr<File> open_file(const std::string& dos_path, const char* mode);

// ---- errors ----------------------------------------------------------------------------

// The run time's error number of the last failed call (errno values: 2 no such file,
// 12 out of memory, 13 permission denied, 28 disk full ...), 0 after clear_error().
int last_error();
void set_last_error(int errnum);
void clear_error();
// The run time's standard text of an error number ("No such file or directory").
std::string error_text(int errnum);
// The layer's own error of run_shell() in a window: no terminal window program to run the
// shell in (beyond the host's error numbers).
constexpr int ERROR_NO_TERMINAL_WINDOW = 0x10000;

// Critical errors (drive not ready, device error, write-protected disk): the hook is asked
// what to do; it returns true to retry the call, false to fail it with its error number.
struct CriticalError {
    int errnum;        // host error number
    int dos_code;      // DOS error code of the device error (0 write protect, 2 not ready,
                       // 12 general failure)
    bool disk;         // a disk (true) or another device such as the printer
    char drive;        // drive letter for a disk error
};
using CriticalHandler = bool (*)(const CriticalError& error);
void set_critical_handler(CriticalHandler handler);

// ---- programs --------------------------------------------------------------------------

// Runs the command interpreter (COMSPEC, else the user's shell, else /bin/sh) with a fixed
// argument list and waits for it; the terminal is handed over and taken back. In a window it
// runs in a terminal window of its own (x-terminal-emulator or xterm), which is waited for. Returns its
// exit status (128 + the signal when one ended it), or -1 with last_error() set when it could
// not be started.
int run_shell();
// Starts a program in place of this one (exec). Returns only when that failed (-1).
// Arguments are passed as they are, never through a shell.
int exec_program(const std::string& dos_path, const std::vector<std::string>& args);

// Environment variable of the host, as CP437 text ("" when unset).
std::string get_env(const char* name);

}  // namespace pc
