/*
 * Checks the conversion of raster pages into one file of one-bit planes. A test builds a converter
 * over a temporary spool file, begins a page, adds its lines, and lets Convert finish the file and
 * split it into header and data. Dot then reads single dots back, planes 0 to 3 being yellow,
 * magenta, cyan and black. RequestedPlanes is static, so the option test needs no converter.
 */
#include "plugin/cups/RasterToRip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

struct Output {
    RipFileHeader header;
    std::vector<uint8_t> data;
    // Bit x of plane p of row r.
    bool Dot(int r, int p, int x) const {
        // Rows hold their planes one after another, the leftmost dot in the high bit. With 4
        // planes of 2 bytes, row 1, plane 1, dot 9 is byte (1 * 4 + 1) * 2 + 1 = 11, bit 6.
        const uint8_t b = data[(static_cast<size_t>(r) * header.planes + p) * header.bytesPerRow + x / 8];
        return (b >> (7 - x % 8)) & 1;
    }
};

// Closes the spool as well as the output, so the converter must not be used afterwards. The checks
// are EXPECT because an ASSERT cannot return from a function that has a result.
Output Convert(RasterToRip& converter, std::FILE* spool) {
    std::FILE* out = std::tmpfile();
    std::string error;
    EXPECT_TRUE(converter.Finish(out, &error)) << error;
    std::fseek(out, 0, SEEK_END);
    std::vector<uint8_t> all(static_cast<size_t>(std::ftell(out)));
    std::rewind(out);
    EXPECT_EQ(std::fread(all.data(), 1, all.size(), out), all.size());
    std::fclose(out);
    std::fclose(spool);
    Output o;
    o.header = RipFileHeader::FromBytes(all.data());
    o.data.assign(all.begin() + 48, all.end());
    return o;
}

RasterPage Page(int width, int height, int bits, int space, int order) {
    RasterPage p;
    p.width = width;
    p.height = height;
    p.bitsPerColor = bits;
    p.colorSpace = space;
    p.colorOrder = order;
    const int colors = space == 6 ? 4 : 1;
    // Order 1 sends each colour as a band rounded up to whole bytes: 16 one-bit dots in 4 colours
    // take 4 * 2 = 8 bytes. Otherwise the colours of a dot lie together and only the whole line is
    // rounded: 10 dots of 4 bytes take 40.
    p.bytesPerLine = order == 1 || colors == 1 ? colors * ((width * bits + 7) / 8)
                                               : (width * colors * bits + 7) / 8;
    p.xDpi = 360;
    p.yDpi = 720;
    return p;
}

TEST(RasterToRip, ContoneCmykGoesToTheYellowMagentaCyanBlackPlanes) {
    std::FILE* spool = std::tmpfile();
    RasterToRip converter(spool);
    std::string error;
    ASSERT_TRUE(converter.BeginPage(Page(10, 2, 8, 6, 0), &error)) << error;
    // Row 0: dot 0 full cyan, dot 1 full yellow, dot 2 full black, dot 3
    // nothing. Row 1: dot 9 full magenta.
    std::vector<uint8_t> line(40, 0);
    // The input order is cyan, magenta, yellow, black, unlike the output: cyan is byte 0 of a dot
    // here but plane 2 in the file.
    line[0 * 4 + 0] = 255;
    line[1 * 4 + 2] = 255;
    line[2 * 4 + 3] = 255;
    converter.AddLine(line.data());
    // The buffer is reused, so AddLine has to be done with the bytes of row 0 when it returns.
    std::fill(line.begin(), line.end(), 0);
    line[9 * 4 + 1] = 255;
    converter.AddLine(line.data());
    const Output o = Convert(converter, spool);
    EXPECT_EQ(o.header.planes, 4);
    EXPECT_EQ(o.header.rows, 2);
    EXPECT_EQ(o.header.bytesPerRow, 2);
    EXPECT_EQ(o.header.xDpi, 360);
    EXPECT_EQ(o.header.yDpi, 720);
    EXPECT_EQ(o.header.bitsPerDot, 1);
    EXPECT_TRUE(CheckRipHeader(o.header, 48, "x", 48 + static_cast<int64_t>(o.data.size())).Ok());
    EXPECT_TRUE(o.Dot(0, 2, 0));   // cyan
    EXPECT_TRUE(o.Dot(0, 0, 1));   // yellow
    EXPECT_TRUE(o.Dot(0, 3, 2));   // black
    EXPECT_TRUE(o.Dot(1, 1, 9));   // magenta
    int dots = 0;
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < 4; ++p)
            for (int x = 0; x < 10; ++x) dots += o.Dot(r, p, x);
    // Exactly the four dots set above, so no ink leaks into another plane.
    EXPECT_EQ(dots, 4);
}

