#pragma once

// The geometry of a RIP file's preview: how many file dots and rows make one
// preview pixel, which of them are sampled, and the preview's size.

#include <cstdint>

#include "engine/load/RipFileHeader.h"

struct RipPreviewScale {
    static constexpr int kReferenceDpi = 85;
    static constexpr int kBandRows = 4;

    int bitsPerDot = 1;    // 1 or 2
    int rowsUsed = 0;      // U: min(row limit, rows)
    double weight = 1.0;   // D: ink weight of one dot at the file's resolution
    int xs = 1;            // file dots per preview pixel
    int ys = 1;            // file rows per preview pixel
    int usedWidth = 0;     // dots previewed, a whole number of steps where it can be
    int outWidth = 0;
    int outHeight = 0;
    int rowsSampled = 1;   // Ry: file rows read of every ys
    int strideLimit = 1;   // Lx: the largest column stride

    // Steps and size for a preview into the target (the view's rectangle
    // already moved in by its margins). Without zoom every dot and row is a
    // pixel.
    static RipPreviewScale Compute(const RipFileHeader& header, int rowLimit, bool zoom,
                                   int targetWidth, int targetHeight);

    // Rows sampled and the stride limit by the bytes the preview scans and
    // the file's across resolution.
    void ChooseThreadBands(uint64_t scannedBytes, int xDpi);
};

// How the renderers sample one preview row.
struct PreviewSampling {
    int stride = 1;        // Sx: columns between samples
    int rows = 1;          // R: sampled rows
    int samples = 1;       // n: samples per pixel and row
    float dotWeight = 0;   // wt: the weight of one set bit

    static PreviewSampling Of(const RipPreviewScale& scale, int bytesPerRow);
};
