// The loader's other layouts: the rear side's skew, group members one after
// another, files side by side, and a job stream.

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "LoadTestSupport.h"

namespace {

class LoaderLayoutTest : public LoadTest {
protected:
    // Byte b of plane p of line k of the last band.
    static uint8_t At(CLoadData& loader, int k, int p, int b, int fileIndex = 0) {
        // Flips to the filled buffer and back, as the loader's index already points to the next
        // one. The result is not tested for null, so fileIndex must belong to an open file.
        loader.m_currentBuffer ^= 1;
        const uint8_t* band = loader.CurrentBuffer(fileIndex);
        loader.m_currentBuffer ^= 1;
        return band[k * loader.LineBytes() + p * loader.BytesPerRow() + b];
    }
    // Rows outside the file, before row 0 or from rows on, are expected blank. For a file cut
    // short, rows is the number of whole rows it still holds.
    static uint8_t Want(int64_t row, int p, int b, int rows, int file = 0) {
        return row < 0 || row >= rows ? 0 : Pixel(file, row, p, b);
    }
};

TEST_F(LoaderLayoutTest, RearSideSkewRampsInThirtyLinesPerBand) {
    param->DbPrtRotateLUp_Real = 10000;  // 10 mm
    // 10 mm at 254 dpi is 100 lines, but the cast truncates, so a floating-point result just under
    // 100 would give 99. The checks therefore use target and not a literal.
    const int target = static_cast<int>(10000 / 1000.0 / 25.4 * 254);
    RipShape shape;
    shape.rows = 400;
    shape.bytesPerRow = 10;
    CLoadFromDefault loader(param, Rip("rear.prt", shape), 8, 0, 0, task);
    // The skew climbs 30 lines a band until less than 30 is left, here 90 to target, and then
    // holds.
    const int ramp[] = {30, 60, 90, target, target};
    for (int want : ramp) {
        EXPECT_EQ(loader.LoadPassLines(8, 1), 8);
        EXPECT_EQ(loader.RotationNow(), want);
    }
    param->DbPrtRotateLUp_Real = 0;  // a changed correction ramps back
    EXPECT_EQ(loader.LoadPassLines(8, 1), 8);
    // The way back is limited in the same way: one band takes off 30 lines, not the whole skew.
    EXPECT_EQ(loader.RotationNow(), target - 30);
}

TEST_F(LoaderLayoutTest, SkewMovesEachStripByItsShare) {
    struct Case {
        int bytesPerRow;
        int shift;
        std::vector<int> moveOfByte;  // lines each byte of a plane row moves
    };
    // A row is cut into at most 16 strips, and never more than it has bytes. 10 bytes make 10
    // strips, and a skew of 9 over the 9 steps between them moves each strip one line more than
    // its neighbour.
    std::vector<int> tenBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> fortyBytes;
    // 40 bytes make 16 strips of 40 / 16 = 2 bytes. The last strip also takes the remainder, bytes
    // 30 to 39, and moves the full 15 lines.
    for (int b = 0; b < 40; ++b) fortyBytes.push_back(b < 30 ? b / 2 : 15);
    // 10 strips, skew 4: e = 0, d = 6; strips 6-9 move 1-4.
    std::vector<int> tenSkew4 = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    // The one-byte row has a single strip and so no step to share the skew over; it must stay in
    // place whatever the shift.
    const Case cases[] = {
        {10, 9, tenBytes}, {10, -9, tenBytes}, {40, 15, fortyBytes}, {10, 4, tenSkew4},
        {1, 5, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytesPerRow) + " bytes, shift " + std::to_string(c.shift));
        RipShape shape;
        shape.rows = 60;
        shape.bytesPerRow = c.bytesPerRow;
        CLoadFromDefault loader(param, Rip("rear.prt", shape), 8, 0, 0, task);
        // Starting at row 20 keeps every needed row inside the 60 of the file: the lowest is 20 -
        // 15 = 5, the highest 27 + 9 = 36.
        loader.SkipLines(20);
        ASSERT_EQ(loader.LoadLinesRotated(8, c.shift), 8);
        for (int k = 0; k < 8; ++k) {
            for (int p = 0; p < 4; ++p) {
                for (int b = 0; b < c.bytesPerRow; ++b) {
                    const int move = c.moveOfByte[static_cast<size_t>(b)];
                    // A positive shift takes earlier rows, a negative one later rows. With shift
                    // 9, byte 9 of the first line comes from row 20 - 9 = 11; with -9 it comes
                    // from row 29.
                    const int row = 20 + k + (c.shift > 0 ? -move : move);
                    ASSERT_EQ(At(loader, k, p, b), Want(row, p, b, 60)) << k << " " << p << " " << b;
                }
            }
        }
        // The skew changes where bytes come from, not how far the loader advances: 20 + 8 lines.
        EXPECT_EQ(loader.CurrentLine(), 28);
    }
}

