#include <gtest/gtest.h>

#include <array>

#include "jobs/PreviewRenderer.h"

namespace {

// One sampled row, one byte a plane: a preview of 8 pixels, every pixel
// reading that byte.
struct OneByteRow {
    int planes;
    RipPreviewScale scale;
    std::vector<uint8_t> source;
    std::vector<double> scratch;

    explicit OneByteRow(int planeCount, double weight = 1.0, int bits = 1) : planes(planeCount) {
        scale.weight = weight;
        scale.bitsPerDot = bits;
        scale.outWidth = bits == 2 ? 16 : 8;
        source.assign(static_cast<size_t>(planes) * (bits == 2 ? 4 : 1), 0);
    }
    void Set(int plane, uint8_t value, int byte = 0) {
        source[static_cast<size_t>(plane) * BytesPerRow() + byte] = value;
    }
    int BytesPerRow() const { return scale.bitsPerDot == 2 ? 4 : 1; }
    std::array<int, 3> Colour(bool whiteLayer = false, int pixel = 0) {
        PreviewRenderer r(scale, planes, BytesPerRow(), whiteLayer, true);
        std::vector<uint8_t> out(static_cast<size_t>(scale.outWidth) * 3);
        r.RenderColour(source.data(), out.data(), scratch);
        const uint8_t* p = out.data() + 3 * pixel;
        return {p[0], p[1], p[2]};  // blue, green, red
    }
    int White(bool whiteOfColours = true) {
        PreviewRenderer r(scale, planes, BytesPerRow(), false, whiteOfColours);
        std::vector<uint8_t> out(static_cast<size_t>(scale.outWidth) * 3);
        r.RenderWhite(source.data(), out.data(), scratch);
        EXPECT_EQ(out[0], out[1]);
        EXPECT_EQ(out[1], out[2]);
        return out[0];
    }
};

using Bgr = std::array<int, 3>;

}  // namespace

TEST(PreviewRenderer, PlanesZeroToThreeAreYellowMagentaCyanBlack) {
    const struct {
        int plane;
        Bgr bgr;
    } cases[] = {
        {0, {0, 255, 255}},    // yellow: no blue
        {1, {255, 0, 255}},    // magenta: no green
        {2, {255, 255, 0}},    // cyan: no red
        {3, {0, 0, 0}},        // black
    };
    for (const auto& c : cases) {
        OneByteRow row(4);
        row.Set(c.plane, 0xFF);
        EXPECT_EQ(row.Colour(), c.bgr) << "plane " << c.plane;
    }
    OneByteRow none(4);
    EXPECT_EQ(none.Colour(), (Bgr{255, 255, 255}));
}

TEST(PreviewRenderer, DensityScalesWithTheResolutionWeight) {
    OneByteRow half(4, 2.0);
    half.Set(2, 0x0F);  // half the dots, weight 2: full cyan
    EXPECT_EQ(half.Colour(), (Bgr{255, 255, 0}));
    OneByteRow halfLow(4, 1.0);
    halfLow.Set(2, 0x0F);  // 127.5 of cyan
    EXPECT_EQ(halfLow.Colour(), (Bgr{255, 255, 127}));
    OneByteRow black(4);
    black.Set(3, 0xFF);
    black.Set(0, 0xFF);
    black.Set(2, 0x0F);
    EXPECT_EQ(black.Colour(), (Bgr{0, 0, 0})) << "full black hides every colour";
}

TEST(PreviewRenderer, FurtherPlanesByPlaneCountAndWhiteLayer) {
    OneByteRow light(6);
    // Light cyan: 0.4 of cyan. The factor is single precision, a hair above
    // 0.4, so the red of 255 - 102.0000015 is cut to 152.
    light.Set(4, 0xFF);
    EXPECT_EQ(light.Colour(false), (Bgr{255, 255, 152}));
    EXPECT_EQ(light.Colour(true), (Bgr{255, 255, 255})) << "a white layer: not an ink";

    OneByteRow eight(8);
    eight.Set(5, 0xFF);  // half of black
    EXPECT_EQ(eight.Colour(false), (Bgr{127, 127, 127}));
    EXPECT_EQ(eight.Colour(true), (Bgr{255, 152, 255})) << "light magenta: 0.4 of magenta";

    OneByteRow seven(7);
    seven.Set(6, 0xFF);  // the white plane is left out of the colours
    EXPECT_EQ(seven.Colour(), (Bgr{255, 255, 255}));
}

TEST(PreviewRenderer, TheWhitePlaneByPlaneCount) {
    const struct {
        int planes;
        int plane;
        bool whiteOfColours;
        int grey;
    } cases[] = {
        {5, 4, true, 89}, {6, 4, true, 89}, {6, 4, false, 255}, {7, 6, true, 89},
        {8, 6, true, 89}, {8, 6, false, 255}, {4, 3, true, 255},
    };
    for (const auto& c : cases) {
        OneByteRow row(c.planes);
        row.Set(c.plane, 0xFF);
        EXPECT_EQ(row.White(c.whiteOfColours), c.grey) << c.planes << " planes";
    }
    OneByteRow quarter(5);
    quarter.Set(4, 0x03);  // 63.75 of white
    EXPECT_EQ(quarter.White(), 191);
}

TEST(PreviewRenderer, FilesOfFewerThanFourPlanesReadOnlyTheirOwnPlanes) {
    // Black and cyan come from planes 3 and 2, which these files lack.
    for (int planes : {1, 2, 3}) {
        OneByteRow row(planes);
        for (int p = 0; p < planes; ++p) row.Set(p, 0xFF);
        const Bgr bgr = row.Colour();
        // Slot i reads plane 3 - i: a missing plane holds no ink.
        const Bgr expected = planes == 3 ? Bgr{255, 0, 0} : Bgr{255, 255, 255};
        EXPECT_EQ(bgr, expected) << planes << " planes";
    }
}

TEST(PreviewRenderer, TwoBitDotsSampleTheFirstByteOfEachPair) {
    OneByteRow row(4, 1.0, 2);
    row.Set(3, 0xFF, 0);  // pixels 0-7
    row.Set(3, 0xFF, 3);  // never sampled
    EXPECT_EQ(row.Colour(false, 0), (Bgr{0, 0, 0}));
    EXPECT_EQ(row.Colour(false, 7), (Bgr{0, 0, 0}));
    EXPECT_EQ(row.Colour(false, 8), (Bgr{255, 255, 255}));
    EXPECT_EQ(row.Colour(false, 15), (Bgr{255, 255, 255}));
}
