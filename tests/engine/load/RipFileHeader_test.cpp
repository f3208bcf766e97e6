/*
 * Checks the 48-byte raster header and the file reader built on it. The header tests cover byte
 * layout, size arithmetic, the shared validity check and the length comparisons. The reader tests
 * then write real files in a temporary folder, some cut short, lengthened or corrupt, and compare
 * what comes back with the known pixels. Buffers are mostly filled with 0x55 beforehand, so a byte
 * the reader should have blanked but left alone shows up as wrong.
 */
#include "engine/load/RipFileHeader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "RipFixture.h"
#include "engine/load/RipRasterFile.h"
#include "platform/TempProgramFolder.h"

namespace {

RipFileHeader Sound() {
    RipShape shape;
    return shape.Header();
}

// Sets single bytes so that a wrong offset or byte order changes a value: 0x68 and 0x01 at offset
// 4 make 0x0168 = 360, and four 0xFF bytes must read as a signed -1.
TEST(RipFileHeader, FieldsAtTheirOffsetsLittleEndian) {
    uint8_t bytes[48] = {};
    bytes[4] = 0x68;  // x dpi 360
    bytes[5] = 0x01;
    bytes[12] = 0x10;  // bytes per row 0x00020010
    bytes[14] = 0x02;
    bytes[16] = 0xFF;  // rows -1
    bytes[17] = 0xFF;
    bytes[18] = 0xFF;
    bytes[19] = 0xFF;
    bytes[28] = 5;   // planes
    bytes[32] = 2;   // bits per dot
    bytes[24] = 0xAB;
    const RipFileHeader h = RipFileHeader::FromBytes(bytes);
    EXPECT_EQ(h.xDpi, 360);
    EXPECT_EQ(h.bytesPerRow, 0x20010);
    EXPECT_EQ(h.rows, -1);
    EXPECT_EQ(h.planes, 5);
    EXPECT_EQ(h.bitsPerDot, 2);
    EXPECT_EQ(h.reserved24, 0xAB);
    uint8_t back[48];
    // Writing back must give the same 48 bytes, so fields without a use of their own, such as
    // reserved24, have to be kept.
    h.ToBytes(back);
    EXPECT_EQ(0, std::memcmp(bytes, back, 48));
}

TEST(RipFileHeader, SizesInSixtyFourBits) {
    RipFileHeader h = Sound();
    h.planes = 8;
    h.bytesPerRow = 100000;
    h.rows = 100000;
    // 8 * 100000 * 100000 does not fit in 32 bits, so the products must be widened before they are
    // multiplied.
    EXPECT_EQ(h.DataBytes(), int64_t{80000000000});
    EXPECT_EQ(h.RowOffset(99999), 48 + int64_t{99999} * 800000);
    h.bytesPerRow = INT_MAX;
    h.rows = INT_MAX;
    // 8 * INT_MAX * INT_MAX is close to 2^65, past the signed 64-bit range. The size is then -1,
    // which callers must test before using it.
    EXPECT_EQ(h.DataBytes(), -1);
}

TEST(RipFileHeader, ChannelsReadTheirPlanes) {
    // The first four channels map to planes in reverse, the others to their own number. Anything
    // outside 0 to 7 gives -1.
    const int want[] = {3, 2, 1, 0, 4, 5, 6, 7};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(ChannelPlane(c), want[c]) << c;
    EXPECT_EQ(ChannelPlane(8), -1);
    EXPECT_EQ(ChannelPlane(-1), -1);
}

// Each case changes a valid header in one respect, so the reported field can only come from that
// change. headerBytes is how much of the header was read, and fieldText must occur in the message.
struct HeaderCase {
    const char* name;
    void (*change)(RipFileHeader&);
    int headerBytes;
    RipHeaderField field;
    const char* fieldText;
};

// A stored bit depth of 0 is accepted, and a width of 0 is not. In the overflow case each field
// passes by itself and only their product is refused, hence a field value of its own, DataSize.
const HeaderCase kHeaderCases[] = {
    {"sound", [](RipFileHeader&) {}, 48, RipHeaderField::None, ""},
    {"bits 0 reads as 1", [](RipFileHeader& h) { h.bitsPerDot = 0; }, 48, RipHeaderField::None, ""},
    {"bits 2", [](RipFileHeader& h) { h.bitsPerDot = 2; }, 48, RipHeaderField::None, ""},
    {"short header", [](RipFileHeader&) {}, 47, RipHeaderField::Header, "header"},
    {"no planes", [](RipFileHeader& h) { h.planes = 0; }, 48, RipHeaderField::Planes, "planes 0"},
    {"nine planes", [](RipFileHeader& h) { h.planes = 9; }, 48, RipHeaderField::Planes, "planes 9"},
    {"negative planes", [](RipFileHeader& h) { h.planes = -3; }, 48, RipHeaderField::Planes, "planes"},
    {"bits 3", [](RipFileHeader& h) { h.bitsPerDot = 3; }, 48, RipHeaderField::BitsPerDot, "bits per dot 3"},
    {"bits 5", [](RipFileHeader& h) { h.bitsPerDot = 5; }, 48, RipHeaderField::BitsPerDot, "bits per dot"},
    {"bits -1", [](RipFileHeader& h) { h.bitsPerDot = -1; }, 48, RipHeaderField::BitsPerDot, "bits per dot"},
    {"row width 0", [](RipFileHeader& h) { h.bytesPerRow = 0; }, 48, RipHeaderField::BytesPerRow, "bytes per row"},
    {"negative rows", [](RipFileHeader& h) { h.rows = -5; }, 48, RipHeaderField::Rows, "rows -5"},
    {"negative width", [](RipFileHeader& h) { h.usedWidth = -1; }, 48, RipHeaderField::UsedWidth, "used width"},
    {"overflow", [](RipFileHeader& h) { h.planes = 8; h.bytesPerRow = INT_MAX; h.rows = INT_MAX; },
     48, RipHeaderField::DataSize, "64 bits"},
};

TEST(RipFileHeader, EveryReaderRefusesTheSameHeaders) {
    for (const HeaderCase& c : kHeaderCases) {
        RipFileHeader h = Sound();
        c.change(h);
        const RipHeaderCheck check = CheckRipHeader(h, c.headerBytes, "/jobs/a.prt");
        EXPECT_EQ(check.field, c.field) << c.name;
        if (c.field == RipHeaderField::None) {
            EXPECT_TRUE(check.message.empty()) << c.name;
        } else {
            EXPECT_NE(check.message.find("/jobs/a.prt"), std::string::npos) << c.name;
            EXPECT_NE(check.message.find(c.fieldText), std::string::npos)
                << c.name << ": " << check.message;
        }
    }
    RipFileHeader zero = Sound();
    // The stored 0 stays in the field; code that needs the depth has to call BitsPerDot(), which
    // turns it into 1.
    zero.bitsPerDot = 0;
    EXPECT_EQ(zero.BitsPerDot(), 1);
}

TEST(RipFileHeader, ARowLongerThanTheFileIsRefused) {
    RipFileHeader h = Sound();  // rows of 4 x 6 bytes
    // One whole row of 24 bytes is enough here, although the header promises 20. A file with too
    // few rows is a matter for the reader's warning; one that cannot hold even a single row points
    // to a wrong row width.
    EXPECT_TRUE(CheckRipHeader(h, 48, "a.prt", 48 + 24).Ok());
    const RipHeaderCheck check = CheckRipHeader(h, 48, "a.prt", 48 + 23);
    EXPECT_EQ(check.field, RipHeaderField::BytesPerRow);
    EXPECT_NE(check.message.find("a.prt"), std::string::npos);
}

TEST(RipFileHeader, PreviewToleranceIsOneMebibyteEachWay) {
    RipFileHeader h = Sound();
    h.bytesPerRow = 1000;
    h.rows = 1000;  // D = 4,000,000
    const int64_t complete = 48 + 4000000;
    // The limits are inclusive: 1,048,576 bytes either way pass and one more fails.
    // CompareRipLength has no tolerance, so a single byte already counts as Short or Long.
    const int64_t mib = 1 << 20;
    EXPECT_TRUE(RipLengthWithinTolerance(h, complete));
    EXPECT_TRUE(RipLengthWithinTolerance(h, complete + mib));
    EXPECT_TRUE(RipLengthWithinTolerance(h, complete - mib));
    EXPECT_FALSE(RipLengthWithinTolerance(h, complete + mib + 1));
    EXPECT_FALSE(RipLengthWithinTolerance(h, complete - mib - 1));
    EXPECT_EQ(CompareRipLength(h, complete), RipLength::Complete);
    EXPECT_EQ(CompareRipLength(h, complete - 1), RipLength::Short);
    EXPECT_EQ(CompareRipLength(h, complete + 1), RipLength::Long);
    // The data is now 40,000 bytes, less than the tolerance, so even an empty file is within it.
    h.rows = 10;  // a lower bound below 0 counts as 0
    EXPECT_TRUE(RipLengthWithinTolerance(h, 0));
}

class RipRasterFileTest : public ::testing::Test {
protected:
    TempProgramFolder home;
};

TEST_F(RipRasterFileTest, AShortFileReadsBlankRowsAndSaysSo) {
    RipShape shape;  // 20 rows of 24 bytes
    shape.keepBytes = 48 + 12 * 24 + 10;  // 12 whole rows and part of one
    RipRasterFile file;
    ASSERT_TRUE(file.Open(WriteRip(home.PathOf("short.prt"), shape)));
    EXPECT_NE(file.Warning().find("short.prt"), std::string::npos);
    EXPECT_NE(file.Warning().find("rows"), std::string::npos);
    std::vector<uint8_t> rows(10 * 24, 0x55);
    // Rows 8 to 17 are asked for and the file holds 0 to 11, so 4 are read. Row 12 has 10 bytes in
    // the file but counts as blank: a partial row is not delivered.
    EXPECT_EQ(file.ReadRows(8, 10, rows.data()), 4);
    for (int k = 0; k < 10; ++k) {
        for (int b = 0; b < 24; ++b) {
            const uint8_t want = k < 4 ? Pixel(0, 8 + k, b / 6, b % 6) : 0;
            ASSERT_EQ(rows[static_cast<size_t>(k * 24 + b)], want) << k << " " << b;
        }
    }
}

TEST_F(RipRasterFileTest, BytesAfterTheRasterAreNeverRead) {
    RipShape shape;
    shape.extraBytes = 24 * 5;
    RipRasterFile file;
    ASSERT_TRUE(file.Open(WriteRip(home.PathOf("long.prt"), shape)));
    EXPECT_TRUE(file.Warning().empty());
    std::vector<uint8_t> rows(4 * 24, 0x55);
    // Only rows 18 and 19 exist. The 120 extra bytes would fill the other two rows if the reader
    // went by file length and not by the header.
    EXPECT_EQ(file.ReadRows(18, 4, rows.data()), 2);
    for (size_t i = 48; i < rows.size(); ++i) ASSERT_EQ(rows[i], 0) << i;
    uint8_t raw[8];
    // Starts 4 bytes before the end of the raster, so 4 of the 8 bytes come back although the file
    // goes on.
    EXPECT_EQ(file.ReadAt(48 + 20 * 24 - 4, raw, 8), 4u);
}

TEST_F(RipRasterFileTest, RowsBeforeTheStartAreBlankAndReversedRowsLandInPlace) {
    RipShape shape;
    RipRasterFile file;
    ASSERT_TRUE(file.Open(WriteRip(home.PathOf("a.prt"), shape)));
    std::vector<uint8_t> rows(5 * 24, 0x55);
    // Rows -2 to 2: two blank rows, then rows 0 to 2 from index 2 on. The return value counts only
    // rows taken from the file.
    EXPECT_EQ(file.ReadRows(-2, 5, rows.data()), 3);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[2 * 24], Pixel(0, 0, 0, 0));
    // Runs from row 2 down to -2, so the rows before the file now land at the end of the buffer.
    EXPECT_EQ(file.ReadRowsReversed(2, 5, rows.data()), 3);
    EXPECT_EQ(rows[0], Pixel(0, 2, 0, 0));
    EXPECT_EQ(rows[2 * 24 + 23], Pixel(0, 0, 3, 5));
    EXPECT_EQ(rows[3 * 24], 0);
}

