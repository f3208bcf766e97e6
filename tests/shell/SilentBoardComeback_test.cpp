// A board that goes silent and answers again, through the main window on the
// board stand-in with the hot folder on. The machine goes offline with the
// board still there: a hot-folder print the silent board left unfinished
// ends (the operator is told how many passes printed) and resets the board,
// or the operator presses Reset while the board is silent. While the board
// stays silent the program keeps resetting it and stays offline; once it
// answers again the machine comes back ready by itself, moving nothing, and
// the file waiting in the hot folder prints.

#include <QLabel>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "HotFolderFrameFixture.h"
#include "boardsim/SimFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintThreads.h"

namespace {

using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

// The board's reset (3000) as the main controller receives it.
boardsim::SimFrame BoardResetFrame() {
    boardsim::SimFrame f{0x55, 0x20, 0x00, 0x01, 0xF0};
    f[15] = boardsim::BoardCrc8(f.data(), 15);
    return f;
}

// Where the machine stood, and what it had printed, when the hot folder
// asked the window to print.
struct MachineAtStart {
    int32_t x = 0;
    int32_t y = 0;
    std::size_t passes = 0;
    boardsim::SimPrintState print = boardsim::SimPrintState::Idle;
};

struct Silence {
    const char* name;
    // The board falls silent in the middle of the hot folder's first print;
    // otherwise while the machine is idle, and the operator presses Reset.
    bool duringPrint;
};

void PrintTo(const Silence& silence, std::ostream* out) { *out << silence.name; }

class SilentBoardComebackTest : public HotFolderFrameFixture,
                                public ::testing::WithParamInterface<Silence> {
protected:
    SilentBoardComebackTest()
        : HotFolderFrameFixture([](CGlobalParam& p) {
              // A pass the board does not report ends the job after this.
              p.DataTimeoutUnbidi = 10000;
              p.DataTimeoutBidi = 10000;
          }) {
        // Held, the hot folder's print waits until the test has read the
        // status bar: the print would change it at once.
        beforeSend = [this](int code) {
            if (code != FRAMECMD_PRINT) return;
            std::unique_lock lock(startsMutex);
            starts.push_back({model->AxisPosition(0), model->AxisPosition(1), model->PassCount(),
                              model->PrintState()});
            released.wait(lock, [this] { return !holdStarts; });
        };
    }
    ~SilentBoardComebackTest() override { ReleaseStarts(); }
    void HoldStarts() {
        std::lock_guard lock(startsMutex);
        holdStarts = true;
    }
    void ReleaseStarts() {
        {
            std::lock_guard lock(startsMutex);
            holdStarts = false;
        }
        released.notify_all();
    }
    std::size_t BoardResets() const {
        const boardsim::SimFrame reset = BoardResetFrame();
        std::size_t n = 0;
        for (const boardsim::SimReceivedFrame& f : sim->Frames(0))
            n += f.bytes == reset && !f.crcError ? 1 : 0;
        return n;
    }
    std::vector<MachineAtStart> Starts() {
        std::lock_guard lock(startsMutex);
        return starts;
    }
    bool BoxShown(const std::string& part) {
        for (const std::string& text : boxes.Shown())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string StatusBarState() const { return frame->StateField()->text().toStdString(); }

    std::mutex startsMutex;
    std::condition_variable released;
    bool holdStarts = false;
    std::vector<MachineAtStart> starts;
};

TEST_P(SilentBoardComebackTest, TheMachineComesBackReadyByItselfAndTheWaitingFilePrints) {
    const std::string offline = Str(TXT_OFFLINE);
    std::string waiting;
    if (GetParam().duringPrint) {
        Drop("a.prt", 600);
        waiting = Drop("b.prt", 120);
        model->HoldPassesAfter(1);
        StartHotFolder(0);
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return model->PassCount() >= 1 && model->PassesWaiting() >= 1; }, kHotFolderBoundMs));
        sim->SetSilent(true);
        model->ReleasePasses();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return BoxShown("作业未完整打印：主板报告已打印") && !frame->Road()->Threads().Running(); },
            kHotFolderBoundMs))
            << "the job ends as it does with a silent board";
        EXPECT_FALSE(frame->Road()->Threads().LastOutcome().printedWhole);
        EXPECT_EQ(Starts().size(), 1u) << "the first file's print is the one that failed";
    } else {
        StartHotFolder(0);
        sim->SetSilent(true);
        ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_RESET));
        waiting = Drop("b.prt", 120);
    }
    stelmar_test::DrainUiQueue();
    ASSERT_EQ(StatusBarState(), offline);
    const std::size_t printedBefore = model->PassCount();
    const std::size_t startsBefore = Starts().size();

    // Still silent: the program resets the board again and again and shows
    // offline all the while; the file waits.
    const std::size_t resets = BoardResets();
    std::set<std::string> shown;
    std::set<int> states;
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            shown.insert(StatusBarState());
            states.insert(frame->MachineState());
            return BoardResets() >= resets + 2;
        },
        20000))
        << "the board's reset is sent again while it stays silent";
    EXPECT_EQ(shown, std::set<std::string>{offline});
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [](int s) { return s == MS_OFFLINE || s == MS_CONNECTING; }))
        << "never ready while the board is silent";
    EXPECT_EQ(Sent(FRAMECMD_TASK_DONE, waiting), 0);
    EXPECT_EQ(Starts().size(), startsBefore) << "no print asked for while offline";
    EXPECT_EQ(model->PassCount(), printedBefore);

    const int32_t x = model->AxisPosition(0);
    const int32_t y = model->AxisPosition(1);
    HoldStarts();
    sim->SetSilent(false);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return StatusBarState() == Str(TXT_READY) && Starts().size() > startsBefore; }, 20000))
        << "the status bar still reads " << StatusBarState();
    EXPECT_EQ(frame->MachineState(), MS_READY);
    ReleaseStarts();

    // The hot folder's print of the waiting file is the first thing that
    // moves the machine.
    ASSERT_TRUE(WaitSent(FRAMECMD_TASK_DONE, waiting));
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
    EXPECT_GT(model->PassCount(), printedBefore);
    const std::vector<MachineAtStart> after = Starts();
    ASSERT_GT(after.size(), startsBefore);
    const MachineAtStart& start = after[startsBefore];
    EXPECT_EQ(start.x, x) << "the comeback moved the carriage";
    EXPECT_EQ(start.y, y) << "the comeback moved the table";
    EXPECT_EQ(start.passes, printedBefore) << "the comeback printed";
    EXPECT_EQ(start.print, boardsim::SimPrintState::Idle);
}

INSTANTIATE_TEST_SUITE_P(PrintAndIdle, SilentBoardComebackTest,
                         ::testing::Values(Silence{"DuringAPrint", true},
                                           Silence{"WhileIdleThenReset", false}),
                         [](const ::testing::TestParamInfo<Silence>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
