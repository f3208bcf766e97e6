// The tilt checks and bidirectional tests of larger head layouts than their
// fixed widths were made for: every channel's marks and lines print whole
// inside the job, none clipped at its edge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKtTestBidiEffect.h"
#include "testprint/CPolarisLeanCheck.h"
#include "testprint/CPolarisTestBidiEffect.h"
#include "testprint/CRowCrossLeanCheck.h"
#include "testprint/CRowCrossTestBidiEffect.h"

namespace {

using PatternWidthsTest = TestPrintTest;

struct WidthCase {
    const char* name;
    int colours, groups;
    std::vector<int> channelPasses;  // passes that draw the same marks for every channel
    int referenceLines;              // lines of channel 0's reference pass 0 (0: none)
    int linePitch, firstLine;
};

TEST_F(PatternWidthsTest, EveryChannelsMarksPrintWholeInsideTheJob) {
    const WidthCase cases[] = {
        {"Polaris tilt", 6, 4, {0, 1}, 0, 0, 0},
        {"RowCross tilt", 6, 4, {0, 1}, 0, 0, 0},
        {"RowCross bidirectional", 6, 4, {2, 3}, 24, 300, 200},
        {"Polaris bidirectional", 6, 4, {2, 3}, 24, 200, 200},
        // (No bands for 1024-nozzle heads: only the reference lines print.)
        {"Kt bidirectional", 8, 2, {}, 16, 300, 200},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.colours) + "x" +
                     std::to_string(c.groups));
        CGlobalParam& p = Model("KM1024i_8C.ini");
        GrowHeads(p, c.colours, c.groups);
        p.NewTestPicNotUse = 0;
        task.m_nPlanes = p.ColorNo;
        task.m_nBytesPerRow = 400;
        const std::string name = c.name;
        CTestPrintBase* t = nullptr;
        if (name == "Polaris tilt") t = &Build<CPolarisLeanCheck>();
        if (name == "RowCross tilt") t = &Build<CRowCrossLeanCheck>();
        if (name == "RowCross bidirectional") t = &Build<CRowCrossTestBidiEffect>();
        if (name == "Polaris bidirectional") t = &Build<CPolarisTestBidiEffect>();
        if (name == "Kt bidirectional") t = &Build<CKtTestBidiEffect>();
        ASSERT_NE(t, nullptr);
        const int columns = 8 * task.m_nBytesPerRow;
        for (int pass : c.channelPasses) {
            SCOPED_TRACE("pass " + std::to_string(pass));
            DrawPass(*t, pass);
            const std::size_t first = InkedDots(t->Channel(0)).size();
            EXPECT_GT(first, 0u);
            // Each channel draws the same marks a channel's width further on:
            // as many dots as the first, the last channel's included.
            for (int ch = 1; ch < p.ColorNo; ++ch)
                EXPECT_EQ(InkedDots(t->Channel(ch)).size(), first) << "channel " << ch;
        }
        if (c.referenceLines > 0) {
            DrawPass(*t, 0);
            const int last = c.firstLine + (c.referenceLines - 1) * c.linePitch;
            ASSERT_LT(last, columns);
            bool inked = false;
            for (const Dot& d : InkedDots(t->Channel(t->Role(0)))) inked |= std::get<2>(d) == last;
            EXPECT_TRUE(inked) << "reference line at " << last << " of " << columns;
        }
        objects.clear();
    }
}

}  // namespace
