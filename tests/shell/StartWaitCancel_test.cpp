// The waits of a print on the board's reports, through the main window on
// the board stand-in with the hot folder on (KM1024i_8C, whose odd PrintVer
// makes a start with the carriage fitted measure the media at the red dot
// first):
//
// - a start on a board gone silent waits for a report that never comes; the
//   status bar says what it waits for, and the operator's Cancel ends it at
//   once: the board gets its stop and the end of the job, nothing prints,
//   the record says so, and once the board answers again the machine is
//   ready and the next file prints once;
// - a start whose move reports are lost (their messages corrupted) asks the
//   board where the carriage stands and goes on by itself: the file prints
//   once;
// - a cancel taken while the board prints the job's last pass, which the
//   board then reports printed, leaves a job printed whole, and its record
//   says so;
// - a cancel while the board, gone silent, prints a pass ends the print at
//   once, not after the pass time-out; its record counts the passes the
//   board reported and says that the last pass's end is not known;
// - a start ended by the board dropped off leaves its history line, as a
//   start ended by a cancel does.

#include <QStatusBar>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HistoryLineFields.h"
#include "HotFolderFrameFixture.h"
#include "engine/BoardWaitTexts.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "platform/Clock.h"
#include "platform/TextUtil.h"
#include "platform/StringTable.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// Board command numbers as the stand-in receives them.
constexpr int kAbsoluteMove = 788;
constexpr int kPrintStart = 912;
constexpr int kJobEnd = 914;
// The board's message of a move's end.
constexpr int kMoveDone = 789;
constexpr int kLiftAxis = 3;
constexpr int kMainUnit = 0x20;
constexpr int kTextReady = 187;
constexpr int kTextSuspended = 189;

int FrameNumber(const boardsim::SimReceivedFrame& f) { return (f.bytes[2] | f.bytes[3] << 8) & 0x7FF; }

using stelmar_test::LastHistoryLine;

class StartWaitTest : public HotFolderFrameFixture {
protected:
    StartWaitTest()
        : HotFolderFrameFixture([](CGlobalParam& p) {
              // The carriage is fitted and measures the media at the red dot
              // before each print (the fixed origin is the fixture's).
              p.CarriageIfInstall = 1;
              p.CarriageAutoDetectHeight = 1;
          }) {
        // Every word the status bar shows, as the operator sees it come.
        QObject::connect(frame->statusBar(), &QStatusBar::messageChanged, [this](const QString& text) {
            std::lock_guard lock(shownMutex);
            shown.push_back(text.toStdString());
        });
    }
    ~StartWaitTest() override { sim->CorruptMessageCrc(0); }

