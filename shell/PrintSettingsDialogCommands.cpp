// The main frame's openers of the print "Setup" sheet.

#include <QString>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "shell/CMainFrame.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/DialogCommands.h"
#include "shell/MainDialogFrame.h"
#include "shell/ServiceLock.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CLocatPinsOrigin.h"
#include "ui/printsettings/CPrintSettingAdvanced.h"
#include "ui/printsettings/CPrintSettingCommon.h"
#include "ui/printsettings/CPrintSettingOrigin.h"
#include "ui/printsettings/CPrintSettingTemp.h"
#include "ui/printsettings/CWhiteHeadSetup.h"
#include "ui/tasks/COutputDialog.h"

namespace {

// The operation that lets the sheet run.
constexpr uint8_t kOpSettings = 16;

void SetMainTitle(CMainFrame& frame, const CGlobalParam& param) {
    const std::string printer = param.CurrentPrinterName();
    // The title is how the print queue's side and a second start find the
    // running program: it reads the same in every language.
    frame.setWindowTitle(QString::fromStdString(" Stelmar for " + printer));
}

// Whatever closed the sheet, the store is read again and what shows it
// follows. It is saved first only when a page stored something (OK, or
// Apply before any button closed the sheet): a sheet left as it was, or
// cancelled, changes no file.
void AfterSetupSheet(CMainFrame& frame, MainDialogFrame& dialogFrame, bool stored) {
    CGlobalParam* param = CGlobalParam::GetInstance();
    if (stored) {
        param->SaveBoardParam();
        param->SaveParam();
    }
    param->ClearLists();
    param->LoadParam();
    if (frame.m_pTaskView) frame.m_pTaskView->RefreshAllRows();
    frame.SetToolbarChecks();
    SetMainTitle(frame, *param);
    dialogFrame.RecreatePanes(true);
}

void OnSystemSettings(CMainFrame& frame) {
    if (!frame.TryEnterOperation(kOpSettings)) return;
    CGlobalParam* param = CGlobalParam::GetInstance();
    CStelmarDoc* document = frame.GetActiveDocument();
    MainDialogFrame dialogFrame(frame);
    auto record = [document](int index) {
        if (document) document->m_nSetupStartPage = index;
    };

    // The pages outlive the sheet, which hands them back when it goes.
    CPrintSettingCommon common(&dialogFrame);
    CPrintSettingAdvanced advanced(&dialogFrame);
    CPrintSettingTemp temperatures(&dialogFrame);
    CPrintSettingOrigin origin(&dialogFrame);
    CWhiteHeadSetup white(&dialogFrame);
    common.SetStartPageRecorder(record);
    // The mask preset editor stands behind the service password.
    common.SetServiceLock([&dialogFrame](QWidget* parent) { return PassServiceLock(parent, &dialogFrame); });
    advanced.SetStartPageRecorder(record);
    temperatures.SetStartPageRecorder(record);
    origin.SetStartPageRecorder(record);
    origin.SetPinsOriginOpener([&frame](QWidget* parent) {
        CLocatPinsOrigin dialog(parent ? parent : &frame);
        dialog.exec();
    });
    white.SetStartPageRecorder(record);
    common.SetWhiteHeadPage(&white);
    COutputDialog output(param, true);
    output.SetStartPageRecorder(record);

    CSetupPropertySheet sheet(param, CMainFrame::tr("设置"), &frame);
    sheet.AddPage(&common);
    sheet.AddPage(&advanced);
    sheet.AddPage(&temperatures);
    sheet.AddPage(&origin);
    sheet.AddPage(&output);
    if (param->WhiteColorNo > 0) sheet.AddPage(&white);
    if (document) sheet.SetActivePage(document->m_nSetupStartPage);
    dialogFrame.SetSetupSheet(&sheet);
    sheet.DoModal();
    dialogFrame.SetSetupSheet(nullptr);
    AfterSetupSheet(frame, dialogFrame, sheet.AnyPageStored());
}

// The white head page on its own, in a sheet titled with its caption; OK
// stores the page and saves when the operator changed it, and the store is
// read again.
void OnWhiteHeadSetup(CMainFrame& frame) {
    if (!frame.TryEnterOperation(DialogFrame::kOpQuery)) return;
    CGlobalParam* param = CGlobalParam::GetInstance();
    MainDialogFrame dialogFrame(frame);
    CWhiteHeadSetup white(&dialogFrame);
    CSetupPropertySheet sheet(param, white.Caption(), &frame);
    sheet.AddPage(&white);
    if (sheet.DoModal() != QDialog::Accepted || !sheet.AnyPageStored()) return;
    param->SaveParam();
    param->ClearLists();
    param->LoadParam();
    dialogFrame.RecreatePanes(true);
}

}  // namespace

std::vector<DialogCommand> PrintSettingsDialogCommands(CMainFrame& frame) {
    return {{ID_PRINT_SETUP_SHEET, [&frame] { OnSystemSettings(frame); }},
            {ID_WHITE_HEAD, [&frame] { OnWhiteHeadSetup(frame); }}};
}