// Band after band, each takes the rows the band before kept (or reads them
// when the skew grew or turned): every band holds exactly its file rows.
TEST_F(LoaderLayoutTest, SkewedBandsAfterEachOtherHoldTheirRows) {
    struct Case {
        int band;
        std::vector<int> shifts;
    };
    const Case cases[] = {
        {8, {9, 9, 9, 9}},            // skew above the band's lines
        {4, {30, 30, 30, 40, 40}},    // rows before the first, and more than the band held
        {16, {5, 5, 8, 8, 3, 3}},     // growing and shrinking
        {8, {-9, -9, -4, -4, -12}},   // rows after the band
        {12, {7, -7, 7, 0, 7, -3}},   // turning, and a plain band between
    };
    for (const Case& c : cases) {
        RipShape shape;
        shape.rows = 120;
        shape.bytesPerRow = 20;
        CLoadFromDefault loader(param, Rip("rear.prt", shape), c.band, 0, 0, task);
        loader.SkipLines(3);
        int64_t first = 3;
        // Keeps the bands themselves inside the file, so that each load can return its full count.
        // The longest case ends at 3 + 16 * 6 = 99 of 120 rows.
        ASSERT_GT(shape.rows, first + c.band * static_cast<int>(c.shifts.size()));
        for (int shift : c.shifts) {
            SCOPED_TRACE("band " + std::to_string(c.band) + " from row " + std::to_string(first) + ", shift " +
                         std::to_string(shift));
            ASSERT_EQ(loader.LoadLinesRotated(c.band, shift), c.band);
            const int skew = std::abs(shift);
            const int strips = 16;
            // Each of the 15 steps gets the whole part of the skew, and the remainder goes as one
            // extra line to each strip from d on. Skew 40 gives even = 2 and d = 16 + 30 - 40 = 6:
            // strip 5 moves 10 lines, strip 6 moves 12 + 1 = 13 and strip 15 moves 30 + 10 = 40.
            const int even = skew / (strips - 1);
            const int d = strips + (strips - 1) * even - skew;
            for (int k = 0; k < c.band; ++k)
                for (int p = 0; p < 4; ++p)
                    for (int b = 0; b < shape.bytesPerRow; ++b) {
                        // 20 bytes in 16 strips are 1 byte each, and min puts bytes 15 to 19 all
                        // into the last strip.
                        const int i = std::min(b / (shape.bytesPerRow / strips), strips - 1);
                        const int move = i == 0 ? 0 : i * even + (i >= d ? i - d + 1 : 0);
                        const int64_t row = first + k + (shift > 0 ? -move : move);
                        ASSERT_EQ(At(loader, k, p, b), Want(row, p, b, shape.rows)) << k << " " << p << " " << b;
                    }
            // The next band starts right after this one whatever its shift was, so rows kept for
            // the skew must not count as consumed.
            first += c.band;
        }
    }
}