    PrintThreads& Threads() { return frame->Road()->Threads(); }
    // The commands of the main controller (unit 0x20) the stand-in received.
    std::size_t Received(int number, int axis = -1) const {
        std::size_t n = 0;
        for (const boardsim::SimReceivedFrame& f : sim->Frames(0))
            if (!f.crcError && f.bytes[1] == kMainUnit && FrameNumber(f) == number &&
                (axis < 0 || f.bytes[5] == axis))
                ++n;
        return n;
    }
    bool StatusBarShows(const std::string& text) const {
        return frame->statusBar()->currentMessage().toStdString() == text;
    }
    bool StatusBarShowed(const std::string& text) {
        std::lock_guard lock(shownMutex);
        for (const std::string& s : shown)
            if (s == text) return true;
        return false;
    }
    TaskItem* TaskOf(const std::string& path) {
        for (const auto& task : frame->m_pTaskView->Tasks())
            if (task->m_strRipPath == path) return task.get();
        return nullptr;
    }
    bool BoxShown(const std::string& part) {
        for (const std::string& text : boxes.Shown())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // The print thread has ended and the machine shows ready.
    bool ReadyAgain() { return frame->MachineState() == MS_READY && !Threads().Running(); }

    std::mutex shownMutex;
    std::vector<std::string> shown;
};

// The board falls silent while the machine is idle; a file comes into the
// hot folder. Its start waits for the lift's report, says so on the status
// bar, and the operator's Cancel ends the start as a cancelled job.
TEST_F(StartWaitTest, ACancelEndsAStartOnASilentBoardAndTheNextFilePrintsOnce) {
    StartHotFolder(1);  // a cancelled file keeps its task, suspended
    sim->SetSilent(true);
    const uint64_t printsBefore = Threads().PrintsRun();
    const std::string first = Drop("a.prt", 120);

    // The start is on the board: the lift's move went out, its report does
    // not come, and past the wait's usual time the status bar says what the
    // program waits for.
    const std::string liftText = platform::LoadStringRes(board_wait_text::kLift);
    ASSERT_FALSE(liftText.empty());
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return Received(kAbsoluteMove, kLiftAxis) >= 1 && StatusBarShows(liftText); },
        kHotFolderBoundMs))
        << "state " << int(frame->MachineState()) << ", status bar \""
        << frame->statusBar()->currentMessage().toStdString() << "\"";
    ASSERT_EQ(frame->MachineState(), MS_PRINTING);

    const std::size_t stopsBefore = model->StopsTaken();
    const std::size_t endsBefore = Received(kJobEnd);
    boxes.Answer(platform::IDYES);
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
    EXPECT_TRUE(BoxShown(platform::LoadStringRes(7))) << "the cancel question was asked";

    // The start ends as a cancelled job while the board is still silent:
    // the board got its stop and the end of the job, and the record says
    // that nothing printed.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            return Threads().PrintsRun() > printsBefore && model->StopsTaken() > stopsBefore &&
                   Received(kJobEnd) > endsBefore;
        },
        kHotFolderBoundMs))
        << "stops " << model->StopsTaken() - stopsBefore << ", ends " << Received(kJobEnd) - endsBefore;
    EXPECT_FALSE(Threads().LastOutcome().printedWhole);
    EXPECT_EQ(model->PassCount(), 0u) << "nothing printed";
    EXPECT_EQ(Received(kPrintStart), 0u) << "the board was never told to print";
    DrainUiQueue();
    const TaskItem* task = TaskOf(first);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->m_nStatusId, kTextSuspended);
    EXPECT_EQ(task->m_nPrintedCount, 0);
    const std::vector<std::string> line = LastHistoryLine();
    ASSERT_GE(line.size(), 7u);
    EXPECT_EQ(line[1], "a.prt");
    EXPECT_EQ(line[6], "0.0") << "the board printed nothing of it";
    EXPECT_FALSE(BoxShown("作业未完整打印")) << "an operator's cancel needs no word";

    // The board answers again: the end steps' waits get their answers and
    // the machine is ready, the wait's word gone from the status bar.
    sim->SetSilent(false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return ReadyAgain(); }, kHotFolderBoundMs))
        << "state " << int(frame->MachineState());
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_UNDONE, first));
    DrainUiQueue();
    EXPECT_FALSE(StatusBarShows(liftText));
    EXPECT_EQ(Received(kPrintStart), 0u) << "nothing of the cancelled job moved on afterwards";

    // Another file prints once, and the cancelled one is not printed again.
    const std::string second = Drop("b.prt", 120);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, second));
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    EXPECT_GT(model->PassCount(), 0u);
    EXPECT_EQ(Received(kPrintStart), 1u) << "one print on the board";
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 2);
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, first), 0);
}

// Every report of a move's end is lost on its way (a bad CRC): the lift's,
// the red dot's and the start's. Each wait asks the board where the axis
// stands once it has waited its usual time, takes the answer as the move's
// end, and the file prints once without the operator.
TEST_F(StartWaitTest, AStartWhoseMoveReportsAreLostAsksTheBoardAndPrintsOnce) {
    StartHotFolder(0);
    sim->CorruptMessageCrc(-1, kMoveDone);
    const uint64_t printsBefore = Threads().PrintsRun();
    const std::string path = Drop("a.prt", 120);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, path));
    ASSERT_TRUE(ProcessEventsUntil([&] { return ReadyAgain(); }, kHotFolderBoundMs));
    EXPECT_EQ(Threads().PrintsRun(), printsBefore + 1);
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    EXPECT_GT(model->PassCount(), 0u);
    EXPECT_EQ(Received(kPrintStart), 1u) << "printed once";
    EXPECT_EQ(Sent(FRAMECMD_PRINT), 1);
    EXPECT_GE(Received(kAbsoluteMove, kLiftAxis), 1u);
    EXPECT_TRUE(StatusBarShowed(platform::LoadStringRes(board_wait_text::kStartPosition)))
        << "while the start's wait lasted past its usual time, it said what it waited for";
}

