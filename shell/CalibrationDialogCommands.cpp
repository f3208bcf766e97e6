#include <QPointer>

#include "config/CGlobalParam.h"
#include "shell/CMainFrame.h"
#include "shell/DialogCommands.h"
#include "shell/MainCaliTestHost.h"
#include "shell/MainDialogFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/PrintSetupPanes.h"
#include "ui/calibration/CDialogCalibrationMuti.h"
#include "ui/calibration/CDlgCaliFile.h"
#include "ui/calibration/CTestStepDlg.h"
#include "ui/calibration/CTestVertDlg.h"
#include "ui/calibration/CXyMotorCaliDlg.h"

// The one calibration workbench of the program; a child window of the main
// frame, so it goes with it (and the pointer clears itself then).
QPointer<CDialogCalibrationMuti> g_pCalibrationDlg;

namespace {

// The menu commands of the calibration-set, step and vertical dialogs.
constexpr int kIdCaliFile = 32967;
constexpr int kIdStepTest = 32788;
constexpr int kIdVerticalTest = 32890;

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

void RunStepDialog(CMainFrame& frame) {
    int requested = 0;
    {
        MainDialogFrame dialogFrame(frame);
        MainCaliTestHost host(frame);
        CTestStepDlg dialog(&dialogFrame, &host, &frame);
        dialog.DoModal();
        requested = dialog.RequestedFrameCommand();
    }
    // The step values shown in the print setup panes may have changed.
    PrintSetupPanes::RecreatePanes(frame, true);
    if (requested != 0) frame.PostFrameCommand(requested, 0);
}

void RunVerticalDialog(CMainFrame& frame) {
    MainDialogFrame dialogFrame(frame);
    MainCaliTestHost host(frame);
    CTestVertDlg dialog(&dialogFrame, &host, &frame);
    dialog.DoModal();
}

void RunXyMotorDialog(CMainFrame& frame) {
    bool accepted = false;
    {
        MainDialogFrame dialogFrame(frame);
        MainCaliTestHost host(frame);
        CXyMotorCaliDlg dialog(&dialogFrame, &host, &frame);
        accepted = dialog.DoModal() == QDialog::Accepted;
    }
    // The store is read anew from the files the dialog wrote, unless a print
    // is using it.
    constexpr uint8_t kStatePrinting = 10;
    if (accepted && frame.MachineState() != kStatePrinting) {
        frame.m_pParam->ClearLists();
        frame.m_pParam->LoadParam();
    }
}

std::vector<DialogCommand> CalibrationDialogCommands(CMainFrame& frame) {
    return {
        {kIdCaliFile, [&frame] { RunCaliFileDialog(frame); }},
        {ID_SHOW_CALIBRATION, [&frame] { ShowCalibrationDialog(frame); }},
        {kIdStepTest, [&frame] { RunStepDialog(frame); }},
        {kIdVerticalTest, [&frame] { RunVerticalDialog(frame); }},
        {ID_XY_MOTOR_CALI, [&frame] { RunXyMotorDialog(frame); }},
    };
}
