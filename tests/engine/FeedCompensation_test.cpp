// Whole-flat feed compensation and the print X-range checks, case by case.

#include "engine/FeedCompensation.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/PrintXRangeCheck.h"

namespace {

class FeedCompensationTest : public EngineTest {
protected:
    FeedCompensationTest() {
        param->PrintVer = 5;
        param->MmPerPulseY = 0.001;  // 1000 pulses a millimetre
        param->IsReversePrint = 0;
        param->StepForWholeFlat = {0.1, 0.2, 0.3};
        ResetFeedCompensation();
    }

    // The feed (pulses) after compensation of a feed of mm millimetres
    // starting at the bed position start.
    int Compensate(double start, double mm) {
        g_feedStart = start;
        int feed = static_cast<int>(mm * 1000);
        GetFeedCompensation(*param, &feed);
        return feed;
    }
};

TEST_F(FeedCompensationTest, AFeedInsideOneCellGetsItsShareOfThatCell) {
    // 12 to 17 mm: (5 / 10) x 0.2 mm.
    EXPECT_EQ(Compensate(12, 5), 5000 + 100);
    EXPECT_DOUBLE_EQ(g_feedDone, 5.0);
}

TEST_F(FeedCompensationTest, AFeedAcrossCellsTakesEachCellsShare) {
    // 8 to 23 mm: 0.2 x 0.1 + 1.0 x 0.2 + 0.3 x 0.3 = 0.31 mm.
    EXPECT_NEAR(Compensate(8, 15), 15000 + 310, 1);
}

TEST_F(FeedCompensationTest, FeedsFollowEachOtherFromWhereTheLastEnded) {
    g_feedStart = 0;
    int first = 5000;
    GetFeedCompensation(*param, &first);  // 0 to 5 mm in cell 0
    int second = 10000;
    GetFeedCompensation(*param, &second);  // 5 to 15 mm: 0.5 x 0.1 + 0.5 x 0.2
    EXPECT_EQ(first, 5000 + 50);
    EXPECT_EQ(second, 10000 + 150);
    EXPECT_DOUBLE_EQ(g_feedDone, 15.0);
}

TEST_F(FeedCompensationTest, AStretchPastTheTableCountsTheLastCellOnlyWithItsShare) {
    // 15 to 37 mm: cells 1 and 2 (the end clamped to the last cell):
    // 0.5 x 0.2 + 0.7 x 0.3.
    EXPECT_NEAR(Compensate(15, 22), 22000 + 310, 1);
}

TEST_F(FeedCompensationTest, ReverseFeedRunsTowardsZeroAndStopsThere) {
    param->IsReversePrint = 1;
    // Start 5 mm, feed 10 mm: 0 to 5 mm, (5 / 10) x 0.1.
    EXPECT_EQ(Compensate(5, 10), 10000 + 50);
    EXPECT_DOUBLE_EQ(g_feedDone, 10.0);
}

TEST_F(FeedCompensationTest, OnlyFlatbedMachinesAreCompensated) {
    for (int version : {3, 4, 6}) {
        param->PrintVer = version;
        ResetFeedCompensation();
        EXPECT_EQ(Compensate(12, 5), 5000) << version;
        EXPECT_EQ(g_feedDone, 0.0);
    }
    param->PrintVer = 7;
    EXPECT_EQ(Compensate(12, 5), 5100);
}

TEST_F(FeedCompensationTest, WithoutATableTheFeedStaysButIsCounted) {
    param->StepForWholeFlat.clear();
    EXPECT_EQ(Compensate(12, 5), 5000);
    EXPECT_DOUBLE_EQ(g_feedDone, 5.0);
}

// ---- X range -------------------------------------------------------------------

class XRangeTest : public EngineTest {
protected:
    XRangeTest() : check(*param, &board) {
        CGlobalParam& p = *param;
        p.MaxOrigin = 100;
        p.MaxPrintWidth = 1000;
        p.Origin = 1;
        p.OriginPrintStyle = 0;
        p.MultiOriginIndex = 0;
        p.OriginPos = 200;
        p.OriginPosX02 = 400;
        p.IfSpacePrint = 0;
        p.SpaceBeforePic = 20;
        p.SpaceAfterPic = 30;
        p.MediaLimit = 0;
        p.MediaPos = 250;
        p.MediaWidth = 300;
        p.EdgeRefuseWidth = 10;
        p.PaperPosList = {300};
        p.MmPerPulseX = 0.01;
        p.SensorToUvDist = 0;
        p.HeadToSensorDist = 50;
        p.MaxAccDist = 30;
        p.HeadHoriPosList.clear();
        p.PrinterSeries = "";
        p.IsReversePrint = 0;
        task.m_nPrintXDpi = 360;
    }
    // 450 bytes: 3600 dots at 360 dpi, 254 mm.
    static constexpr int kBytes = 450;
    PrintXRangeCheck check;
};

struct RangeCase {
    const char* name;
    int station;
    int style;
    double origin;  // OriginPos, or OriginPosX02 on station 2
    int spaces;
    int mediaLimit;
    bool fits;
};

class XRangeCaseTest : public XRangeTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(XRangeCaseTest, TheJobFitsOrNot) {
    const RangeCase& c = GetParam();
    param->MultiOriginIndex = c.station;
    param->OriginPrintStyle = c.style;
    param->OriginPos = c.origin;
    param->OriginPosX02 = static_cast<int>(c.origin);
    param->IfSpacePrint = c.spaces;
    param->MediaLimit = c.mediaLimit;
    EXPECT_EQ(check.CheckPrintWidthInRange(kBytes, task), c.fits ? RangeVerdict::Fits : RangeVerdict::OutOfRange);
}

INSTANTIATE_TEST_SUITE_P(Origins, XRangeCaseTest,
                         ::testing::Values(
                             // Station 1 from its origin: 200..454 in 100..1100.
                             RangeCase{"Station1Fits", 0, 0, 200, 0, 0, true},
                             RangeCase{"Station1PastTheEnd", 0, 0, 900, 0, 0, false},
                             // The spaces widen the far end: 800..1104.
                             RangeCase{"Station1SpacesAtTheFarEnd", 0, 0, 800, 1, 0, false},
                             RangeCase{"Station1WithoutSpaces", 0, 0, 800, 0, 0, true},
                             // Station 2 towards 0 from its origin: 146..400.
                             RangeCase{"Station2Fits", 1, 0, 400, 0, 0, true},
                             // The spaces widen the near end: 96..400.
                             RangeCase{"Station2SpacesAtTheNearEnd", 1, 0, 400, 1, 0, false},
                             RangeCase{"UnknownStation", 2, 0, 200, 0, 0, false},
                             // Media style from the paper position 300: 300..554.
                             RangeCase{"MediaLimitFits", 0, 1, 0, 0, 1, true},
                             RangeCase{"MediaLimitNoRoomForSpaces", 1, 1, 0, 1, 1, false},
                             RangeCase{"MediaStyleWithoutLimit", 0, 1, 0, 1, 0, true},
                             RangeCase{"UnknownStyle", 0, 2, 200, 0, 0, false}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                             return info.param.name;
                         });

TEST_F(XRangeTest, WithoutAFixedOriginTheCarriagePositionIsAsked) {
    param->Origin = 0;
    param->SensorToUvDist = 10;
    board.xPosition = 19000;  // 190 mm + 10 mm
    EXPECT_EQ(check.CheckPrintWidthInRange(kBytes, task), RangeVerdict::Fits);
    EXPECT_EQ(check.CarriageXPos(), 19000);
    EXPECT_EQ(board.CountCommand(CMD_GET_X_POSITION), 1);
    board.xPosition = 90000;
    EXPECT_EQ(check.CheckPrintWidthInRange(kBytes, task), RangeVerdict::OutOfRange);
    // No answer: nothing is known to fit, nor found too wide.
    board.silent = true;
    board.xPosition = 19000;
    EXPECT_EQ(check.CheckPrintWidthInRange(kBytes, task), RangeVerdict::NoAnswer);
    EXPECT_EQ(check.CarriageXPos(), std::nullopt) << "no position kept from the last check";
}

TEST_F(XRangeTest, ThePcieCheckMeasuresTheCarriageRunAgainstTheBoardsTravel) {
    // Start c = (200 - 50 - 30) / 0.01 = 12000 pulses; run (254 + 60 + 5) mm.
    board.xTravel = 44000;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits);
    EXPECT_EQ(board.CountCommand(CMD_QUERY_X_TRAVEL), 1);
    board.xTravel = 43000;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange);
    // The margin of the "ZRN" series moves the start by 15 mm.
    board.xTravel = 44000;
    param->PrinterSeries = "ZRN";
    param->ZRNIfUseMargin = 1;
    param->ZRNMarginX = 15;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange);
    param->IsReversePrint = 1;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits);
}

