// Decoder of what an xterm-compatible terminal sends: escape sequences of the function, cursor
// and keypad keys (with the modifier forms ;2 to ;8), SS3 forms, control bytes, UTF-8
// characters and SGR mouse reports, turned into BIOS key strokes and mouse-driver events.
// Text between the bracketed-paste marks comes out as keys flagged as pasted.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace pc {

class TerminalDecoder {
public:
    // How long the rest of a sequence may take: an Esc that is not followed within this time
    // is the Esc key itself.
    static constexpr int ESC_TIMEOUT_MS = 50;

    // awaited: the bytes arrived while the program waited for input (stamped on their events).
    void feed(std::string_view bytes, bool awaited = false);
    // Looks at / takes the next event. False when none is complete (nothing left, or the
    // bytes end in a sequence that may still be arriving; see incomplete()).
    bool peek(InputEvent& event) const;
    bool next(InputEvent& event);
    std::size_t queued() const { return events_.size(); }
    // True when bytes wait that begin an unfinished sequence.
    bool incomplete() const { return !pending_.empty(); }
    // The rest did not come in time: a lone Esc is the Esc key, Esc and one more byte is Alt
    // with that key, anything else unfinished is dropped.
    void expire();

private:
    void decode();
    void push(InputEvent event);
    std::string pending_;
    bool in_paste_ = false;
    bool awaited_ = false;  // of the bytes fed last
    bool skipping_ = false;  // inside a runaway sequence
    std::deque<InputEvent> events_;
};

}  // namespace pc
