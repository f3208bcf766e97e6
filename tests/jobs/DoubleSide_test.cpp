// Double-sided job files: names, layout, the calibration block's marks worked
// out by hand at 127 dpi (5 dots or rows per millimetre), and whole builds
// compared row by row with the layout written out from its rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/load/RipFileHeader.h"
#include "engine/load/RipRasterFile.h"
#include "jobs/CDoubleSideBuilder.h"
#include "jobs/DoubleSideBlock.h"
#include "jobs/DoubleSideGeometry.h"
#include "jobs/DoubleSideNames.h"
#include "platform/TempProgramFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// At 127 dpi a millimetre is exactly 5 dots, so sizes can be worked out by hand. Width in dots
// follows from the depth: 8 bytes at 2 bits a dot are 32 dots. The reserved fields get values that
// show whether they were copied.
RipFileHeader Header127(int planes, int rows, int bytesPerRow, int bits = 1) {
    RipFileHeader h;
    h.reserved0 = 0x11223344;
    h.xDpi = 127;
    h.yDpi = 127;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8 / bits;
    h.reserved24 = 0x55667788;
    h.planes = planes;
    h.bitsPerDot = bits;
    h.reserved36 = 7;  // not carried over
    return h;
}

// A source file of the header's rows (or heldRows of them) with a byte
// pattern unique to row, plane and byte.
Bytes SourceFile(const RipFileHeader& h, int heldRows) {
    // Rows follow each other, each with its planes in order: row 2, plane 1, byte 3 holds 14 + 31
    // + 9 + 1 = 55. With heldRows below h.rows the header announces more rows than the file has.
    Bytes bytes(RipFileHeader::kSize);
    h.ToBytes(bytes.data());
    for (int r = 0; r < heldRows; ++r)
        for (int p = 0; p < h.planes; ++p)
            for (int b = 0; b < h.bytesPerRow; ++b)
                bytes.push_back(static_cast<uint8_t>(r * 7 + p * 31 + b * 3 + 1));
    return bytes;
}

// A file that cannot be opened reads as empty, so a missing output shows up as a wrong size.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening for output empties an existing file, so a name can be used again for the next case.
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The set dots of the black plane of a block, as (dot, row).
std::set<std::pair<int, int>> MarkDots(const DoubleSideBlock& block, const DoubleSideGeometry& g) {
    // Dots are asked for through Dot, so one expected set serves both 1-bit and 2-bit blocks.
    std::set<std::pair<int, int>> dots;
    for (int y = 0; y < g.blockRows; ++y)
        for (int x = 0; x < g.newDots; ++x)
            if (block.Dot(x, y)) dots.insert({x, y});
    return dots;
}

// Both ends belong to the rectangle. As the dots go into a set, the place where two bars cross
// counts once.
void AddRect(std::set<std::pair<int, int>>& dots, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) dots.insert({x, y});
}

}  // namespace

// Only a dot in the last part of the path starts an extension, and the last such dot counts. A
// name without one still gets a trailing dot. A path without any folder falls back to a fixed name
// in the program folder.
TEST(DoubleSideNames, SplitsFolderBaseAndExtension) {
    TempProgramFolder home;
    const struct {
        std::string source, front, rear;
    } cases[] = {
        {"/d/w/job.prt", "/d/w/job_front.prt", "/d/w/job_rear.prt"},
        {"/d/w/a.b.prn", "/d/w/a.b_front.prn", "/d/w/a.b_rear.prn"},
        {"/d/w/noext", "/d/w/noext_front.", "/d/w/noext_rear."},
        {"/d/w.x/noext", "/d/w.x/noext_front.", "/d/w.x/noext_rear."},
        {"job.prt", home.Path() + "/Unknow_front.", home.Path() + "/Unknow_rear."},
    };
    for (const auto& c : cases) {
        const auto names = DoubleSideNames::ForSource(c.source);
        EXPECT_EQ(names.front, c.front) << c.source;
        EXPECT_EQ(names.rear, c.rear) << c.source;
    }
}

