// The cell grid of a font over the screen.
#include "graphics/graf_bib.h"

namespace gr {

// On 640 x 480 the width must be at least 7 and the height at least 6, because last_column and
// last_row are set only when a loop breaks before its table is full.
void g_compute_grid(FontGrid& grid, int x_pixels, int y_pixels) {
    grid.columns = static_cast<int16_t>(x_pixels / grid.width);
    grid.gap = static_cast<int16_t>(y_pixels * 0.01);
    grid.rows = static_cast<int16_t>(y_pixels / (grid.gap + grid.height));
    grid.x.fill(-1);
    for (int i = 0; i < MAX_GRID_COLUMNS; ++i) {
        int x = i * grid.width;
        if (x > x_pixels) {
            grid.last_column = static_cast<int16_t>(i - 1);
            break;
        }
        grid.x[i] = static_cast<int16_t>(x);
    }
    grid.y.fill(-1);
    for (int j = 0; j < MAX_GRID_ROWS; ++j) {
        int y = j * (grid.height + grid.gap);
        // With height 16 and 480 pixel lines the gap is 4, so row 23 at 460 still fits and row 24
        // stays -1.
        if (grid.gap + 10 + y > y_pixels) {
            grid.last_row = static_cast<int16_t>(j - 1);
            break;
        }
        grid.y[j] = static_cast<int16_t>(y);
    }
}

}  // namespace gr
