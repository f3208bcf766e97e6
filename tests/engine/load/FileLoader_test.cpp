// The RIP file loader against files of known pixels: every path of a band
// (plain, copies with gaps, cut region, reverse order), short and corrupt
// files, skips, resampling.

#include <string>
#include <vector>

#include "LoadTestSupport.h"

namespace {

// What one LoadPassLines call should give: its return value and the lines then found in the band.
// The closing {0, {}} stands for the call after the last line.
struct Band {
    int result;
    std::vector<int> rows;  // file rows of the band's lines, kBlank for blank ones
};

struct LoaderCase {
    std::string name;
    int rows = 20;
    int band = 8;
    int startLine = 0;
    int copies = 1;
    int gapMm = 0;  // 10 lines per mm at 254 dpi
    bool cut = false;
    int cutFirst = 0;
    int cutLast = 0;
    bool reverse = false;
    std::vector<Band> bands;
};

class FileLoaderTest : public LoadTest {
protected:
    using R = LoadTest;
    // Both ends belong to the range, and it counts down when a is above b: Rg(99, 60) names 40
    // rows, the last one first.
    static std::vector<int> Rg(int a, int b) { return R::Range(a, b); }
    static std::vector<int> Bl(int n) { return R::Blank(n); }
    static std::vector<int> Jn(const std::vector<int>& a, const std::vector<int>& b) {
        return R::Join(a, b);
    }

