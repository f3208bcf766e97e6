// The stand-in's way back from an older board's 16-bit words: the rows of
// every head layout those boards use, converted by the program, trace back
// to exactly the dots they hold, forward and backward.

#include "boardsim/media/SimOlderBoardRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../../engine/transfer/TransferTestSupport.h"
#include "engine/transfer/CSpectroTransfer.h"

namespace {

// Which dots of the band rows are set: a flag a row bit.
struct Dots {
    int rowBits = 0;
    std::vector<uint8_t> set;
    std::size_t count = 0;
    void Add(int row, int column) {
        uint8_t& flag = set.at(static_cast<std::size_t>(row) * rowBits + column);
        count += flag == 0 ? 1 : 0;
        flag = 1;
    }
    // Dots of one not in the other, and the first of them.
    static std::string Difference(const Dots& a, const Dots& b) {
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < a.set.size(); ++i)
            if (a.set[i] != b.set[i] && differ++ == 0) first = i;
        if (differ == 0) return "";
        return std::to_string(differ) + " dots differ, first at row " +
               std::to_string(first / a.rowBits) + " column " + std::to_string(first % a.rowBits);
    }
};

struct LayoutCase {
    int colours;
    int holes;
    int printVer;
    bool pairs;  // two nozzles a slot
};

class SimOlderBoardRowsTest : public TransferTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    CSpectroTransfer& Prepared(const LayoutCase& c, int channel, bool forward) {
        CGlobalParam& p = Load("KM512_UVUSB.ini");
        p.HeadHoleNo = c.holes;
        p.ColorNo = c.colours;
        p.PrintVer = c.printVer;
        // Two nozzles a slot: each head's second nozzle on a bit of its own.
        if (c.pairs)
            for (std::size_t h = 0; 2 * h < p.MergeBit.size(); ++h)
                p.MergeBit[2 * h] = 12 + static_cast<int>(h % 4);
        SetTask(720, 720);
        task.m_nModeValue = 0;  // no pass masks
        task.m_nPlanes = c.colours;
        // A narrow job keeps the columns, and the test, small.
        task.m_nBytesPerRow = 12;
        task.m_nWidthDots = 96;
        job.reset();
        Build();
        auto& t = static_cast<CSpectroTransfer&>(Transfer(channel));
        t.m_nDirection = forward ? 1 : 0;
        t.PrepareBand(0, 0, 0);
        return t;
    }

    // Dots everywhere in the band rows; the dots the heads' nozzles cover
    // within their column windows.
    static Dots None(const CDataTransfer& t) {
        Dots dots;
        dots.rowBits = 8 * t.m_nRowBytes;
        dots.set.assign(static_cast<std::size_t>(t.m_nBandRows) * dots.rowBits, 0);
        return dots;
    }
    static Dots Ink(CDataTransfer& t, const CGlobalParam& p) {
        std::mt19937 random(7);
        for (int r = 0; r < t.m_nBandRows; ++r)
            for (int b = 0; b < t.m_nRowBytes; ++b)
                t.m_ppRows[r][b] = static_cast<unsigned char>(random() & random() & 0xFF);
        Dots dots = None(t);
        const int g = 8 * (t.m_nImageStart - t.m_nLeftStripBytes);
        for (const HeadRowRecord& head : t.m_pHeads)
            for (int k = 0; k < p.HeadHoleNo; ++k)
                for (int l = 0; l < t.m_nPrintColumns; ++l) {
                    const int E = t.m_nDirection == 1 ? head.m_nCurFwdFirst + l : head.m_nCurRevLast - l;
                    const int r = head.m_pNozzleRow[static_cast<std::size_t>(k)];
                    if (E < g || E >= 8 * t.m_nRowBytes || r < 0) continue;
                    if (t.m_ppRows[r][E / 8] & (0x80 >> (E % 8))) dots.Add(r, E);
                }
        return dots;
    }
};

TEST_P(SimOlderBoardRowsTest, ConvertedRowsTraceBackToTheirDots) {
    const LayoutCase c = GetParam();
    for (bool forward : {true, false}) {
        CSpectroTransfer& t = Prepared(c, 1, forward);
        const Dots expected = Ink(t, *CGlobalParam::GetInstance());
        ASSERT_GT(expected.count, 100u);
        std::vector<uint16_t> band(static_cast<std::size_t>(t.m_nPrintColumns) * 2 * c.holes, 0);
        t.ConvertInto(band.data(), band.size(), 0);
        std::vector<uint8_t> bytes(band.size() * 2);
        for (std::size_t u = 0; u < band.size(); ++u) {
            bytes[2 * u] = static_cast<uint8_t>(band[u]);
            bytes[2 * u + 1] = static_cast<uint8_t>(band[u] >> 8);
        }
        Dots traced = None(t);
        for (const PrintedHeadBit& b : boardsim::SimOlderBoardRows(t).Trace(bytes.data(), bytes.size()))
            traced.Add(b.row, b.column);
        EXPECT_EQ(traced.count, expected.count) << (forward ? "forward" : "backward");
        EXPECT_EQ(Dots::Difference(traced, expected), "") << (forward ? "forward" : "backward");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SimOlderBoardRowsTest,
                         ::testing::Values(LayoutCase{6, 512, 2, false}, LayoutCase{6, 128, 2, false},
                                           LayoutCase{6, 256, 1, false}, LayoutCase{4, 512, 2, false},
                                           LayoutCase{4, 128, 1, false}, LayoutCase{5, 512, 2, false},
                                           LayoutCase{6, 512, 2, true}, LayoutCase{6, 512, 1, true}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             const LayoutCase& c = info.param;
                             return std::to_string(c.colours) + "Colours" + std::to_string(c.holes) +
                                    "NozzlesVersion" + std::to_string(c.printVer) +
                                    (c.pairs ? "Pairs" : "");
                         });

}  // namespace