TEST(DoubleSideGeometry, StripsAreWholeWordsOfTheSourceDepth) {
    const struct {
        int bits, bytesPerRow, sideMm, heightMm;
        int64_t sideBytes, newBytes, newDots, blockRows;
        double widthMm, sideWidthMm;
    } cases[] = {
        // 7 mm = 35 dots -> two words of 32 dots.
        {1, 4, 7, 10, 8, 20, 160, 50, 32.0, 12.8},
        {2, 8, 7, 10, 16, 40, 160, 50, 32.0, 12.8},
        {1, 4, 0, 10, 0, 4, 32, 50, 6.4, 0.0},
        // 6 mm = 30 dots -> one word.
        {1, 4, 6, 3, 4, 12, 96, 15, 19.2, 6.4},
    };
    for (const auto& c : cases) {
        // The strip is rounded up in dots, not in bits. 7 mm = 35 dots become 64 dots, which are 8
        // bytes at 1 bit and 16 bytes at 2 bits. The new row has a strip on either side: 8 + 4 + 8
        // = 20 bytes, or 160 dots, or 32 mm.
        const auto g = DoubleSideGeometry::From(Header127(4, 10, c.bytesPerRow, c.bits),
                                                {c.heightMm, c.sideMm, 2});
        EXPECT_EQ(g.sideBytes, c.sideBytes);
        EXPECT_EQ(g.newBytes, c.newBytes);
        EXPECT_EQ(g.newDots, c.newDots);
        EXPECT_EQ(g.blockRows, c.blockRows);
        EXPECT_NEAR(g.totalWidthMm, c.widthMm, 1e-9);
        EXPECT_NEAR(g.sideWidthMm, c.sideWidthMm, 1e-9);
        // The settings ask for two blocks, and the source has 10 rows.
        EXPECT_EQ(g.OutputRows(), 2 * c.blockRows + 10);
        EXPECT_TRUE(g.Refusal().Empty());
    }
}

TEST(DoubleSideGeometry, RefusesWhatCannotBeBuilt) {
    EXPECT_FALSE(DoubleSideGeometry::From(Header127(3, 10, 4), {10, 7, 1}).Refusal().Empty());
    EXPECT_FALSE(DoubleSideGeometry::From(Header127(4, 0, 4), {10, 7, 1}).Refusal().Empty());
    // H = 0 mm gives R = 0 rows.
    EXPECT_FALSE(DoubleSideGeometry::From(Header127(4, 10, 4), {0, 7, 1}).Refusal().Empty());
    EXPECT_FALSE(DoubleSideGeometry::From(Header127(4, 10, 4), {10, 7, -1}).Refusal().Empty());
    // One block of 50 rows on top gives 2147483650 rows, 3 more than a 32-bit int can hold.
    EXPECT_FALSE(DoubleSideGeometry::From(Header127(4, 2147483600, 4), {10, 7, 1}).Refusal().Empty());
    // A count of 0 is allowed and builds files without blocks; only a negative count is refused.
    EXPECT_TRUE(DoubleSideGeometry::From(Header127(4, 10, 4), {10, 7, 0}).Refusal().Empty());
}