// A cancel taken while the board prints the job's last pass: the board
// prints it and reports it. Every pass of the job is printed: the job is
// recorded as printed whole (its history line, its task, the hot folder's
// file done).
TEST_F(StartWaitTest, ACancelAfterWhichTheBoardReportsTheLastPassLeavesTheJobPrintedWhole) {
    StartHotFolder(1);  // a file cancelled short would stay, suspended
    // A first file tells how many passes a job of this size prints.
    const std::string probe = Drop("probe.prt", 120);
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, probe));
    ASSERT_TRUE(ProcessEventsUntil([&] { return ReadyAgain(); }, kHotFolderBoundMs));
    const std::size_t passes = model->PassCount();
    ASSERT_GT(passes, 1u);
    model->ClearPasses();

    model->HoldPassEndAfter(passes - 1);
    const std::string path = Drop("a.prt", 120);
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassEndHeld(); }, kHotFolderBoundMs));
    ASSERT_EQ(frame->MachineState(), MS_PRINTING);
    const std::size_t stopsBefore = model->StopsTaken();
    boxes.Answer(platform::IDYES);
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->StopsTaken() > stopsBefore; }, kHotFolderBoundMs))
        << "the cancel stops the board";
    model->ReleasePassEnd();

    ASSERT_TRUE(ProcessEventsUntil([&] { return Sent(FRAMECMD_TASK_DONE, path) + Sent(FRAMECMD_TASK_UNDONE, path) > 0; },
                                   kHotFolderBoundMs));
    ASSERT_TRUE(ProcessEventsUntil([&] { return ReadyAgain(); }, kHotFolderBoundMs));
    DrainUiQueue();
    EXPECT_EQ(model->PassCount(), passes) << "the board printed every pass";
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, path), 1);
    EXPECT_EQ(Sent(FRAMECMD_TASK_UNDONE, path), 0);
    const TaskItem* task = TaskOf(path);
    if (task != nullptr) {
        EXPECT_EQ(task->m_nStatusId, kTextReady);
    }
    const std::vector<std::string> line = LastHistoryLine();
    ASSERT_GE(line.size(), 7u);
    EXPECT_EQ(line[1], "a.prt");
    EXPECT_EQ(line[6], "100.0") << "every pass printed";
}

// The board prints the third pass of a hot-folder file (two reported
// printed) and falls silent; the operator cancels. The print ends at once
// (the silence is known within the board's usual answer time): the time
// the program's clock shows from the Cancel to the print thread's end is
// far below the pass time-out, and the machine is offline. The record
// counts the two passes the board reported, the task stays suspended, and
// the operator is told that the end of the pass sent last is not known.
// The pass the board prints when it falls silent: the job's last (the
// print waits for its report), or one in the middle of the job (the pass
// loop is still handing bands over).
struct SilentPass {
    const char* name;
    int rows;  // of the job file
};

void PrintTo(const SilentPass& pass, std::ostream* out) { *out << pass.name; }

class SilentCancelTest : public StartWaitTest, public ::testing::WithParamInterface<SilentPass> {};

