// The Kt vertical alignment of the white layout: where the colours' heads
// and the white heads meet, the colours mark their last nozzle and the
// white heads their first, at fixed columns.

#include <gtest/gtest.h>

#include "KonicaFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKtVertTest.h"

namespace {

using KtVertWhiteTest = TestPrintTest;

TEST_F(KtVertWhiteTest, JoinMarksOnTheFirstAndLastNozzles) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");
    p.ColorNo = 5;
    p.WhiteColorNo = 1;
    p.WhiteHeadVerPos = 1;
    CKtVertTest& t = Build<CKtVertTest>();
    ASSERT_EQ(t.Role(6), 4);
    EXPECT_EQ(t.m_nPassNum, 3);
    DrawPass(t, 0);
    struct Mark {
        int channel, nozzle, from0, to0, from1, to1;
    };
    const Mark marks[] = {
        {0, 511, 100, 500, 2600, 3000}, {1, 511, 600, 1000, 3100, 3500},
        {2, 511, 1100, 1500, 3600, 4000}, {3, 511, 1600, 2000, 4100, 4500},
        {4, 0, 0, 2100, 2500, 4600},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.channel);
        const std::set<Dot> dots = InkedDots(t.Channel(m.channel));
        std::set<Dot> row;
        for (const Dot& d : dots)
            if (std::get<1>(d) == m.nozzle) row.insert(d);
        std::set<Dot> want;
        for (int x = m.from0; x <= m.to0; ++x) want.emplace(0, m.nozzle, x);
        for (int x = m.from1; x <= m.to1; ++x) want.emplace(1, m.nozzle, x);
        EXPECT_EQ(row, want) << DotDifference(row, want);
    }
    // The white channel draws nothing else in pass 0.
    EXPECT_EQ(InkedDots(t.Channel(4)).size(), 2u * 2101u);
}

}  // namespace
