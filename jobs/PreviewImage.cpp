/*
 * Turns a picture by half a turn in place and builds a framed copy with a blurred shadow. The
 * shadow is drawn as a grey rectangle on the border colour, blurred along x and then along y with
 * one Gaussian kernel, and then partly covered by the unblurred picture.
 */
#include "jobs/PreviewImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kShadowMargin = 6;   // the enlargement on each side
constexpr int kShadowOffset = 3;   // where the picture lies over it
constexpr int kBlurRadius = 6;
constexpr uint8_t kShadowGrey = 168;
constexpr uint8_t kBorderBgr[3] = {245, 255, 250};

// Radius 6 gives sigma 3 and 13 weights. Dividing by their sum makes them add up to 1, so evenly
// coloured areas keep their brightness through the blur.
std::vector<float> GaussianKernel(int radius) {
    const double sigma = radius / 2.0;
    std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[static_cast<size_t>(i + radius)] = static_cast<float>(w);
        sum += w;
    }
    for (float& w : kernel) w = static_cast<float>(w / sum);
    return kernel;
}

// One pass of the separable blur, along x (dx = 1) or y (dx = 0); edge pixels repeat.
PreviewImage BlurPass(const PreviewImage& in, const std::vector<float>& kernel, bool alongX) {
    // A separate output is needed because neighbouring pixels still read the unblurred input.
    PreviewImage out(in.width, in.height);
    const int radius = static_cast<int>(kernel.size() / 2);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float sum[3] = {0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sx = alongX ? std::clamp(x + k, 0, in.width - 1) : x;
                const int sy = alongX ? y : std::clamp(y + k, 0, in.height - 1);
                const uint8_t* p = in.Pixel(sx, sy);
                const float w = kernel[static_cast<size_t>(k + radius)];
                for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
            }
            uint8_t* o = out.Pixel(x, y);
            // Rounding errors in the weights can push a sum slightly past 255, and without the
            // clamp the cast to a byte would wrap to black.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::lround(std::clamp(sum[c], 0.0f, 255.0f)));
        }
    }
    return out;
}

}  // namespace

void PreviewImage::Rotate180() {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint8_t* data = bgr.data();
    // j is one past the partner pixel. Of 5 pixels, 0 swaps with 4 and 1 with 3, while the middle
    // one stays; swapping three bytes together keeps the blue, green, red order.
    for (size_t i = 0, j = pixels; i + 1 < j; ++i, --j) {
        std::swap_ranges(data + 3 * i, data + 3 * i + 3, data + 3 * (j - 1));
    }
}

// A 100 x 50 picture gives 112 x 62. The grey covers columns 6 to 105 and the picture columns 3 to
// 102, which leaves a strip of shadow at the right, and likewise at the bottom.
PreviewImage PreviewImage::WithDropShadow() const {
    PreviewImage shadow(width + 2 * kShadowMargin, height + 2 * kShadowMargin);
    for (int y = 0; y < shadow.height; ++y) {
        for (int x = 0; x < shadow.width; ++x) {
            const bool inside = x >= kShadowMargin && x < kShadowMargin + width &&
                                y >= kShadowMargin && y < kShadowMargin + height;
            uint8_t* p = shadow.Pixel(x, y);
            for (int c = 0; c < 3; ++c) p[c] = inside ? kShadowGrey : kBorderBgr[c];
        }
    }
    const std::vector<float> kernel = GaussianKernel(kBlurRadius);
    // Two passes read 13 pixels each, where a single square kernel would read 169.
    PreviewImage result = BlurPass(BlurPass(shadow, kernel, true), kernel, false);
    for (int y = 0; y < height; ++y) {
        std::memcpy(result.Pixel(kShadowOffset, kShadowOffset + y), Pixel(0, y),
                    static_cast<size_t>(width) * 3);
    }
    return result;
}
