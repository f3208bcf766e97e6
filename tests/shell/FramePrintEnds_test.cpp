// How a print of the main window ends on the board stand-in when it does not
// end well: a task taken out of the list while its print thread still ends,
// a pass the board never reported printed, Print pressed while the print
// before is still in its final steps, a second start while one is under
// way, the window closed during the final steps, and what the task list
// file keeps of a cancelled print.

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "HistoryLineFields.h"
#include "FramePrintBoxes.h"
#include "FramePrintFixture.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "platform/qt/QueuedCall.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/RepeatPrint.h"
#include "tasks/GroupTaskFile.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintStart.h"
#include "shell/PrintThreads.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskRecordFile.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr int kBoardPassDone = 917;
constexpr int kTextReady = 187;
constexpr int kTextPrinting = 188;
constexpr int kTextSuspended = 189;

using stelmar_test::LastHistoryLine;

class FramePrintEndsTest : public FramePrintFixture {
protected:
    FramePrintEndsTest() = default;
    explicit FramePrintEndsTest(const std::function<void(CGlobalParam&)>& store)
        : FramePrintFixture(store) {}
    // A job file of the task list, its row selected; its task.
    TaskItem* AddJob() {
        path = home.Home() + "/job.prt";
        WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 600, 720, 720);
        EXPECT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        CTaskView& view = *frame->m_pTaskView;
        EXPECT_EQ(view.Tasks().size(), 1u);
        view.SelectTaskRow(1);
        return view.Tasks().empty() ? nullptr : view.Tasks()[0].get();
    }
    PrintThreads& Threads() { return frame->Road()->Threads(); }
    bool WaitThreadEnd() {
        // A bound a loaded machine's print stays inside.
        const bool ended = ProcessEventsUntil([&] { return !Threads().Running(); }, 300000);
        Threads().Join();
        DrainUiQueue();  // the cell updates the print posted
        return ended;
    }
    bool BoxShown(const std::string& part) {
        for (const std::string& text : boxes.Shown())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

    std::string path;
};

// The board's report of the first pass comes with a bad CRC: pass control
// never hears of it, the job is aborted after the pass time-out, and the
// print thread ends it as failed: the history says the board reported no
// pass printed, the task is suspended and not counted, the operator is told,
// and the print's outcome is "not whole".
TEST_F(FramePrintEndsTest, ALostPassDoneReportEndsTheJobAsFailed) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    sim->CorruptMessageCrc(1, kBoardPassDone);
    const uint64_t before = Threads().PrintsRun();
    frame->OnPrintStart();
    ASSERT_TRUE(WaitThreadEnd());
    ASSERT_GE(model->PassCount(), 1u) << "the first pass reached the board";

    const PrintOutcome outcome = Threads().LastOutcome();
    EXPECT_EQ(outcome.print, before + 1);
    EXPECT_FALSE(outcome.printedWhole);
    EXPECT_EQ(task->m_nPrintedCount, 0);
    EXPECT_EQ(task->m_nStatusId, kTextSuspended);
    const std::vector<std::string> line = LastHistoryLine();
    ASSERT_GE(line.size(), 7u);
    EXPECT_EQ(line[1], "job.prt");
    EXPECT_EQ(line[6], "0.0") << "no pass was reported printed";
    EXPECT_TRUE(BoxShown("作业未完整打印")) << "the operator is told";
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), nullptr);
}

