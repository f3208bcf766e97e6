#include <memory>

#include "config/CGlobalParam.h"
#include "shell/CMainFrame.h"
#include "shell/CTaskView.h"
#include "shell/CStelmarApp.h"
#include "shell/DialogCommands.h"
#include "shell/MainDialogFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CSystemSettingBasic.h"
#include "ui/machine/CSystemSettingList.h"
#include "ui/machine/CSystemSettingListPro.h"
#include "ui/headwave/CKyoceraWaveSetup.h"
#include "ui/machine/CSystemSettingMotionControl.h"

namespace {

// " %s for %s": the driver plug-in finds the main window by "Stelmar for".
QString MainWindowTitle(const CGlobalParam& param) {
    const std::string name =
        param.Printer >= 0 && param.Printer < static_cast<int>(param.PrinterList.size())
            ? param.PrinterList[static_cast<std::size_t>(param.Printer)]
            : std::string();
    return QString::fromStdString(std::string(" ") + CStelmarApp::kAppName + " for " + name);
}

// The "SYSTEM" sheet: the machine parameters, the lists, the head table and,
// when the store asks for it, the motion control page. Whatever button
// closes it, the store is loaded again, so that what the pages wrote and
// what a model switch chose are what the program runs with; it is saved
// first when a page stored something (a model switch saves for itself), so
// that a sheet left as it was, or cancelled, changes no file.
void OnSystemLogin(CMainFrame& mainFrame) {
    CGlobalParam* param = CGlobalParam::GetInstance();
    MainDialogFrame frame(mainFrame);
    // The pages outlive the sheet, which hands them back when it goes.
    CSystemSettingBasic basic(&frame);
    CSystemSettingList list(&frame);
    CSystemSettingListPro listPro(&frame);
    std::unique_ptr<CSystemSettingMotionControl> motion;
    if (param->IfShowMotinCtrl == 1) {
        motion = std::make_unique<CSystemSettingMotionControl>(&frame);
        // "KyoWave" and "RicohWave" open the waveform file dialog for their heads.
        motion->SetWaveDialogOpener([&frame](QWidget* parent, const QString& brand) {
            CKyoceraWaveSetup dialog(parent, &frame);
            dialog.SetHeadBrand(brand.toStdString());
            dialog.DoModal();
        });
    }
    bool stored = false;
    {
        CSetupPropertySheet sheet(param, CMainFrame::tr("系统设置"), &mainFrame);
        sheet.AddPage(&basic);
        sheet.AddPage(&list);
        sheet.AddPage(&listPro);
        if (motion) sheet.AddPage(motion.get());
        frame.SetSystemSheet(&sheet);
        sheet.DoModal();
        frame.SetSystemSheet(nullptr);
        stored = sheet.AnyPageStored();
    }

    if (stored) {
        param->SaveBoardParam();
        param->SaveParam();
    }
    mainFrame.setWindowTitle(MainWindowTitle(*param));
    param->ClearLists();
    param->LoadParam();
    // The sheet may have switched the model: what shows the store follows.
    mainFrame.SetToolbarChecks();
    frame.RecreatePanes(true);
    if (mainFrame.m_pTaskView) mainFrame.m_pTaskView->UpdateEditMode();
}

}  // namespace

std::vector<DialogCommand> SystemDialogCommands(CMainFrame& frame) {
    return {{ID_SYSTEM_LOGIN, [&frame] { OnSystemLogin(frame); }}};
}
