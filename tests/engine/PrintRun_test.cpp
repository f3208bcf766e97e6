// The print run against a board that takes data and reports passes: the
// bands reach the board whole and in order, the three threads hand them
// over in the order the protocol needs, and the run refuses what it cannot
// print without starting anything.

#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"

namespace {

class PrintRunTest : public EngineTest {};

TEST_F(PrintRunTest, EveryBandReachesTheBoardWholeAndInOrderWithItsPassCommands) {
    KnownBandJob job = MakeJob(6);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));

    EXPECT_EQ(board.Data(), job.ExpectedData(6));
    const std::vector<PassRecord> passes = board.Passes();
    ASSERT_EQ(passes.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(passes[i].passIndex, i);
        EXPECT_EQ(passes[i].travel, 1000 + i);
        EXPECT_EQ(passes[i].startColumn, 10 + i);
        // Pass control replaces the board feed by the feed of the step rows.
        EXPECT_EQ(passes[i].passFeed, KnownBandJob::kStepRows * KnownBandJob::kFeedPerRow);
    }
    EXPECT_EQ(board.PassesPrinted(), 6);
    EXPECT_EQ(board.CountCommand(CMD_PRINT_START), 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    EXPECT_EQ(board.Commands().back().code, CMD_END_PRINT);
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(g_printState, kPrintRunning);
    EXPECT_TRUE(frame.carriageUpReady);
}

// The recorded sequence of one run, checked against the hand-over protocol.
TEST_F(PrintRunTest, ThreadsHandOverInTheProtocolsOrder) {
    board.passTimeMs = 30;
    KnownBandJob job = MakeJob(5);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));

    const auto at = [&](const std::string& what, int pass) {
        const int position = log.Find(what, pass);
        EXPECT_GE(position, 0) << what << " " << pass;
        return position;
    };
    const int printStart = at("cmd" + std::to_string(CMD_PRINT_START), -1);
    const int end = at("cmd" + std::to_string(CMD_END_PRINT), -1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The sender sends a band only after it was handed over, and the pass
        // loop hands over the next band only after the sender took this one.
        EXPECT_LT(at("filled", i), at("data", i));
        if (i + 1 < 5) {
            EXPECT_LT(at("data", i), at("handover", i + 1));
        }
        // Commands after the board was started, after the data of this pass
        // and of the next (bands under 1 MiB run one pass ahead), and after
        // the board reported the pass before done.
        EXPECT_LT(printStart, at("commands", i));
        EXPECT_LT(at("data", std::min(i + 1, 4)), at("commands", i));
        if (i > 0) {
            EXPECT_LT(at("printed", i - 1), at("commands", i));
        }
    }
    // The board was started after the second band (the start pass of a small
    // band), and the job ended after the last pass was printed.
    EXPECT_LT(at("handover", 1), printStart);
    EXPECT_LT(at("printed", 4), end);
}

