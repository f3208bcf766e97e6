// The low-ink pause end to end: the stand-in reports a main tank at 3 % while
// a task prints, the preview's paint pauses the print and the operator is told
// (never from inside the paint: the box pumps events and the blink timers
// repaint under it), and after a refill and continue the job prints whole.

#include <QWidget>

#include "FramePrintFixture.h"
#include "shell/CStelmarDoc.h"
#include "shell/CStelmarView.h"
#include "shell/CTaskView.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "tasks/TaskTexts.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

class LowInkPauseTest : public FramePrintFixture {
protected:
    LowInkPauseTest() {
        param->IfQueryMainTankInkLevel = 1;
        param->lackInkStopPrint = 1;
        param->InkLevelValidList = {"C", "M", "Y", "K"};
        param->InkLevelBitList = {0, 1, 2, 3};
        // A pass here carries some 33 MB of data into the stand-in; on a loaded
        // machine that takes longer than the model's pass time-out lasts on the
        // sped-up clock, and the print would end on it, not on the ink.
        param->DataTimeoutBidi = param->DataTimeoutUnbidi = 99999999;
        boardsim::SimModelTiming timing;
        timing.pass = std::chrono::milliseconds(40);
        model->SetTiming(timing);
        // The box is shown through the fixture's recorder; this layer only
        // notes whether the preview was painting when it came.
        recorder_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                if (frame->m_pPreviewView->paintingActive()) ++boxesInPaint;
                return recorder_(text, caption, flags);
            });
    }
    ~LowInkPauseTest() override { platform::SetMessageBoxHandler(recorder_); }

    // Asked until the level arrives: a query asked while the last periodic
    // one is unanswered waits for that answer, which may hold the levels
    // from before the change.
    void ReportLevels(uint8_t cyan) {
        model->SetInkLevels(false, {cyan, 80, 80, 80, 80, 80, 80, 80});
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                if (frame->GetActiveDocument()->MainTankInkLevels()[0] == cyan) return true;
                frame->OnFrameCommand(FRAMECMD_QUERY_INK, 0);
                return false;
            },
            20000));
    }

    bool PrintEnded() {
        const bool ended = ProcessEventsUntil([&] { return !frame->Road()->Threads().Running(); }, 180000);
        frame->Road()->Threads().Join();
        const bool ready = ended && ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000);
        DrainUiQueue();  // the boxes and cells the print posted
        return ready;
    }

    platform::MessageBoxHandler recorder_;
    int boxesInPaint = 0;
};

TEST_F(LowInkPauseTest, LowLevelPausesOnceTellsTheOperatorOutsidePaintAndThePrintGoesOnWhole) {
    const std::string path = home.Home() + "/job.prt";
    WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, 2400, 720, 720);
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_EQ(view.Tasks().size(), 1u);
    view.SelectTaskRow(1);
    ReportLevels(80);

    // The same job printed without a pause: the passes a whole print gives.
    model->ClearPasses();
    frame->OnPrintStart();
    ASSERT_TRUE(PrintEnded());
    const std::vector<boardsim::SimPass> whole = model->Passes();
    ASSERT_GT(whole.size(), 4u);
    ASSERT_TRUE(boxes.Shown().empty()) << boxes.Shown().front();

    model->ClearPasses();
    frame->OnPrintStart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return model->PassCount() >= 1; }, 20000));
    ASSERT_EQ(frame->MachineState(), MS_PRINTING);
    g_printSeconds = 7.0;
    ReportLevels(3);
    CStelmarView& preview = *frame->m_pPreviewView;
    preview.resize(600, 400);
    // The low label blinks: the first paint that shows it pauses.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            preview.grab();
            return g_lowInkState.load() == 1;
        },
        20000))
        << "the paint found the level low";
    const std::string told = "C" + TaskTexts::Text(62302);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !boxes.Shown().empty(); }, 20000));
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{told});
    EXPECT_EQ(boxesInPaint, 0) << "the box opened inside the paint";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_PAUSED; }, 20000))
        << int(frame->MachineState());
    const size_t atPause = model->PassCount();
    EXPECT_LT(atPause, whole.size()) << "paused before the job's end";

    // Later paints during this print pause no more.
    g_printSeconds = 7.0;
    preview.grab();
    DrainUiQueue();  // a pause the paint posted
    EXPECT_EQ(boxes.Shown().size(), 1u);

    // Refilled: continue asks about the low ink once and the job goes on.
    ReportLevels(80);
    boxes.Answer(platform::IDYES);
    frame->OnPrintContinue();
    ASSERT_TRUE(PrintEnded());
    // The continue asks about the ink only while the refilled level has not
    // reached the program yet: at most once more, never a second pause box.
    EXPECT_LE(boxes.Shown().size(), 2u) << "the continue's low-ink question";
    EXPECT_EQ(boxes.Shown().front(), told);
    EXPECT_EQ(g_bPrintAborted, 0);
    const std::vector<boardsim::SimPass> printed = model->Passes();
    ASSERT_EQ(printed.size(), whole.size());
    // The pass masks are drawn afresh for every print, so the passes share
    // the dots out differently; a whole print puts down every dot once.
    auto dots = [](const std::vector<boardsim::SimPass>& passes) {
        size_t count = 0;
        for (const boardsim::SimPass& pass : passes)
            for (const auto& card : pass.data) count += static_cast<size_t>(card.SetBits());
        return count;
    };
    EXPECT_EQ(dots(printed), dots(whole));
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(printed[i].data[0].Size(), whole[i].data[0].Size()) << "pass " << i;
    EXPECT_EQ(view.Tasks()[0]->m_nPrintedCount, 2);
    EXPECT_EQ(view.Tasks()[0]->m_nStatusId, 187);
}

}  // namespace
