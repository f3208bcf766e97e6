// The fills of FeatherNoiseGenerator, one per mask kind.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/mask/FeatherNoiseGenerator.h"
#include "engine/mask/GreyDither.h"
#include "platform/Random.h"

namespace {

// Kind 4 draws a grey image this much wider than the pattern and starts
// reading it this far in, and dithers it with this much noise.
constexpr int kDitherExtraWidth = 128;
// Half the extra width, so as many columns are dropped on the right and the kept pattern stays
// clear of both image edges.
constexpr int kDitherLeftSkip = 64;
constexpr int kDitherNoiseLevel = 5;

}  // namespace

// Needs at least 2 rows, since it divides by the last row's index. Densities 0.3 and 0.7 over 5
// rows give 0.4 in row 1.
double FeatherNoiseGenerator::LinearDensity(int row) const {
    return m_fStartDensity +
           (static_cast<double>(m_fEndDensity) - m_fStartDensity) * row / (m_nRows - 1);
}

// The kinds differ in how density rises down the rows. A quarter of the way down, the straight
// ramp has covered 0.25 of the span, the cosine of kind 2 about 0.15, and the cubic of kind 3
// about 0.44, as it is flattest in the middle.
void FeatherNoiseGenerator::FillRamp(WorkPlanes& work, int kind) {
    const double start = m_fStartDensity;
    const double span = static_cast<double>(m_fEndDensity) - start;
    const double last = m_nRows - 1;
    const bool scale = kind != 3;
    for (int i = 0; i < m_nRows; ++i) {
        double p = LinearDensity(i);
        if (kind == 2) {
            p = start + span * (1 - (std::cos(i * std::numbers::pi / last) + 1) / 2);
        } else if (kind == 3) {
            const double u = 2 * i / last - 1;
            p = start + span * (u * u * u + 1) / 2;
        }
        for (int j = 0; j < kWidth; ++j) {
            const size_t at = static_cast<size_t>(i) * kWidth + static_cast<size_t>(j);
            // Draws anew for each plane, so the planes share the density but not the dots.
            for (auto& plane : work) plane[at] = Draw(m_nRows, p) ? 1 : 0;
            if (scale)
                for (auto& plane : work) ApplyAddScale(plane[at]);
        }
    }
}

// Fixes the number of dots per row from the density and spreads them over equal intervals, where
// FillRamp lets chance decide each dot.
void FeatherNoiseGenerator::FillSpread(WorkPlanes& work) {
    for (int i = 0; i < m_nRows; ++i) {
        const double a = LinearDensity(i) * kWidth;
        const int n = std::clamp(static_cast<int>(std::floor(a + 0.5)), 0, kWidth);
        if (n == 0) continue;
        const size_t rowStart = static_cast<size_t>(i) * kWidth;
        // Above half density the row starts full and loses one dot per
        // interval; otherwise it starts empty and gains one.
        const bool dense = a / kWidth > 0.5;
        // Placing the rarer value keeps count to about half the width, so an interval has room for
        // a random position.
        const int count = dense ? kWidth - n : n;
        const uint8_t value = dense ? 0 : 1;
        for (auto& plane : work)
            std::fill_n(plane.begin() + static_cast<long>(rowStart), kWidth, dense ? 1 : 0);
        // A count of 0 means a full row, which the fill above has finished; going on would divide
        // by zero.
        if (count > 0) {
            const double step = static_cast<double>(kWidth) / count;
            for (int k = 1; k <= count; ++k) {
                // Both ends are cut from multiples of step, so the intervals join without gaps. A
                // width of 10 with 4 dots has starts 0, 2, 5, 7 and lengths 2, 3, 2, 3.
                const int first = static_cast<int>((k - 1) * step);
                const int length = static_cast<int>(k * step) - first;
                for (auto& plane : work) {
                    const int pos = length < 2 ? first : first + platform::Rand() % length;
                    plane[rowStart + static_cast<size_t>(pos)] = value;
                }
                for (auto& plane : work) ApplyAddScale(plane[rowStart + static_cast<size_t>(k)]);
            }
        }
        // Turns the row by a random offset, so the intervals of neighbouring rows don't line up at
        // the left edge. The planes share the offset.
        const int r = platform::Rand() % kWidth;
        for (auto& plane : work) {
            const auto begin = plane.begin() + static_cast<long>(rowStart);
            std::rotate(begin, begin + r, begin + kWidth);
        }
    }
}

void FeatherNoiseGenerator::FillBlocks(WorkPlanes& work) {
    // From at least 2, each size is lowered until it divides its side, so whole blocks cover the
    // plane: 15 rows with a block height of 4 get 3, and 13 rows get 1. The members keep the
    // lowered sizes.
    m_nBlockX = std::max(m_nBlockX, 2);
    m_nBlockY = std::max(m_nBlockY, 2);
    while (m_nBlockX > 1 && kWidth % m_nBlockX != 0) --m_nBlockX;
    while (m_nBlockY > 1 && m_nRows % m_nBlockY != 0) --m_nBlockY;
    const int blockRows = m_nRows / m_nBlockY;
    const int blockColumns = kWidth / m_nBlockX;
    const double start = m_fStartDensity;
    const double span = static_cast<double>(m_fEndDensity) - start;
    for (int k = 0; k < blockRows; ++k) {
        // A single block row has no first and last: it takes the middle.
        const double p = blockRows == 1 ? start + span / 2 : start + span * k / (blockRows - 1);
        for (int c = 0; c < blockColumns; ++c) {
            for (auto& plane : work) {
                // One draw decides a whole block, with the number of block rows in place of the
                // dot rows.
                if (!Draw(blockRows, p)) continue;
                for (int y = k * m_nBlockY; y < (k + 1) * m_nBlockY; ++y)
                    std::fill_n(plane.begin() + static_cast<long>(y) * kWidth + c * m_nBlockX,
                                m_nBlockX, 1);
            }
        }
    }
}

void FeatherNoiseGenerator::FillDithered(WorkPlanes& work) {
    // Cut to whole rows: 120 rows get a margin of 2 and an image of 124, while fewer than 50 get
    // none.
    const int margin = static_cast<int>(m_nRows * 0.02);
    GreyImage image(kWidth + kDitherExtraWidth, m_nRows + 2 * margin);
    const double start = m_fStartDensity;
    const double span = static_cast<double>(m_fEndDensity) - start;
    for (int y = 0; y < image.height; ++y) {
        // The gradient spans the margins too, so with a margin the first pattern row already lies
        // a little past the start density.
        const double grey = (static_cast<double>(y) / (image.height - 1) * span + start) * 255;
        const int value = static_cast<int>(std::clamp(grey, 0.0, 255.0));
        std::fill_n(image.pixels.begin() + static_cast<long>(y) * image.width, image.width, value);
    }
    AddGreyNoise(image, kDitherNoiseLevel);
    const std::vector<uint8_t> white = DitherFloydSteinberg(std::move(image));
    // Worked out again because the image has been moved from and shouldn't be read any more.
    const int imageWidth = kWidth + kDitherExtraWidth;
    for (int i = 0; i < m_nRows; ++i) {
        const uint8_t* source =
            white.data() + static_cast<size_t>(i + margin) * imageWidth + kDitherLeftSkip;
        // The planes receive the same dots here, unlike the fills that draw for each plane.
        for (auto& plane : work)
            std::copy_n(source, kWidth, plane.begin() + static_cast<long>(i) * kWidth);
    }
}