// The task of a print leaves the list while its print thread still ends
// (the machine dropped offline after two passes): through the operator's
// Delete, and through the hot folder's "task done" (1444). The thread keeps
// its share of the task: its last writes and its history line go to the
// task it printed, not to freed memory.
class FramePrintRemovalTest : public FramePrintEndsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FramePrintRemovalTest, ATaskRemovedWhileItsPrintEndsLivesOnUntilTheThreadEnds) {
    const bool hotFolder = GetParam();
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    std::weak_ptr<TaskItem> listed = frame->m_pTaskView->Tasks()[0];
    std::atomic<bool> removed{false};
    // The print thread tells of the failed print right after the job ended,
    // before its last steps with the task: the task goes then, once the
    // machine is seen offline (no removal while it prints).
    frame->Road()->SetNotice([&](const std::string&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (frame->MachineState() == MS_PRINTING && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (hotFolder) {
            frame->SendFrameCommand(FRAMECMD_TASK_DONE, reinterpret_cast<intptr_t>(path.c_str()));
        } else {
            frame->RunOnUiThread([&] {
                frame->m_pTaskView->SelectTaskRow(1);
                frame->m_pTaskView->OnDeleteTask();
            });
        }
        removed = frame->m_pTaskView->Tasks().empty();
    });
    // The board holds the third pass until it drops: the drop falls within
    // the job however late the dropper runs on a busy machine.
    model->HoldPassesAfter(2);
    std::atomic<bool> dropped{false}, printEnded{false};
    std::thread dropper([&] {
        while (!printEnded) {
            if (model->WaitForPasses(2, std::chrono::milliseconds(100))) {
                dropped = sim->DropCard(0);
                return;
            }
        }
    });
    frame->OnPrintStart();
    const bool ended = WaitThreadEnd();
    printEnded = true;
    dropper.join();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(dropped) << "the board dropped after two passes";
    EXPECT_TRUE(removed) << "the task left the list while the thread ended";
    EXPECT_TRUE(listed.expired()) << "the task is freed once the thread let it go";
    const std::vector<std::string> line = LastHistoryLine();
    ASSERT_GE(line.size(), 7u);
    EXPECT_EQ(line[1], "job.prt") << "the history line names the task printed";
    EXPECT_NE(line[6], "100.0");
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), nullptr);
    frame->Road()->SetNotice({});
}

INSTANTIATE_TEST_SUITE_P(DeleteAndHotFolder, FramePrintRemovalTest, ::testing::Bool());

// Print pressed as soon as the machine is ready again, while the print
// thread before still lowers the lamps of a V3 board and its lamp query
// goes unanswered (its box holds that thread): the press is refused at
// once with a word, Print shows disabled and the status bar shows the
// final steps running; once they are done Print is offered again and
// prints whole. The second print is neither swallowed (the old thread
// clearing the new task) nor stuck behind the old thread's box.
// A V3 board whose print ends by lowering its lamps.
class FramePrintEndsLampTest : public FramePrintEndsTest {
protected:
    FramePrintEndsLampTest()
        : FramePrintEndsTest([](CGlobalParam& p) {
              p.UVLampCtrl = 1;
              p.UvLampType = 0;
          }) {}
};

TEST_F(FramePrintEndsLampTest, APrintPressedDuringTheFinalStepsIsRefusedAtOnceAndTheNextPrints) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    HeldLampBox lamp;
    const uint64_t before = Threads().PrintsRun();
    frame->OnPrintStart();
    // Once the job prints, the next lamp answer (the final steps' query) is lost.
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, 60000));
    sim->CorruptMessageCrc(1, kBoardLampStatus);
    ASSERT_TRUE(ProcessEventsUntil([&] { return lamp.Held(); }, 120000));
    ASSERT_EQ(frame->MachineState(), MS_READY) << "ready while the final steps go on";
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return !frame->Action(ID_PRINT_START)->isEnabled() && !frame->FinalStepsField()->isHidden(); }));

    frame->OnPrintStart();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return frame->statusBar()->currentMessage().toStdString() == PrintStart::kFinalStepsRunning;
    })) << "the press is told why it was not taken";
    EXPECT_EQ(Threads().PrintsRun(), before + 1);
    lamp.Release();
    ASSERT_TRUE(WaitThreadEnd());
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return frame->Action(ID_PRINT_START)->isEnabled() && frame->FinalStepsField()->isHidden(); }));
    EXPECT_EQ(Threads().PrintsRun(), before + 1) << "the refused press printed nothing";

    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_START));
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(Threads().PrintsRun(), before + 2) << "the next press printed";
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    EXPECT_EQ(task->m_nPrintedCount, 2);
    EXPECT_EQ(task->m_nStatusId, kTextReady);
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), nullptr);
}

