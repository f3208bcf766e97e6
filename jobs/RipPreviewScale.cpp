/*
 * Works out the preview geometry in three steps that must run in order. Compute fits the file into
 * the target and sets the steps and size, ChooseThreadBands limits the sampling by file size and
 * resolution, and PreviewSampling::Of turns those limits into a stride and a dot weight. Without
 * the middle step the sampling limits stay at 1.
 */
#include "jobs/RipPreviewScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows sampled and stride limit by file size (below 2^30, 2^31, 2^32 bytes,
// larger) for files up to 539 dpi across and from 540 dpi on.
struct BandChoice {
    int rows;
    int strideLimit;
};
constexpr int kFineDpi = 540;
constexpr BandChoice kBandChoices[2][4] = {
    {{4, 16}, {3, 16}, {3, 32}, {2, 32}},
    {{5, 16}, {4, 16}, {4, 24}, {3, 24}},
};

// The limits belong to the class above: exactly 2^30 bytes is class 1.
int SizeClass(uint64_t bytes) {
    if (bytes < (uint64_t{1} << 30)) return 0;
    if (bytes < (uint64_t{1} << 31)) return 1;
    if (bytes < (uint64_t{1} << 32)) return 2;
    return 3;
}

// Rows longer than this are sampled once per pixel when the stride is short.
constexpr double kLongRowBytes = 144000 / 25.4;

// The view's margins leave at least one pixel to fill.
constexpr int kFrame = 10;

}  // namespace

RipPreviewScale RipPreviewScale::Compute(const RipFileHeader& h, int rowLimit, bool zoom,
                                         int targetWidth, int targetHeight) {
    RipPreviewScale s;
    s.bitsPerDot = h.bitsPerDot == 2 ? 2 : 1;
    s.rowsUsed = std::max(0, std::min(rowLimit, h.rows));
    // At 720 dpi a dot weighs 2, or 1.6 with two bits per dot; lower results are raised to 1.
    s.weight = h.xDpi / 360.0 * (s.bitsPerDot == 2 ? 0.8 : 1.0);
    if (s.weight < 1) s.weight = 1;

    const double xPerRef = static_cast<double>(h.xDpi) / kReferenceDpi;
    const double yPerRef = static_cast<double>(h.yDpi) / kReferenceDpi;
    double w = h.bytesPerRow * 8.0 / xPerRef;
    if (s.bitsPerDot == 2) w /= 2;
    const double rowsAtRef = s.rowsUsed / yPerRef;
    const int tw = std::max(targetWidth, kFrame + 1);
    const int th = std::max(targetHeight, kFrame + 1);
    // Both sizes are in reference dots, and the side that needs more shrinking decides. The
    // targets were raised to at least 11, so taking off the frame of 10 cannot divide by zero.
    const double scale = w / tw > rowsAtRef / th ? w / (tw - kFrame) : rowsAtRef / (th - kFrame);
    if (zoom && scale > 0) {
        // Rounded up so that the preview does not outgrow the target: scale 2 at 720 dpi gives
        // 16.94, hence 17 dots per pixel.
        s.xs = std::max(1, static_cast<int>(std::ceil(scale * xPerRef)));
        s.ys = std::max(1, static_cast<int>(std::ceil(scale * yPerRef)));
    }

    // Whole steps of the row, so that the last pixel has all its dots.
    const int64_t rowDots = s.bitsPerDot == 2 ? int64_t{h.bytesPerRow / 2} * 8 : int64_t{h.bytesPerRow} * 8;
    const int64_t whole = s.xs * (rowDots / s.xs);
    int64_t used = h.usedWidth;
    if (whole <= used) {
        used = whole;
    } else {
        // Steps back from the row's end to below the header's width. With 800 dots, steps of 17
        // and a width of 790, whole is 799 and the first step gives 782, or 46 pixels. If eight
        // steps are not enough, the header's width stays and the division below drops the partial
        // pixel.
        for (int i = 1; i <= 8; ++i) {
            if (whole - int64_t{i} * s.xs < used) {
                used = whole - int64_t{i} * s.xs;
                break;
            }
        }
    }
    s.usedWidth = static_cast<int>(std::max<int64_t>(used, 0));
    s.outWidth = s.usedWidth / s.xs;
    s.outHeight = s.rowsUsed / s.ys;
    return s;
}

void RipPreviewScale::ChooseThreadBands(uint64_t scannedBytes, int xDpi) {
    // At 600 dpi a file of 1.5 x 2^30 bytes gets 4 rows and a stride limit of 16. The minimums
    // below keep the sampling within one pixel.
    const BandChoice choice = kBandChoices[xDpi >= kFineDpi ? 1 : 0][SizeClass(scannedBytes)];
    rowsSampled = std::min(ys, choice.rows);
    strideLimit = std::min(xs, choice.strideLimit);
}

PreviewSampling PreviewSampling::Of(const RipPreviewScale& scale, int bytesPerRow) {
    PreviewSampling p;
    const int limit = std::max(1, std::min(scale.strideLimit, scale.xs));
    // Looks for the largest divisor of xs within the limit, so that each pixel gets the same
    // number of samples: xs = 24 with limit 16 gives stride 12 and 2 samples. The search ends at 1
    // at the latest.
    for (int d = limit; d >= 1; --d) {
        if (scale.xs % d == 0) {
            p.stride = d;
            break;
        }
    }
    if (p.stride <= 8 && bytesPerRow > kLongRowBytes) p.stride = scale.xs;
    p.rows = std::max(1, std::min(scale.rowsSampled, 8));
    p.samples = (scale.xs - 1) / p.stride + 1;
    // A sampled column with all bits set in each row adds up to exactly scale.weight; the renderer
    // later divides by the samples per pixel.
    p.dotWeight = static_cast<float>(scale.weight / (p.rows * 8));
    return p;
}