// Rows cut into pieces that go each to its own place: every byte of a row
// as its own piece, placed back to front, with rows before and after the
// file; rows the short file lacks give zero pieces, skipped pieces write
// nothing.
TEST_F(RipRasterFileTest, RowPiecesLandWhereTheyAreSent) {
    RipShape shape;
    shape.rows = 100;
    RipRasterFile file;
    ASSERT_TRUE(file.Open(WriteRip(home.PathOf("pieces.prt"), shape)));
    const std::vector<int> bytes(24, 1);
    std::vector<uint8_t> out(102 * 24, 0x55);
    // Called with the file row and the piece index. Row -1 goes to the first output row, and piece
    // 0 to the last byte of its row.
    const auto backwards = [&](int64_t row, int piece) {
        return out.data() + (row + 1) * 24 + (23 - piece);
    };
    EXPECT_EQ(file.ReadRowPieces(-1, 102, bytes, backwards), 100);
    for (int k = 0; k < 102; ++k)
        for (int b = 0; b < 24; ++b) {
            const int row = k - 1;
            // Output byte b holds piece 23 - b, so the pixel is looked up by that index: plane (23
            // - b) / 6, byte (23 - b) % 6.
            const uint8_t want = row < 0 || row >= 100 ? 0 : Pixel(0, row, (23 - b) / 6, (23 - b) % 6);
            ASSERT_EQ(out[static_cast<size_t>(k * 24 + b)], want) << k << " " << b;
        }

    RipShape cut;  // 20 rows of 24 bytes, 12 of them in the file
    cut.keepBytes = 48 + 12 * 24 + 10;
    RipRasterFile shortFile;
    ASSERT_TRUE(shortFile.Open(WriteRip(home.PathOf("short.prt"), cut)));
    std::vector<uint8_t> firstPlane(5 * 6, 0x55);
    // Null for the second piece skips planes 1 to 3, 18 bytes a row; only plane 0 is kept, packed
    // at 6 bytes a row.
    const auto planeZero = [&](int64_t row, int piece) -> uint8_t* {
        return piece == 0 ? firstPlane.data() + (row - 10) * 6 : nullptr;
    };
    EXPECT_EQ(shortFile.ReadRowPieces(10, 5, {6, 18}, planeZero), 2);
    for (int k = 0; k < 5; ++k)
        for (int b = 0; b < 6; ++b)
            ASSERT_EQ(firstPlane[static_cast<size_t>(k * 6 + b)], k < 2 ? Pixel(0, 10 + k, 0, b) : 0)
                << k << " " << b;
    // Pieces that do not make up a row are refused.
    EXPECT_EQ(shortFile.ReadRowPieces(10, 5, {6, 6}, planeZero), 0);
}

TEST_F(RipRasterFileTest, CorruptFilesAreRefusedWithTheirName) {
    RipShape shape;
    RipFileHeader bad = shape.Header();
    bad.planes = 12;
    RipRasterFile file;
    // The header written to the file is the altered one, while the raster still follows the shape.
    EXPECT_FALSE(file.Open(WriteRip(home.PathOf("bad.prt"), shape, bad)));
    EXPECT_NE(file.Error().find("bad.prt"), std::string::npos);
    EXPECT_NE(file.Error().find("planes 12"), std::string::npos);
    EXPECT_FALSE(file.IsOpen());

    // Shorter than a header; the error states how many of the 48 bytes were there. The same reader
    // object is used again after each refusal, and its error must be that of the latest file.
    WriteBytes(home.PathOf("stub.prt"), std::vector<uint8_t>(30, 1));
    EXPECT_FALSE(file.Open(home.PathOf("stub.prt")));
    EXPECT_NE(file.Error().find("30 of 48"), std::string::npos);
    EXPECT_FALSE(file.Open(home.PathOf("missing.prt")));
    EXPECT_NE(file.Error().find("missing.prt"), std::string::npos);
}

}  // namespace
