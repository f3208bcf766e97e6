// How a print of the main window ends on the board stand-in when it does not
// end well: a task taken out of the list while its print thread still ends,
// a pass the board never reported printed, and a print started while the
// one before is still in its final steps.

#include <QTableWidget>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "FramePrintFixture.h"
#include "jobs/HistoryMonthFile.h"
#include "jobs/HistoryRecord.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/RepeatPrint.h"
#include "tasks/GroupTaskFile.h"
#include "shell/FrameCommands.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "platform/StringTable.h"

namespace {

using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

constexpr int kBoardPassDone = 917;
constexpr int kBoardLampStatus = 1426;
constexpr int kStrLampStatusBox = 11;  // 获取UV灯状态失败
constexpr int kTextReady = 187;
constexpr int kTextSuspended = 189;

// The fields of the month's last history line ('>' between them).
std::vector<std::string> LastHistoryLine() {
    std::ifstream in(HistoryMonthFile::PathFor(HistoryTime::Now()), std::ios::binary);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line != "\r") last = line;
    if (!last.empty() && last.back() == '\r') last.pop_back();
    std::vector<std::string> fields;
    std::stringstream parts(last);
    for (std::string field; std::getline(parts, field, '>');) fields.push_back(field);
    return fields;
}

class FramePrintEndsTest : public FramePrintFixture {
protected:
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
        ProcessEventsUntil([] { return false; }, 200);  // the queued cell updates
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
    EXPECT_TRUE(BoxShown("did not print whole")) << "the operator is told";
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

// A print started as soon as the machine is ready again, while the print
// thread before still lowers the lamps of a V3 board and its lamp query
// goes unanswered (a box from the print thread): the start waits for that
// thread, the box shows meanwhile, and the second print prints whole. It
// is neither swallowed (the old thread clearing the new task) nor stuck (the
// start blocking the box the old thread waits for).
TEST_F(FramePrintEndsTest, APrintStartedWhileTheLastOneEndsWaitsForItAndPrints) {
    param->UVLampCtrl = 1;
    param->UvLampType = 0;
    TaskItem* task = AddJob();
    ASSERT_NE(task, nullptr);
    const uint64_t before = Threads().PrintsRun();
    frame->OnPrintStart();
    // Once the job prints, the next lamp answer (the final steps' query) is lost.
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, 60000));
    sim->CorruptMessageCrc(1, kBoardLampStatus);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return Threads().PrintsRun() == before + 1 && frame->MachineState() == MS_READY; },
        60000));
    frame->OnPrintStart();
    EXPECT_TRUE(BoxShown(platform::LoadStringRes(kStrLampStatusBox)))
        << "the old thread's lamp box showed while the start waited";
    ASSERT_TRUE(WaitThreadEnd());
    EXPECT_EQ(Threads().PrintsRun(), before + 2) << "the second print ran";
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

}  // namespace
