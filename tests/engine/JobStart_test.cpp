// Job start on the board: the print parameters, the red-dot height
// detection, the start sequence and the cylinder start.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using Command = FakeBoard::Command;

// Reduces the recorded commands to their codes in the order sent, so one comparison checks both
// which commands went out and their sequence; parameters are left out.
std::vector<int> Codes(FakeBoard& board) {
    std::vector<int> codes;
    for (const Command& c : board.Commands()) codes.push_back(c.code);
    return codes;
}

class JobStartTest : public EngineTest {
protected:
    // The values all differ, so a field filled from the wrong parameter shows up: a flash
    // frequency taken from FlashAlternation would arrive as 9 instead of 5.
    JobStartTest() {
        param->FlashFrequency = 5;
        param->FlashAlternation = 9;
        param->PurgeFrequency = 6;
        param->SpeedY = 3;
        param->SpeedS = 4;
    }
};

TEST_F(JobStartTest, PrintParametersGoToTheBoardObjectBeforeTheSetUp) {
    task.m_nDirectionIndex = 1;
    task.m_nPrintXDpi = 720;
    task.m_nInterpIndex = 1;  // every pass prints every other column: 360 dpi
    KnownBandJob job = MakeJob(1);
    ASSERT_TRUE(job.SetPrintParamToDevice());
    EXPECT_EQ(board.m_nPrintDirection.load(), 1);
    EXPECT_EQ(board.m_nFlashFrequency, 5);
    EXPECT_EQ(board.m_nPrintResX, 360);
    EXPECT_EQ(board.m_nPurgeFrequency, 6);
    EXPECT_EQ(board.m_nPrintSpeed, 20);  // speed 1 of "10,20,30"
    EXPECT_EQ(board.m_nPrintSpeedY, 3);
    EXPECT_EQ(board.m_nPrintSpeedS, 4);
    // The whole list is compared, so an extra command fails the test as surely as a set-up sent
    // first.
    EXPECT_EQ(Codes(board), (std::vector<int>{836, FakeBoard::kPrintSetup}));
}

TEST_F(JobStartTest, TwoBitJobsTakeTheirSpeedFromTheTwoBitList) {
    task.m_nBitsPerDot = 2;
    task.m_nPrintXDpi = 720;
    // Index 0 of the list quoted in the test above would give 10, so the 41 expected below can
    // only come from another list.
    task.m_nSpeedIndex = 0;
    KnownBandJob job = MakeJob(1);
    ASSERT_TRUE(job.SetPrintParamToDevice());
    EXPECT_EQ(board.m_nPrintSpeed, 41);
}

TEST_F(JobStartTest, ASpeedOutsideTheListKeepsTheJobFromStarting) {
    // The list "10,20,30" has indexes 0 to 2, so 3 is the first one past its end. The call must
    // fail before the set-up command goes out.
    task.m_nSpeedIndex = 3;
    KnownBandJob job = MakeJob(1);
    EXPECT_FALSE(job.SetPrintParamToDevice());
    EXPECT_EQ(board.CountCommand(FakeBoard::kPrintSetup), 0);
}

TEST_F(JobStartTest, LedLampsGetTheirWidthsInPulsesAndTheirDelays) {
    param->UvLampType = 1;
    param->UVlampWidth = 100;
    param->UVPlateWidth = 50;
    param->IfUseOldLightPara = 0;
    param->LeftFrontOpenDelay = 11;
    param->LeftFrontCloseDelay = 12;
    param->LeftRearOpenDelay = 13;
    param->LeftRearCloseDelay = 14;
    param->RightFrontOpenDelay = 15;
    param->RightFrontCloseDelay = 16;
    param->RightRearOpenDelay = 17;
    param->RightRearCloseDelay = 18;
    KnownBandJob job = MakeJob(1);
    ASSERT_TRUE(job.SetPrintParamToDevice());
    const std::vector<Command> c = board.Commands();
    // One command before the widths, two widths, four delays and one command after them. The check
    // is fatal because the lines below index into the list.
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[1].code, CMD_LAMP_WIDTH);
    EXPECT_EQ(c[1].p1, 10000);
    EXPECT_EQ(c[2].code, CMD_LAMP_PLATE_WIDTH);
    EXPECT_EQ(c[2].p1, 5000);
    // Each row is one lamp: 0 for left or 1 for right, 0 for front or 1 for rear, then its open
    // and close delay. Right front is therefore {1, 0, 15, 16}.
    const int delays[4][4] = {{0, 0, 11, 12}, {0, 1, 13, 14}, {1, 0, 15, 16}, {1, 1, 17, 18}};
    for (int i = 0; i < 4; ++i) {
        const Command& d = c[3 + i];
        EXPECT_EQ(d.code, CMD_LAMP_DELAY);
        EXPECT_EQ((std::vector<int>{d.p1, d.p2, d.p3, d.p4}),
                  (std::vector<int>(delays[i], delays[i] + 4)));
    }

    // The same job is set up a second time, so the list has to be emptied for the sequence and the
    // indexes below to hold.
    board.ClearCommands();
    // With this switch on, a single margins command takes the place of the four delay commands.
    // Margins are scaled like the widths, by 100 pulses a unit: 20 becomes 2000.
    param->IfUseOldLightPara = 1;
    param->UVMarginLeft = 20;
    param->UVMarginRight = 30;
    ASSERT_TRUE(job.SetPrintParamToDevice());
    EXPECT_EQ(Codes(board), (std::vector<int>{836, CMD_LAMP_WIDTH, CMD_LAMP_PLATE_WIDTH,
                                              CMD_LAMP_MARGINS, FakeBoard::kPrintSetup}));
    EXPECT_EQ(board.Commands()[3].p1, 2000);
    EXPECT_EQ(board.Commands()[3].p2, 3000);
}

