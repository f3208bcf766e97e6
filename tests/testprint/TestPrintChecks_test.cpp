// The checks and moves around a test print against a scripted board: the
// width check sees the job as the test class shaped it, a machine that
// checks its media length refuses a pattern that does not fit, and a move
// the board never reports done ends the job as every run ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "device/DeviceCommandCode.h"
#include "engine/EngineFakes.h"
#include "engine/PrintState.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"
#include "testprint/TestPrintTexts.h"

namespace {

class TestPrintChecksTest : public TestPrintTest {
protected:
    TestPrintChecksTest() {
        CGlobalParam& p = Model("KM1024i_8C.ini");
        p.PrintVer = 2;
        p.OfflineDebugMode = 0;
        // A board without its own travel: the width is checked against the
        // print range from a fixed origin.
        p.OutputInterface = "UV_USB";
        p.Origin = 1;
        p.OriginPrintStyle = 0;
        p.MultiOriginIndex = 0;
        p.OriginPos = 200;
        p.MaxOrigin = 200;
        p.MaxPrintWidth = 3000;
        p.IfSpacePrint = 0;
        p.Strip = 0;
        p.UVLampCtrl = 0;
        p.AutoFlash = 0;
        p.AutoMoisturize = 0;
        g_bPrintAborted = 0;
        for (platform::Event* e : {&g_evtMoveDone, &g_evtJobEndAck, &g_evtCmdReply})
            e->Reset();
        frame.state = PrintFrame::kPrinting;
    }

    bool Run(int type) {
        auto factory = std::make_unique<CKtTestFactrory>();
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        const bool result = factory->PrintTest(&host, type, -1, -1, -1, -1);
        job = factory->m_Task;
        return result;
    }

    // The job width in mm that the print range check works with.
    static double WidthMm(int bytes) {
        const CGlobalParam& p = *CGlobalParam::GetInstance();
        return bytes / std::max(p.BitsPerPixel, 1) * 8.0 / p.CaliResolutionX * 25.4;
    }

    platform::ScopedClockScale m_scale{1000.0};
    EventLog log;
    FakeBoard board{frame, log};
    TaskItem job;
};

// The Kt nozzle check's class widens the factory's 650 bytes to hold its
// eight block columns: a print range that holds the factory's width but not
// the class's refuses the pattern before anything moves, with the print's
// own words: the job starts at the origin, which is what to change.
TEST_F(TestPrintChecksTest, TheWidthCheckSeesTheWidthThatPrints) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.OfflineDebugMode = 1;
    ASSERT_TRUE(Run(kTestNozzleCheck)) << (host.messages.empty() ? "" : host.messages[0]);
    const int printed = job.m_nBytesPerRow;
    ASSERT_GT(printed, 660);
    p.OfflineDebugMode = 0;
    const std::size_t passesBefore = board.Passes().size();
    board.ClearCommands();
    host.messages.clear();
    frame.state = PrintFrame::kPrinting;
    p.MaxPrintWidth = static_cast<int>((WidthMm(650) + WidthMm(printed)) / 2);

    EXPECT_FALSE(Run(kTestNozzleCheck));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], platform::LoadStringRes(62413));
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    EXPECT_EQ(frame.lastText, 193);
    EXPECT_EQ(board.Passes().size(), passesBefore);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_X_TO), 0);
}

// A machine of PrintVer 5 checks the job's length against the media left
// before it prints: too short a media refuses the pattern with the length
// message of its fixed Y origin, nothing moves, the machine is ready again.
TEST_F(TestPrintChecksTest, AMachineThatChecksItsMediaRefusesAPatternLongerThanIt) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.PrintVer = 5;
    p.OriginY = 1;
    p.OriginPosY = 100;
    host.mediaRows = 10;
    EXPECT_FALSE(Run(kTestNozzleCheck));
    // The nozzle check of two head groups feeds twice by both groups' rows
    // and 40 more, and its last pass prints both groups' rows.
    ASSERT_EQ(host.rangeChecked.size(), 1u);
    const int rows = p.HeadHoleNo * p.GroupNo;
    EXPECT_NEAR(host.rangeChecked[0], 3 * rows + 80, 8);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], platform::LoadStringRes(PrintXRangeCheck::LengthRefusalStringId(p)));
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    EXPECT_EQ(frame.lastText, 193);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_Y_TO), 0);
    EXPECT_TRUE(board.Passes().empty());
    // Machines of other versions do not ask.
    p.PrintVer = 3;
    p.OfflineDebugMode = 1;
    host.rangeChecked.clear();
    EXPECT_TRUE(Run(kTestNozzleCheck));
    EXPECT_TRUE(host.rangeChecked.empty());
}

