/*
 * Checks how a raster is shrunk to a preview: Compute picks whole steps and the output size,
 * ChooseThreadBands limits how much of a step is read, and PreviewSampling::Of turns that into a
 * byte stride and a weight. The calls build on each other in that order, though some tests set the
 * fields by hand to reach one stage alone. Expected values are worked out from sizes around the
 * points where the result changes.
 */
#include <gtest/gtest.h>

#include "jobs/RipPreviewScale.h"

namespace {

RipFileHeader Header(int xDpi, int yDpi, int bytesPerRow, int rows, int usedWidth, int bits = 1) {
    RipFileHeader h;
    h.xDpi = xDpi;
    h.yDpi = yDpi;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = usedWidth;
    h.planes = 4;
    h.bitsPerDot = bits;
    return h;
}

}  // namespace

TEST(RipPreviewScale, TheWorkedExampleOfA720DpiFile) {
    // 1000 x 800 view, moved in by 20 and 10: 960 x 780.
    RipPreviewScale s =
        RipPreviewScale::Compute(Header(720, 720, 1000, 10000, 7990), 0xFFFFFF, true, 960, 780);
    // The output holds whole steps only: 7990 / 13 gives 614 pixels, which use 614 x 13 = 7982
    // dots, and 10000 / 13 gives 769 rows.
    EXPECT_EQ(s.xs, 13);
    EXPECT_EQ(s.ys, 13);
    EXPECT_EQ(s.usedWidth, 7982);
    EXPECT_EQ(s.outWidth, 614);
    EXPECT_EQ(s.outHeight, 769);
    EXPECT_DOUBLE_EQ(s.weight, 2.0);
    s.ChooseThreadBands(48 + 4ull * 1000 * 10000, 720);
    EXPECT_EQ(s.rowsSampled, 5);
    EXPECT_EQ(s.strideLimit, 13);
    const PreviewSampling p = PreviewSampling::Of(s, 1000);
    EXPECT_EQ(p.stride, 13);
    EXPECT_EQ(p.samples, 1);
    EXPECT_EQ(p.rows, 5);
    // The weight is spread over the dots read for a pixel: 2.0 / (5 rows x 1 sample x 8 dots) =
    // 0.05.
    EXPECT_FLOAT_EQ(p.dotWeight, 0.05f);
}

TEST(RipPreviewScale, WithoutZoomEveryDotOfTheFirstRowsIsAPixel) {
    RipPreviewScale s =
        RipPreviewScale::Compute(Header(720, 720, 1000, 10000, 7990), 300, false, 960, 780);
    s.ChooseThreadBands(1000, 720);
    EXPECT_EQ(s.xs, 1);
    EXPECT_EQ(s.ys, 1);
    EXPECT_EQ(s.rowsUsed, 300);
    EXPECT_EQ(s.outHeight, 300);
    EXPECT_EQ(s.usedWidth, 7990);
    EXPECT_EQ(s.outWidth, 7990);
    EXPECT_EQ(s.rowsSampled, 1);
    EXPECT_EQ(s.strideLimit, 1);
}

TEST(RipPreviewScale, RowsSampledAndStrideLimitBySizeAndResolution) {
    struct Case {
        uint64_t bytes;
        int xDpi;
        int rows;
        int limit;
    };
    const uint64_t G = uint64_t{1} << 30;
    // Sizes sit on or one byte below a boundary, which shows that the boundary itself belongs to
    // the larger class: at 539 dpi, G - 1 reads 4 rows and G reads 3. Resolution changes class
    // between 539 and 540.
    const Case cases[] = {
        {G - 1, 539, 4, 16},     {G, 539, 3, 16},     {2 * G, 539, 3, 32},
        {4 * G, 539, 2, 32},     {G - 1, 540, 5, 16}, {2 * G - 1, 540, 4, 16},
        {4 * G - 1, 540, 4, 24}, {4 * G, 1440, 3, 24},
    };
    for (const Case& c : cases) {
        RipPreviewScale s;
        // Steps this large keep the caps by step size out of the table; the small case below shows
        // them, cutting 5 rows to ys = 2 and the limit 16 to xs = 3.
        s.xs = 100;
        s.ys = 100;
        s.ChooseThreadBands(c.bytes, c.xDpi);
        EXPECT_EQ(s.rowsSampled, c.rows) << c.bytes << " bytes at " << c.xDpi;
        EXPECT_EQ(s.strideLimit, c.limit) << c.bytes << " bytes at " << c.xDpi;
    }
    RipPreviewScale small;
    small.xs = 3;
    small.ys = 2;
    small.ChooseThreadBands(1, 720);
    EXPECT_EQ(small.rowsSampled, 2);
    EXPECT_EQ(small.strideLimit, 3);
}

