/*
 * Turns grey pixels into one-byte dots: noise is added to the image in place, then error diffusion
 * runs on its own copy, so the caller's pixels survive the dithering.
 */
#include "engine/mask/GreyDither.h"

#include <algorithm>

#include "platform/Random.h"

void AddGreyNoise(GreyImage& image, int level) {
    for (int& pixel : image.pixels) {
        const double unit = platform::Rand() / static_cast<double>(platform::kRandMax) - 0.5;
        const int offset = static_cast<int>(unit * level);
        pixel = std::clamp(pixel + offset, 0, 255);
    }
}

std::vector<uint8_t> DitherFloydSteinberg(GreyImage image) {
    std::vector<uint8_t> white(image.pixels.size(), 0);
    const auto spread = [&image](int x, int y, int share) {
        if (x >= 0 && x < image.width && y < image.height) image.At(x, y) += share;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int old = image.At(x, y);
            const int now = old >= 128 ? 255 : 0;
            white[static_cast<size_t>(y) * image.width + x] = now != 0 ? 1 : 0;
            const int error = old - now;
            // An old value of 100 turns black with an error of 100, shared as 43, 18, 31 and 6;
            // the 2 cut off are lost, not carried.
            spread(x + 1, y, error * 7 / 16);
            spread(x - 1, y + 1, error * 3 / 16);
            spread(x, y + 1, error * 5 / 16);
            spread(x + 1, y + 1, error * 1 / 16);
        }
    }
    return white;
}
