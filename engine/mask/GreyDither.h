#pragma once

// A grey image turned into black and white dots: a little noise first (so
// that flat areas do not dither into regular grids), then Floyd-Steinberg
// error diffusion.

#include <cstddef>
#include <cstdint>
#include <vector>

struct GreyImage {
    GreyImage(int w, int h)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
    int& At(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    int width;
    int height;
    std::vector<int> pixels;  // 0..255
};

// Adds to every pixel an offset drawn from the program's generator, evenly
// spread over -level/2 .. +level/2 and cut towards zero (level 5: -2..2),
// keeping the pixel within 0..255.
void AddGreyNoise(GreyImage& image, int level);

// One byte per pixel, 1 where the dithered pixel is white: rows left to
// right, top to bottom; a pixel of 128 or more becomes white (255), else
// black (0), and the difference goes 7/16 to the right, 3/16 down left,
// 5/16 down and 1/16 down right (cut towards zero).
std::vector<uint8_t> DitherFloydSteinberg(GreyImage image);