TEST(DoubleSideGeometry, HeaderCopiesTheCarriedFieldsAndTheDepth) {
    const RipFileHeader src = Header127(4, 10, 8, 2);
    const auto g = DoubleSideGeometry::From(src, {10, 7, 2});
    uint8_t b[48];
    // At 2 bits the row is 16 + 8 + 16 = 40 bytes, which is 40 * 8 / 2 = 160 dots. The rows are
    // two blocks of 50 and the 10 of the source. The last reserved field that Header127 sets comes
    // out as 0.
    g.OutputHeader(src).ToBytes(b);
    const auto out = RipFileHeader::FromBytes(b);
    EXPECT_EQ(out.reserved0, 0x11223344);
    EXPECT_EQ(out.xDpi, 127);
    EXPECT_EQ(out.yDpi, 127);
    EXPECT_EQ(out.bytesPerRow, 40);
    EXPECT_EQ(out.rows, 110);
    EXPECT_EQ(out.usedWidth, 160);
    EXPECT_EQ(out.reserved24, 0x55667788);
    EXPECT_EQ(out.planes, 4);
    EXPECT_EQ(out.bitsPerDot, 2);
    EXPECT_EQ(out.reserved36, 0);
    EXPECT_EQ(out.reserved40, 0);
    EXPECT_EQ(out.reserved44, 0);
}

// E = 7 mm, H = 10 mm at 127 dpi: S = 12.8 mm (64 dots), W = 32 mm (160 dots),
// R = 50 rows; lines 0.4 mm = 2 rows or dots. Crosses at dot 32 and 128, row
// 25, bars 5 mm = 25 long: horizontal dots x-12..x+12 rows 24-25, vertical
// dots x-1..x rows 13-37. Lines at rows 10, 20, 30, 40 (rows y-1..y), dots
// 64-95; the line at 50 rows would reach past the block and is left out.
TEST(DoubleSideBlock, MarksWorkedOutByHand) {
    for (const int bits : {1, 2}) {
        // The bytes a row grow with the depth, so both passes describe the same 32 source dots and
        // have to give the same marks.
        const auto g = DoubleSideGeometry::From(Header127(4, 10, 4 * bits, bits), {10, 7, 1});
        DoubleSideBlock block(g);
        block.Draw();
        std::set<std::pair<int, int>> expected;
        // Each cross stands in the middle of its strip: the strips are dots 0-63 and 96-159.
        for (const int x : {32, 128}) {
            AddRect(expected, x - 12, x + 12, 24, 25);
            AddRect(expected, x - 1, x, 13, 37);
        }
        for (const int y : {10, 20, 30, 40}) AddRect(expected, 64, 95, y - 1, y);
        EXPECT_EQ(MarkDots(block, g), expected) << bits << " bits";
        // Only the black plane carries marks; a dot's bits are all set.
        const int64_t G = g.NewRowBytes();
        // A block row holds the planes one after another, newBytes each, so i / newBytes is the
        // plane and 3 is black. At 2 bits a byte has four dots, the first in the top two bits, and
        // a marked dot sets both of its bits.
        for (int64_t r = 0; r < g.blockRows; ++r)
            for (int64_t i = 0; i < G; ++i) {
                const uint8_t byte = block.Bytes()[static_cast<size_t>(r * G + i)];
                if (i / g.newBytes != 3) {
                    ASSERT_EQ(byte, 0) << "row " << r << " byte " << i;
                } else if (bits == 2) {
                    for (int d = 0; d < 4; ++d) {
                        const int pair = (byte >> (6 - 2 * d)) & 3;
                        ASSERT_TRUE(pair == 0 || pair == 3) << "row " << r << " byte " << i;
                    }
                }
            }
    }
}

TEST(DoubleSideBlock, NoStripsAndLowBlocks) {
    // E = 0: no crosses; the lines run across the whole width (dots 0-31).
    const auto flat = DoubleSideGeometry::From(Header127(4, 10, 4), {10, 0, 1});
    DoubleSideBlock wide(flat);
    wide.Draw();
    std::set<std::pair<int, int>> expected;
    // Without strips the picture's own 32 dots are the whole width, so the lines start at dot 0.
    for (const int y : {10, 20, 30, 40}) AddRect(expected, 0, 31, y - 1, y);
    EXPECT_EQ(MarkDots(wide, flat), expected);

    // H = 2 mm: R = 10 rows; lines start at 2 mm = row 10, none fits. The
    // crosses (bars 1 mm = 5, at row 5) fit: rows 4-5, and 3-7 vertically.
    const auto low = DoubleSideGeometry::From(Header127(4, 10, 4), {2, 7, 1});
    DoubleSideBlock block(low);
    block.Draw();
    std::set<std::pair<int, int>> crosses;
    for (const int x : {32, 128}) {
        AddRect(crosses, x - 2, x + 2, 4, 5);
        AddRect(crosses, x - 1, x, 3, 7);
    }
    EXPECT_EQ(MarkDots(block, low), crosses);
}

