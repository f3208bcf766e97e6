// The task list on the sample models as they ship, through the main window
// against the board stand-in: a group whose members one print mode does not
// print (merged, or read from an earlier run's list) on KyoceraKJ4A_CMYK,
// the counts of a group's loop print, and the rows saved under one model and
// read back under another.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "platform/StringTable.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/FrameGlobals.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/RepeatPrint.h"
#include "tasks/GroupMerge.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/PrintModeChoice.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskListFile.h"
#include "tasks/TaskRows.h"

namespace {

using namespace sample_model_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

constexpr int kStrFileChanged = 4152;

class SampleModelTasks : public SampleModelFixture {
protected:
    CTaskView& View() { return *frame->m_pTaskView; }

    // The program and the stand-in as they start: the model chosen, the
    // stand-in playing it, the program started and ready.
    void Start(const char* modelFile) {
        ChooseModel(modelFile);
        StartStandIn();
        StartProgram();
    }
    // The program closed and started again on the model (the system
    // settings' model switch asks for that), its stand-in with it.
    void Restart(const char* modelFile) {
        StopProgramAndStandIn();
        Start(modelFile);
    }

    // A four-plane job of 600 dots an inch across and 1200 along the feed,
    // as a RIP makes one for the model's "600x1200" mode.
    std::string Job600x1200(const std::string& name) {
        const std::string path = home.Home() + "/" + name;
        WriteJob(path, JobRaster{600, 1200, 4, 96, 40});
        return path;
    }
    void Open(const std::string& path) {
        const std::size_t rows = View().Tasks().size();
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false)) << path;
        ASSERT_EQ(View().Tasks().size(), rows + 1) << path;
    }
    std::string Cell(int row, int column) {
        const QTableWidgetItem* item = View().Grid()->item(row - 1, column);
        return item ? item->text().toStdString() : std::string();
    }
    // Every row selected, "合并任务" chosen from the context menu.
    void MergeAllFromTheMenu() {
        View().Grid()->selectAll();
        std::unique_ptr<QMenu> menu = View().BuildContextMenu(1);
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->data().toInt() == CTaskView::ID_TASK_MERGE) {
                ASSERT_TRUE(action->isEnabled());
                action->trigger();
                return;
            }
        FAIL() << "the menu offers no merge";
    }
    std::size_t GroupFiles() {
        std::size_t n = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(TaskFolders::GroupsFolder(), ec))
            n += entry.path().extension() == ".prtm";
        return n;
    }
    // Print on the group's row opens the loop window; its "循环打印" starts
    // the group's print (the queue print, "间断(硬介质)", as the model ships).
    CTaskLoopSetup* LoopPrintTheGroup(int row) {
        View().SelectTaskRow(row);
        frame->OnPrintStart();
        CTaskLoopSetup* loop = View().LoopDialog();
        EXPECT_NE(loop, nullptr);
        if (!loop) return nullptr;
        EXPECT_TRUE(loop->isVisible());
        EXPECT_EQ(param->CombineJobType, 0);
        loop->LoopButton()->click();
        return loop;
    }
    bool BoxSays(const std::string& part) {
        for (const std::string& text : boxes.Shown())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
};

// "Merge tasks" of a 600x1200 job and the 720x720 sample: the group prints
// in the first one's mode, which would print the first and refuse the
// second halfway through. The merge refuses it, naming the task and why,
// and makes no group; two jobs of the mode's resolution merge.
TEST_F(SampleModelTasks, AMergeRefusesATaskTheGroupsModeDoesNotPrint) {
    Start("KyoceraKJ4A_CMYK.ini");
    ASSERT_NO_FATAL_FAILURE(Open(Job600x1200("G1.prt")));
    ASSERT_NO_FATAL_FAILURE(Open(SamplePath("SampleCMYK.prt")));
    MergeAllFromTheMenu();
    EXPECT_EQ(View().Tasks().size(), 2u) << "no group row";
    EXPECT_EQ(GroupFiles(), 0u);
    ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
    const std::string text = boxes.Shown().front();
    EXPECT_NE(text.find("“SampleCMYK.prt”"), std::string::npos) << text;
    EXPECT_NE(text.find("600x1200 2PASS"), std::string::npos) << text;
    EXPECT_NE(text.find("（720 * 720）"), std::string::npos) << text;
    // No mode of this model prints the sample's resolution: the box names
    // the resolutions to rip it at.
    EXPECT_NE(text.find("600 * 600, 600 * 1200, 1200 * 1200, 1200 * 1800"), std::string::npos) << text;
    boxes.Clear();

    View().SelectTaskRow(2);
    View().OnDeleteTask();
    ASSERT_NO_FATAL_FAILURE(Open(Job600x1200("G2.prt")));
    MergeAllFromTheMenu();
    ASSERT_EQ(View().Tasks().size(), 3u) << AllBoxes();
    EXPECT_TRUE(View().Tasks()[2]->m_bGroup);
    EXPECT_EQ(GroupFiles(), 1u);
    EXPECT_TRUE(boxes.Shown().empty()) << AllBoxes();
}