TEST_F(PrintRunTest, SmallBandsRunOnePassAheadOfTheirCommands) {
    KnownBandJob job = MakeJob(5);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    const std::size_t band = job.PassBytes();
    const std::vector<std::size_t> held = board.DataAtPassCommands();
    ASSERT_EQ(held.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_GE(held[i], (i + 2) * band) << i;
    EXPECT_EQ(held[4], 5 * band);
}

TEST_F(PrintRunTest, RearSideSendsEachBandOnlyAfterThePreviousPassCommands) {
    task.m_strRipPath = "/jobs/known_rear.prt";
    KnownBandJob job = MakeJob(5);
    ASSERT_EQ(job.m_bRearSide, 1);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_EQ(board.Data(), job.ExpectedData(5));
    for (int i = 1; i < 5; ++i) EXPECT_LT(log.Find("commands", i - 1), log.Find("data", i)) << i;
}

TEST_F(PrintRunTest, WhatTheCardDidNotTakeIsOfferedAgainUntilAllIsTaken) {
    board.takeLimit = 100;
    KnownBandJob job = MakeJob(3);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_EQ(board.Data(), job.ExpectedData(3));
    // 256 bytes a band, 100 a call.
    EXPECT_EQ(board.DataCalls(), 9);
}

TEST_F(PrintRunTest, HugeBandsGoInChunksThatFeedBothCardsAndAreResentWhereShort) {
    param->OutputCardNum = 2;
    board.takeLimit = 70;
    KnownBandJob job = MakeJob(3);
    job.m_nChunkBytes = 100;  // 256-byte bands: chunks of 100, 100 and 56
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    const std::vector<uint8_t> expected = job.ExpectedData(3);
    EXPECT_EQ(board.Data(), expected);
    std::vector<uint8_t> second = board.SecondCardData();
    ASSERT_EQ(second.size(), expected.size());
    for (std::size_t k = 0; k < second.size(); ++k) ASSERT_EQ(second[k], expected[k] ^ 0xFF) << k;
    EXPECT_EQ(board.Passes().size(), 3u);
}

struct WidthCase {
    int width;
    const char* head;
    int holes;
    bool merged;
    int bandBytes;
};

class BandSizeTest : public EngineTest, public ::testing::WithParamInterface<WidthCase> {};

// 64 window columns, 8 nozzle slots: 512 words before the head rules.
TEST_P(BandSizeTest, BandBuffersFollowTheOutputWidthAndTheHeads) {
    const WidthCase& c = GetParam();
    param->OutputBitWidth = c.width;
    param->HeadManufacturer = c.head;
    param->HeadHoleNo = c.holes;
    if (c.merged) param->MergeBit = {3, 0};
    KnownBandJob job = MakeJob(1, 16);
    job.windowBits = 64;
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_EQ(job.m_nBandBytes, c.bandBytes);
    std::vector<uint8_t> expected = job.ExpectedData(1);
    // Only half of a Kyocera head's 32- and 64-bit words go out.
    if ((c.width == 32 || c.width == 64) && std::string(c.head) == "Kyocera-KJ4A")
        expected.resize(expected.size() / 2);
    EXPECT_EQ(board.Data(), expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, BandSizeTest,
                         ::testing::Values(WidthCase{16, "KM512", 8, false, 512 * 2},
                                           WidthCase{24, "KM512", 8, false, 512 * 3},
                                           WidthCase{32, "KM512", 8, false, 512 * 4},
                                           WidthCase{48, "KM512", 8, false, 512 * 6},
                                           WidthCase{64, "KM512", 8, false, 512 * 8},
                                           // Kyocera heads on 32-bit output hold half the words;
                                           // the head adds 360/600 x 264 + 0.5 = 158 columns first.
                                           WidthCase{32, "Kyocera-KJ4A", 8, false,
                                                     (8 * (64 + 158)) / 2 * 4},
                                           // and on 64-bit output too, as the transposition
                                           // lays them out.
                                           WidthCase{64, "Kyocera-KJ4A", 8, false,
                                                     (8 * (64 + 158)) / 2 * 8},
                                           // Merged heads still fill a word for every
                                           // nozzle slot of a position.
                                           WidthCase{32, "KM512", 8, true, 8 * 64 * 4},
                                           // 128-nozzle heads on these boards: a word a
                                           // slot, as every other head (the older boards'
                                           // converter lays two a nozzle).
                                           WidthCase{16, "KM512", 128, false, 128 * 64 * 2}));

TEST_F(PrintRunTest, AnOutputWidthTheBoardsDoNotHaveFailsBeforeAnythingStarts) {
    param->OutputBitWidth = 40;
    KnownBandJob job = MakeJob(3);
    int start = 0, counter = 0;
    EXPECT_FALSE(job.Print(&start, &counter));
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_TRUE(board.Data().empty());
}

TEST_F(PrintRunTest, BandBuffersOutOfReachFailTheJobCleanlyAndLeaveTheMachineReady) {
    KnownBandJob job = MakeJob(3);
    job.windowBits = 1 << 28;  // 8 slots x 2^28 columns x 4 bytes: far beyond an int
    int start = 0, counter = 0;
    EXPECT_FALSE(job.Print(&start, &counter));
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    EXPECT_EQ(frame.lastText, PrintFrame::kTextReady);
    EXPECT_EQ(job.GetBand(0), nullptr);
}

TEST_F(PrintRunTest, PassCoveringRunsTheCoveredLoopExceptForTestPrints) {
    param->PassCoverNum = 3;
    {
        KnownBandJob job = MakeJob(2);
        int start = 0, counter = 0;
        ASSERT_TRUE(job.Print(&start, &counter));
        EXPECT_EQ(job.coveredRuns, 1);
    }
    ResetEngineState();
    KnownBandJob test = MakeJob(2);
    test.m_bTestJob = 1;
    int start = 0, counter = 0;
    ASSERT_TRUE(test.Print(&start, &counter));
    EXPECT_EQ(test.coveredRuns, 0);
}

TEST_F(PrintRunTest, OfflineDebugModeRunsWithoutTheBoardAndEndsWithoutTheEndCommand) {
    param->OfflineDebugMode = 1;
    frame.state = PrintFrame::kOffline;
    KnownBandJob job = MakeJob(3);
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_TRUE(board.Data().empty());
    EXPECT_EQ(board.Passes().size(), 3u);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 0);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_X_TO), 0);
}

