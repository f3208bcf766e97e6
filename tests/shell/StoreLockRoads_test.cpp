// The store changed through the main window while the board's threads run
// (they copy the store under its lock): a print's start sets the reverse
// flag, and its pass control clears the double-sided shift, under the
// store's write lock, with no box and no send inside it.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FramePrintFixture.h"
#include "TestPaths.h"
#include "config/StoreLock.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintRoad.h"
#include "shell/PrintThreads.h"
#include "shell/StoreWriteWatch.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/TaskDialogOpeners.h"

namespace {

using namespace print_road_test;
using stelmar_test::DrainUiQueue;
using stelmar_test::ProcessEventsUntil;

// A print pressed through the main window and waited for until its print
// thread has ended.
class StoreLockRoadFixture : public FramePrintFixture {
protected:
    explicit StoreLockRoadFixture(const std::function<void(CGlobalParam&)>& store)
        : FramePrintFixture(store) {}
    ~StoreLockRoadFixture() override { task_dialogs::CloseDoubleSideAdjust(); }

    PrintThreads& Threads() { return frame->Road()->Threads(); }

    // A job of the task list (a rear side when its name ends in "_rear"),
    // its row selected.
    void AddJob(const std::string& name, int rows) {
        const std::string path = home.Home() + "/" + name;
        WriteJobFile(path, param->ColorNo - param->WhiteColorNo, 60, rows, 720, 720);
        ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(path, false));
        frame->m_pTaskView->SelectTaskRow(1);
    }

    // Print pressed: the checks run within the press, and a print that
    // passed them has its thread started before the press returns.
    void PressPrint() {
        m_before = Threads().PrintsRun();
        ASSERT_TRUE(frame->TriggerCommand(ID_PRINT_START));
        ASSERT_TRUE(Threads().Running() || Threads().PrintsRun() > m_before)
            << "the press was refused: " << (boxes.Shown().empty() ? "" : boxes.Shown().back());
    }

    // The print's own end: its job has run (the count of prints run has
    // passed the one read before the press) and its thread has returned.
    // The thread going idle alone does not tell it: right after the press
    // it may not have begun.
    void WaitPrintEnd() {
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return Threads().PrintsRun() > m_before && !Threads().Busy(); }, 300000));
        Threads().Join();
        DrainUiQueue();  // what the print posted to the window
        EXPECT_TRUE(Threads().LastOutcome().printedWhole)
            << (boxes.Shown().empty() ? "" : boxes.Shown().back());
    }

    uint64_t m_before = 0;
};

// A flatbed with a fixed Y origin printing in reverse feed: the print's
// start turns the reverse flag on for the job. The table starts far enough
// from its end for the job to fit backwards.
class StoreLockPrintStartTest : public StoreLockRoadFixture {
protected:
    StoreLockPrintStartTest()
        : StoreLockRoadFixture([](CGlobalParam& p) {
              p.PrintVer = 5;
              p.ForcePrintYDir = 1;
              p.IsReversePrint = 0;
              p.OriginY = 1;
              p.OriginPosY = 100;
          }) {}
};

TEST_F(StoreLockPrintStartTest, APrintsStartSetsTheReverseFlagUnderTheStoresLock) {
    ASSERT_NO_FATAL_FAILURE(AddJob("job.prt", 60));
    stelmar_test::StoreWriteWatch watch([&] { return boxes.Shown().size(); });
    ASSERT_NO_FATAL_FAILURE(PressPrint());
    ASSERT_NO_FATAL_FAILURE(WaitPrintEnd());
    EXPECT_GE(model->PassCount(), 1u) << "the job printed";
    {
        const auto read = StoreLock::Read();
        EXPECT_EQ(param->IsReversePrint, 1) << "the start set the flag for the job";
    }
    EXPECT_EQ(watch.FaultText(), "");
}

// The rear side of a double-sided job, printed as the fixture's machine
// prints any job.
class StoreLockDoubleSidedTest : public StoreLockRoadFixture {
protected:
    // A band of the job may take long under a thread checker on a loaded
    // machine: the passes wait for their data as long as the program lets.
    StoreLockDoubleSidedTest()
        : StoreLockRoadFixture(
              [](CGlobalParam& p) { p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999; }) {}

    // The fine-adjust window, opened from the task's menu on its row.
    CDbPrintingAdjust* OpenAdjust() {
        CTaskView& view = *frame->m_pTaskView;
        view.SelectTaskRow(1);
        std::unique_ptr<QMenu> menu = view.BuildContextMenu(1);
        if (!menu) return nullptr;
        for (QAction* entry : menu->actions()) {
            if (entry->data().toInt() != CTaskView::ID_TASK_DUPLEX_ADJUST) continue;
            if (!entry->isEnabled()) return nullptr;
            entry->trigger();
        }
        return task_dialogs::DoubleSideAdjust();
    }
    // The arrows pressed, then Apply.
    static void Apply(CDbPrintingAdjust& adjust, const std::vector<const char*>& arrows) {
        for (const char* arrow : arrows) adjust.findChild<QToolButton*>(arrow)->click();
        adjust.findChild<QPushButton*>("apply")->click();
    }
    static std::string Shown(const CDbPrintingAdjust& adjust) {
        return adjust.findChild<QLabel*>("shiftStatus")->text().toStdString() + " | " +
               adjust.findChild<QLabel*>("rotateStatus")->text().toStdString();
    }
    std::array<int, 8> Stored() const {
        const auto read = StoreLock::Read();
        const CGlobalParam& p = *param;
        return {p.DbPrtShiftLR,        p.DbPrtShiftUpDown,   p.DbPrtRotateLUp,
                p.DbPrtRotateRUp,      p.DbPrtShiftLR_Real,  p.DbPrtShiftUpDown_Real,
                p.DbPrtRotateLUp_Real, p.DbPrtRotateRUp_Real};
    }
};

// The operator sets a shift in the fine-adjust window and prints: the
// print's pass control clears the eight values at its start, on its own
// thread while the status thread copies the store, and the window shows
// them cleared.
TEST_F(StoreLockDoubleSidedTest, APrintsStartClearsTheAppliedShiftAndTheWindowShowsIt) {
    ASSERT_NO_FATAL_FAILURE(AddJob("job_rear.prt", 60));
    stelmar_test::StoreWriteWatch watch([&] { return boxes.Shown().size(); });
    CDbPrintingAdjust* adjust = OpenAdjust();
    ASSERT_NE(adjust, nullptr) << "the rear side's menu opens the window";
    // Step 0.5 mm: X +0.5, Y +0.5, L +1.0, R +0.5.
    Apply(*adjust, {"xUp", "yUp", "lUp", "lUp", "rUp"});
    EXPECT_EQ(Stored(), (std::array<int, 8>{500, 500, 1000, 500, 500, 1000, 500, 0}));
    EXPECT_EQ(Shown(*adjust), "X 0.50     Y 0.50 | L 1.00     R 0.50");

    ASSERT_NO_FATAL_FAILURE(PressPrint());
    ASSERT_NO_FATAL_FAILURE(WaitPrintEnd());
    EXPECT_GE(model->PassCount(), 1u) << "the job printed";

    EXPECT_EQ(Stored(), (std::array<int, 8>{})) << "the print's start cleared the shift";
    EXPECT_EQ(Shown(*adjust), "X 0.00     Y 0.00 | L 0.00     R 0.00")
        << "the window shows it cleared";
    EXPECT_EQ(watch.FaultText(), "");
}

}  // namespace
