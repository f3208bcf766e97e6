#pragma once

// Renders preview rows from sampled file rows: a colour composite of the ink
// planes and a grey picture of the white plane. Each sample is one byte of a
// plane row; the bits set in it are its ink.

#include <cstdint>
#include <vector>

#include "jobs/RipPreviewScale.h"

class PreviewRenderer {
public:
    static constexpr float kLightInkFactor = 0.4f;

    // whiteLayer: the machine prints white as a layer of its own, so the
    // further planes of 6- and 8-plane files are not light inks.
    // whiteOfColours: the model's white channels are among its colours
    // (ColorNo differs from WhiteColorNo).
    PreviewRenderer(const RipPreviewScale& scale, int planes, int bytesPerRow, bool whiteLayer,
                    bool whiteOfColours);

    // One preview row of each picture (3 bytes a pixel, blue green red) from
    // the sampled rows at source: row r, plane q at (r x planes + q) x bytes
    // per row. scratch is the caller's, four doubles a pixel.
    void RenderColour(const uint8_t* source, uint8_t* out, std::vector<double>& scratch) const;
    void RenderWhite(const uint8_t* source, uint8_t* out, std::vector<double>& scratch) const;

    // The plane that feeds the white picture, -1 for none.
    int WhitePlane() const { return m_whitePlane; }

private:
    // What one plane's ink adds to black, cyan, magenta and yellow.
    struct SlotMix {
        int plane;
        float k, c, m, y;
    };

    void BuildColourSlots(bool whiteLayer);
    // Adds weight x ink of the plane's samples to acc[pixel x stride + offset].
    void Accumulate(const uint8_t* source, int plane, double* acc, int stride, int offset,
                    float weight) const;

    int m_planes;
    int m_bytesPerRow;
    int m_bitsPerDot;
    int m_xs;
    int m_outWidth;
    PreviewSampling m_sampling;
    std::vector<SlotMix> m_slots;
    int m_whitePlane = -1;
};
