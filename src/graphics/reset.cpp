#include "graphics/reset.h"

#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"

namespace gr {

// A module with state of its own adds its reset here.
void reset_graphics() {
    reset_graf_state();
    reset_gwin_stack();
}

}  // namespace gr