// Printing from where the carriage stands, at its home, on a machine whose
// sensor lies exactly a run-up beyond the heads (SensorToUvDist 180 =
// HeadToSensorDist 100 + MaxAccDist 80, as the two-card sample model): the
// run starts at pulse 0, which the carriage reaches, so the job fits; so does
// a run that ends exactly at the end of the travel. Half-millimetre pulses
// keep the sums exact: the run is (254 + 2 x 80 + 5) / 0.5 = 838 pulses.
TEST_F(XRangeTest, ThePcieCheckTakesTheWholeTravelFromHomeToItsEnd) {
    param->Origin = 0;
    param->MmPerPulseX = 0.5;
    param->SensorToUvDist = 180;
    param->HeadToSensorDist = 100;
    param->MaxAccDist = 80;
    board.xPosition = 0;
    board.xTravel = 100000;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits) << "a run from home";
    board.xTravel = 838;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits) << "a run to the travel's end";
    board.xTravel = 837;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange) << "a run past the travel's end";
    // A run-up that would start behind home does not fit.
    board.xTravel = 100000;
    param->SensorToUvDist = 179;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange);
    board.xPosition = 2;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits) << "a carriage 1 mm further on";
}

TEST_F(XRangeTest, WithoutATravelThePcieCheckUsesThePrintRange) {
    board.xTravel = 0;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits);
    param->OriginPos = 900;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange);
    param->OriginPrintStyle = 1;
    param->MediaLimit = 1;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits);
    param->MediaWidth = 290;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange);
}

}  // namespace

