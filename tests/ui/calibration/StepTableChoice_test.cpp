// The step tables of a white mode and the fine value's conversion.

#include "ui/calibration/StepTableChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/CalibrationRecord.h"

namespace {

// The cases hold addresses of members of r, so each check shows which list is picked, whatever the
// lists contain.
TEST(StepTableChoiceTest, WhiteModeAndRollerPickTheLists) {
    CalibrationRecord r;
    struct Case {
        int mode;
        bool roller;
        std::vector<int>* step;
        std::vector<int>* micro;
    };
    // Modes 0 and 1 share the plain lists, and the roller flag switches both the step list and the
    // micro list to their roller twins. Modes 5 and -1 give two null pointers, so a caller must
    // test the pair before use.
    const Case cases[] = {
        {0, false, &r.StepPass, &r.StepPassMicro},
        {1, false, &r.StepPass, &r.StepPassMicro},
        {1, true, &r.StepPassRoller, &r.StepPassMicroRoller},
        {2, false, &r.StepPass_CW, &r.StepPassMicro_CW},
        {2, true, &r.StepPassRoller_CW, &r.StepPassMicroRoller_CW},
        {3, false, &r.StepPass_CWC, &r.StepPassMicro_CWC},
        {4, true, &r.StepPassRoller_CWKWC, &r.StepPassMicroRoller_CWKWC},
        {5, false, nullptr, nullptr},
        {-1, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const StepListPair pair = SelectStepLists(r, c.mode, c.roller);
        EXPECT_EQ(pair.step, c.step) << c.mode << " " << c.roller;
        EXPECT_EQ(pair.micro, c.micro) << c.mode << " " << c.roller;
    }
}

// The index is the first argument plus the second times the third: 2 + 1 * 6 = 8. A negative first
// or second argument gives -1 instead of an index.
TEST(StepTableChoiceTest, EntryIndexCountsFeatherRowsOfPasses) {
    EXPECT_EQ(StepEntryIndex(2, 1, 6), 8);
    EXPECT_EQ(StepEntryIndex(0, 0, 6), 0);
    EXPECT_EQ(StepEntryIndex(-1, 0, 6), -1);
    EXPECT_EQ(StepEntryIndex(1, -1, 6), -1);
}

// The count is mm * 20 / pulse, so 0.1 mm at 0.0423 gives 47.28 and is stored as 47. With truncate
// set, 47.9 drops to 47 and -47.9 to -47, towards zero on both sides.
TEST(StepTableChoiceTest, FineValueBecomesTwentiethsOfAPulse) {
    struct Case {
        double mm;
        double pulse;
        bool truncate;
        bool ok;
        int count;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.1, 0.0423, false, true, 47},  // 47.28
        {-0.1, 0.0423, false, true, -47},
        {0.1007, 0.0423, false, true, 48},  // 47.61 rounds up
        {47.9 * 0.05 / 20, 0.05, true, true, 47},
        {-47.9 * 0.05 / 20, 0.05, true, true, -47},
        {0.1, 0.0, false, false, 0},  // no pulse length: refused
        {0.1, -0.04, false, false, 0},
        {1e12, 0.0423, false, false, 0},  // beyond an int
        {inf, 0.0423, false, false, 0},
        {0.1, std::nan(""), false, false, 0},
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(MicroMmToCount(c.mm, c.pulse, c.truncate, count), c.ok) << c.mm << " " << c.pulse;
        // For refused input only the return value is checked; what is left in count is not part of
        // the test.
        if (c.ok) {
            EXPECT_EQ(count, c.count) << c.mm << " " << c.pulse;
        }
    }
}

}  // namespace