// A queue print of a group on the stand-in: each member prints from a copy
// of the member list, and each copy that printed whole counts to its member
// in the group's list and file.
TEST_F(FramePrintEndsTest, AQueuePrintCountsEveryMembersCopiesPrinted) {
    CTaskView& view = *frame->m_pTaskView;
    param->PrinterSeries = "ZRN";  // the series whose grid merges rows
    view.UpdateSelectionMode();
    for (const char* name : {"a.prt", "b.prt"}) {
        const std::string job = home.Home() + "/" + name;
        WriteJobFile(job, param->ColorNo - param->WhiteColorNo, 60, 300, 720, 720);
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(job, false));
    }
    view.Grid()->selectAll();
    view.MergeTasks();
    ASSERT_EQ(view.Tasks().size(), 3u);
    param->PrinterSeries = "";
    view.SelectTaskRow(3);
    ASSERT_EQ(view.Members().size(), 2u);
    view.Members()[0]->m_nMemberCopies = 2;
    view.Members()[1]->m_nMemberCopies = 1;
    ASSERT_TRUE(view.SaveGroupFile(nullptr));
    const TaskItem& group = *view.Tasks()[2];
    param->ZRNTaskLoopWaitSignal = 0;
    param->ZRNTaskLoopDelayBetweenJobs = 0;

    model->ClearPasses();
    const uint64_t before = Threads().PrintsRun();
    frame->Road()->Repeat().StartQueuePrint();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Repeat().Running(); }, 240000));
    frame->Road()->Repeat().Stop();
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(Threads().PrintsRun(), before + 3) << "three copies printed";
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    // The view's timer counts the reports.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            return view.Members().size() == 2u && view.Members()[0]->m_nPrintedCount == 2 &&
                   view.Members()[1]->m_nPrintedCount == 1;
        },
        20000))
        << view.Members()[0]->m_nPrintedCount << " " << view.Members()[1]->m_nPrintedCount;
    const TaskRecordFileRead reread = GroupTaskFile::Load(group.m_strGroupPath, group);
    ASSERT_EQ(reread.tasks.size(), 2u);
    EXPECT_EQ(reread.tasks[0]->m_nPrintedCount, 2);
    EXPECT_EQ(reread.tasks[1]->m_nPrintedCount, 1);
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
}

// Boxes of other threads shown as the window shows them: on the
// user-interface thread, the asking thread waiting for the answer. The first
// such box is held back until Go, so that a test acts while it is asked for
// and not yet shown.
class UiThreadBoxes {
public:
    UiThreadBoxes() {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                if (platform::IsUiThread()) return previous_(text, caption, flags);
                if (!asked_.exchange(true)) go_.Wait();
                int answer = platform::DefaultAnswer(flags);
                platform::qt::RunQueuedAndWait(
                    qApp, [&] { answer = previous_(text, caption, flags); });
                return answer;
            });
    }
    ~UiThreadBoxes() {
        go_.Set();
        platform::SetMessageBoxHandler(previous_);
    }
    bool Asked() const { return asked_; }
    void Go() { go_.Set(); }

private:
    platform::MessageBoxHandler previous_;
    std::atomic<bool> asked_{false};
    platform::Event go_{true, false};
};

// A second start while a start is under way (it waits for the board's
// answer to its door query, with the window running): the operator's press
// and the board's start key are refused with a word, the hot folder's print
// command is answered busy (its thread sends it again later), and the job
// prints once.
class FramePrintSecondStartTest : public FramePrintEndsTest, public ::testing::WithParamInterface<int> {
protected:
    void PressAgain() {
        switch (GetParam()) {
            case 0:
                frame->OnPrintStart();
                break;
            case 1:
                frame->OnFrameCommand(FRAMECMD_PRINT, 0);  // as the board's start key posts it
                break;
            default:
                sentAnswer = frame->SendFrameCommand(FRAMECMD_PRINT, 0);  // as the hot folder sends it
                break;
        }
    }
    int sentAnswer = -1;
};

