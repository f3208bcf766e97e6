// The print road through the main window: the frame commands the hot
// folder sends add the task files to the task list view and take them out
// again, and the window's Print command runs the print start on the task
// the file made, showing its refusal on the user-interface thread.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>

#include "FakeBoardFrameTest.h"
#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "platform/Clock.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/CTaskView.h"
#include "shell/RepeatPrint.h"
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include "tasks/TaskRows.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"

namespace {

using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

// A job of three planes on the model's six colours, as the box says it.
constexpr const char* kThreePlanesRefused =
    "打印作业有3个颜色平面，喷头打印6个颜色平面 ！请按喷头的颜色数重新RIP作业。";

class PrintRoadFrameTest : public stelmar_test::FakeBoardFrameTest {
protected:
    PrintRoadFrameTest() {
        ResetPrintRoadGlobals();
        param->AutoDetectFilePrintIfUse = 0;
        Create();
        board->Queue(4011);  // the board's initialisation: ready
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }));
    }
    ~PrintRoadFrameTest() override {
        frame.reset();
        ResetPrintRoadGlobals();
    }
};

TEST_F(PrintRoadFrameTest, HotFolderCommandsAddAndMarkTheTaskAndPrintRefusesOnTheUiThread) {
    Boxes boxes;
    const std::string path = home.Home() + "/three.prt";
    WriteJobFile(path, 3, 80, 50);  // three planes: no model prints them
    PrintRoadTasks* tasks = frame->PrintTasks();
    ASSERT_NE(tasks, nullptr);

    // Sent from a worker thread, as the hot folder does.
    std::thread worker([&] {
        EXPECT_EQ(frame->SendFrameCommand(FRAMECMD_OPEN_FILE_AUTO, reinterpret_cast<intptr_t>(path.c_str())), 0);
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return tasks->HasTaskFile(path); }));
    worker.join();
    ASSERT_EQ(frame->m_pTaskView->Tasks().size(), 1u);
    ASSERT_EQ(tasks->GetSelectedTaskIndex(), 0) << "the added file's row is selected";
    EXPECT_EQ(tasks->Task(0), frame->m_pTaskView->Tasks()[0].get());
    EXPECT_EQ(tasks->Task(0)->m_nPlanes, 3);
    EXPECT_EQ(tasks->Task(1), nullptr);

    board->ClearCalls();
    frame->Action(ID_PRINT_START)->trigger();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{kThreePlanesRefused});
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(tasks->RunningTask(), tasks->Task(0)) << "the selected task became the running one";

    tasks->SetRunningTask(nullptr);

    // Not printed: the task stays, suspended, and so does the file.
    frame->OnFrameCommand(FRAMECMD_TASK_UNDONE, reinterpret_cast<intptr_t>(path.c_str()));
    ASSERT_TRUE(tasks->HasTaskFile(path));
    EXPECT_EQ(tasks->Task(0)->m_nStatusId, 189);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Printed: the task and its file go.
    tasks->MarkTaskFile(path, true);
    EXPECT_FALSE(tasks->HasTaskFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The task list's loop window starts the road's loop print: its print
// start runs on the user-interface thread (here refusing the file), and the
// loop's end enables the window again.
TEST_F(PrintRoadFrameTest, LoopWindowRunsTheRoadsLoopPrint) {
    Boxes boxes;
    param->TaskLoopCopiesNo = 1;
    param->TaskLoopMode = 0;
    param->TaskLoopAutoFeedingTakeoff = 0;
    param->AutoFlash = 0;
    const std::string path = home.Home() + "/three.prt";
    WriteJobFile(path, 3, 80, 50);
    ASSERT_TRUE(frame->PrintTasks()->AddTaskFile(path, false));
    frame->m_pTaskView->OnLoopPrintSetup();
    CTaskLoopSetup* dialog = frame->m_pTaskView->LoopDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetHooks().loopPrint);
    dialog->OnLoopPrint();
    EXPECT_FALSE(dialog->LoopButton()->isEnabled());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !boxes.Shown().empty(); }, 10000));
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{kThreePlanesRefused}) << "the loop's print start ran";
    ASSERT_TRUE(ProcessEventsUntil([&] { return dialog->LoopButton()->isEnabled(); }, 10000));
    frame->Road()->Repeat().Stop();
    EXPECT_EQ(g_bLoopPrintRunning, 0);
}