TEST_F(JobStartTest, RedDotPositioningOnlyOnOddBoardVersions) {
    // An even version returns 0 without sending anything; the odd version 3 below runs the whole
    // sequence and returns 1.
    param->PrintVer = 4;
    KnownBandJob job = MakeJob(1);
    EXPECT_EQ(job.GotoRedDotPos(), 0);
    EXPECT_TRUE(board.Commands().empty());

    param->PrintVer = 3;
    param->XRedDotPos = 10;
    param->MaxAccDist = 30;
    param->HeadToSensorDist = 50;
    param->SensorToUvDist = 200;  // the carriage target falls below 0
    param->YRedDotPos = 30;
    EXPECT_EQ(job.GotoRedDotPos(), 1);
    const std::vector<Command> c = board.Commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].code, CMD_LIFT_MOVE);
    EXPECT_EQ(c[1].code, CMD_MOVE_X_TO);
    // A target below 0 is held at 0 and the move is still sent, so the sequence keeps its five
    // commands.
    EXPECT_EQ(c[1].p1, 0);
    EXPECT_EQ(c[2].code, CMD_MOVE_Y_BY);
    EXPECT_EQ(c[2].p1, 5000);
    EXPECT_EQ(c[3].code, CMD_DETECT_HEIGHT);
    EXPECT_EQ(c[4].code, CMD_MOVE_Y_STEP);
    EXPECT_EQ(c[4].p1, 5000);
}

TEST_F(JobStartTest, RedDotPositioningGivesUpWhenTheMachineDropsOffline) {
    param->PrintVer = 3;
    // A silent board still records what it is sent but does not report it done, so the positioning
    // stays in its wait for the lift.
    board.silent = true;
    KnownBandJob job = MakeJob(1);
    // The machine drops off once the lift move went out, while the positioning
    // waits for it.
    std::thread drop([&] {
        // EXPECT and not ASSERT: a fatal failure would return from the lambda before the state is
        // set, and the positioning would lose the event that ends its wait.
        EXPECT_TRUE(stelmar_test::WaitUntil([&] { return board.CountCommand(CMD_LIFT_MOVE) > 0; }));
        frame.state = PrintFrame::kOffline;
    });
    EXPECT_EQ(job.GotoRedDotPos(), 0);
    drop.join();
    // The lift move stands alone: once the wait is given up, neither the carriage nor the feed is
    // moved.
    EXPECT_EQ(Codes(board), std::vector<int>{CMD_LIFT_MOVE});
}

TEST_F(JobStartTest, TheStartSequenceDetectsTheHeightMovesToTheStartAndStartsTheBoard) {
    param->PrintVer = 3;
    param->CarriageIfInstall = 1;
    param->Origin = 1;
    param->CarriageAutoDetectHeight = 1;
    KnownBandJob job(&frame, &view, &task, 1, 64, &log);
    job.m_nStartPos = 777;
    ASSERT_TRUE(job.StartOnBoard());
    EXPECT_EQ(g_bFirstMoveDone, 1);
    const std::vector<int> codes = Codes(board);
    // Five commands of the red-dot positioning, as in the test above, then the four of the start
    // itself, which is why the comparison below begins at index 5.
    ASSERT_EQ(codes.size(), 9u);
    EXPECT_EQ(codes[0], CMD_LIFT_MOVE);
    EXPECT_EQ((std::vector<int>(codes.begin() + 5, codes.end())),
              (std::vector<int>{CMD_MOVE_X_TO, 836, FakeBoard::kPrintSetup, CMD_PRINT_START}));
    // The start position reaches the board as it stands, without the scaling to pulses that the
    // lamp widths get.
    EXPECT_EQ(board.Commands()[5].p1, 777);
}

