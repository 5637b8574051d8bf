#include "platform/window_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pc {

namespace {

// The first window pixel (of `size` for `source` picture pixels) that shows picture pixel i:
// window pixel d shows picture pixel d * source / size.
int first_shown_at(int i, int size, int source) { return (i * size + source - 1) / source; }

// The picture's colours as the surface's pixels.
class SurfaceColours {
public:
    explicit SurfaceColours(const SDL_PixelFormat* format)
        : format_(format), same_(format->format == SDL_PIXELFORMAT_RGB888) {}
    // The surface takes 0x00RRGGBB as it is.
    bool same() const { return same_; }
    uint32_t operator()(uint32_t rgb) {
        if (same_) return rgb;
        if (rgb != last_rgb_) {  // pictures have few colours, mostly in runs
            last_rgb_ = rgb;
            last_pixel_ = SDL_MapRGB(format_, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                     static_cast<uint8_t>(rgb));
        }
        return last_pixel_;
    }

private:
    const SDL_PixelFormat* format_;
    bool same_;
    uint32_t last_rgb_ = 0xFFFFFFFF, last_pixel_ = 0;
};

// Each of count picture pixels twice, as they are.
void double_pixels(const uint32_t* src, int count, uint32_t* dst) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), _mm_unpacklo_epi32(four, four));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i + 4), _mm_unpackhi_epi32(four, four));
    }
#endif
    for (; i < count; ++i) dst[2 * i] = dst[2 * i + 1] = src[i];
}

// Window columns d0..d1-1 of one row from the picture row src. twice: the area is twice the
// picture's width, so d0 and d1 are even.
void scale_row(const uint32_t* src, const int* source_x, int d0, int d1, bool twice, SurfaceColours& colours,
               int bytes_per_pixel, uint8_t* dst) {
    if (bytes_per_pixel != 4) {
        for (int d = d0; d < d1; ++d, dst += bytes_per_pixel) {
            const uint32_t pixel = colours(src[source_x[d]]);
            std::memcpy(dst, &pixel, static_cast<std::size_t>(bytes_per_pixel));  // little-endian hosts
        }
        return;
    }
    if (twice && colours.same()) {
        double_pixels(src + d0 / 2, (d1 - d0) / 2, reinterpret_cast<uint32_t*>(dst));
        return;
    }
    for (int d = d0; d < d1; ++d, dst += 4) {
        const uint32_t pixel = colours(src[source_x[d]]);
        std::memcpy(dst, &pixel, sizeof pixel);
    }
}

}  // namespace

SDL_Rect picture_area(int window_w, int window_h) {
    int w = window_w, h = window_w * SCREEN_H / SCREEN_W;
    if (h > window_h) {
        h = window_h;
        w = window_h * SCREEN_W / SCREEN_H;
    }
    return {(window_w - w) / 2, (window_h - h) / 2, std::max(w, 1), std::max(h, 1)};
}

void PictureBlit::draw(const Frame& frame, const std::vector<PictureRect>& parts, SDL_Surface* surface,
                       std::vector<SDL_Rect>& drawn) {
    drawn.clear();
    if (frame.width <= 0 || frame.height <= 0) return;
    const SDL_Rect area = picture_area(surface->w, surface->h);
    if (source_width_ != frame.width || area_width_ != area.w) {
        source_width_ = frame.width;
        area_width_ = area.w;
        source_x_.resize(static_cast<std::size_t>(area.w));
        for (int x = 0; x < area.w; ++x) source_x_[x] = x * frame.width / area.w;
    }
    SDL_LockSurface(surface);
    for (const PictureRect& part : parts) draw_part(frame, part, surface, area, drawn);
    SDL_UnlockSurface(surface);
}

void PictureBlit::draw_part(const Frame& frame, const PictureRect& part, SDL_Surface* surface, const SDL_Rect& area,
                            std::vector<SDL_Rect>& drawn) {
    const int d0 = first_shown_at(part.x, area.w, frame.width);
    const int d1 = first_shown_at(part.x + part.w, area.w, frame.width);
    const int top = first_shown_at(part.y, area.h, frame.height);
    const int bottom = first_shown_at(part.y + part.h, area.h, frame.height);
    if (d0 >= d1 || top >= bottom) return;  // a window smaller than the picture shows none of it
    SurfaceColours colours(surface->format);
    const int bpp = surface->format->BytesPerPixel;
    const auto row_at = [&](int y) {
        return static_cast<uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(area.y + y) * surface->pitch +
               (area.x + d0) * bpp;
    };
    // A row is scaled in memory of our own, then copied to each window row that shows it: the
    // surface is shared with the display, where whole-line copies are far cheaper than
    // single stores.
    const std::size_t row_bytes = static_cast<std::size_t>(d1 - d0) * bpp;
    row_.resize(std::max(row_.size(), (row_bytes + 3) / 4));
    for (int y = part.y; y < part.y + part.h; ++y) {
        const int from = first_shown_at(y, area.h, frame.height), to = first_shown_at(y + 1, area.h, frame.height);
        if (from >= to) continue;
        scale_row(frame.rgb.data() + static_cast<std::size_t>(y) * frame.width, source_x_.data(), d0, d1,
                  area.w == 2 * frame.width, colours, bpp, reinterpret_cast<uint8_t*>(row_.data()));
        for (int at = from; at < to; ++at) std::memcpy(row_at(at), row_.data(), row_bytes);
    }
    const SDL_Rect rect{area.x + d0, area.y + top, d1 - d0, bottom - top};
    if (!drawn.empty() && drawn.back().y + drawn.back().h == rect.y) {  // touching: one rectangle
        SDL_Rect& last = drawn.back();
        const int x1 = std::max(last.x + last.w, rect.x + rect.w);
        last.x = std::min(last.x, rect.x);
        last.w = x1 - last.x;
        last.h += rect.h;
        return;
    }
    drawn.push_back(rect);
}

}  // namespace pc
