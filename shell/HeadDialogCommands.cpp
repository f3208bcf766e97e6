#include "shell/DialogCommands.h"

#include <QDialog>

#include "config/CGlobalParam.h"
#include "shell/CMainFrame.h"
#include "shell/MainDialogFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "shell/ServiceLock.h"
#include "ui/headwave/CRicohWaveSettingDlg.h"
#include "ui/headwave/CVoltageSetCrl.h"
#include "ui/headwave/CXaar382CommandDlg.h"
#include "ui/machine/CDlgVoltKM1024i.h"

namespace {

constexpr uint8_t kOpXaarConsole = 16;

// Runs the voltage dialog of the head model; the service password prompt
// stands in front of it. The KM1024i and KM1024a heads have a dialog of
// their own, opened from the same command.
void OpenVoltageSettings(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    if (!PassServiceLock(frame.Window(), &frame)) return;
    const std::string& heads = CGlobalParam::GetInstance()->HeadManufacturer;
    if (heads == "KM1024i" || heads == "KM1024a") {
        CDlgVoltKM1024i dialog(&frame, frame.Window());
        dialog.DoModal();
        return;
    }
    CVoltageSetCrl dialog(frame.Window(), &frame);
    dialog.DoModal();
}

// The editor keeps no setting of its own; after OK the store is read anew.
void OpenRicohWaveEditor(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    CRicohWaveSettingDlg dialog(frame.Window(), &frame);
    if (dialog.DoModal() != QDialog::Accepted) return;
    CGlobalParam* param = CGlobalParam::GetInstance();
    param->ClearLists();
    param->LoadParam();
}

void OpenXaarConsole(CMainFrame& mainFrame) {
    MainDialogFrame frame(mainFrame);
    if (!frame.TryEnterOperation(kOpXaarConsole)) return;
    CXaar382CommandDlg dialog(frame.Window(), &frame);
    dialog.DoModal();
}

}  // namespace

std::vector<DialogCommand> HeadDialogCommands(CMainFrame& mainFrame) {
    return {
        {ID_VOLTAGE, [&mainFrame] { OpenVoltageSettings(mainFrame); }},
        {ID_RICOH_WAVE, [&mainFrame] { OpenRicohWaveEditor(mainFrame); }},
        {ID_XAAR382, [&mainFrame] { OpenXaarConsole(mainFrame); }},
    };
}