// The task list's context menu offers the special jobs' dialogs the frame
// gave it, and each command opens its dialog for the selected task.
TEST_F(PrintRoadFrameTest, TaskMenuOpensTheSpecialJobDialogs) {
    const std::string path = home.Home() + "/four.prt";
    WriteJobFile(path, 4, 80, 50);
    ASSERT_TRUE(frame->PrintTasks()->AddTaskFile(path, false));
    CTaskView& view = *frame->m_pTaskView;
    std::unique_ptr<QMenu> menu = view.BuildContextMenu(1);
    ASSERT_NE(menu, nullptr);
    const auto enabled = [&](int id) {
        for (QAction* action : menu->actions())
            if (action->data().toInt() == id) return action->isEnabled();
        return false;
    };
    struct Opened {
        int command;
        const char* dialog;
        bool offered;  // layered printing is offered by the machine's settings
    };
    const Opened cases[] = {
        {CTaskView::ID_TASK_CUT_PRINT, "CDialogCutImage", true},
        {CTaskView::ID_TASK_TWO_LAYER, "CSetupCWKWC", true},
        {CTaskView::ID_TASK_LAYERED, "CDialogLaminationPrint", false},
    };
    for (const Opened& c : cases) {
        SCOPED_TRACE(c.dialog);
        if (c.offered) {
            EXPECT_TRUE(enabled(c.command)) << "the menu offers it";
        }
        std::string seen;
        std::function<void()> close;
        close = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return QTimer::singleShot(20, close);
            seen = modal->metaObject()->className();
            static_cast<QDialog*>(modal)->done(QDialog::Rejected);
        };
        QTimer::singleShot(20, close);
        view.RunCommand(c.command);
        EXPECT_EQ(seen, c.dialog);
    }
    EXPECT_TRUE(enabled(CTaskView::ID_TASK_DUPLEX));
}

// Another language module reaches the task list's headings.
TEST_F(PrintRoadFrameTest, LanguageChangeRebuildsTheTaskListHeadings) {
    QTableWidget* grid = frame->m_pTaskView->Grid();
    ASSERT_NE(grid->horizontalHeaderItem(TaskRows::ColStatus), nullptr);
    const QString heading = grid->horizontalHeaderItem(TaskRows::ColStatus)->text();
    ASSERT_FALSE(heading.isEmpty());
    grid->horizontalHeaderItem(TaskRows::ColStatus)->setText(QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(frame.get(), &change);
    EXPECT_EQ(grid->horizontalHeaderItem(TaskRows::ColStatus)->text(), heading);
}

// A two-layer white mode asks for the top-layer file at the print start and
// refuses while the task still has none.
TEST_F(PrintRoadFrameTest, TwoLayerModeAsksForTheSecondFileAndRefusesWithoutIt) {
    Boxes boxes;
    param->IfPrintWhite = 1;
    param->WhiteHeadPrintStyle = 4;
    const std::string path = home.Home() + "/base.prt";
    WriteJobFile(path, 4, 80, 50);
    ASSERT_TRUE(frame->PrintTasks()->AddTaskFile(path, false));
    std::string asked;
    std::function<void()> close;
    close = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return QTimer::singleShot(20, close);
        asked = modal->metaObject()->className();
        static_cast<QDialog*>(modal)->done(QDialog::Rejected);
    };
    QTimer::singleShot(20, close);
    frame->OnPrintStart();
    EXPECT_EQ(asked, "CSetupCWKWC");
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{Str(4165)});
    EXPECT_EQ(frame->MachineState(), MS_READY);
}

}  // namespace
