// The graphics layer's state as a whole: glyph fonts, input field and the window stack back
// to their start, for a new run.
#pragma once

namespace gr {

void reset_graphics();

}  // namespace gr
