// The rows a test print's feeds move the media by, counted one way: the rows
// each pass starts on, the rows the feeds fall short of their steps by and
// the pulses the feeds are sent as agree, also where the heads' real pitch
// is not the nominal resolution and the model's step corrections lengthen
// or shorten every feed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorStepTest.h"

namespace {

using FeedRowsTest = TestPrintTest;

TEST_F(FeedRowsTest, PassRowsShortfallAndPulsesAgree) {
    struct Case {
        double realResolution;  // the heads' real pitch (nominal 720)
        int stepDots;           // the PASS entry's step correction
        int stepMicro;
    };
    const Case cases[] = {
        {720.0, 0, 0},
        {720.0, -3, -7},
        {721.3, 0, 0},
        {718.6, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.realResolution) + " " + std::to_string(c.stepDots) + " " +
                     std::to_string(c.stepMicro));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.RealPrinterResolution = c.realResolution;
        task.m_nPassIndex = 1;
        p.StepPass.assign(p.ToTalPassList.size(), c.stepDots);
        p.StepPassMicro.assign(p.ToTalPassList.size(), c.stepMicro);
        CEightColorStepTest t(&host, &task, 1.0, 0, &glyphs);
        ASSERT_GT(t.m_nPassNum, 2);
        const int passes = t.m_nPassNum;
        const std::vector<long> planned = t.FedRowsBefore(passes, true);
        const std::vector<long> moved = t.FedRowsBefore(passes);
        // The media moves the pulses sent, at the heads' real pitch.
        const double rowsPerPulse = p.GetMmPerPulseY() * c.realResolution / 25.4;
        long pulses = 0, steps = 0;
        for (int pass = 0; pass < passes; ++pass) {
            EXPECT_EQ(planned[static_cast<std::size_t>(pass)], steps) << pass;
            EXPECT_NEAR(moved[static_cast<std::size_t>(pass)], pulses * rowsPerPulse, 0.5) << pass;
            pulses += t.PassStepToDevice(t.GetPassStep(pass));
            steps += t.GetPassStep(pass);
        }
        // Every run of feeds falls short of its steps by what the rows the
        // passes start on tell (the rounding of two counts aside).
        int most = 0;
        for (int from = 0; from < passes; ++from) {
            for (int to = from + 1; to < passes; ++to) {
                const auto at = [](const std::vector<long>& v, int i) {
                    return v[static_cast<std::size_t>(i)];
                };
                const long shortBy = (at(planned, to) - at(planned, from)) -
                                     (at(moved, to) - at(moved, from));
                EXPECT_NEAR(t.FeedShortfall(from, to), std::max(shortBy, 0L), 1)
                    << from << " .. " << to;
                most = std::max(most, t.FeedShortfall(from, to));
            }
        }
        EXPECT_EQ(t.MostFeedShortfall(), most);
    }
}

}  // namespace