TEST(DoubleSideBlock, MarksOutsideTheBlockAreLeftOut) {
    const auto g = DoubleSideGeometry::From(Header127(4, 10, 4), {10, 7, 1});
    DoubleSideBlock block(g);
    EXPECT_FALSE(block.DrawHorizontalLine(-1, 5, 10, 2));
    EXPECT_FALSE(block.DrawHorizontalLine(150, 5, 11, 2));
    EXPECT_FALSE(block.DrawHorizontalLine(0, 0, 10, 2));  // would start at row -1
    EXPECT_FALSE(block.DrawVerticalLine(0, 5, 10, 2));    // would start at dot -1
    // Rows 45 to 50 would be needed, and the last row is 49.
    EXPECT_FALSE(block.DrawVerticalLine(5, 45, 6, 2));
    // The vertical bar alone would fit, but a cross is drawn whole or not at all.
    block.DrawCross(3, 25, 10, 10);  // horizontal bar starts at dot -2: nothing
    EXPECT_TRUE(MarkDots(block, g).empty());
    // Lines that touch the edge are still inside: this one ends at dot 159, and the next covers
    // dots 0-1 down to row 49.
    EXPECT_TRUE(block.DrawHorizontalLine(150, 5, 10, 2));
    EXPECT_TRUE(block.DrawVerticalLine(1, 40, 10, 2));
}

namespace {

// `rows` is what the header announces and `heldRows` what the file really has; they differ in the
// short-file case.
struct BuildCase {
    const char* name;
    int bits, rows, heldRows, heightMm, sideMm, count;
};

// Rear row r as its rules give it.
Bytes ExpectedRearRow(const DoubleSideGeometry& g, const DoubleSideBlock& block, const Bytes& source,
                      int64_t r, int64_t nr) {
    // The rear file is built from the top as blocks, then the picture with its last row first,
    // then blank rows for those the source lacks. nr is the number of rows held, not the number
    // announced.
    const int64_t G = g.NewRowBytes();
    const int64_t cr = g.blockCount * g.blockRows;
    Bytes row(static_cast<size_t>(G), 0);
    // With 30 rows announced, 23 held and one block of 20, rear rows 43 to 49 are blank, strips
    // included.
    if (r >= cr + nr) return row;
    // The block pattern goes on repeating beside the picture, so a picture row starts as a block
    // row and only its middle is replaced.
    const uint8_t* blockRow = block.Row(r % g.blockRows);
    row.assign(blockRow, blockRow + G);
    if (r < cr) return row;
    // With 45 rows and two blocks of 20, rear row 40 takes source row 44 and rear row 84 takes
    // source row 0.
    const int64_t sourceRow = nr - 1 - (r - cr);
    const int64_t t = g.SourceRowBytes();
    for (int64_t p = 0; p < g.planes; ++p)
        for (int64_t b = 0; b < g.bytesPerRow; ++b)
            row[static_cast<size_t>(p * g.newBytes + g.sideBytes + b)] =
                source[static_cast<size_t>(48 + sourceRow * t + p * g.bytesPerRow + b)];
    return row;
}

}  // namespace