TEST_P(FramePrintSecondStartTest, AStartWhileAnotherIsUnderWayIsNotTakenAndTheJobPrintsOnce) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    const uint64_t before = Threads().PrintsRun();
    // The door query goes unanswered: the first start waits its time for it,
    // and the second comes meanwhile.
    sim->CorruptMessageCrc(1, 270);
    bool pressed = false;
    QMetaObject::invokeMethod(
        frame.get(), [&] { PressAgain(); pressed = true; }, Qt::QueuedConnection);
    frame->OnPrintStart();
    ASSERT_TRUE(pressed) << "the second start came while the first was under way";
    if (GetParam() == 2) {
        EXPECT_EQ(sentAnswer, FRAMEPRINT_BUSY);
    } else {
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return frame->statusBar()->currentMessage().toStdString() == PrintStart::kStartUnderWay;
        })) << "the second start is told why it was not taken";
    }
    ASSERT_TRUE(WaitThreadEnd());

    EXPECT_EQ(Threads().PrintsRun(), before + 1) << "the job printed once";
    EXPECT_TRUE(Threads().LastOutcome().printedWhole);
    EXPECT_EQ(task->m_nPrintedCount, 1);
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PrintKeyAndHotFolder, FramePrintSecondStartTest, ::testing::Values(0, 1, 2));

// The window closed while the last print's thread is in its final steps
// (the machine shows ready) and its final lamp query goes unanswered: the
// box of that thread shows while the close waits for it, the thread ends,
// and the close goes on: the status thread stops and the board is reset
// and released.
TEST_F(FramePrintEndsLampTest, ClosingDuringTheFinalStepsShowsTheirBoxAndCloses) {
    ASSERT_NE(AddJob(), nullptr);
    UiThreadBoxes uiBoxes;
    frame->OnPrintStart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, 60000));
    sim->CorruptMessageCrc(1, kBoardLampStatus);
    ASSERT_TRUE(ProcessEventsUntil([&] { return uiBoxes.Asked(); }, 120000));
    ASSERT_EQ(frame->MachineState(), MS_READY);
    {
        // The box goes to the window as the close begins: it shows only if
        // the close lets the window run.
        uiBoxes.Go();
        const FreezeWatch watch("closing the window", std::chrono::seconds(120));
        EXPECT_TRUE(frame->close());
    }
    EXPECT_TRUE(BoxShown(platform::LoadStringRes(kStrLampStatusBox))) << "the final steps' box showed";
    EXPECT_FALSE(Threads().Running());
    EXPECT_FALSE(frame->Machine().StatusThreadStarted()) << "the status thread stopped";
    EXPECT_EQ(frame->Device(), nullptr) << "the board was reset and released";
}

// The status "Tasks.dat" holds for the task of a print, as written.
int StoredStatus(const std::string& ripPath) {
    const TaskRecordFileRead read = TaskRecordFile::Read(TaskFolders::TaskListPath());
    for (const auto& task : read.tasks)
        if (task->m_strRipPath == ripPath) return task->m_nStatusId;
    return -1;
}

// A file print cancelled mid-print: "Tasks.dat" holds the state its row
// shows (suspended), not the printing state the passes saved, and closing
// the window saves the list again.
TEST_F(FramePrintEndsTest, ACancelledPrintIsStoredSuspendedAndTheCloseSavesTheList) {
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    frame->m_pTaskView->SaveAllTasks();  // the operator's Save
    // The board holds the job's third and last pass until it has taken the
    // print stop: the operator's cancel only asks the print thread to stop
    // the board when it next looks, and a board let go before then prints
    // the job to its end, which is then rightly ready, not suspended.
    model->HoldPassesAfter(2);
    frame->OnPrintStart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 2; }, 60000));
    ASSERT_TRUE(ProcessEventsUntil([&] { return StoredStatus(path) == kTextPrinting; }, 60000))
        << "the passes store the task while it prints";
    boxes.Answer(platform::IDYES);
    EXPECT_TRUE(frame->OnPrintCancel());
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->StopsTaken() >= 1; }, 60000))
        << "the cancel stops the board";
    model->ReleasePasses();
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(model->PassCount(), 2u) << "the stop dropped the held pass";
    ASSERT_EQ(task->m_nStatusId, kTextSuspended);
    EXPECT_TRUE(ProcessEventsUntil([&] { return StoredStatus(path) == kTextSuspended; }, 20000))
        << "stored: " << StoredStatus(path);

    std::filesystem::remove(TaskFolders::TaskListPath());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(StoredStatus(path), kTextSuspended) << "the close wrote the list";
}

}  // namespace