// A pattern placed where the carriage or the table stands, on a board that
// does not tell where that is, is refused because the board did not answer,
// not as too wide or too long: nothing moves, and no status line tells how
// a pattern that did not print was judged.
TEST_F(TestPrintChecksTest, APatternWhoseStartTheBoardDidNotTellIsRefusedAsUnanswered) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    const struct {
        const char* what;
        bool silent;  // the X position (and travel) unanswered
        bool table;   // the table's position unanswered
        int message;
    } cases[] = {
        {"from where the carriage stands", true, false, PrintXRangeCheck::kStrCarriageUnanswered},
        {"from where the table stands", false, true, PrintXRangeCheck::kStrTableUnanswered},
    };
    p.OutputInterface = "UV_PCIE_V3";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.Origin = c.silent ? 0 : 1;
        p.PrintVer = c.table ? 5 : 3;
        p.OriginY = 0;
        board.silent = c.silent;
        host.tableUnanswered = c.table;
        host.messages.clear();
        host.statusTexts.clear();
        board.ClearCommands();
        frame.state = PrintFrame::kPrinting;
        EXPECT_FALSE(Run(kTestNozzleCheck));
        EXPECT_EQ(host.messages, std::vector<std::string>{platform::LoadStringRes(c.message)});
        EXPECT_EQ(host.statusTexts, std::vector<std::string>{}) << "a refused pattern is told why only";
        EXPECT_EQ(frame.state, PrintFrame::kReady);
        EXPECT_EQ(board.CountCommand(CMD_MOVE_X_TO), 0);
        EXPECT_EQ(board.CountCommand(CMD_MOVE_Y_TO), 0);
        EXPECT_TRUE(board.Passes().empty());
    }
    board.silent = false;
}

// The whole-flat step test describes a job of 1024 rows but feeds the media
// over the length of the bed pass after pass: the media-length check takes
// the rows the pattern feeds, so a media that holds the job's rows but not
// its feeds refuses it with the length message before anything moves, and a
// media as long as the feeds prints it.
TEST_F(TestPrintChecksTest, TheMediaCheckTakesTheRowsThePatternFeeds) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.PrintVer = 5;
    p.OriginY = 1;
    p.OriginPosY = 100;
    // The bed's length in rows, less the part the first heads stand over.
    const int bedRows = static_cast<int>(p.MaxVerticalLength / 25.4 * p.PrinterResolution);
    host.mediaRows = bedRows / 4;
    EXPECT_FALSE(Run(kTestWholeFlatStep));
    ASSERT_LT(job.m_nRows, host.mediaRows);
    ASSERT_EQ(host.rangeChecked.size(), 1u);
    const int fed = host.rangeChecked[0];
    EXPECT_GT(fed, bedRows / 2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], platform::LoadStringRes(PrintXRangeCheck::LengthRefusalStringId(p)));
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_Y_TO), 0);
    EXPECT_TRUE(board.Passes().empty());

    // A media as long as the feeds passes the check: the run goes on to the
    // move to the Y origin.
    host.messages.clear();
    host.rangeChecked.clear();
    host.mediaRows = fed;
    frame.state = PrintFrame::kPrinting;
    Run(kTestWholeFlatStep);
    EXPECT_EQ(host.rangeChecked, std::vector<int>{fed});
    EXPECT_EQ(std::count(host.messages.begin(), host.messages.end(), platform::LoadStringRes(PrintXRangeCheck::LengthRefusalStringId(p))), 0);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_Y_TO), 1);
}

// The Konica family's horizontal alignment is laid out for heads on more
// than one level: on the eight-colour model's one level it draws nothing.
// The operator is told so, and nothing prints as if a pattern were done.
TEST_F(TestPrintChecksTest, APatternThatDrawsNothingOnTheLayoutIsRefused) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.OfflineDebugMode = 1;
    auto factory = std::make_unique<CKonicaTestFactroty>();
    factory->m_strGlyphFolder = stelmar_test::BinDir();
    factory->m_nRestMs = 0;
    EXPECT_FALSE(factory->PrintTest(&host, kTestHorizontal, -1, -1, -1, -1));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], test_print_texts::NoPattern());
    EXPECT_TRUE(board.Passes().empty());
}

// The move to the Y origin never reported done while the machine stays
// connected: the job ends with the end-of-job command and the machine comes
// to its resting state instead of staying in the test print.
TEST_F(TestPrintChecksTest, AMoveThatNeverEndsEndsTheJobAndRestsTheMachine) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.PrintVer = 5;
    p.OriginY = 1;
    p.OriginPosY = 100;
    board.unansweredCode = CMD_MOVE_Y_TO;
    EXPECT_FALSE(Run(kTestNozzleCheck));
    EXPECT_EQ(board.CountCommand(CMD_MOVE_Y_TO), 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    EXPECT_TRUE(board.Passes().empty());
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    EXPECT_EQ(frame.lastText, 193);
}

// Dropping offline during the wait ends the run at once: no end of job, the
// state left as the connection set it.
TEST_F(TestPrintChecksTest, AMachineOfflineDuringTheMoveEndsTheRunAtOnce) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.PrintVer = 5;
    p.OriginY = 1;
    p.OriginPosY = 100;
    board.unansweredCode = CMD_MOVE_Y_TO;
    frame.state = PrintFrame::kOffline;
    EXPECT_FALSE(Run(kTestNozzleCheck));
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 0);
    EXPECT_EQ(frame.state, PrintFrame::kOffline);
}

}  // namespace