// A group of the two resolutions from an earlier run's list (made before the
// merge refused it): its loop print checks every member before anything
// moves and prints none, saying which member and why; the loop window counts
// nothing and can be used again.
TEST_F(SampleModelTasks, AGroupsLoopPrintRefusesAMemberItsModeDoesNotPrintBeforeAnythingMoves) {
    Start("KyoceraKJ4A_CMYK.ini");
    ASSERT_NO_FATAL_FAILURE(Open(Job600x1200("G1.prt")));
    ASSERT_NO_FATAL_FAILURE(Open(SamplePath("SampleCMYK.prt")));
    // The earlier run's list: the group of both, as its merge wrote it.
    {
        const std::vector<const TaskItem*> tasks = {View().Tasks()[0].get(), View().Tasks()[1].get()};
        std::unique_ptr<TaskItem> group = GroupMerge::MakeGroupTask(tasks);
        ASSERT_TRUE(group);
        group->m_strRipPath = GroupTaskFile::FileName(1, 2, 3);
        group->m_strGroupPath = GroupTaskFile::PathOf(group->m_strRipPath);
        group->m_bSaved = 1;
        std::vector<std::unique_ptr<TaskItem>> members;
        std::vector<const TaskItem*> written;
        for (const TaskItem* task : tasks) {
            members.push_back(GroupMerge::MakeMember(*task));
            written.push_back(members.back().get());
        }
        TaskFolders::MakeTaskFolders();
        ASSERT_TRUE(GroupTaskFile::Save(group->m_strGroupPath, written));
        ASSERT_TRUE(TaskListFile::Save(TaskFolders::TaskListPath(), {group.get()}));
    }
    Restart("KyoceraKJ4A_CMYK.ini");
    ASSERT_EQ(View().Tasks().size(), 1u);
    ASSERT_TRUE(View().Tasks()[0]->m_bGroup);
    EXPECT_EQ(Cell(1, TaskRows::ColFileResolution), "600 * 1200");
    EXPECT_EQ(boardsim::RunMediaCommand(*model, {"clear"}), "OK cleared");
    model->ClearPasses();

    CTaskLoopSetup* loop = LoopPrintTheGroup(1);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return loop->LoopButton()->isEnabled(); }, 10000))
        << "the loop window is usable again";
    EXPECT_FALSE(frame->Road()->Repeat().Running());
    EXPECT_EQ(model->PassCount(), 0u) << "nothing moved, nothing printed";
    EXPECT_EQ(frame->MachineState(), MS_READY);
    EXPECT_EQ(loop->TotalLabel()->text(), "0");
    ASSERT_EQ(boxes.Shown().size(), 1u) << AllBoxes();
    EXPECT_TRUE(BoxSays("“SampleCMYK.prt”")) << AllBoxes();
    EXPECT_TRUE(BoxSays("（720 * 720）")) << AllBoxes();
    View().SelectTaskRow(1);
    ASSERT_EQ(View().Members().size(), 2u);
    for (const auto& member : View().Members()) EXPECT_EQ(member->m_nPrintedCount, 0);
}