namespace {

// A board that does not answer is no job too wide: from where the carriage
// stands nothing is judged (no answer); from the fixed origin the job is
// judged against the configured range alone, which is said only when it
// fits.
TEST_F(XRangeTest, ThePcieCheckOfASilentBoardJudgesNothingItWasNotTold) {
    board.silent = true;
    param->Origin = 0;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::NoAnswer);
    EXPECT_EQ(check.CarriageXPos(), std::nullopt);
    EXPECT_FALSE(check.FitsOnSettingsOnly()) << "a refused job is told why, not how it was judged";
    param->OriginPrintStyle = 1;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::NoAnswer);

    param->OriginPrintStyle = 0;
    param->Origin = 1;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits);
    EXPECT_TRUE(check.FitsOnSettingsOnly());
    param->OriginPos = 900;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::OutOfRange);
    EXPECT_FALSE(check.FitsOnSettingsOnly());

    board.silent = false;
    board.xTravel = 44000;
    param->OriginPos = 200;
    EXPECT_EQ(check.CheckPrintXRangePcie(kBytes, task), RangeVerdict::Fits);
    EXPECT_FALSE(check.FitsOnSettingsOnly()) << "judged on the board's travel";
}

TEST_F(XRangeTest, ANoAnswerIsRefusedAsSuchAndARangeRefusalSaysWhatToChange) {
    CGlobalParam& p = *param;
    p.Origin = 0;
    EXPECT_EQ(PrintXRangeCheck::RefusalStringId(p, RangeVerdict::OutOfRange), 62414);
    EXPECT_EQ(PrintXRangeCheck::RefusalStringId(p, RangeVerdict::NoAnswer),
              PrintXRangeCheck::kStrCarriageUnanswered);
    p.Origin = 1;
    EXPECT_EQ(PrintXRangeCheck::RefusalStringId(p, RangeVerdict::OutOfRange), 62413);
}

}  // namespace
