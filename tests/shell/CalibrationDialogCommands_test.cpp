// The main frame opens the calibration-set dialog for its frame command:
// modal, parented to the frame, and what it chose stays in the store.

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "MachineTestSupport.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/DialogCommands.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/CDlgCaliFile.h"
#include "ui/calibration/CTestStepDlg.h"

namespace {

// The dialog runs modally inside OnFrameCommand, so the test queues its checks before giving the
// command and reads the outcome after it returns. ResetProcessState at both ends keeps the shared
// CGlobalParam settings from leaking between tests.
TEST(CalibrationDialogCommandsTest, FrameCommandOpensTheCalibrationSetDialog) {
    ResetProcessState();
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    param->Intercommunication = 0;
    param->CaliFileCurIndex = 0;
    ASSERT_TRUE(param->SaveCaliSet("PET"));
    // Two saved sets make index 1 a valid choice that differs from the stored index 0.
    ASSERT_TRUE(param->SaveCaliSet("Glass"));
    {
        CMainFrame frame;
        frame.SetDeviceFactory([] { return std::make_unique<FakeBoard>(); });
        ASSERT_EQ(frame.OnCreate(), 0);
        bool seen = false;
        // OnFrameCommand does not return while the dialog is open. The zero timer is therefore set
        // first and fires in the dialog's own event loop.
        QTimer::singleShot(0, &frame, [&] {
            auto* dialog = qobject_cast<CDlgCaliFile*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda, not the test. seen then stays false,
            // and the check after the command reports that the dialog never came.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->parentWidget(), &frame);
            EXPECT_EQ(dialog->MediaList()->count(), 2);
            dialog->MediaList()->setCurrentIndex(1);
            // Emitting the label's signal stands in for a click on the link. Nothing else in the
            // lambda closes the dialog, so the link must also end the modal loop.
            emit dialog->findChild<QLabel*>("stepLink")->linkActivated("#");
        });
        frame.OnFrameCommand(FRAMECMD_CALI_FILE, 0);
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The index went from 0 to 1 in the dialog's list, so a 1 here shows that the choice was
        // written to the store.
        EXPECT_EQ(param->CaliFileCurIndex, 1);
    }
    // The inner block has ended, so the frame is gone before the state it worked with is reset.
    ResetProcessState();
}

TEST(CalibrationDialogCommandsTest, TheWorkbenchShowsOnRequestAndOnlyHidesAfterwards) {
    ResetProcessState();
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    param->Intercommunication = 0;
    {
        CMainFrame frame;
        frame.SetDeviceFactory([] { return std::make_unique<FakeBoard>(); });
        ASSERT_EQ(frame.OnCreate(), 0);
        // Creating the frame does not create the workbench; the first command does.
        EXPECT_EQ(frame.findChild<CDialogCalibrationMuti*>(), nullptr);
        frame.OnFrameCommand(FRAMECMD_SHOW_CALIBRATION, 0);
        auto* workbench = frame.findChild<CDialogCalibrationMuti*>();
        ASSERT_NE(workbench, nullptr);
        EXPECT_TRUE(workbench->isVisible());
        // Being modeless, the workbench lets the command return while it is still visible, so this
        // test needs no timer.
        EXPECT_FALSE(workbench->isModal());
        // Escape (the dialog's reject) hides it; the object stays.
        workbench->reject();
        EXPECT_FALSE(workbench->isVisible());
        ASSERT_NE(frame.Action(ID_SHOW_CALIBRATION), nullptr);
        frame.Action(ID_SHOW_CALIBRATION)->trigger();
        // The same pointer shows that the menu action brought the hidden dialog back instead of
        // building another.
        EXPECT_EQ(frame.findChild<CDialogCalibrationMuti*>(), workbench);
        EXPECT_TRUE(workbench->isVisible());
        // A printer switch makes a new one, hidden.
        CreateCalibrationDialog(frame);
        const auto all = frame.findChildren<CDialogCalibrationMuti*>();
        // A count of one means the earlier dialog is no longer a child of the frame, so workbench
        // must not be used from here on.
        ASSERT_EQ(all.size(), 1);
        EXPECT_FALSE(all.front()->isVisible());
    }
    ResetProcessState();
}

TEST(CalibrationDialogCommandsTest, StepCommandRunsTheStepDialogAndPassesOnItsLink) {
    ResetProcessState();
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    param->Intercommunication = 0;
    {
        CMainFrame frame;
        frame.SetDeviceFactory([] { return std::make_unique<FakeBoard>(); });
        ASSERT_EQ(frame.OnCreate(), 0);
        bool seen = false;
        // As with the set dialog, the lambda has to be waiting before the command enters the modal
        // loop.
        QTimer::singleShot(0, &frame, [&] {
            auto* dialog = qobject_cast<CTestStepDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            emit dialog->findChild<QLabel*>("horiLink")->linkActivated("#");
            // A step value the tables cannot hold keeps it open: the link's
            // request stands all the same.
            if (dialog->isVisible()) dialog->reject();
        });
        frame.OnFrameCommand(FRAMECMD_STEP_TEST, 0);
        EXPECT_TRUE(seen);
        // The link's request reaches the frame after the dialog: the workbench.
        QApplication::processEvents();
        // Looked up only after the events were processed, because the link's request is handled
        // once the step dialog's loop is over.
        auto* workbench = frame.findChild<CDialogCalibrationMuti*>();
        ASSERT_NE(workbench, nullptr);
        EXPECT_TRUE(workbench->isVisible());
    }
    ResetProcessState();
}

}  // namespace