// A group's loop print counts what printed: its two members of the mode's
// resolution print each and the window says 2; when the second member's file
// changed after the merge, Print refuses it ("The print file has been
// changed"), and the window counts the one copy that printed.
TEST_F(SampleModelTasks, AGroupsLoopPrintCountsOnlyTheCopiesThatPrinted) {
    Start("KyoceraKJ4A_CMYK.ini");
    const std::string second = Job600x1200("G2.prt");
    ASSERT_NO_FATAL_FAILURE(Open(Job600x1200("G1.prt")));
    ASSERT_NO_FATAL_FAILURE(Open(second));
    MergeAllFromTheMenu();
    ASSERT_EQ(View().Tasks().size(), 3u) << AllBoxes();
    const struct {
        bool changeSecond;
        const char* total;
        int printedFirst, printedSecond;
    } runs[] = {{false, "2", 1, 1}, {true, "1", 2, 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.changeSecond ? "second file changed" : "both as merged");
        if (run.changeSecond) {
            WriteJob(second, JobRaster{600, 1200, 4, 120, 40});
            std::filesystem::last_write_time(
                second, std::filesystem::last_write_time(second) + std::chrono::seconds(5));
        }
        boxes.Clear();
        model->ClearPasses();
        CTaskLoopSetup* loop = LoopPrintTheGroup(3);
        ASSERT_NE(loop, nullptr);
        ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Repeat().Running(); }, 300000));
        frame->Road()->Repeat().Stop();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 300000));
        frame->Road()->Threads().Join();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                return View().Members().size() == 2u &&
                       View().Members()[0]->m_nPrintedCount == run.printedFirst &&
                       View().Members()[1]->m_nPrintedCount == run.printedSecond;
            },
            20000))
            << AllBoxes();
        DrainUiQueue();  // the label the loop's end posted
        EXPECT_EQ(loop->TotalLabel()->text().toStdString(), run.total) << AllBoxes();
        EXPECT_GT(model->PassCount(), 0u);
        EXPECT_EQ(BoxSays(platform::LoadStringRes(kStrFileChanged)), run.changeSecond) << AllBoxes();
    }
}

// Rows saved under the default model and read back after a switch to two
// other models: each row takes its mode by the one rule of a job opened
// under the new model (never the mode its index names there), a row no mode
// prints says so, and every size is the job's own.
TEST_F(SampleModelTasks, RowsSavedUnderOneModelTakeTheirModesUnderTheNext) {
    Start("KM1024i_8C.ini");
    for (const char* sample : {"SampleCMYK.prt", "SampleCMYK600.prt", "SampleCMYK1200.prt"})
        ASSERT_NO_FATAL_FAILURE(Open(SamplePath(sample)));
    ASSERT_TRUE(frame->TriggerCommand(ID_SAVE_TASKS));
    const std::vector<int> storedModes = {View().Tasks()[0]->m_nPrintTypeIndex,
                                          View().Tasks()[1]->m_nPrintTypeIndex,
                                          View().Tasks()[2]->m_nPrintTypeIndex};
    const std::string none = platform::LoadStringRes(TaskRows::kNoModePrints);
    const struct {
        const char* model;
        std::vector<std::string> shown;  // the rows' print modes
    } models[] = {
        // 720x720: none; 600x600: its own mode, not the store's "600x1200";
        // 1200x1200: its own mode.
        {"KyoceraKJ4A_CMYK.ini", {none, "600x600 2PASS 生产", "1200x1200 3PASS 精细"}},
        // The heads lay 1200 lines an inch: 600x600 is laid by no mode.
        {"RicohGen5_CMYK2WV.ini", {none, none, "1200x1200 6PASS 高精"}},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        Restart(m.model);
        ASSERT_EQ(View().Tasks().size(), 3u);
        for (int row = 1; row <= 3; ++row) {
            const TaskItem& task = *View().Tasks()[static_cast<std::size_t>(row - 1)];
            EXPECT_EQ(Cell(row, TaskRows::ColPrintType), m.shown[static_cast<std::size_t>(row - 1)])
                << "row " << row << " stored as mode " << storedModes[static_cast<std::size_t>(row - 1)];
            // No pass count of a mode the row will not print with.
            EXPECT_EQ(Cell(row, TaskRows::ColPass).empty(), m.shown[static_cast<std::size_t>(row - 1)] == none)
                << "row " << row << ": " << Cell(row, TaskRows::ColPass);
            EXPECT_EQ(task.m_nPrintTypeIndex,
                      PrintModeChoice::ModeForJob(*param, task.m_nFileXDpi, task.m_nFileYDpi))
                << "row " << row;
        }
        // 1440 x 720 dots, to the nearest millimetre: 50.8 * 25.4 mm at 720
        // dpi, 60.96 * 30.48 at 600, 30.48 * 15.24 at 1200.
        EXPECT_EQ(Cell(1, TaskRows::ColSize), "51 * 25");
        EXPECT_EQ(Cell(2, TaskRows::ColSize), "61 * 30");
        EXPECT_EQ(Cell(3, TaskRows::ColSize), "30 * 15");
    }
}

}  // namespace
