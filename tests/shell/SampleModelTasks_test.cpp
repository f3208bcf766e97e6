// The task list on the sample models as they ship, through the main window
// against the board stand-in: the rows saved under one model and read back
// under another.

#include <QTableWidget>
#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "platform/StringTable.h"
#include "shell/MainFrameCommandIds.h"
#include "tasks/PrintModeChoice.h"
#include "tasks/TaskRows.h"

namespace {

using namespace sample_model_test;
using stelmar_test::ProcessEventsUntil;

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

    void Open(const std::string& path) {
        const std::size_t rows = View().Tasks().size();
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false)) << path;
        ASSERT_EQ(View().Tasks().size(), rows + 1) << path;
    }
    std::string Cell(int row, int column) {
        const QTableWidgetItem* item = View().Grid()->item(row - 1, column);
        return item ? item->text().toStdString() : std::string();
    }
};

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
            EXPECT_EQ(task.m_nPrintTypeIndex,
                      PrintModeChoice::ModeForJob(*param, task.m_nFileXDpi, task.m_nFileYDpi))
                << "row " << row;
        }
        // 1440 x 720 dots: 50 * 25 mm at 720 dpi, 60 * 30 at 600, 30 * 15 at 1200.
        EXPECT_EQ(Cell(1, TaskRows::ColSize), "50 * 25");
        EXPECT_EQ(Cell(2, TaskRows::ColSize), "60 * 30");
        EXPECT_EQ(Cell(3, TaskRows::ColSize), "30 * 15");
    }
}

}  // namespace
