// The main window prints the task list's own task: a RIP file opened
// through the document becomes a row of the task list view, the window's
// print start prints it as a file job against the board stand-in, and the
// row shows the print: printing while it runs, then ready again with one
// more print counted.

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <atomic>
#include <thread>

#include "FramePrintFixture.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

using FramePrintsTaskListTest = FramePrintFixture;

TEST_F(FramePrintsTaskListTest, AnOpenedFilesRowPrintsOnTheStandInAndCountsThePrint) {
    const std::string path = home.Home() + "/job.prt";
    WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 600, 720, 720);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    TaskItem* task = view.Tasks()[0].get();
    EXPECT_EQ(task->m_nPrintedCount, 0);
    view.SelectTaskRow(1);
    ASSERT_EQ(frame->PrintTasks()->GetSelectedTaskIndex(), 0);

    // The row's status while the job runs; its time left widens its column
    // for the print only.
    std::atomic<bool> sawPrinting{false};
    const int timeWidth = view.Grid()->columnWidth(TaskRows::ColTime);
    int widestTime = timeWidth;
    // Every width the column takes, as it takes it.
    const QMetaObject::Connection widths = QObject::connect(
        view.Grid()->horizontalHeader(), &QHeaderView::sectionResized, [&](int section, int, int size) {
            if (section == TaskRows::ColTime) widestTime = std::max(widestTime, size);
        });
    const QString printing = QString::fromStdString(TaskTexts::Text(188));
    model->ClearPasses();
    frame->OnPrintStart();
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
    ASSERT_EQ(frame->PrintTasks()->RunningTask(), task) << "the selected row's task prints";
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            const QTableWidgetItem* cell = view.Grid()->item(0, TaskRows::ColStatus);
            if (cell && cell->text() == printing) sawPrinting = true;
            return !frame->Road()->Threads().Running();
        },
        300000));  // a bound a loaded machine's print stays inside
    frame->Road()->Threads().Join();
    EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    DrainUiQueue();  // the cell updates the print posted

    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_FALSE(passes.empty()) << "the job's passes reached the board";
    int64_t bits = 0;
    for (const boardsim::SimPass& pass : passes) bits += static_cast<int64_t>(pass.data[0].SetBits());
    EXPECT_GT(bits, 0);
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_TRUE(sawPrinting) << "the row showed the print";
    EXPECT_EQ(task->m_nPrintedCount, 1);
    EXPECT_EQ(task->m_nStatusId, 187);
    EXPECT_EQ(view.Grid()->item(0, TaskRows::ColStatus)->text().toStdString(), TaskTexts::Text(187));
    EXPECT_EQ(view.Grid()->item(0, TaskRows::ColPrinted)->text().toStdString(), "1");
    QObject::disconnect(widths);
    EXPECT_GT(widestTime, timeWidth) << "the time left showed";
    EXPECT_EQ(view.Grid()->item(0, TaskRows::ColTime)->text().toStdString(), "");
    EXPECT_EQ(view.Grid()->columnWidth(TaskRows::ColTime), timeWidth);
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
}

// A task saved in "Tasks.dat" comes back at the next start with its row
// selected, as the row of a file just opened is: Print prints it at once,
// without the operator's click, and the preview shows it.
TEST_F(FramePrintsTaskListTest, ATaskRestoredAtTheStartIsSelectedAndPrints) {
    const std::string path = home.Home() + "/job.prt";
    WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 120, 720, 720);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    ASSERT_TRUE(frame->m_pTaskView->SaveAllTasks());
    ASSERT_TRUE(frame->close());
    frame = std::make_unique<CMainFrame>();
    frame->SetDeviceFactory([] { return std::make_unique<CKtPCIE>(); });
    ASSERT_EQ(frame->OnCreate(), 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000));
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    const TaskItem* restored = view.Tasks()[0].get();
    EXPECT_EQ(view.SelectedRow(), 1);
    EXPECT_FALSE(frame->GetActiveDocument()->Image().isNull()) << "its preview shows";

    frame->OnPrintStart();
    EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown().front());
    EXPECT_EQ(frame->PrintTasks()->RunningTask(), restored);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 300000));
    frame->Road()->Threads().Join();
    EXPECT_TRUE(frame->Road()->Threads().LastOutcome().printedWhole);
}

}  // namespace