TEST(RipPreviewScale, TheColumnStrideIsTheLargestDivisorWithinTheLimit) {
    struct Case {
        int xs;
        int limit;
        int bytesPerRow;
        int stride;
        int samples;
    };
    // Stride times samples gives xs again: 24 within 16 becomes 12 x 2. The prime 17 has just 1
    // left, so 17 samples are read, unless the row has 5670 bytes or more, where the full step is
    // taken despite the limit.
    const Case cases[] = {
        {17, 16, 1000, 1, 17},  {17, 16, 5670, 17, 1}, {17, 16, 5669, 1, 17},
        {24, 16, 1000, 12, 2},  {20, 16, 1000, 10, 2}, {12, 16, 1000, 12, 1},
        {6, 16, 9000, 6, 1},    {1, 1, 1000, 1, 1},
    };
    for (const Case& c : cases) {
        RipPreviewScale s;
        s.xs = c.xs;
        s.strideLimit = c.limit;
        s.rowsSampled = 3;
        const PreviewSampling p = PreviewSampling::Of(s, c.bytesPerRow);
        EXPECT_EQ(p.stride, c.stride) << c.xs << "/" << c.limit << "/" << c.bytesPerRow;
        EXPECT_EQ(p.samples, c.samples) << c.xs << "/" << c.limit << "/" << c.bytesPerRow;
    }
}

TEST(RipPreviewScale, WeightsAndWholeStepWidths) {
    EXPECT_DOUBLE_EQ(RipPreviewScale::Compute(Header(720, 720, 100, 10, 800, 2), 10, false, 500, 500).weight, 1.6);
    EXPECT_DOUBLE_EQ(RipPreviewScale::Compute(Header(360, 360, 100, 10, 800, 2), 10, false, 500, 500).weight, 1.0);
    EXPECT_DOUBLE_EQ(RipPreviewScale::Compute(Header(180, 180, 100, 10, 800), 10, false, 500, 500).weight, 1.0);

    // 720 dpi, 100 bytes (800 dots), 400 rows into 200 x 110: s = 94.44 / 190,
    // xs = ys = 5, whole steps 800, a 160 x 80 preview.
    const RipPreviewScale z = RipPreviewScale::Compute(Header(720, 720, 100, 400, 800), 0xFFFFFF, true, 200, 110);
    EXPECT_EQ(z.xs, 5);
    EXPECT_EQ(z.ys, 5);
    EXPECT_EQ(z.usedWidth, 800);
    EXPECT_EQ(z.outWidth, 160);
    EXPECT_EQ(z.outHeight, 80);
    // A used width wider than the row is cut to the row's whole steps; a
    // narrow one stays.
    EXPECT_EQ(RipPreviewScale::Compute(Header(720, 720, 100, 400, 5000), 0xFFFFFF, true, 200, 110).usedWidth, 800);
    EXPECT_EQ(RipPreviewScale::Compute(Header(720, 720, 100, 400, 100), 0xFFFFFF, true, 200, 110).usedWidth, 100);
    // Two bits a dot: half the dots of the row.
    EXPECT_EQ(RipPreviewScale::Compute(Header(720, 720, 100, 400, 400, 2), 10, false, 200, 110).usedWidth, 400);
}

// By the margin of 10 seen above (200 becomes 190), these sides leave nothing or less. The steps
// must still be at least 1, since the output size is divided by them.
TEST(RipPreviewScale, AViewTooSmallForItsMarginsStillGivesWholeSteps) {
    for (int side : {-30, 0, 5, 10}) {
        const RipPreviewScale s =
            RipPreviewScale::Compute(Header(720, 720, 100, 400, 800), 0xFFFFFF, true, side, side);
        EXPECT_GE(s.xs, 1) << side;
        EXPECT_GE(s.ys, 1) << side;
        EXPECT_LE(s.outWidth, 1) << side;
    }
}