TEST_F(PrintRunTest, RearSideAndMaskFlagsComeFromTheTask) {
    struct Case {
        const char* path;
        int rear;
    };
    for (const Case& c :
         {Case{"/jobs/a_rear.prt", 1}, Case{"C:\\jobs\\a_rear.prn", 1}, Case{"/jobs/a_rear", 1},
          Case{"/jobs/a_front.prt", 0}, Case{"a_rear.prt", 0}, Case{"/jobs_rear/a.prt", 0}}) {
        task.m_strRipPath = c.path;
        KnownBandJob job = MakeJob(1);
        EXPECT_EQ(job.m_bRearSide, c.rear) << c.path;
    }
    task.m_nModeValue = 1;
    EXPECT_EQ(MakeJob(1).m_bMaskFlag, 1);
    task.m_nPassValue = 1;
    EXPECT_EQ(MakeJob(1).m_bMaskFlag, 0);
    task.m_nInterpIndex = 1;
    EXPECT_EQ(MakeJob(1).m_nPasses, 2);
}

TEST_F(PrintRunTest, MaskRowsWrapAtTheMaskHeight) {
    KnownBandJob job = MakeJob(1);
    job.NextMaskRow(1000);
    EXPECT_EQ(job.m_masks.m_nMaskRowOffset, 1000);
    job.NextMaskRow(1024);
    EXPECT_EQ(job.m_masks.m_nMaskRowOffset, 1000);
    job.NextMaskRow(30);
    EXPECT_EQ(job.m_masks.m_nMaskRowOffset, 6);
}

}  // namespace

namespace {

TEST_F(PrintRunTest, DumpsEveryBandWithTravelNumberedFromZero) {
    param->TestDexDataList = {1};
    param->IfDumpDexData = 1;
    home.Write("GRF/PassData07.dat", "old");
    KnownBandJob job = MakeJob(4);
    job.emptyPass = [](int i) { return i == 1; };
    job.blankRun = [](int i, PrintPassRecord& pass) {
        if (i == 1) pass.startOfBlankRun = 1;
    };
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    const std::vector<uint8_t> all = job.ExpectedData(4);
    const std::size_t band = job.PassBytes();
    int file = 0;
    for (int pass : {0, 2, 3}) {
        char name[32];
        std::snprintf(name, sizeof name, "GRF/PassData%.2d.dat", file++);
        const std::string dump = home.Read(name);
        EXPECT_EQ(dump, std::string(all.begin() + pass * band, all.begin() + (pass + 1) * band))
            << name;
    }
    EXPECT_FALSE(home.Exists("GRF/PassData03.dat"));
}

TEST_F(PrintRunTest, APassLoopThatThrowsLeavesNoThreadBehind) {
    KnownBandJob job = MakeJob(6);
    job.afterHandOver = [](int pass) {
        if (pass == 3) throw std::runtime_error("conversion failed");
    };
    int start = 0, counter = 0;
    EXPECT_THROW(job.Print(&start, &counter), std::runtime_error);
    EXPECT_EQ(g_bPrintAborted, 1);
    // The sender and pass control have ended: nothing more reaches the board.
    const std::size_t sent = board.Data().size();
    platform::Clock::Sleep(1000);
    EXPECT_EQ(board.Data().size(), sent);
}

}  // namespace