TEST_F(LoaderLayoutTest, SkewNearTheStartReadsBlankRowsBeforeIt) {
    RipShape shape;
    shape.bytesPerRow = 10;
    CLoadFromDefault loader(param, Rip("rear.prt", shape), 8, 0, 0, task);
    ASSERT_EQ(loader.LoadLinesRotated(8, 9), 8);
    EXPECT_EQ(At(loader, 0, 0, 9), 0);
    EXPECT_EQ(At(loader, 0, 0, 0), Pixel(0, 0, 0, 0));
    EXPECT_EQ(At(loader, 7, 2, 5), Pixel(0, 2, 2, 5));
}

TEST_F(LoaderLayoutTest, GroupMembersFollowEachOtherWithTheirGap) {
    param->TaskGap = 1;
    task.m_nPrintYDpi = 51;  // 1 mm = 2 lines
    RipShape a;
    a.rows = 5;
    a.fileId = 1;
    RipShape b;
    b.rows = 3;
    b.bytesPerRow = 4;
    b.fileId = 2;
    auto memberA = std::make_unique<TaskItem>();
    memberA->m_strRipPath = Rip("a.prt", a);
    memberA->m_nMemberCopies = 2;
    auto memberB = std::make_unique<TaskItem>();
    memberB->m_strRipPath = Rip("b.prt", b);
    // The group carries the layout of the joined raster: 6 bytes a row for the widest member, 48
    // dots, and 5 + 3 + 5 + 3 + 3 = 19 rows with the gaps.
    TaskItem group = task;
    group.m_nPlanes = 4;
    group.m_nBytesPerRow = 6;
    group.m_nRows = 19;
    group.m_nWidthDots = 48;
    group.m_nDirectionIndex = 0;
    group.m_strGroupPath = home.PathOf("g.prtm");

    // The lines of the group: A twice, B once, 3 blank lines between entries.
    struct Line {
        int file;
        int row;
    };
    std::vector<Line> lines;
    for (int r = 0; r < 5; ++r) lines.push_back({1, r});
    for (int i = 0; i < 3; ++i) lines.push_back({0, 0});
    for (int r = 0; r < 5; ++r) lines.push_back({1, r});
    for (int i = 0; i < 3; ++i) lines.push_back({0, 0});
    for (int r = 0; r < 3; ++r) lines.push_back({2, r});

    for (int start : {0, 9}) {
        SCOPED_TRACE("start " + std::to_string(start));
        // The loader takes over the members, so each start needs its own copies.
        std::vector<std::unique_ptr<TaskItem>> members;
        members.push_back(std::make_unique<TaskItem>(*memberA));
        members.push_back(std::make_unique<TaskItem>(*memberB));
        CLoadFromDefault loader(param, std::move(members), 8, 0, start, group);
        ASSERT_TRUE(loader.IsOpen()) << loader.Error();
        size_t next = static_cast<size_t>(start);
        // From 0 the bands bring 8, 8 and 3 lines, from 9 they bring 8 and 2. A load that returns
        // 0 marks the end.
        while (true) {
            const int got = loader.LoadPassLines(8, 0);
            EXPECT_EQ(got, static_cast<int>(std::min<size_t>(8, lines.size() - next)));
            if (got == 0) break;
            for (int k = 0; k < got; ++k, ++next) {
                const Line& line = lines[next];
                // B's rows are only 4 bytes wide; in each plane bytes 4 and 5 must be blank, not
                // the start of the next plane.
                const int width = line.file == 2 ? 4 : 6;
                for (int p = 0; p < 4; ++p) {
                    for (int x = 0; x < 6; ++x) {
                        const uint8_t want =
                            line.file == 0 || x >= width ? 0 : Pixel(line.file, line.row, p, x);
                        ASSERT_EQ(At(loader, k, p, x), want) << "line " << next << " plane " << p;
                    }
                }
            }
        }
        EXPECT_EQ(next, lines.size());
    }
    // Every member missing: closed.
    std::vector<std::unique_ptr<TaskItem>> none;
    auto lost = std::make_unique<TaskItem>();
    lost->m_strRipPath = home.PathOf("lost.prt");
    none.push_back(std::move(lost));
    CLoadFromDefault closed(param, std::move(none), 8, 0, 0, group);
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_NE(closed.Error().find("lost.prt"), std::string::npos);
}

