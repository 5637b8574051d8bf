// What a print job of either program begins with and how its text reaches the printer.
#pragma once

namespace tk {

// After the get-ready box: the not-ready prompt while the printer is not ready (0 when given
// up), then the user's general printer sequence; the key word is set to Space. 1 to go on.
int prt_start_job();
// Formats as printf does and sends the whole text to the printer, however long it is.
void prt_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tk