TEST(CDoubleSideBuilder, WholeBuildsMatchTheLayoutRowByRow) {
    const BuildCase cases[] = {
        {"chunks that do not divide the rows", 1, 45, 45, 4, 7, 2},
        {"chunks that divide the rows", 1, 40, 40, 4, 7, 2},
        {"a file short of 7 rows", 1, 30, 23, 4, 7, 1},
        {"a 2-bit source", 2, 33, 33, 4, 7, 2},
        {"no blocks", 1, 25, 25, 4, 7, 0},
        {"no strips", 1, 21, 21, 4, 0, 3},
    };
    // Each case gets a folder of its own, so that the files can be counted at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder home;
        const RipFileHeader h = Header127(4, c.rows, 4 * c.bits, c.bits);
        const Bytes source = SourceFile(h, c.heldRows);
        const std::string path = home.PathOf("job.prt");
        WriteAll(path, source);
        std::vector<std::pair<int, int>> progress;
        CDoubleSideBuilder builder(path, DoubleSideSettings{c.heightMm, c.sideMm, c.count},
                                   [&](int kind, int percent) { progress.emplace_back(kind, percent); });
        ASSERT_EQ(builder.Build(1), 1) << builder.Error();
        EXPECT_EQ(builder.FrontPath(), home.PathOf("job_front.prt"));
        EXPECT_EQ(builder.RearPath(), home.PathOf("job_rear.prt"));

        const DoubleSideGeometry& g = builder.Geometry();
        DoubleSideBlock block(g);
        block.Draw();
        const Bytes rear = ReadAll(builder.RearPath());
        const Bytes front = ReadAll(builder.FrontPath());
        const int64_t G = g.NewRowBytes();
        const int64_t total = g.OutputRows();
        // The full announced length is written even when the source is short of rows.
        ASSERT_EQ(static_cast<int64_t>(rear.size()), 48 + total * G);
        ASSERT_EQ(front.size(), rear.size());
        // The two files share one header, as they differ only in the order of their rows.
        EXPECT_TRUE(std::equal(rear.begin(), rear.begin() + 48, front.begin()));
        const auto header = RipFileHeader::FromBytes(rear.data());
        EXPECT_EQ(header.rows, total);
        EXPECT_EQ(header.bitsPerDot, c.bits);
        const int64_t nr = c.heldRows;
        for (int64_t r = 0; r < total; ++r) {
            const Bytes expected = ExpectedRearRow(g, block, source, r, nr);
            const Bytes gotRear(rear.begin() + 48 + r * G, rear.begin() + 48 + (r + 1) * G);
            ASSERT_EQ(gotRear, expected) << "rear row " << r;
            // The front is the rear with its rows in reverse, so one expected row checks both
            // files. In the short-file case the blank rows 43 to 49 of the rear become rows 6 to 0
            // of the front.
            const int64_t m = total - 1 - r;
            const Bytes gotFront(front.begin() + 48 + m * G, front.begin() + 48 + (m + 1) * G);
            ASSERT_EQ(gotFront, expected) << "front row " << m;
        }
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), std::make_pair(CDoubleSideBuilder::kProgressDone, 100));
        // Copying has to reach 100 before the end is reported, and nothing may be reported after
        // that.
        EXPECT_EQ(progress[progress.size() - 2], std::make_pair(CDoubleSideBuilder::kProgressCopying, 100));
        // Both files pass the check every reader of job files applies.
        for (const std::string& out : {builder.FrontPath(), builder.RearPath()}) {
            RipRasterFile file;
            EXPECT_TRUE(file.Open(out)) << file.Error();
            EXPECT_EQ(file.Warning(), "");
        }
        // Nothing else was left in the folder.
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(home.Path())) files += e.is_regular_file();
        // The source, the front and the rear; a leftover temporary file would raise the count.
        EXPECT_EQ(files, 3);
    }
}

