// Labels beside the ticks, lines and marks of a pattern: every dot a pattern
// draws without its labels is still there when the labels are drawn (a label
// knocks out only the solid ink it stands in), on the sample models and on
// larger layouts made from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "boardsim/media/SimBitCount.h"
#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "engine/transfer/CDataTransfer.h"
#include "testprint/CEightColorJetHoleTest.h"
#include "testprint/CEightColorLeanCheck.h"
#include "testprint/CEightColorTestBidiEffect.h"
#include "testprint/CKonicaJetHoleTest.h"
#include "testprint/CKtJetHoleTest.h"
#include "testprint/CPolarisJetHoleTest.h"
#include "testprint/CPolarisTestHoriNew.h"
#include "testprint/CRowCrossJetHoleTest.h"
#include "testprint/CTwoBitJetHoleTest.h"
#include "testprint/CTwoBitTestBidiEffect.h"
#include "testprint/CWCVJetHoleTest.h"
#include "testprint/CxWhiteHeadJetHoleTest.h"
#include "testprint/FamilyTestFactory.h"

namespace {

class LabelInkTest : public TestPrintTest {
protected:
    // The test object built up to its rows with the glyphs given.
    CTestPrintBase& BuildWith(TestMaker make, const GlyphSet& set) {
        auto object = make(&host, &task, 1.0, 0, &set);
        CTestPrintBase& t = *object;
        t.PreparePrint();
        t.InitTransfers(0.0);
        objects.push_back(std::move(object));
        return t;
    }

    // Dots of `plain` that `labelled` lacks (lost), and dots `labelled` adds.
    static void Compare(CDataTransfer& plain, CDataTransfer& labelled, long* lost, long* added) {
        ASSERT_EQ(plain.m_nBandRows, labelled.m_nBandRows);
        ASSERT_EQ(plain.m_nRowBytes, labelled.m_nRowBytes);
        const auto bytes = static_cast<std::size_t>(plain.m_nRowBytes);
        for (int r = 0; r < plain.m_nBandRows; ++r) {
            // Most rows hold no label: only rows that differ are counted.
            if (std::memcmp(plain.m_ppRows[r], labelled.m_ppRows[r], bytes) == 0) continue;
            for (int b = 0; b < plain.m_nRowBytes; ++b) {
                const unsigned a = plain.m_ppRows[r][b], l = labelled.m_ppRows[r][b];
                *lost += boardsim::BitsSet(a & ~l & 0xFFu);
                *added += boardsim::BitsSet(l & ~a & 0xFFu);
            }
        }
    }

