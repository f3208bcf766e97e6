// Pass control: its rules as tables, and what a running job shows of them at
// the board and in the task list (maintenance between passes, blank runs,
// media bars, progress texts, resume points).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/PassControlRules.h"

namespace {

// ---- the rules -----------------------------------------------------------------

struct IntervalCase {
    int pass;
    // Only the flash rule depends on this value; IsIntervalPass is not given it.
    int stay;
    int interval;
    bool flash;
    bool service;  // clean, wipe, purge
};

TEST(PassControlRules, MaintenanceCountsPassesInPairsAndNeverActsOnPassZero) {
    // A service pass is one where pass + 1 is a multiple of twice the interval: interval 2 gives 3
    // and 7, interval 3 gives 5 and 11. Flashing follows the same rule for StayPosition 0 and 1.
    // For 2 and 3 the pass itself must be the multiple, so interval 2 gives 8 but not 6, and pass
    // 0 is left out. An interval of 0 or below turns both off.
    const IntervalCase cases[] = {
        // pass, StayPosition, interval, flash, clean/wipe/purge
        {0, 0, 1, false, false},  {1, 0, 1, true, true},   {2, 0, 1, false, false},
        {3, 0, 1, true, true},    {1, 2, 1, false, true},  {2, 2, 1, true, false},
        {4, 2, 1, true, false},   {3, 1, 2, true, true},   {5, 0, 2, false, false},
        {7, 0, 2, true, true},    {6, 3, 2, false, false}, {8, 3, 2, true, false},
        {5, 0, 3, true, true},    {11, 0, 3, true, true},  {1, 0, 0, false, false},
        {3, 0, -1, false, false},
    };
    for (const IntervalCase& c : cases) {
        // Names the row in the failure message, since all rows share the same two checks.
        SCOPED_TRACE(testing::Message()
                     << "pass " << c.pass << " stay " << c.stay << " interval " << c.interval);
        EXPECT_EQ(IsFlashPass(c.pass, c.stay, c.interval), c.flash);
        EXPECT_EQ(IsIntervalPass(c.pass, c.interval), c.service);
    }
}

TEST(PassControlRules, SmallFrontSideBandsRunOnePassAhead) {
    // The limit lies between these two sizes: 0xFFFFF still runs ahead, 0x100000 no longer does.
    // Either flag removes the lead, even for a band as small as 1024.
    EXPECT_EQ(PassLag(false, 0xFFFFF, false), 1);
    EXPECT_EQ(PassLag(false, 0x100000, false), 0);
    EXPECT_EQ(PassLag(false, 1024, true), 0);
    EXPECT_EQ(PassLag(true, 1024, false), 0);
}

TEST(PassControlRules, DriftMovesByAtMostItsStep) {
    std::vector<int> steps;
    int drift = 0;
    // The last step is shortened to what remains: from 18 only 2 are left, so the value lands on
    // 20 and stays there instead of swinging past it.
    for (int i = 0; i < 5; ++i) steps.push_back(drift = StepToward(drift, 20, 6));
    EXPECT_EQ(steps, (std::vector<int>{6, 12, 18, 20, 20}));
    // The step is given as a positive number for both directions. From -210 only 40 remain, so the
    // next value is -250 and not -310.
    EXPECT_EQ(StepToward(0, -250, 100), -100);
    EXPECT_EQ(StepToward(-210, -250, 100), -250);
}

TEST(PassControlRules, ProgressTextShowsTimeLeftShareAreaAndSpeed) {
    // 3725 s are 1 h, 2 min and 5 s. Half of the passes make half of the area, 1.00 of 2.00, and
    // the speed is rounded to two digits.
    EXPECT_EQ(ProgressText(3725, 5, 10, 2.0, 3.456), "01: 02: 05(50% 1.00/2.00 sqm)(3.46 sqm/h)");
    // With no seconds left the time is dropped altogether, and the text begins at the bracket. The
    // share is cut, not rounded: 2 / 3 shows as 66%.
    EXPECT_EQ(ProgressText(0, 2, 3, 1.5, 0.0), "(66% 1.00/1.50 sqm)(0.00 sqm/h)");
    // Hours run on past a day: 90061 s are 25 h, 1 min and 1 s. A job without an area shows zeros
    // and keeps its share.
    EXPECT_EQ(ProgressText(90061, 1, 4, 0.0, 0.0), "25: 01: 01(25% 0.00/0.00 sqm)(0.00 sqm/h)");
}

// The share done is the real quotient of the passes, truncated only once it
// is a percentage: an integer quotient would show 0% until the last pass.
TEST(PassControlRules, ProgressShareIsARealDivision) {
    // 999 of 1000 is 99.9% and must show 99%, so that 100% appears only when the last pass is
    // counted. Zero seconds keep the time out, which puts the share at the start of the text.
    const struct {
        int pass, total;
        const char* share;
    } cases[] = {{1, 3, "(33% "}, {999, 1000, "(99% "}, {7, 8, "(87% "}, {8, 8, "(100% "}};
    for (const auto& c : cases)
        EXPECT_TRUE(ProgressText(0, c.pass, c.total, 1.0, 0.0).starts_with(c.share))
            << c.pass << "/" << c.total << ": " << ProgressText(0, c.pass, c.total, 1.0, 0.0);
}

class JobFiguresTest : public EngineTest {};

TEST_F(JobFiguresTest, AreaAndRowsOfTheWholeJob) {
    task.m_nRows = 1000;
    // 100 bytes are 800 dots at one bit a dot, the width used below.
    task.m_nBytesPerRow = 100;
    task.m_nPrintXDpi = 360;
    task.m_nPrintYDpi = 100;
    // 1000 rows at 100 dpi: 254 mm; 800 dots at 360 dpi: 56.44 mm.
    EXPECT_DOUBLE_EQ(ImageLengthMm(task, *param), 254.0);
    const double width = 800.0 / 360 * 25.4 / 1000;
    EXPECT_DOUBLE_EQ(JobAreaSqm(task, *param), 0.254 * width);
    task.m_nVertCopies = 2;
    task.m_nBitsPerDot = 2;
    // Two bits a dot halve the dots in a row to 400 and so the width, while the second vertical
    // copy doubles the length.
    EXPECT_DOUBLE_EQ(JobAreaSqm(task, *param), 2 * 0.254 * width / 2);
    task.m_nBitsPerDot = 1;
    task.m_nVertCopies = 1;
    task.m_nHoriCopies = 3;
    param->TaskGapHoriList = {10, 20};
    // Three copies side by side have two gaps between them, 10 + 20 = 30 mm, and the gaps count as
    // area. Both widths are in metres here.
    EXPECT_DOUBLE_EQ(JobAreaSqm(task, *param), 0.254 * (3 * width + 30.0 / 1000));

    task.m_nHoriCopies = 1;
    task.m_nVertCopies = 2;
    param->WhiteHeadVerPos = -4;
    param->TaskGap = 10;
    // 2 x 1000 rows, (4 + 8) / 100 x 100 head rows, one gap of 10 mm at 100 dpi.
    EXPECT_EQ(JobTotalRows(task, *param), 2000 + 12 + 39);
}

// ---- a running job ---------------------------------------------------------------

// The passes before whose commands each of the code's frames went out.
std::vector<int> PassesOf(const EventLog& log, int code) {
    // Each "commands" entry in the log closes one printed pass, so the number seen so far is the
    // index of the pass about to get its commands. A skipped pass logs none, so behind a blank run
    // this count falls short of the job's own pass index. An empty result means the code was not
    // sent at all.
    std::vector<int> passes;
    int commands = 0;
    for (const EventLog::Entry& e : log.Events()) {
        if (e.what == "commands") ++commands;
        if (e.what == "cmd" + std::to_string(code)) passes.push_back(commands);
    }
    return passes;
}

struct MaintenanceCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    std::function<void(CGlobalParam&, FakeFrame&, FakeBoard&)> arrange;
    int code;
    // Zero-based indexes of the passes expected to have the command ahead of them; an empty list
    // means it must not be sent.
    std::vector<int> passes;
};