TEST_F(JobStartTest, ABoardThatNeverMovesTheCarriageFailsTheStartOnceItIsGone) {
    board.silent = true;
    KnownBandJob job = MakeJob(1);
    // The connection goes once the start has sent its first command.
    std::thread drop([&] {
        EXPECT_TRUE(stelmar_test::WaitUntil([&] { return !board.Commands().empty(); }));
        frame.state = PrintFrame::kConnecting;
    });
    EXPECT_FALSE(job.StartOnBoard());
    drop.join();
    // A lost connection counts as an abort, unlike a board that refuses the start, which leaves
    // this flag at 0.
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_EQ(board.CountCommand(CMD_PRINT_START), 0);
}

TEST_F(JobStartTest, CylinderStartSumsTheTablesOfItsFirstSteps) {
    param->ToTalPassList = {"4"};
    param->Feather.FeatherLinesList = {0, 0, 0, 0};
    param->Feather.FeatherMode = 0;
    param->MmPerPulseZ = 0.1;
    param->ArcBeamInitPos = 12.7;
    KnownBandJob job = MakeJob(1);
    job.m_pArcShift.assign(CPrint::kArcTableSize, 0.0);
    job.m_pArcMove.assign(CPrint::kArcTableSize, 0.0);
    job.m_pArcCount.assign(CPrint::kArcTableSize, 0);
    // Two steps take the entries 98 and 99 of each table. Entry 97 gets a large value further
    // down, so reading one entry too many would upset the feed.
    job.m_pArcShift[98] = 1.0;
    job.m_pArcShift[99] = 2.0;
    job.m_pArcMove[98] = -3.0;
    job.m_pArcMove[99] = 4.0;
    job.m_pArcCount[98] = 5;
    job.m_pArcCount[99] = 6;
    job.m_pArcShift[97] = 100.0;  // outside the two steps
    job.ArcStep(2);
    // Feed: (8 rows at 100 dpi = 2.032 mm) / 4 passes x 2 steps + 3 mm shift.
    const std::vector<Command> c = board.Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].code, CMD_MOVE_Y_STEP);
    // 2.032 / 4 x 2 = 1.016 mm, plus 3 mm of shift, is 4.016 mm: 401 pulses of 0.01 mm, with the
    // fraction dropped and not rounded up to 402.
    EXPECT_EQ(c[0].p1, 401);
    EXPECT_EQ(c[1].code, CMD_ARC_COUNT);
    EXPECT_EQ(c[1].p1, 11);
    EXPECT_EQ(c[2].code, CMD_BEAM_MEDIA_THICKNESS);
    // The start position 12.7 loses its fraction too; rounding would give 13.
    EXPECT_EQ(c[2].p1, 12);
    EXPECT_EQ(c[3].code, CMD_BEAM_DOWN);
    // The moves add up by magnitude: 3 + 4 = 7 mm at 0.1 mm a pulse is 70. A signed sum would be 1
    // mm, or 10 pulses.
    EXPECT_EQ(c[3].p1, 70);

    board.ClearCommands();
    // No steps still send all four commands, with nothing to move or count.
    job.ArcStep(0);
    EXPECT_EQ(Codes(board), (std::vector<int>{CMD_MOVE_Y_STEP, CMD_ARC_COUNT,
                                              CMD_BEAM_MEDIA_THICKNESS, CMD_BEAM_DOWN}));
    for (const Command& command : board.Commands()) {
        // The thickness comes from the beam's start position and not from the steps, so it is the
        // one value that does not have to be 0 here.
        if (command.code != CMD_BEAM_MEDIA_THICKNESS) {
            EXPECT_EQ(command.p1, 0);
        }
    }
}

// A board that answers but never reports the cylinder start's feed: the
// feed is relative and not sent again; once the bound has passed (counted
// while the board answers) the start ends with the job aborted, and the beam
// is not lowered onto a glass whose place is not known.
TEST_F(JobStartTest, ACylinderFeedNeverReportedByAnAnsweringBoardAbortsTheJob) {
    board.unansweredCode = CMD_MOVE_Y_STEP;
    KnownBandJob job = MakeJob(1);
    job.m_pArcShift.assign(CPrint::kArcTableSize, 0.0);
    job.m_pArcMove.assign(CPrint::kArcTableSize, 0.0);
    job.m_pArcCount.assign(CPrint::kArcTableSize, 0);
    // Cleared first, so that the 1 checked below can only come from this call.
    g_bPrintAborted = 0;
    job.ArcStep(2);
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_Y_STEP), 1) << "the relative feed is sent once";
    EXPECT_EQ(board.CountCommand(CMD_BEAM_DOWN), 0);
}

}  // namespace