    GlyphSet none;  // no glyph files: the patterns draw no labels
};

struct LabelCase {
    const char* name;
    TestMaker make;
};

// The layouts of a sample model: as it is, and its heads renamed to larger
// layouts of colours x groups.
struct InkGrid {
    int colours, groups;
};

TEST_F(LabelInkTest, LabelsKeepEveryDotOfThePatternBesideThem) {
    const LabelCase classes[] = {
        {"Polaris horizontal", &MakeTest<CPolarisTestHoriNew>},
        {"EightColor tilt", &MakeTest<CEightColorLeanCheck>},
        {"EightColor bidirectional", &MakeTest<CEightColorTestBidiEffect>},
        {"TwoBit bidirectional", &MakeTest<CTwoBitTestBidiEffect>},
    };
    const char* models[] = {"Polaris512_V4_CMYKW.ini", "KM1024i_8C.ini"};
    const InkGrid grids[] = {{0, 0}, {8, 4}};
    for (const LabelCase& c : classes) {
        long labelDots = 0;  // the class draws labels somewhere
        for (const char* model : models)
            for (const InkGrid& grid : grids) {
                SCOPED_TRACE(std::string(c.name) + " on " + model + " " +
                             std::to_string(grid.colours) + "x" + std::to_string(grid.groups));
                CGlobalParam& p = Model(model);
                if (grid.colours > 0) GrowHeads(p, grid.colours, grid.groups);
                p.NewTestPicNotUse = 0;
                task.m_nPlanes = p.ColorNo;
                CTestPrintBase& plain = BuildWith(c.make, none);
                CTestPrintBase& labelled = BuildWith(c.make, glyphs);
                ASSERT_EQ(plain.m_nPassNum, labelled.m_nPassNum);
                long lost = 0, added = 0;
                for (int pass = 0; pass < labelled.m_nPassNum; ++pass) {
                    DrawPass(plain, pass);
                    DrawPass(labelled, pass);
                    for (int ch = 0; ch < static_cast<int>(labelled.m_pTransfers.size()); ++ch)
                        Compare(plain.Channel(ch), labelled.Channel(ch), &lost, &added);
                }
                EXPECT_EQ(lost, 0);
                labelDots += added;
                objects.clear();
            }
        EXPECT_GT(labelDots, 0) << c.name;
    }
}

// Labels beside labels: where labels are wider than the line pitch (the
// TwoBit bidirectional labels at one bit a dot) neighbouring heads' labels
// take turns with a second row, a label height and five nozzles further
// in, and every label keeps every dot of its glyph.
TEST_F(LabelInkTest, LabelsBesideLabelsKeepEveryDotOfTheirGlyphs) {
    struct Case {
        const char* model;
        int colours, groups, levels;  // 0: the model's own heads
    };
    const Case cases[] = {
        {"KM512_UVUSB.ini", 0, 0, 0},
        {"KM1024i_8C.ini", 0, 0, 0},
        {"KM1024i_8C.ini", 4, 4, 2},
        {"KM1024i_8C.ini", 2, 6, 3},
    };
    int overlapping = 0;  // cases whose labels are wider than the pitch
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.colours) + "x" +
                     std::to_string(c.groups));
        CGlobalParam& p = Model(c.model);
        if (c.colours > 0) {
            GrowHeads(p, c.colours, c.groups);
            for (std::size_t h = 0; h < p.HeadLevelList.size(); ++h)
                p.HeadLevelList[h] = static_cast<int>(h % c.groups) * c.levels / c.groups;
            p.InvalidateLookupCaches();
        }
        task.m_nPlanes = p.ColorNo;
        auto object = std::make_unique<CTwoBitTestBidiEffect>(&host, &task, 1.0, 0, &glyphs);
        CTwoBitTestBidiEffect& t = *object;
        t.PreparePrint();
        t.InitTransfers(0.0);
        ASSERT_GE(t.LabelPass(), 0);
        ASSERT_EQ(p.PrintHeadRowCWCMode, 0);
        DrawPass(t, t.LabelPass());
        const int N = p.GroupNo, w = t.m_nLabelGlyphW, h = t.m_nLabelGlyphH;
        // As many nozzles further in as the feeds before the label pass fall
        // short of their steps, clear of the lines a feed away.
        const int top = p.HeadHoleNo - h - 5 - t.FeedShortfall(0, t.m_nPassNum - 1);
        if (8 * w > t.m_Lines.pitch) ++overlapping;
        for (int ch = 0; ch < p.ColorNo; ++ch) {
            SCOPED_TRACE(ch);
            std::set<Dot> want;
            if (!(t.WhiteApart() && ch >= p.ColorNo - p.WhiteColorNo))
                for (int k = 0; k < N; ++k) {
                    auto glyph = t.ReadColourLabelGlyph(ch, k, 2);
                    // From the byte that holds the label's first column,
                    // upright from nozzle `top`, every second line's a row
                    // further in where the labels are wider than the pitch.
                    const int i = ch * N + k;
                    const int left = (t.m_Lines.LineX(i) - 4 * w - 20) / 8 * 8;
                    const int row = 8 * w > t.m_Lines.pitch && i % 2 == 1 ? top - h - 5 : top;
                    want.merge(UprightGlyphDots(t.LabelGroup(), left, row, glyph.get(), w, h));
                }
            EXPECT_EQ(InkedDots(t.Channel(ch)), want);
        }
    }
    EXPECT_GT(overlapping, 0);
}