class MaintenanceTest : public EngineTest, public ::testing::WithParamInterface<MaintenanceCase> {};

TEST_P(MaintenanceTest, RunsAtItsIntervalBeforeThePassesCommands) {
    const MaintenanceCase& c = GetParam();
    // The settings have to be in place before the job is made and run, as the cases change
    // parameters, frame and board alike.
    c.arrange(*param, frame, board);
    KnownBandJob job = MakeJob(10);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_EQ(PassesOf(log, c.code), c.passes);
    // Whatever the maintenance did, all ten passes must still reach the board and the job must not
    // count as aborted.
    EXPECT_EQ(board.Passes().size(), 10u);
    EXPECT_EQ(g_bPrintAborted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, MaintenanceTest,
    ::testing::Values(MaintenanceCase{"FlashEverySecondPass",
                                      [](CGlobalParam& p, FakeFrame&, FakeBoard&) {
                                          p.OutputInterface = "UV_USB";
                                          p.AutoFlash = 1;
                                          // Interval 1 with StayPosition 0 flashes at every odd
                                          // pass; the next case differs only in StayPosition and
                                          // moves to the even ones, without pass 0.
                                          p.FlashAlternation = 1;
                                          p.StayPosition = 0;
                                      },
                                      CMD_FLASH_IN_PRINT,
                                      {1, 3, 5, 7, 9}},
                      MaintenanceCase{"FlashCountsFromZeroAwayFromTheSides",
                                      [](CGlobalParam& p, FakeFrame&, FakeBoard&) {
                                          p.OutputInterface = "UV_USB";
                                          p.AutoFlash = 1;
                                          p.FlashAlternation = 1;
                                          p.StayPosition = 2;
                                      },
                                      CMD_FLASH_IN_PRINT,
                                      {2, 4, 6, 8}},
                      MaintenanceCase{"NoFlashWithAWiper",
                                      [](CGlobalParam& p, FakeFrame& frame, FakeBoard&) {
                                          p.OutputInterface = "UV_USB";
                                          p.AutoFlash = 1;
                                          p.FlashAlternation = 1;
                                          // The flash settings are those of the first case, so the
                                          // frame's scrape mode alone accounts for the empty list.
                                          frame.scrapeMode = 2;
                                      },
                                      CMD_FLASH_IN_PRINT,
                                      {}},
                      // The V3 boards flash at a pause position: pause, flash, continue.
                      MaintenanceCase{"FlashAtAPauseOnV3Boards",
                                      [](CGlobalParam& p, FakeFrame&, FakeBoard&) {
                                          p.AutoFlash = 1;
                                          // Interval 2 gives the passes 3 and 7. The case looks
                                          // for the continue command, which ends the sequence, so
                                          // it also shows that the board was released after each
                                          // flash.
                                          p.FlashAlternation = 2;
                                          p.StayPosition = 0;
                                      },
                                      CMD_CONTINUE_PRINT,
                                      {3, 7}},
                      MaintenanceCase{"CleanOnEvenBoardVersions",
                                      [](CGlobalParam& p, FakeFrame&, FakeBoard&) {
                                          p.PrintVer = 4;
                                          // The same interval as in the flash case above gives the
                                          // same passes; with this setting and an odd board
                                          // version no clean is sent.
                                          p.CleanInterval = 2;
                                      },
                                      CMD_CLEAN_START,
                                      {3, 7}},
                      MaintenanceCase{
                          "NoCleanOnOddBoardVersions",
                          [](CGlobalParam& p, FakeFrame&, FakeBoard&) { p.CleanInterval = 2; },
                          CMD_CLEAN_START,
                          {}},
                      // A board without a frame for the command never reports it done.
                      MaintenanceCase{"CleanTheBoardCannotTakeIsNotWaitedFor",
                                      [](CGlobalParam& p, FakeFrame&, FakeBoard& board) {
                                          p.PrintVer = 4;
                                          p.CleanInterval = 1;
                                          // Differs from a board that takes the command and stays
                                          // quiet: that one ends the job aborted at the bound,
                                          // while here all ten passes have to be printed.
                                          board.unknownCode = CMD_CLEAN_START;
                                      },
                                      CMD_CLEAN_START,
                                      {1, 3, 5, 7, 9}},
                      MaintenanceCase{"WipeThroughTheGate",
                                      [](CGlobalParam& p, FakeFrame&, FakeBoard&) {
                                          p.OutputInterface = "UV_USB";
                                          p.ScrapeInPrint = 1;
                                          // Interval 3 gives pass 5 and then pass 11, which a job
                                          // of ten passes does not reach.
                                          p.ScrapePass = 3;
                                      },
                                      CMD_WIPE,
                                      {5}},
                      MaintenanceCase{"NoWipeWhenTheGateRefuses",
                                      [](CGlobalParam& p, FakeFrame& frame, FakeBoard&) {
                                          p.OutputInterface = "UV_USB";
                                          p.ScrapeInPrint = 1;
                                          p.ScrapePass = 1;
                                          // Interval 1 would wipe before every odd pass. A refusal
                                          // drops the wipe but not the job, which still has to
                                          // print to its end.
                                          frame.gateAllows = false;
                                      },
                                      CMD_WIPE,
                                      {}}),
    [](const ::testing::TestParamInfo<MaintenanceCase>& info) { return info.param.name; });

TEST_F(EngineTest, PurgeDuringThePrintGoesThroughTheGateAtItsInterval) {
    param->TolvCleanIfInstall = 1;
    param->TolvCleaningDuringPrinting = 1;
    param->TolvCleaningDuringPrintingFreq = 2;
    KnownBandJob job = MakeJob(10);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    // Passes 3 and 7.
    ASSERT_EQ(frame.purges.size(), 2u);
    // The purge is seen at the frame and not among the board's commands, so the operation code it
    // was requested with is checked there.
    EXPECT_EQ(frame.purges[0], (std::pair<uint8_t, bool>{PrintFrame::kOpPurgeInPrint, true}));
}

TEST_F(EngineTest, ABlankRunPausesTheBoardAndMovesItsFeedWhenItEnds) {
    param->IgnoreBlank = 1;
    param->BlankJumpPause = 1;
    frame.feedCorrection = 5;
    KnownBandJob job = MakeJob(5);
    // Pass 2 alone is blank. The hook below opens the run there and closes it at pass 3, the first
    // printed pass behind it, which also carries the feed collected meanwhile.
    job.emptyPass = [](int i) { return i == 2; };
    job.blankRun = [](int i, PrintPassRecord& pass) {
        if (i == 2) pass.startOfBlankRun = 1;
        if (i == 3) {
            pass.endOfBlankRun = 1;
            pass.blankFeed = 120;
        }
    };
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));

    // The blank pass gets neither data nor commands.
    std::vector<uint8_t> expected;
    // The data of all five passes is cut into bands of equal size, and the band of pass 2 is left
    // out of what the board should have received.
    const std::vector<uint8_t> all = job.ExpectedData(5);
    const std::size_t band = job.PassBytes();
    for (int i : {0, 1, 3, 4})
        expected.insert(expected.end(), all.begin() + i * band, all.begin() + (i + 1) * band);
    EXPECT_EQ(board.Data(), expected);
    std::vector<int> printed;
    for (const PassRecord& p : board.Passes()) printed.push_back(p.passIndex);
    // The passes keep their own index: the one after the gap goes out as 3 and is not renumbered
    // to 2.
    EXPECT_EQ(printed, (std::vector<int>{0, 1, 3, 4}));

    // Paused with the skip-white text at the run's start, continued at its end,
    // and the collected feed moved with its compensation.
    EXPECT_EQ(PassesOf(log, CMD_PAUSE_PRINT), std::vector<int>{2});
    // The run ends at pass 3, but pass 2 got no commands and is not counted, so the continue shows
    // up at the same count as the pause.
    EXPECT_EQ(PassesOf(log, CMD_CONTINUE_PRINT), std::vector<int>{2});
    EXPECT_EQ(frame.Texts(), std::vector<uint16_t>{PrintFrame::kTextSkipWhite});
    // Counted so that the loop cannot succeed by finding no feed move at all, and so that the feed
    // is not moved twice.
    int moves = 0;
    for (const FakeBoard::Command& c : board.Commands()) {
        if (c.code != FakeBoard::kMoveFeed) continue;
        ++moves;
        // The collected feed of 120 plus the frame's correction of 5, sent as one move.
        EXPECT_EQ(c.p1, 125);
    }
    EXPECT_EQ(moves, 1);
}

