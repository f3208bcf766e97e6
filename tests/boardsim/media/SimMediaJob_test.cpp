// The stand-in's media geometry for a job's shape: a shape it can place gives
// the heads' band rows; one it cannot place is refused with a reason, never
// rebuilt as a blank media (a blank media would read as "every dot missing"
// and hide what went wrong).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "config/CGlobalParam.h"
#include "EightColourModelFixture.h"

namespace {

using boardsim::SimJobShape;
using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

class SimMediaJobTest : public EightColourModelTest {};

TEST_F(SimMediaJobTest, TheModelIsTheOneTheCasesAreWorkedFor) {
    ASSERT_EQ(param->HeadHoleNo, 1024);
    ASSERT_EQ(param->GroupNo, 2);
    ASSERT_EQ(param->PrinterResolution, 720);
    ASSERT_EQ(param->ColorNo, 8);
    ASSERT_GE(param->PrintVer, 3);
}

TEST_F(SimMediaJobTest, ShapesItCanPlaceGiveTheHeadsBandRows) {
    struct Case {
        SimJobShape shape;
        int bandRows;  // nozzles x (Y dpi / 720) x groups
    };
    const std::vector<Case> cases = {
        {{540, 720, 1, 8, 40, 400}, 1024 * 1 * 2},
        {{720, 1440, 1, 8, 40, 400}, 1024 * 2 * 2},
        {{1440, 2160, 1, 4, 16, 0}, 1024 * 3 * 2},
        {{720, 720, 2, 8, 40, 10}, 1024 * 1 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.xDpi) + "x" + std::to_string(c.shape.yDpi));
        SimMediaJob job(*param, c.shape);
        EXPECT_EQ(job.Error(), "");
        EXPECT_EQ(job.Channels(), 8);
        EXPECT_EQ(job.BandRows(), c.bandRows);
    }
}

TEST_F(SimMediaJobTest, ShapesItCannotPlaceAreRefusedWithTheirReason) {
    struct Case {
        SimJobShape shape;
        const char* reason;  // a part of the error text
    };
    const std::vector<Case> cases = {
        // A header read with a print type name's "540x720" taken as "540*720"
        // leaves the Y resolution 0: the heads' rows came out 0 and every
        // pass traced to nothing.
        {{540, 0, 1, 8, 40, 400}, "no resolution"},
        {{0, 720, 1, 8, 40, 400}, "no resolution"},
        // 300 dpi against the heads' 720: no whole row of the heads.
        {{540, 300, 1, 8, 40, 400}, "gives the heads no rows"},
        // Half and one and a half of the heads' 720 lines: their rows were
        // laid at the heads' pitch, not the job's.
        {{540, 360, 1, 8, 40, 400}, "no whole multiple of the heads' 720"},
        {{1080, 1080, 1, 8, 40, 400}, "no whole multiple of the heads' 720"},
        {{540, 720, 3, 8, 40, 400}, "3 bits"},
        {{540, 720, 1, 0, 40, 400}, "outside 1-8"},
        {{540, 720, 1, 9, 40, 400}, "outside 1-8"},
        {{540, 720, 1, 8, 0, 400}, "hold nothing"},
        {{540, 720, 1, 8, 40, -1}, "hold nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.xDpi) + "x" + std::to_string(c.shape.yDpi) + " " + c.reason);
        SimMediaJob job(*param, c.shape);
        EXPECT_NE(job.Error().find(c.reason), std::string::npos) << job.Error();
        // Composing it gives the reason instead of an empty media.
        SimMediaImage image;
        std::string error;
        boardsim::SimPass pass;
        pass.travel = 1000;
        const std::vector<uint8_t> inked(64, 0xff);
        pass.data[0].Append(inked.data(), inked.size());
        EXPECT_FALSE(SimMediaImage::Compose(job, {pass}, 0, &image, &error));
        EXPECT_EQ(error, job.Error());
    }
}

// A pass whose data the board let go (its kept-data budget) is refused with
// its number: composed, its rows would be blank as though never sent.
TEST_F(SimMediaJobTest, PassesWhoseDataWasNotKeptWholeAreRefused) {
    SimMediaJob job(*param, {720, 720, 1, 8, 40, 10});
    ASSERT_EQ(job.Error(), "");
    struct Case {
        uint64_t sent;     // bytes the board took for the pass
        uint64_t unknown;  // of them, bytes whose content it let go
        bool forgotten;    // the pass's data let go afterwards
        bool composes;
    };
    const Case cases[] = {
        {0, 0, false, true},    // a pass without data
        {64, 0, false, true},   // kept whole
        {64, 0, true, false},   // let go
        {64, 32, false, false}, // partly let go before the pass took it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sent) + " sent, " + std::to_string(c.unknown) + " unknown");
        boardsim::SimPass first, second;
        first.index = 6;
        second.index = 7;
        const std::vector<uint8_t> bytes(c.sent - c.unknown, 0x11);
        second.data[0].AppendUnknown(c.unknown);
        second.data[0].Append(bytes.data(), bytes.size());
        if (c.forgotten) second.data[0].Forget();
        SimMediaImage image;
        std::string error;
        EXPECT_EQ(SimMediaImage::Compose(job, {first, second}, 0, &image, &error), c.composes);
        if (!c.composes) {
            EXPECT_NE(error.find("Pass 7 "), std::string::npos) << error;
        }
    }
}

// What the board learns of a job and what the stand-in takes for the rest.
// The carriage's print speed of the job's set-up picks the speed entry of
// the job's X resolution (720 dpi: 8, 6, 4), whose horizontal calibration
// the heads sit by; no speed, or one the list lacks, keeps the first entry.
TEST_F(SimMediaJobTest, TheCarriageSpeedPicksTheSpeedEntryOfTheCalibration) {
    const SimJobShape shape{720, 720, 1, 8, 40, 10};
    const std::pair<int, int> cases[] = {{8, 0}, {6, 1}, {4, 2}, {0, 0}, {7, 0}};
    for (const auto& [speed, index] : cases) {
        boardsim::SimPass pass;
        pass.carriageSpeed = speed;
        EXPECT_EQ(boardsim::SimJobSettings::FromBoard(*param, shape, {pass}).speedIndex, index)
            << "speed " << speed;
    }
}

// The model's feed correction of the step, in feed pulses: File > Open gives
// a 720x720 file the print mode "720x720 3PASS" (3 passes, entry 1 of the
// pass list) and the model feathers by 512 lines, past the tables' last row
// (256 lines, row 4), so entry 32 + 1: StepPass 1 dot at 720 dpi and
// StepPassMicro -3 twentieths of a pulse of 0.0025 mm, 14.111 - 0.15 pulses.
TEST_F(SimMediaJobTest, CalibratedFeedsSlipByTheCorrectionOfTheOpenedTasksMode) {
    const SimJobShape shape{720, 720, 1, 8, 40, 10};
    boardsim::SimJobSettings settings;
    settings.calibratedFeeds = true;
    SimMediaJob calibrated(*param, shape, boardsim::SimHeads::AsCalibrated, settings);
    ASSERT_EQ(calibrated.Error(), "");
    EXPECT_NEAR(calibrated.FeedSlipPulses(), 25.4 / 720 / 0.0025 - 0.15, 1e-6);
    // A test pattern's feeds, or a job composed without settings, move the
    // medium their pulses.
    EXPECT_EQ(SimMediaJob(*param, shape).FeedSlipPulses(), 0.0);
}

}  // namespace
