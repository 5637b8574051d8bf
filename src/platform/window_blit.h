// The picture onto the window's surface: scaled to the window as a monitor stretches it, each
// window pixel taking the picture pixel under it, and only the parts that changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/screen_image.h"

namespace pc {

constexpr int SCREEN_W = 640, SCREEN_H = 480;  // the monitor's picture, text or graphics

// The picture's place in the window: as large as fits, 4:3 as on a monitor, centred.
SDL_Rect picture_area(int window_w, int window_h);

class PictureBlit {
public:
    // Draws the parts of frame onto surface and lists the surface rectangles drawn in
    // `drawn` (touching ones as one).
    void draw(const Frame& frame, const std::vector<PictureRect>& parts, SDL_Surface* surface, std::vector<SDL_Rect>& drawn);

private:
    void draw_part(const Frame& frame, const PictureRect& part, SDL_Surface* surface, const SDL_Rect& area,
                   std::vector<SDL_Rect>& drawn);

    std::vector<int> source_x_;  // the picture column under each window column of the area
    int source_width_ = 0, area_width_ = 0;
    std::vector<uint32_t> row_;  // one window row, scaled
};

}  // namespace pc