    // One variable builds all the layouts; c = {} resets it before each new one so that a copy
    // count or cut cannot leak into the next case.
    static std::vector<LoaderCase> Cases() {
        std::vector<LoaderCase> cases;
        LoaderCase c;
        c.name = "plain";
        c.bands = {{8, Rg(0, 7)}, {8, Rg(8, 15)}, {4, Rg(16, 19)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "two copies with a gap of 20 lines";
        c.rows = 100, c.band = 50, c.copies = 2, c.gapMm = 2;
        c.bands = {{50, Rg(0, 49)},  {50, Rg(50, 99)},  {50, Jn(Bl(20), Rg(0, 29))},
                   {50, Rg(30, 79)}, {20, Rg(80, 99)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "start inside the gap";
        c.rows = 100, c.band = 50, c.copies = 2, c.gapMm = 2, c.startLine = 110;
        c.bands = {{50, Jn(Bl(10), Rg(0, 39))}, {50, Rg(40, 89)}, {10, Rg(90, 99)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "copies without a gap";
        c.rows = 5, c.band = 4, c.copies = 3;
        c.bands = {{4, Rg(0, 3)}, {4, Jn(Rg(4, 4), Rg(0, 2))}, {4, Jn(Rg(3, 4), Rg(0, 1))},
                   {3, Rg(2, 4)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "cut rows 10-19";
        c.rows = 40, c.band = 8, c.cut = true, c.cutFirst = 10, c.cutLast = 19, c.startLine = 10;
        c.bands = {{8, Rg(10, 17)}, {2, Rg(18, 19)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "cut region with two copies";
        c.rows = 40, c.band = 8, c.copies = 2, c.gapMm = 1;
        c.cut = true, c.cutFirst = 10, c.cutLast = 19, c.startLine = 10;
        // A copy is the ten cut rows, the gap ten lines. Two rows finish the first copy in band
        // two, so six blank lines follow there and the other four open band three.
        c.bands = {{8, Rg(10, 17)}, {8, Jn(Rg(18, 19), Bl(6))}, {8, Jn(Bl(4), Rg(10, 13))},
                   {8, Rg(14, 19)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "reverse order";
        c.rows = 100, c.band = 40, c.reverse = true;
        c.bands = {{40, Rg(99, 60)}, {40, Rg(59, 20)}, {20, Rg(19, 0)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "reverse order in a cut region";
        c.rows = 40, c.band = 8, c.reverse = true, c.cut = true, c.cutFirst = 10, c.cutLast = 19;
        c.startLine = 10;
        // The start line is still the cut's first row, 10, although delivery begins with its last,
        // 19.
        c.bands = {{8, Rg(19, 12)}, {2, Rg(11, 10)}, {0, {}}};
        cases.push_back(c);

        c = {};
        c.name = "reverse order with copies";
        c.rows = 20, c.band = 16, c.reverse = true, c.copies = 2, c.gapMm = 1;
        // Each copy is reversed by itself: band two is rows 3-0, ten gap lines, then rows 19 and
        // 18 of the next copy.
        c.bands = {{16, Rg(19, 4)}, {16, Jn(Jn(Rg(3, 0), Bl(10)), Rg(19, 18))},
                   {16, Rg(17, 2)}, {2, Rg(1, 0)}, {0, {}}};
        cases.push_back(c);
        return cases;
    }
};

TEST_F(FileLoaderTest, BandsOfEveryLayout) {
    for (const LoaderCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // param and task outlive a turn of the loop, so each case writes every setting, defaults
        // included.
        param->TaskGap = c.gapMm;
        param->WhiteRowMode = c.reverse ? 1 : 0;
        task.m_nVertCopies = c.copies;
        task.m_bCut = c.cut;
        task.m_nCutFirstRow = c.cutFirst;
        task.m_nCutLastRow = c.cutLast;
        RipShape shape;
        shape.rows = c.rows;
        CLoadFromDefault loader(param, Rip("job.prt", shape), c.band, 0, c.startLine, task);
        ASSERT_TRUE(loader.IsOpen()) << loader.Error();
        for (size_t i = 0; i < c.bands.size(); ++i) {
            SCOPED_TRACE("band " + std::to_string(i + 1));
            EXPECT_EQ(loader.LoadPassLines(c.band, 0), c.bands[i].result);
            ExpectBand(loader, c.bands[i].rows);
        }
    }
}

TEST_F(FileLoaderTest, StartPlacesCopyAndGap) {
    param->TaskGap = 2;
    task.m_nVertCopies = 3;
    RipShape shape;
    shape.rows = 100;
    CLoadFromDefault inGap(param, Rip("a.prt", shape), 50, 0, 110, task);
    EXPECT_EQ(inGap.CopyNumber(), 1);
    EXPECT_EQ(inGap.GapDone(), 10);
    EXPECT_EQ(inGap.GapLines(), 20);
    CLoadFromDefault second(param, Rip("a.prt", shape), 50, 0, 125, task);
    EXPECT_EQ(second.CopyNumber(), 2);
    EXPECT_EQ(second.m_nStartOffset, 5 * second.LineBytes());
}

TEST_F(FileLoaderTest, AShortFileGivesBlankRowsAndAMessage) {
    RipShape shape;
    shape.rows = 20;
    // Keeps the 48-byte header and 12 rows of 24 bytes, while the header still announces 20 rows.
    shape.keepBytes = 48 + 12 * 24;
    CLoadFromDefault loader(param, Rip("short.prt", shape), 16, 0, 0, task);
    ASSERT_TRUE(loader.IsOpen());
    EXPECT_NE(loader.Warning().find("short.prt"), std::string::npos);
    EXPECT_EQ(loader.LoadPassLines(16, 0), 16);
    ExpectBand(loader, Rg(0, 11));  // rows 12-15 blank
    // The result follows the header's row count, not the bytes present: four lines come back, all
    // blank.
    EXPECT_EQ(loader.LoadPassLines(16, 0), 4);
    ExpectBand(loader, {});
    EXPECT_EQ(loader.LoadPassLines(16, 0), 0);
}

TEST_F(FileLoaderTest, ALongFileDeliversOnlyItsRows) {
    RipShape shape;
    shape.extraBytes = 24 * 10;
    CLoadFromDefault loader(param, Rip("long.prt", shape), 16, 0, 0, task);
    EXPECT_EQ(loader.LoadPassLines(16, 0), 16);
    EXPECT_EQ(loader.LoadPassLines(16, 0), 4);
    ExpectBand(loader, Rg(16, 19));
    EXPECT_EQ(loader.LoadPassLines(16, 0), 0);
}

TEST_F(FileLoaderTest, CorruptFilesLeaveTheLoaderClosed) {
    RipShape shape;
    struct Bad {
        const char* text;
        void (*change)(RipFileHeader&);
    } const bads[] = {
        {"planes 9", [](RipFileHeader& h) { h.planes = 9; }},
        {"bits per dot 4", [](RipFileHeader& h) { h.bitsPerDot = 4; }},
        {"rows -1", [](RipFileHeader& h) { h.rows = -1; }},
        {"bytes per row", [](RipFileHeader& h) { h.bytesPerRow = 1 << 30; }},
    };
    // Each entry spoils one header field and carries the text the error must hold beside the
    // file's name. A loader left closed answers loads and skips with 0.
    for (const Bad& bad : bads) {
        RipFileHeader h = shape.Header();
        bad.change(h);
        CLoadFromDefault loader(param, WriteRip(home.PathOf("bad.prt"), shape, h), 8, 1, 0, task);
        EXPECT_FALSE(loader.IsOpen()) << bad.text;
        EXPECT_NE(loader.Error().find("bad.prt"), std::string::npos) << loader.Error();
        EXPECT_NE(loader.Error().find(bad.text), std::string::npos) << loader.Error();
        EXPECT_EQ(loader.LoadPassLines(8, 0), 0);
        EXPECT_EQ(loader.LoadLines(8), 0);
        EXPECT_EQ(loader.SkipLines(8), 0);
    }
    WriteBytes(home.PathOf("stub.prt"), std::vector<uint8_t>(47, 3));
    CLoadFromDefault stub(param, home.PathOf("stub.prt"), 8, 0, 0, task);
    EXPECT_FALSE(stub.IsOpen());
    EXPECT_NE(stub.Error().find("header"), std::string::npos);
}

// m_currentBuffer names the buffer the next load fills, and a successful load flips it: 0, 1, 0,
// 1. A refused load must leave it alone, since the index decides which band is overwritten next.
TEST_F(FileLoaderTest, BandsAlternateBuffersAndOldLinesAreCleared) {
    RipShape shape;
    CLoadFromDefault loader(param, Rip("a.prt", shape), 8, 0, 0, task);
    EXPECT_EQ(loader.CapacityLines(), 33);
    EXPECT_EQ(loader.m_currentBuffer, 0);
    EXPECT_EQ(loader.LoadPassLines(8, 0), 8);
    EXPECT_EQ(loader.m_currentBuffer, 1);
    EXPECT_EQ(loader.LoadPassLines(8, 0), 8);
    EXPECT_EQ(loader.LoadPassLines(3, 0), 3);  // into the first buffer again
    ExpectBand(loader, Rg(16, 18));             // lines 3-7 of the first band are gone
    EXPECT_EQ(loader.LoadPassLines(34, 0), 0);  // beyond the capacity
    EXPECT_EQ(loader.m_currentBuffer, 1);
}

TEST_F(FileLoaderTest, SkipsMoveTheLineWithoutReading) {
    RipShape shape;
    CLoadFromDefault loader(param, Rip("a.prt", shape), 8, 0, 2, task);
    EXPECT_EQ(loader.SkipLines(5), 5);
    EXPECT_EQ(loader.SkipLines(40), 0);
    EXPECT_EQ(loader.LoadPassLines(8, 0), 8);
    ExpectBand(loader, Rg(7, 14));
}

TEST_F(FileLoaderTest, LoadLinesReadsPastTheCut) {
    task.m_bCut = 1;
    task.m_nCutFirstRow = 2;
    task.m_nCutLastRow = 3;
    RipShape shape;
    CLoadFromDefault loader(param, Rip("a.prt", shape), 8, 0, 2, task);
    // LoadPassLines would stop after rows 2 and 3; LoadLines ignores the cut and reads on to row
    // 9.
    EXPECT_EQ(loader.LoadLines(8), 8);
    ExpectBand(loader, Rg(2, 9));
}

TEST_F(FileLoaderTest, ResampledBandsStepThroughTheFile) {
    RipShape shape;
    shape.rows = 40;
    shape.yDpi = 300;
    CLoadFromDefault loader(param, Rip("a.prt", shape), 8, 0, 0, task);
    // 300 dpi to 200: 1.5 file lines per line.
    EXPECT_EQ(loader.LoadLinesScaled(4, 0, 200), 4);
    // Positions 0, 1.5, 3 and 4.5 are rounded down to whole rows; the four lines use up six rows.
    ExpectBand(loader, {0, 1, 3, 4});
    EXPECT_EQ(loader.CurrentLine(), 6);
    EXPECT_EQ(loader.LoadLinesScaled(3, 0, 200), 3);  // 4.5 lines: carry .5
    ExpectBand(loader, {6, 7, 9});
    EXPECT_EQ(loader.CurrentLine(), 10);
    // 6 + 4.5 = 10.5: the whole part moves the line and the half is carried, so the fraction is
    // not lost between bands.
    EXPECT_DOUBLE_EQ(loader.m_scaleCarry, 0.5);
    EXPECT_EQ(loader.LoadLinesScaled(4, 0, 0), 0);
}

TEST_F(FileLoaderTest, RawReadsStopAtTheRastersEnd) {
    RipShape shape;
    shape.rows = 3;
    // Enough bytes follow the raster to fill the failing read below, so that failure must come
    // from the row count, not the end of the file.
    shape.extraBytes = 100;
    CLoadFromDefault loader(param, Rip("a.prt", shape), 8, 0, 0, task);
    std::vector<uint8_t> lines(4 * 24);
    EXPECT_TRUE(loader.ReadLines(lines.data(), 2));
    EXPECT_EQ(lines[24], Pixel(0, 1, 0, 0));
    EXPECT_FALSE(loader.ReadLines(lines.data(), 2));  // one row left, then the raster ends
    EXPECT_TRUE(loader.Seek(48, CLoadData::kSeekBegin));
    std::vector<uint8_t> chunks(2 * 24);
    EXPECT_TRUE(loader.ReadInterleaved(chunks.data(), 3, 1, 2));  // rows 0 and 2
    // Row 2 lies directly behind row 0 in the buffer: the row stepped over leaves no hole.
    EXPECT_EQ(chunks[24], Pixel(0, 2, 0, 0));
    loader.Close();
    EXPECT_FALSE(loader.ReadLines(lines.data(), 1));
    EXPECT_EQ(loader.LoadPassLines(8, 0), 0);
}

}  // namespace
