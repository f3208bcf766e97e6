#include "shell/DialogCommands.h"

#include "shell/CMainFrame.h"
#include "shell/CTaskView.h"
#include "shell/FrameInkAlarms.h"
#include "shell/InkAlarmState.h"
#include "shell/MainDialogFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "ui/machine/CCarriageCtrl.h"
#include "ui/machine/CDlgInkLevelSetup.h"
#include "ui/machine/CDlgZrnSetup.h"
#include "ui/machine/CFrontBeamAutoControl.h"
#include "ui/machine/CPurgeDlg.h"
#include "ui/machine/CScrapeTolvaneSetup.h"
#include "ui/machine/CTightenUpSetup.h"
#include "ui/machine/CZxisControl.h"
#include "ui/machine/MachineWait.h"
#include "ui/machine/UvLampDialogRunner.h"

namespace {

// The UV lamp command: operation 15 (UV lamp command), then the lamp dialog
// of the parameter scheme in use.
constexpr uint8_t kOpUvLamp = 15;

void OnUvLamp(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    if (!frame.TryEnterOperation(kOpUvLamp)) return;
    RunUvLampDialog(&frame, frame.Window());
}

// The tension dialog; the print setup panes show what it changed.
void OnTightenUpSetup(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    CTightenUpSetup dialog(&frame, frame.Window());
    dialog.DoModal();
    frame.RecreatePanes(true);
}

// After OK the store is read anew from its files.
void OnFrontBeam(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    if (!frame.TryEnterOperation(DialogFrame::kOpQuery)) return;
    CFrontBeamAutoControl dialog(&frame, frame.Window());
    if (dialog.DoModal() != QDialog::Accepted) return;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->ClearLists();
    param->LoadParam();
}

void OnBeamControl(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    if (!frame.TryEnterOperation(DialogFrame::kOpQuery)) return;
    CZxisControl dialog(&frame, frame.Window());
    dialog.DoModal();
}

}  // namespace

// The preview view's command: no parent and no gate.
void RunInkPathDialog(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    FrameInkAlarms alarms(*GetInkAlarmState());
    CDlgInkLevelSetup dialog(&frame, &alarms, nullptr);
    if (dialog.DoModal() != QDialog::Accepted) return;
    // The task list shows its selected task's preview again (the preview
    // may now be reversed).
    if (CTaskView* tasks = mainFrame.m_pTaskView) tasks->ShowTaskPreview(tasks->SelectedRow());
}

namespace {

// No gate: the dialog asks the lift only. The print setup panes show its
// settings.
void OnCarriageLiftControl(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    CCarriageCtrl dialog(&frame, frame.Window());
    dialog.DoModal();
    frame.RecreatePanes(true);
}

void OnZrnSetup(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    CDlgZrnSetup dialog(&frame, frame.Window());
    dialog.DoModal();
    frame.RecreatePanes(true);
}

void OnCleaningOption(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    CScrapeTolvaneSetup dialog(&frame, frame.Window());
    dialog.DoModal();
}

// Operation 2 starts the cleaning; when the board says it is in place the
// machine is in its single-colour cleaning state and the dialog runs. The
// wait is bounded: without an answer the machine is given back its state
// and the dialog does not open.
constexpr uint8_t kOpSingleClean = 2;
constexpr uint8_t kStateSingleClean = 6;
constexpr int kCleanStartWaitMs = 120000;

void OnSingleColorClean(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    const uint8_t before = frame.MachineState();
    if (!frame.TryEnterOperation(kOpSingleClean)) return;
    CVornDeviceInterface* device = frame.Device();
    const bool started = device && machine_wait::SendAndWait(g_evtCleanDone, kCleanStartWaitMs, [device] {
        device->SendCommand(CMD_CLEAN_START, -1, -1, -1, -1, 0);
    });
    if (!started) {
        frame.SetMachineState(before);
        return;
    }
    frame.SetMachineState(kStateSingleClean);
    CPurgeDlg dialog(&frame, frame.Window());
    dialog.DoModal();
}

}  // namespace

std::vector<DialogCommand> MachineDialogCommands(CMainFrame& frame) {
    return {
        {ID_UV_LAMP, [&frame] { OnUvLamp(frame); }},
        {ID_CURVED_GLASS, [&frame] { OnTightenUpSetup(frame); }},
        {ID_FRONT_BEAM, [&frame] { OnFrontBeam(frame); }},
        {ID_BEAM_CONTROL, [&frame] { OnBeamControl(frame); }},
        {ID_INK_PATH, [&frame] { RunInkPathDialog(frame); }},
        {ID_CARRIAGE_LIFT, [&frame] { OnCarriageLiftControl(frame); }},
        {ID_ZRN_SETUP, [&frame] { OnZrnSetup(frame); }},
        {ID_SINGLE_CLEAN, [&frame] { OnSingleColorClean(frame); }},
        {ID_SCRAPE_SETUP, [&frame] { OnCleaningOption(frame); }},
    };
}
