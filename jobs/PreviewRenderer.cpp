/*
 * Turns sampled plane bytes into preview pixels by counting set bits. The constructor settles once
 * which planes feed the colours, with what mix, and which plane is the white. Each row then goes
 * through Accumulate, which sums weighted bits per pixel into the caller's scratch, and the render
 * methods average the sums and convert ink to brightness. Rendering changes no member, so several
 * threads can share one renderer if each has its own scratch and output row.
 */
#include "jobs/PreviewRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr float L = PreviewRenderer::kLightInkFactor;

// Further slots of 6- and 8-plane files: light inks, or the extra colours of
// an eight-colour model; {k, c, m, y} each.
constexpr float kLightCyan[4] = {0, L, 0, 0};
constexpr float kLightMagenta[4] = {0, 0, L, 0};
// A slot left with this mix is dropped from the list, so its plane is not read for the colour
// picture.
constexpr float kNothing[4] = {0, 0, 0, 0};
constexpr float kEightColour[4][4] = {
    {0, 1, 1, 0},       // slot 4
    {0.5f, 0, 0, 0},    // slot 5
    {0, 0.2f, 1, 1},    // slot 6
    {0, 0, 0.4f, 1},    // slot 7
};

// The slot whose plane is the white of a file of this many planes, -1 for none.
int WhiteSlot(int planes, bool whiteOfColours) {
    // The result is a slot, not a plane; the constructor passes it through ChannelPlane to find
    // where the file holds it.
    switch (planes) {
        case 5: return 4;
        case 6: return whiteOfColours ? 4 : -1;
        case 7: return 6;
        case 8: return whiteOfColours ? 6 : -1;
        default: return -1;
    }
}

}  // namespace

PreviewRenderer::PreviewRenderer(const RipPreviewScale& scale, int planes, int bytesPerRow,
                                 bool whiteLayer, bool whiteOfColours)
    : m_planes(planes),
      m_bytesPerRow(bytesPerRow),
      m_bitsPerDot(scale.bitsPerDot),
      m_xs(scale.xs),
      m_outWidth(scale.outWidth),
      m_sampling(PreviewSampling::Of(scale, bytesPerRow)) {
    BuildColourSlots(whiteLayer);
    const int slot = WhiteSlot(planes, whiteOfColours);
    // A file with fewer planes than the slot's plane has no white.
    const int plane = slot >= 0 ? ChannelPlane(slot) : -1;
    m_whitePlane = plane >= 0 && plane < planes ? plane : -1;
}

void PreviewRenderer::BuildColourSlots(bool whiteLayer) {
    // The white plane of a 5- or 7-plane file stays out of the colours.
    const int slots = m_planes - ((m_planes == 5 || m_planes == 7) ? 1 : 0);
    for (int slot = 0; slot < slots; ++slot) {
        const int plane = ChannelPlane(slot);
        // Files of fewer than four planes lack some of the first four.
        if (plane < 0 || plane >= m_planes) continue;
        const float* mix = kNothing;
        // Declared outside the branches because mix may point to it until the slot is stored.
        float first[4] = {0, 0, 0, 0};
        if (slot < 4) {
            first[slot] = 1;
            mix = first;
        } else if (slots == 6 && !whiteLayer) {
            // Also reached by 7-plane files, which have six slots once the white is taken off.
            // With a white layer, slots 4 and 5 of a six-slot file keep the empty mix and are
            // dropped.
            mix = slot == 4 ? kLightCyan : kLightMagenta;
        } else if (slots == 8 && whiteLayer) {
            mix = slot == 4 ? kLightCyan : slot == 5 ? kLightMagenta : kNothing;
        } else if (slots == 8) {
            // Slots 0 to 3 were handled above, so the index runs from 0 to 3.
            mix = kEightColour[slot - 4];
        }
        if (mix[0] == 0 && mix[1] == 0 && mix[2] == 0 && mix[3] == 0) continue;
        m_slots.push_back({plane, mix[0], mix[1], mix[2], mix[3]});
    }
}

// Adds to what acc already holds, so several planes can feed one ink; the caller clears it first.
// The stride and offset let the same loop fill four interleaved inks or a single white value per
// pixel.
void PreviewRenderer::Accumulate(const uint8_t* source, int plane, double* acc, int stride,
                                 int offset, float weight) const {
    const size_t line = static_cast<size_t>(m_planes) * static_cast<size_t>(m_bytesPerRow);
    const int end = m_outWidth * m_xs;
    for (int r = 0; r < m_sampling.rows; ++r) {
        const uint8_t* row = source + r * line + static_cast<size_t>(plane) * m_bytesPerRow;
        for (int x = 0; x < end; x += m_sampling.stride) {
            // Eight dots take one byte at 1 bit and two bytes at 2 bits, of which the first is
            // sampled. Dot 20 is in byte 2 or byte 4, and with 10 dots per pixel it counts for
            // pixel 2.
            const int byte = m_bitsPerDot == 2 ? 2 * (x / 8) : x / 8;
            const float v = static_cast<float>(std::popcount(row[byte])) * m_sampling.dotWeight;
            acc[static_cast<size_t>(x / m_xs) * stride + offset] += v * weight;
        }
    }
}

void PreviewRenderer::RenderColour(const uint8_t* source, uint8_t* out,
                                   std::vector<double>& scratch) const {
    // Clears the sums of the previous row; the vector keeps its capacity, so later rows of the
    // same width need no new allocation.
    scratch.assign(static_cast<size_t>(m_outWidth) * 4, 0.0);
    for (const SlotMix& slot : m_slots) {
        const float parts[4] = {slot.k, slot.c, slot.m, slot.y};
        for (int a = 0; a < 4; ++a) {
            if (parts[a] != 0) Accumulate(source, slot.plane, scratch.data(), 4, a, parts[a]);
        }
    }
    const double n = m_sampling.samples;
    for (int p = 0; p < m_outWidth; ++p) {
        double ink[4];
        // Dense ink can average above 1, as the dot weight grows with resolution; without the cap
        // the subtractions below would go negative.
        for (int a = 0; a < 4; ++a) ink[a] = std::min(scratch[4 * static_cast<size_t>(p) + a] / n * 255, 255.0);
        const float k = static_cast<float>((255 - ink[0]) / 255);
        uint8_t* pixel = out + 3 * static_cast<size_t>(p);
        // Each ink darkens its complement: yellow takes from blue, magenta from green, cyan from
        // red. Black then scales all three: yellow 55 with black 127.5 gives (255 - 55) x 0.5 =
        // 100.
        pixel[0] = static_cast<uint8_t>((255 - ink[3]) * k);
        pixel[1] = static_cast<uint8_t>((255 - ink[2]) * k);
        pixel[2] = static_cast<uint8_t>((255 - ink[1]) * k);
    }
}

void PreviewRenderer::RenderWhite(const uint8_t* source, uint8_t* out,
                                  std::vector<double>& scratch) const {
    scratch.assign(static_cast<size_t>(m_outWidth), 0.0);
    if (m_whitePlane >= 0) Accumulate(source, m_whitePlane, scratch.data(), 1, 0, 1.0f);
    const double n = m_sampling.samples;
    for (int p = 0; p < m_outWidth; ++p) {
        // The cap of 166 keeps the darkest grey at 89. Without a white plane the sums stay 0 and
        // the row comes out at 255.
        const double a = std::min(scratch[static_cast<size_t>(p)] / n * 255, 166.0);
        const auto grey = static_cast<uint8_t>(255 - a);
        std::fill_n(out + 3 * static_cast<size_t>(p), 3, grey);
    }
}