TEST(CDoubleSideBuilder, TheFrontHoldsThePictureInItsOwnOrder) {
    // The last source row is rear row C x R and ends the front picture.
    TempProgramFolder home;
    const RipFileHeader h = Header127(4, 12, 4);
    const Bytes source = SourceFile(h, 12);
    WriteAll(home.PathOf("p.prt"), source);
    CDoubleSideBuilder builder(home.PathOf("p.prt"), DoubleSideSettings{4, 7, 2});
    ASSERT_EQ(builder.Build(1), 1);
    const auto& g = builder.Geometry();
    const Bytes rear = ReadAll(builder.RearPath());
    const Bytes front = ReadAll(builder.FrontPath());
    const int64_t G = g.NewRowBytes();
    // source row 11, plane 0, byte 0 = 11*7+1 = 78 at the strip's end
    EXPECT_EQ(rear[static_cast<size_t>(48 + 2 * 20 * G + g.sideBytes)], 78);
    // There are 2 * 20 + 12 = 52 rows, so rear row 40 is front row 52 - 1 - 40 = 11. The front
    // thus begins with source row 0, whose first byte is 1, and its blocks follow the picture.
    EXPECT_EQ(front[static_cast<size_t>(48 + 11 * G + g.sideBytes)], 78);
    EXPECT_EQ(front[static_cast<size_t>(48 + 0 * G + g.sideBytes)], 1);
}

TEST(CDoubleSideBuilder, RefusesWithoutCreatingFiles) {
    TempProgramFolder home;
    const struct {
        const char* name;
        Bytes file;
        DoubleSideSettings settings;
    } cases[] = {
        {"three planes", SourceFile(Header127(3, 10, 4), 10), {4, 7, 1}},
        {"no rows", SourceFile(Header127(4, 0, 4), 0), {4, 7, 1}},
        {"block under one row", SourceFile(Header127(4, 10, 4), 10), {0, 7, 1}},
        {"header cut short", Bytes(30, 1), {4, 7, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(home.PathOf("bad.prt"), c.file);
        CDoubleSideBuilder builder(home.PathOf("bad.prt"), c.settings);
        // Build returns 0 on a refusal and 1 on success, and the reason is left in Error.
        EXPECT_EQ(builder.Build(1), 0);
        EXPECT_NE(builder.Error(), "");
        EXPECT_FALSE(home.Exists("bad_front.prt"));
        EXPECT_FALSE(home.Exists("bad_rear.prt"));
        EXPECT_EQ(builder.Build(3), 1);  // other modes do nothing
    }
    CDoubleSideBuilder missing(home.PathOf("none.prt"), DoubleSideSettings{4, 7, 1});
    // A missing source is already known after construction. Build then has to fail without leaving
    // a rear file behind.
    EXPECT_FALSE(missing.SourceOpened());
    EXPECT_EQ(missing.Build(1), 0);
    EXPECT_FALSE(home.Exists("none_rear.prt"));
}

TEST(CDoubleSideBuilder, AFailedBuildLeavesEarlierFilesAndNoPieces) {
    TempProgramFolder home;
    WriteAll(home.PathOf("job.prt"), SourceFile(Header127(4, 10, 4), 10));
    // The front name is taken by a folder: the front cannot be put in place.
    std::filesystem::create_directories(home.PathOf("job_front.prt/inside"));
    // An earlier rear file with known content. Although its own name is free to be replaced, it
    // has to survive when the front cannot be put in place, so that no new rear is paired with a
    // missing front.
    WriteAll(home.PathOf("job_rear.prt"), Bytes{'o', 'l', 'd'});
    CDoubleSideBuilder builder(home.PathOf("job.prt"), DoubleSideSettings{4, 7, 1});
    EXPECT_EQ(builder.Build(1), 0);
    EXPECT_NE(builder.Error(), "");
    EXPECT_EQ(ReadAll(home.PathOf("job_rear.prt")), (Bytes{'o', 'l', 'd'}));
    // Pieces carry ".part" in their names while they are being built, and a failed build has to
    // remove them.
    for (const auto& e : std::filesystem::directory_iterator(home.Path()))
        EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
}
