// Where the printer's bytes go: captured in memory (headless), appended to a file (the
// default), or piped to a command from the user's own setting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

void set_printer_capture();
void set_printer_file(const std::string& host_path);
// The command is split on blanks and run without a shell; it reads the bytes of each
// printout on its standard input.
void set_printer_command(const std::string& command);

// Captured bytes (capture target) and a scripted status: each status query takes the next
// byte of `sequence`, then `steady` for ever.
const std::string& captured_printer_bytes();
// The capture fails (an I/O error) once it holds this many bytes: a printer that breaks down.
void set_printer_capture_limit(std::size_t bytes);
void set_printer_status_script(std::vector<uint8_t> sequence, uint8_t steady = 0x90);

constexpr uint8_t PRINTER_READY = 0x90;
constexpr uint8_t PRINTER_OFFLINE = 0x08 | 0x10;  // I/O error, selected

}  // namespace pc
