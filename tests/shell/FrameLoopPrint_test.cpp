// The loop print of one task through the main window on the stand-in: the
// task's menu opens the loop window (on a model whose file offers two
// origins, with them in use), two copies are asked for, and the operator
// cancels the first copy halfway. The loop goes on with the second copy;
// the window's count says what printed whole, at the loop's real end.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <string>

#include "PrintStartSweepSupport.h"
#include "SampleModelFixture.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/FrameGlobals.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/RepeatPrint.h"

namespace {

using namespace sample_model_test;
using print_road_test::HistoryLines;
using print_road_test::PrintedWhole;
using stelmar_test::ProcessEventsUntil;

constexpr int kLoopPrintBoundMs = 60000;  // a bound a loaded machine's prints stay inside

class FrameLoopPrint : public SampleModelFixture {
protected:
    void SetUp() override {
        ChooseModel("KM1024i_8C.ini");
        // The model file offers the loop print of one task with its two
        // origins; the operator has them in use.
        param->MultiOriginIfSupport = 1;
        param->MultioriginIfInUse = 1;
        param->AutoFlash = 0;
        StartStandIn();
        if (HasFatalFailure()) return;
        StartProgram();
        if (HasFatalFailure()) return;
        frame->show();
    }
    void TearDown() override {
        if (frame && frame->Road()) frame->Road()->Repeat().Stop();
    }

    CTaskView& View() { return *frame->m_pTaskView; }
};

TEST_F(FrameLoopPrint, ACopyCancelledHalfwayIsNotCountedAndTheLoopGoesOn) {
    const std::string path = home.Home() + "/loop.prt";
    WriteJob(path, JobRaster{720, 720, param->ColorNo - param->WhiteColorNo, 120, 40});
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    View().SelectTaskRow(1);
    const size_t before = HistoryLines().size();

    std::unique_ptr<QMenu> menu = View().BuildContextMenu(1);
    QAction* setup = MenuCommand(menu.get(), CTaskView::ID_TASK_LOOP_SETUP);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isEnabled()) << "two origins in use offer the loop print";
    setup->trigger();
    CTaskLoopSetup* loop = View().LoopDialog();
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->isVisible());
    loop->CopiesEdit()->setText("2");
    loop->AutoFlashBox()->setChecked(false);

    model->HoldPassesAfter(1);
    loop->LoopButton()->click();
    ASSERT_TRUE(frame->Road()->Repeat().Running()) << AllBoxes();
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return model->PassCount() >= 1 && frame->MachineState() == MS_PRINTING; }, kLoopPrintBoundMs))
        << AllBoxes();
    EXPECT_EQ(loop->TotalLabel()->text().toStdString(), "0") << "nothing printed whole yet";
    boxes.Answer(platform::IDYES);  // yes, cancel the print
    const auto stopsBefore = model->StopsTaken();
    ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_CANCEL));
    // The held pass goes only once the board took the stop: a board let go
    // before the print thread looked would print the copy whole.
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->StopsTaken() > stopsBefore; }, kLoopPrintBoundMs))
        << "the cancel stops the board";
    model->ReleasePasses();

    // The second copy prints whole; the loop ends once it has.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return !frame->Road()->Repeat().Running() && HistoryLines().size() >= before + 2; }, kLoopPrintBoundMs))
        << HistoryLines().size() - before << " lines, " << AllBoxes();
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), before + 2) << AllBoxes();
    EXPECT_FALSE(PrintedWhole(lines[before])) << lines[before];
    EXPECT_TRUE(PrintedWhole(lines[before + 1])) << lines[before + 1];
    ASSERT_TRUE(ProcessEventsUntil([&] { return loop->LoopButton()->isEnabled(); }, kLoopPrintBoundMs));
    EXPECT_EQ(loop->TotalLabel()->text().toStdString(), "1") << "the cancelled copy is not counted";
    EXPECT_EQ(View().Tasks()[0]->m_nPrintedCount, 1);
}

}  // namespace