TEST_F(LoaderLayoutTest, SideBySideFilesFillTheirOwnBuffers) {
    RipShape colour;
    RipShape white;
    white.fileId = 1;
    white.keepBytes = 48 + 10 * 24;  // the white layer ends early
    const std::vector<std::string> paths = {Rip("c.prt", colour), Rip("w.prt", white)};
    // Starts at row 4, so the band covers rows 4 to 11. The white file has rows 0 to 9 only: its
    // last two lines are blank while the colour file still has ink. A short file gives a warning
    // and does not stop the job.
    CLoadFromDefault loader(param, paths, 8, 0, 4, task);
    ASSERT_TRUE(loader.IsOpen()) << loader.Error();
    EXPECT_NE(loader.Warning().find("w.prt"), std::string::npos);
    EXPECT_EQ(loader.LoadPassLines(8, 0), 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(At(loader, k, 1, 2, 0), Pixel(0, 4 + k, 1, 2));
        EXPECT_EQ(At(loader, k, 1, 2, 1), Want(4 + k, 1, 2, 10, 1));
    }
    // One buffer per file; an index past the last file gives null.
    EXPECT_EQ(loader.CurrentBuffer(2), nullptr);
}

TEST_F(LoaderLayoutTest, SideBySideCopiesAndReverseApplyToEveryFile) {
    // With WhiteRowMode 1 the files are read from the last row to the first.
    param->WhiteRowMode = 1;
    task.m_nVertCopies = 2;
    RipShape colour;
    colour.rows = 6;
    RipShape white = colour;
    white.fileId = 1;
    const std::vector<std::string> paths = {Rip("c.prt", colour), Rip("w.prt", white)};
    CLoadFromDefault loader(param, paths, 8, 0, 0, task);
    EXPECT_EQ(loader.LoadPassLines(8, 0), 8);  // rows 5-0, then 5 and 4 of the copy
    for (int file = 0; file < 2; ++file) {
        EXPECT_EQ(At(loader, 0, 0, 0, file), Pixel(file, 5, 0, 0));
        EXPECT_EQ(At(loader, 5, 3, 5, file), Pixel(file, 0, 3, 5));
        EXPECT_EQ(At(loader, 7, 2, 1, file), Pixel(file, 4, 2, 1));
    }
    // 2 copies of 6 rows are 12 lines, so 4 remain: rows 3 to 0 of the second copy.
    EXPECT_EQ(loader.LoadPassLines(8, 0), 4);
    EXPECT_EQ(At(loader, 3, 0, 0, 1), Pixel(1, 0, 0, 0));
    EXPECT_EQ(loader.LoadPassLines(8, 0), 0);
}

TEST_F(LoaderLayoutTest, SideBySideRefusals) {
    RipShape shape;
    const std::string one = Rip("c.prt", shape);
    // A refused loader stays usable as an object: loading from it yields 0 lines.
    CLoadFromDefault nine(param, std::vector<std::string>(9, one), 8, 0, 0, task);
    EXPECT_FALSE(nine.IsOpen());
    EXPECT_EQ(nine.LoadPassLines(8, 0), 0);
    CLoadFromDefault missing(param, std::vector<std::string>{one, home.PathOf("none.prt")}, 8, 0,
                             0, task);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_NE(missing.Error().find("none.prt"), std::string::npos);
    RipShape wider;
    wider.bytesPerRow = 8;
    // Files side by side must have equal rows. The error names the file that differs from the
    // first, 8 bytes a row against 6, and the field concerned.
    CLoadFromDefault mixed(param, std::vector<std::string>{one, Rip("wide.prt", wider)}, 8, 0, 0,
                           task);
    EXPECT_FALSE(mixed.IsOpen());
    EXPECT_NE(mixed.Error().find("wide.prt"), std::string::npos);
    EXPECT_NE(mixed.Error().find("bytes per row"), std::string::npos);
}

