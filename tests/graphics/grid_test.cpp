// Cell grids of the glyph fonts over the 640 x 480 screen.
#include <gtest/gtest.h>

#include "graphics/graf_bib.h"

namespace {

TEST(FontGrid, ColumnsAndRowsForGlyphSizes) {
    struct Case { int w, h, columns, last_column, gap, rows, last_row; };
    const Case cases[] = {
        {16, 22, 40, 40, 4, 18, 17},
        {14, 30, 45, 45, 4, 14, 13},
        {28, 46, 22, 22, 4, 9, 9},   // the last row fits although rows = 9
        {7, 6, 91, 91, 4, 48, 46},   // the smallest glyphs still end both tables
    };
    for (const Case& c : cases) {
        gr::FontGrid g;
        g.width = static_cast<int16_t>(c.w);
        g.height = static_cast<int16_t>(c.h);
        gr::g_compute_grid(g, 640, 480);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.last_column, c.last_column);
        EXPECT_EQ(g.x[c.last_column], c.last_column * c.w);
        EXPECT_EQ(g.x[c.last_column + 1], -1);
        EXPECT_EQ(g.gap, c.gap);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.last_row, c.last_row);
        EXPECT_EQ(g.y[c.last_row], c.last_row * (c.h + c.gap));
        EXPECT_EQ(g.y[c.last_row + 1], -1);
    }
}

}  // namespace
