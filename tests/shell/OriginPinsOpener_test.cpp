// The setup sheet's origin page opens the locating pin origin dialog from
// its "定位销原点" button.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CLocatPinsOrigin.h"
#include "ui/printsettings/CPrintSettingOrigin.h"

namespace {

using namespace print_road_test;
using stelmar_test::ProcessEventsUntil;

TEST(OriginPinsOpener, TheOriginPagesPinButtonOpensTheLocatingPinDialog) {
    ResetProcessState();
    ResetPrintRoadGlobals();
    platform::ScopedClockScale fast{50};
    stelmar_test::ShellTestHome home;
    platform::qt::QtPlatform qt;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->OutputInterface = "UV_PCIE_V3";
    param->OfflineDebugMode = 0;
    param->Intercommunication = 1;
    param->UVLampCtrl = 0;
    param->PowerOnFlash = 0;
    param->IfQueryMainTankInkLevel = 0;
    param->IfQuerySystemAlarm = 0;
    param->RollerFlatIfInstall = 0;
    param->MediaTypeSwitchIfInstall = 0;
    param->AutoDetectFilePrintIfUse = 0;
    // Set by the factory below and not owned here: the frame gets the unique_ptr, so this pointer
    // is good only while the frame keeps that device.
    FakeBoard* board = nullptr;
    auto frame = std::make_unique<CMainFrame>();
    frame->SetDeviceFactory([&board] {
        auto fake = std::make_unique<FakeBoard>();
        board = fake.get();
        return fake;
    });
    ASSERT_EQ(frame->OnCreate(), 0);
    board->Queue(4011);  // the board's initialisation: ready
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }));

    bool pinsDialogSeen = false;
    bool pinsButtonFound = false;
    // While the sheet runs: press the origin page's button, then close the
    // dialog it opened, then the sheet.
    std::function<void()> step;
    // The lambda re-arms itself through the std::function, captured by reference with both flags,
    // so these locals must outlive each pending timer.
    step = [&] {
        // Looked for first because, while the pin dialog is open, it and not the sheet is the
        // active modal widget.
        if (auto* pins = qobject_cast<CLocatPinsOrigin*>(QApplication::activeModalWidget())) {
            pinsDialogSeen = true;
            pins->reject();
            return QTimer::singleShot(20, step);
        }
        auto* sheet = qobject_cast<CSetupPropertySheet*>(QApplication::activeModalWidget());
        // Neither window is up yet, so look again in 20 ms.
        if (!sheet) return QTimer::singleShot(20, step);
        // Either flag ends the run: if the click opened no dialog, the sheet still closes and
        // pinsDialogSeen stays false for the check below.
        if (pinsDialogSeen || pinsButtonFound) {
            static_cast<QDialog*>(sheet)->reject();
            return;
        }
        // The origin page builds its controls when first shown.
        for (int i = 0; i < 8 && sheet->GetPage(i); ++i)
            if (qobject_cast<CPrintSettingOrigin*>(sheet->GetPage(i))) sheet->SetActivePage(i);
        if (auto* button = sheet->findChild<QPushButton*>(QStringLiteral("pinsOrigin"))) {
            pinsButtonFound = true;
            // Queued before the click, which blocks: the timer fires in the dialog's own event
            // loop, and the dialog's reject lets click() return.
            QTimer::singleShot(20, step);
            button->click();  // modal: returns when the dialog is closed
            return;
        }
        // No button on the sheet: close it, so that the test fails on pinsButtonFound instead of
        // waiting.
        static_cast<QDialog*>(sheet)->reject();
    };
    // Armed before the trigger, which does not return while the modal sheet is open.
    QTimer::singleShot(50, step);
    frame->Action(ID_PRINT_SETUP_SHEET)->trigger();
    EXPECT_TRUE(pinsButtonFound) << "the origin page is in the sheet";
    EXPECT_TRUE(pinsDialogSeen) << "its button opened the locating pin origin dialog";
    // The window goes before the global state it ran on is reset; left to the scope's end, it
    // would go after.
    frame.reset();
    ResetProcessState();
    ResetPrintRoadGlobals();
}

}  // namespace
