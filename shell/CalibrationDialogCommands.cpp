#include <QPointer>

#include "shell/CMainFrame.h"
#include "shell/DialogCommands.h"
#include "shell/MainCaliTestHost.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/CDlgCaliFile.h"

// The one calibration workbench of the program; a child window of the main
// frame, so it goes with it (and the pointer clears itself then).
QPointer<CDialogCalibrationMuti> g_pCalibrationDlg;

namespace {

// The menu command of the calibration-set dialog.
constexpr int kIdCaliFile = 32967;

}  // namespace

void RunCaliFileDialog(CMainFrame& frame) {
    int requested = 0;
    {
        CDlgCaliFile dialog(&frame);
        dialog.DoModal();
        requested = dialog.RequestedFrameCommand();
    }
    // A link asks for the next dialog; the frame opens it once this one is gone.
    if (requested != 0) frame.PostFrameCommand(requested, 0);
}

void CreateCalibrationDialog(CMainFrame& frame) {
    delete g_pCalibrationDlg.data();
    // Made hidden: it shows on request and hides again on Enter, Escape or close.
    g_pCalibrationDlg =
        new CDialogCalibrationMuti(std::make_unique<MainCaliTestHost>(frame), &frame);
}

void ShowCalibrationDialog(CMainFrame& frame) {
    if (!g_pCalibrationDlg) CreateCalibrationDialog(frame);
    g_pCalibrationDlg->show();
    g_pCalibrationDlg->raise();
}

std::vector<DialogCommand> CalibrationDialogCommands(CMainFrame& frame) {
    return {
        {kIdCaliFile, [&frame] { RunCaliFileDialog(frame); }},
        {ID_SHOW_CALIBRATION, [&frame] { ShowCalibrationDialog(frame); }},
    };
}