TEST_F(EngineTest, FrontBeamAndFrontBarGoDownOnceEnoughMediaWasFed) {
    // 50 pulses of 0.01 mm a pass: 1.5 mm after three passes.
    param->IfAutoControl = 1;
    param->DisBetweenBeamAndMedia = 2;
    param->DisBeforePrint = 1;
    param->ZRNFrontBeamIfUse = 1;
    param->ZRNFrontBeamDis = 2;
    param->ZRNPosBarWidth = 0;
    param->ZRNMediaDir = 0;
    param->ZRNBeforePrintLength = 1;
    KnownBandJob job = MakeJob(6);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    // The feed of pass 2 itself is already included, since the command goes out ahead of that
    // pass's own commands. A single entry also means that the beam is not lowered again in the
    // passes that follow.
    EXPECT_EQ(PassesOf(log, CMD_FRONT_BEAM_LOWER), std::vector<int>{2});
    // Bar 2, the front bar, down.
    EXPECT_EQ(PassesOf(log, CMD_PRESS_ROLLER), std::vector<int>{2});
    EXPECT_GE(log.Find("cmd" + std::to_string(CMD_PRESS_ROLLER), 2), 0);
}

TEST_F(EngineTest, TheTaskListFollowsTheJob) {
    task.m_nRows = 60;
    task.m_nPrintYDpi = 100;
    KnownBandJob job = MakeJob(6);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));

    // The resume point of each pass: the rows fed before it and its index.
    std::vector<std::pair<int, int>> resume;
    // Pass 0 has its resume point too, at row 0, so a job stopped at once can be resumed from its
    // beginning.
    for (int i = 0; i < 6; ++i) resume.push_back({i * KnownBandJob::kStepRows, i});
    EXPECT_EQ(view.resumePoints, resume);
    // Times from pass 2 on, then the sender empties the cell at its end.
    ASSERT_EQ(view.remaining.size(), 5u);
    // Only the share follows from the pass index alone: pass 2 of 6 is 33%, and the fourth text,
    // at pass 5, is 83%. With the empty text at the end that makes five entries.
    EXPECT_NE(view.remaining[0].find("(33% "), std::string::npos) << view.remaining[0];
    EXPECT_NE(view.remaining[3].find("(83% "), std::string::npos) << view.remaining[3];
    EXPECT_EQ(view.remaining.back(), "");
    // The frame keeps the last real text; emptying the cell in the task list does not clear it.
    EXPECT_EQ(frame.layerText, view.remaining[3]);
    // 60 rows, one copy: the head span adds 8 rows.
    ASSERT_EQ(view.copies.size(), 6u);
    EXPECT_EQ(view.copies.front(), "1(1)");
    // Progress of the copy, then 0 at the end.
    ASSERT_FALSE(view.progress.empty());
    // The divisor is the 60 rows of the image plus the 8 of the head span, so 30 rows are about
    // 0.44 of the copy and not half of it.
    EXPECT_DOUBLE_EQ(view.progress.front(), 30.0 / 68);
    EXPECT_EQ(view.progress.back(), 0.0);
}

TEST_F(EngineTest, TestPrintsLeaveTheTaskListAlone) {
    KnownBandJob job = MakeJob(4);
    // Has to be set before the print starts; the job is otherwise an ordinary one, so the empty
    // lists below come from this flag.
    job.m_bTestJob = 1;
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_TRUE(view.resumePoints.empty());
    EXPECT_TRUE(view.copies.empty());
    // A test print sends the feed its pass loop gave.
    for (const PassRecord& p : board.Passes()) EXPECT_EQ(p.passFeed, 0);
}

}  // namespace
