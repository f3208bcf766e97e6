// The rows a pass cycle lays per nozzle row, and whether the heads lay a
// job's lines at the job's own pitch: only a whole multiple of the heads'
// lines an inch is laid as the job has it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/LineResolution.h"

namespace {

TEST(LineResolution, TheHeadsLayOnlyWholeMultiplesOfTheirLines) {
    struct Case {
        int yDpi;
        int headLines;
        int factor;
        bool laid;
    };
    const std::vector<Case> cases = {
        {720, 720, 1, true},     {1440, 720, 2, true},  {2160, 720, 3, true},
        {1200, 1200, 1, true},   {2400, 1200, 2, true}, {1200, 400, 3, true},
        // Half the heads' lines: the rounding gives one row a nozzle row, laid
        // at the heads' pitch (the job at half its height).
        {600, 1200, 1, false},   {360, 720, 1, false},
        // One and a half: two rows, laid at two thirds of the job's pitch.
        {1080, 720, 2, false},   {900, 600, 2, false},
        // Below half: no row at all.
        {300, 720, 0, false},    {0, 720, 0, false},
        // Heads without a line resolution lay nothing.
        {720, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.yDpi) + " lines on heads of " + std::to_string(c.headLines));
        EXPECT_EQ(InterlaceFactor(c.yDpi, c.headLines), c.factor);
        EXPECT_EQ(HeadsLayLinesAt(c.yDpi, c.headLines), c.laid);
    }
}

}  // namespace