TEST_P(SilentCancelTest, ACancelOnABoardSilentDuringAPassEndsAtOnceAndTheRecordCountsThePassesReported) {
    StartHotFolder(1);
    const int passTimeoutMs = std::min(param->DataTimeoutUnbidi, param->DataTimeoutBidi);
    ASSERT_GE(passTimeoutMs, 20000) << "the model's pass time-out is the wait the cancel must not sit out";
    const uint64_t printsBefore = Threads().PrintsRun();
    model->HoldPassEndAfter(2);
    const std::string path = Drop("a.prt", GetParam().rows);
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassEndHeld(); }, kHotFolderBoundMs));
    sim->SetSilent(true);
    ASSERT_EQ(frame->MachineState(), MS_PRINTING);

    boxes.Answer(platform::IDYES);
    const int64_t cancelledAt = platform::Clock::NowMs();
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Threads().PrintsRun() > printsBefore && !Threads().Running(); },
                                   kHotFolderBoundMs));
    const int64_t tookMs = platform::Clock::NowMs() - cancelledAt;
    EXPECT_LT(tookMs, passTimeoutMs / 4) << "the cancel sat out the wait for the silent board's report";
    const uint8_t state = frame->MachineState();
    EXPECT_TRUE(state == MS_OFFLINE || state == MS_CONNECTING) << "state " << int(state);
    EXPECT_FALSE(Threads().LastOutcome().printedWhole);

    DrainUiQueue();
    const TaskItem* task = TaskOf(path);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->m_nStatusId, kTextSuspended);
    EXPECT_EQ(task->m_nPrintedCount, 0);
    std::string told;
    for (const std::string& text : boxes.Shown())
        if (text.find("作业未完整打印") != std::string::npos) told = text;
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(told, counts, std::regex("已打印 (\\d+) / (\\d+) ")))
        << "the operator is told what the board reported: \"" << told << "\"";
    EXPECT_EQ(counts[1].str(), "2") << "the passes the board reported, not the one it was printing";
    EXPECT_NE(told.find("最后发出的pass是否打印完不得而知"), std::string::npos) << told;
    const int total = std::stoi(counts[2].str());
    ASSERT_GE(total, 3);
    const std::vector<std::string> line = LastHistoryLine();
    ASSERT_GE(line.size(), 7u);
    EXPECT_EQ(line[1], "a.prt");
    EXPECT_EQ(line[6], platform::FormatFixed(HistoryProgress::Of(2, total).percent, 1));

    // The board answers again: the machine comes back ready.
    sim->SetSilent(false);
    model->ReleasePassEnd();
    EXPECT_TRUE(ProcessEventsUntil([&] { return ReadyAgain(); }, kHotFolderBoundMs))
        << "state " << int(frame->MachineState());
}

INSTANTIATE_TEST_SUITE_P(LastAndMiddlePass, SilentCancelTest,
                         ::testing::Values(SilentPass{"TheLastPass", 600}, SilentPass{"AMiddlePass", 2400}),
                         [](const ::testing::TestParamInfo<SilentPass>& info) {
                             return std::string(info.param.name);
                         });

// The board falls silent while the machine is idle and drops off while a
// hot-folder file's start waits for the lift before the red dot's
// measurement. The start ends with the machine offline and leaves its
// history line (nothing printed) and a suspended task, as the same start
// ended by a cancel does.
TEST_F(StartWaitTest, AStartEndedByTheBoardDroppedLeavesItsHistoryLine) {
    StartHotFolder(1);
    sim->SetSilent(true);
    const uint64_t printsBefore = Threads().PrintsRun();
    const std::string path = Drop("a.prt", 120);
    const std::string liftText = platform::LoadStringRes(board_wait_text::kLift);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return Received(kAbsoluteMove, kLiftAxis) >= 1 && StatusBarShows(liftText); },
        kHotFolderBoundMs));
    ASSERT_TRUE(sim->DropCard(0));
    ASSERT_TRUE(ProcessEventsUntil([&] { return Threads().PrintsRun() > printsBefore && !Threads().Running(); },
                                   kHotFolderBoundMs))
        << "state " << int(frame->MachineState());
    EXPECT_FALSE(Threads().LastOutcome().printedWhole);
    EXPECT_EQ(model->PassCount(), 0u);
    DrainUiQueue();
    const TaskItem* task = TaskOf(path);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->m_nStatusId, kTextSuspended);
    const std::vector<std::string> line = LastHistoryLine();
    ASSERT_GE(line.size(), 7u) << "the start that reached the board has its line";
    EXPECT_EQ(line[1], "a.prt");
    EXPECT_EQ(line[6], "0.0") << "the board printed nothing of it";
    sim->RestoreCard(0);
    sim->SetSilent(false);
}

}  // namespace