TEST(RasterToRip, HalfToneDithersToAboutHalfTheDots) {
    std::FILE* spool = std::tmpfile();
    RasterToRip converter(spool);
    std::string error;
    ASSERT_TRUE(converter.BeginPage(Page(64, 64, 8, 18, 0), &error));  // grey
    std::vector<uint8_t> line(64, 128);
    for (int y = 0; y < 64; ++y) converter.AddLine(line.data());
    const Output o = Convert(converter, spool);
    int black = 0, other = 0;
    for (int r = 0; r < 64; ++r)
        for (int x = 0; x < 64; ++x) {
            black += o.Dot(r, 3, x);
            other += o.Dot(r, 0, x) + o.Dot(r, 1, x) + o.Dot(r, 2, x);
        }
    // 2048 dots give or take 256: the share of black counts, not the exact dither pattern.
    EXPECT_NEAR(black, 64 * 64 / 2, 64 * 64 / 16);
    EXPECT_EQ(other, 0);
}

TEST(RasterToRip, BandedOneBitPagesStackAndANarrowPageIsPadded) {
    std::FILE* spool = std::tmpfile();
    RasterToRip converter(spool);
    std::string error;
    ASSERT_TRUE(converter.BeginPage(Page(16, 1, 1, 6, 1), &error));
    // Bands C, M, Y, K of 2 bytes each: dot 15 in K.
    std::vector<uint8_t> line = {0, 0, 0, 0, 0, 0, 0, 0x01};
    converter.AddLine(line.data());
    ASSERT_TRUE(converter.BeginPage(Page(8, 1, 1, 3, 0), &error));  // K only, narrower
    std::vector<uint8_t> k = {0x80};
    converter.AddLine(k.data());
    const Output o = Convert(converter, spool);
    EXPECT_EQ(o.header.rows, 2);
    EXPECT_EQ(o.header.bytesPerRow, 2);
    EXPECT_TRUE(o.Dot(0, 3, 15));
    EXPECT_TRUE(o.Dot(1, 3, 0));
    EXPECT_FALSE(o.Dot(1, 3, 15));
    // Two rows of 4 planes at 2 bytes each make 16 bytes: the 8-dot page needs only 1 byte a row
    // but takes the width of the wider one.
    EXPECT_EQ(o.data.size(), 2u * 4 * 2);
}

TEST(RasterToRip, RasterItCannotPrintIsRefused) {
    std::FILE* spool = std::tmpfile();
    RasterToRip converter(spool);
    std::string error;
    EXPECT_FALSE(converter.BeginPage(Page(8, 1, 8, 1, 0), &error));  // RGB
    EXPECT_FALSE(converter.BeginPage(Page(8, 1, 16, 6, 0), &error));
    // Eight dots of four 8-bit inks need 32 bytes a line, so 4 cannot hold them.
    auto tooShort = Page(8, 1, 8, 6, 0);
    tooShort.bytesPerLine = 4;
    EXPECT_FALSE(converter.BeginPage(tooShort, &error));
    EXPECT_FALSE(error.empty());
    std::FILE* out = std::tmpfile();
    EXPECT_FALSE(converter.Finish(out, &error));  // nothing to print
    std::fclose(out);
    std::fclose(spool);
}

}  // namespace

namespace {

TEST(RasterToRip, PlanesBeyondTheFourInksAreBlankAndCountInTheHeader) {
    std::FILE* spool = std::tmpfile();
    RasterToRip converter(spool);
    // A refused count leaves the earlier one, 4, in force.
    EXPECT_FALSE(converter.SetOutputPlanes(3));
    EXPECT_FALSE(converter.SetOutputPlanes(9));
    EXPECT_EQ(converter.OutputPlanes(), 4);
    ASSERT_TRUE(converter.SetOutputPlanes(6));
    std::string error;
    ASSERT_TRUE(converter.BeginPage(Page(16, 1, 8, 6, 0), &error)) << error;
    std::vector<uint8_t> line(64, 255);  // every ink full
    converter.AddLine(line.data());
    const Output o = Convert(converter, spool);
    EXPECT_EQ(o.header.planes, 6);
    ASSERT_EQ(o.data.size(), 6u * 2u);
    EXPECT_TRUE(CheckRipHeader(o.header, 48, "x", 48 + static_cast<int64_t>(o.data.size())).Ok());
    for (int p = 0; p < 6; ++p)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(o.Dot(0, p, x), p < 4) << "plane " << p << " dot " << x;
}

TEST(RasterToRip, TheJobsOptionComesBeforeTheQueuesDefault) {
    const std::string ppd = "*PPD-Adobe: \"4.3\"\n*DefaultStelmarPlanes: 6\n*StelmarPlanes 4/4: \"\"\n";
    struct Case {
        const char* options;
        const char* ppd;
        int planes;
    };
    // The job's option wins over the queue's default, and 0 means that neither names a count. The
    // option's name has to match whole, so NotStelmarPlanes=8 falls back to 6, and a default in
    // the middle of a line does not count. The entries point into ppd, which has to outlive them.
    const std::vector<Case> cases = {
        {"", ppd.c_str(), 6},
        {"Resolution=360dpi StelmarPlanes=8", ppd.c_str(), 8},
        {"StelmarPlanes=4", "", 4},
        {"NotStelmarPlanes=8 job-uuid=x", ppd.c_str(), 6},
        {"Resolution=360dpi", "", 0},
        {"", "*Comment *DefaultStelmarPlanes: 7\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasterToRip::RequestedPlanes(c.options, c.ppd), c.planes) << c.options << " | " << c.ppd;
}

}  // namespace
