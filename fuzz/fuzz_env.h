// What every fuzz target shares: a clean headless layer per input, with drive C: in one
// temporary folder for the whole run, and keys that answer the boxes a reader may show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fz {

// The layer as at start (page, input, clock, drives), C: mapped, and answers keys scripted
// for up to that many boxes; a reader that waits for more fails the input.
void reset_layer(int boxes = 4);
// The layer as above, then the toolkit and the diagnosis (or trainer) program as at start and
// the screen set up: where a reader of that program runs.
void reset_tavo(int boxes = 4);
void reset_mirk(int boxes = 4);
// The host folder behind C:.
const std::string& host_dir();
// Stores the bytes as C:\name (folders separated by "/", made when missing) and returns that
// DOS path.
std::string put_file(const char* name, const uint8_t* data, std::size_t size);

// Ends the run with a message when a property of the reader does not hold.
void check(bool holds, const char* what);

// A text field that holds its NUL.
template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

}  // namespace fz