// A stream whose bytes arrive in pieces.
class PieceStream : public RipByteStream {
public:
    std::deque<std::vector<uint8_t>> pieces;
    bool aborted = false;
    // Hands out at most the rest of the front piece, so a reader gets fewer bytes than it asked
    // for and has to call again. Used-up pieces are removed, which lets a test see what was left
    // unread.
    int64_t Read(void* dest, int64_t n) override {
        if (pieces.empty()) return 0;
        std::vector<uint8_t>& piece = pieces.front();
        const int64_t take = std::min<int64_t>(n, static_cast<int64_t>(piece.size()));
        std::memcpy(dest, piece.data(), static_cast<size_t>(take));
        piece.erase(piece.begin(), piece.begin() + take);
        if (piece.empty()) pieces.pop_front();
        return take;
    }
    // Reports an end as soon as nothing is left, so a reader waiting for more bytes does not wait
    // forever.
    bool Aborted() const override { return aborted || pieces.empty(); }
};

TEST_F(LoaderLayoutTest, StreamLinesComeAsTheyArriveAndStopAtTheRaster) {
    RipShape shape;
    shape.rows = 5;
    std::vector<uint8_t> bytes = RipBytes(shape, shape.Header());
    bytes.insert(bytes.end(), 24, 0xEE);  // the next job's bytes
    PieceStream stream;
    // Pieces of 20 bytes fit neither the 48-byte header nor the 24-byte rows, so both have to be
    // put together from several reads.
    for (size_t at = 0; at < bytes.size(); at += 20) {
        stream.pieces.emplace_back(bytes.begin() + static_cast<ptrdiff_t>(at),
                                   bytes.begin() + static_cast<ptrdiff_t>(std::min(at + 20, bytes.size())));
    }
    CLoadFromDefault loader(param, &stream);
    RipFileHeader header;
    ASSERT_TRUE(loader.OpenStream(&header, "RIP", 3, 0));
    EXPECT_EQ(header.rows, 5);
    EXPECT_EQ(loader.GetStreamState()->bytesLeft, 5 * 24);
    EXPECT_EQ(loader.LoadLinesFromStream(3), 3);
    EXPECT_EQ(At(loader, 2, 3, 5), Pixel(0, 2, 3, 5));
    // Only 2 of the 5 rows are left; the third line of the band has to be blank.
    EXPECT_EQ(loader.LoadLinesFromStream(3), 2);
    EXPECT_EQ(At(loader, 1, 0, 0), Pixel(0, 4, 0, 0));
    EXPECT_EQ(At(loader, 2, 0, 0), 0);
    EXPECT_EQ(loader.LoadLinesFromStream(3), 0);
    // Header and raster end at byte 48 + 120 = 168 of 192. That is 8 bytes into the ninth piece,
    // so its other 12 bytes and the tenth piece remain.
    EXPECT_EQ(stream.pieces.size(), 2u);  // the next job's bytes stay in the stream

    PieceStream bad;
    RipFileHeader h = shape.Header();
    h.planes = 10;
    bad.pieces.push_back(RipBytes(shape, h));
    CLoadFromDefault refused(param, &bad);
    // The header output may be null; the refusal is reported through the return value and Error.
    EXPECT_FALSE(refused.OpenStream(nullptr, "RIP", 3, 0));
    EXPECT_NE(refused.Error().find("planes 10"), std::string::npos);
}

}  // namespace