// The labels of the nozzle checks stand in the solid block of their head
// (a grey block at two bits a dot), some of them from its first column:
// each shows knocked out, its bytes exactly the glyph's, upright in the
// head's rows from the middle less half a label (or, where the blocks of
// several passes land on the same rows, from the rows nearest it that the
// other passes' labels leave).
TEST_F(LabelInkTest, NozzleCheckLabelsShowKnockedOutOfTheirBlocks) {
    struct Case {
        const char* name;
        TestMaker make;
        const char* model;
        int bits, isDebug;
    };
    const Case cases[] = {
        {"RowCross", &MakeTest<CRowCrossJetHoleTest>, "KM1024i_8C.ini", 1, 0},
        {"xWhite", &MakeTest<CxWhiteHeadJetHoleTest>, "KM512_UVUSB.ini", 1, 0},
        {"Polaris", &MakeTest<CPolarisJetHoleTest>, "Polaris512_CMYKW.ini", 1, 0},
        {"Kt", &MakeTest<CKtJetHoleTest>, "KM512_UVUSB.ini", 1, 0},
        {"Konica", &MakeTest<CKonicaJetHoleTest>, "KM512_UVUSB.ini", 1, 0},
        {"WCV", &MakeTest<CWCVJetHoleTest>, "KM1024i_8C.ini", 1, 0},
        {"WCV grey", &MakeTest<CWCVJetHoleTest>, "RicohGen5_CMYK2WV.ini", 2, 0},
        {"EightColor debug", &MakeTest<CEightColorJetHoleTest>, "KM1024i_8C.ini", 1, 1},
        {"EightColor grey", &MakeTest<CEightColorJetHoleTest>, "KM1024i_8C.ini", 2, 1},
        {"TwoBit grey, three sizes", &MakeTest<CTwoBitJetHoleTest>, "KyoceraKJ4A_CMYK.ini", 2, 0},
        {"TwoBit grey", &MakeTest<CTwoBitJetHoleTest>, "KM512_UVUSB.ini", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGlobalParam& p = Model(c.model);
        p.IsDebug = c.isDebug;
        SetTask(p.CaliResolutionX, p.PrinterResolution, c.bits);
        task.m_nPlanes = p.ColorNo;
        CTestPrintBase& t = BuildWith(c.make, glyphs);
        const int H = p.HeadHoleNo, w = t.m_nLabelGlyphW, h = t.m_nLabelGlyphH;
        const int colours = p.ColorNo - p.WhiteColorNo;
        // Heads of the colour channels that drew a block, and those whose
        // label was found.
        std::set<std::pair<int, int>> drawn, found;
        for (int pass = 0; pass < t.m_nPassNum; ++pass) {
            DrawPass(t, pass);
            for (int ch = 0; ch < colours; ++ch) {
                CDataTransfer& rows = t.Channel(ch);
                for (int g = 0; g < p.GroupNo; ++g) {
                    const std::vector<int>& nozzleRow = rows.m_pHeads[static_cast<std::size_t>(g)].m_pNozzleRow;
                    const int middle = nozzleRow[static_cast<std::size_t>(H / 2)];
                    if (std::none_of(rows.m_ppRows[middle], rows.m_ppRows[middle] + rows.m_nRowBytes,
                                     [](unsigned char b) { return b != 0; }))
                        continue;
                    drawn.emplace(ch, g);
                    auto glyph = t.ReadColourLabelGlyph(ch, g, 2);
                    for (int top = 0; top + h <= H && !found.count({ch, g}); ++top)
                        for (int at = 0; at + w <= rows.m_nRowBytes; ++at) {
                            bool same = true;
                            for (int y = 0; y < h && same; ++y) {
                                const int n = GlyphRowNozzle(top, h, y);
                                const int r = nozzleRow[static_cast<std::size_t>(n)];
                                same = std::memcmp(rows.m_ppRows[r] + at, glyph.get() + y * w,
                                                   static_cast<std::size_t>(w)) == 0;
                            }
                            if (same) {
                                found.emplace(ch, g);
                                break;
                            }
                        }
                }
            }
        }
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(found, drawn);
        objects.clear();
    }
}

}  // namespace
