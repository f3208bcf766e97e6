// The main frame opens the calibration-set dialog for its frame command:
// modal, parented to the frame, and what it chose stays in the store.

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "MachineTestSupport.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "ui/calibration/CDlgCaliFile.h"

namespace {

TEST(CalibrationDialogCommandsTest, FrameCommandOpensTheCalibrationSetDialog) {
    ResetProcessState();
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    param->Intercommunication = 0;
    param->CaliFileCurIndex = 0;
    ASSERT_TRUE(param->SaveCaliSet("PET"));
    ASSERT_TRUE(param->SaveCaliSet("Glass"));
    {
        CMainFrame frame;
        frame.SetDeviceFactory([] { return std::make_unique<FakeBoard>(); });
        ASSERT_EQ(frame.OnCreate(), 0);
        bool seen = false;
        QTimer::singleShot(0, &frame, [&] {
            auto* dialog = qobject_cast<CDlgCaliFile*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->parentWidget(), &frame);
            EXPECT_EQ(dialog->MediaList()->count(), 2);
            dialog->MediaList()->setCurrentIndex(1);
            emit dialog->findChild<QLabel*>("stepLink")->linkActivated("#");
        });
        frame.OnFrameCommand(FRAMECMD_CALI_FILE, 0);
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(param->CaliFileCurIndex, 1);
    }
    ResetProcessState();
}

}  // namespace
