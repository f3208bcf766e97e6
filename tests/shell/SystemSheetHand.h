#pragma once

// The operator's hand in the system sheet: the sheet opened from the main
// window's menu, something done while it shows, and the model switched in
// its machine list as the operator selects a row and sets it.

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <string>

#include "config/CGlobalParam.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameCommandIds.h"
#include "ui/common/CSetupPropertySheet.h"
#include "ui/machine/CSystemSettingBasic.h"

namespace print_road_test {

// Opens the system sheet from the menu and runs `inside` once it shows;
// the sheet is cancelled after when `inside` left it open. False when the
// command did not run or the sheet never showed.
inline bool WithSystemSheet(CMainFrame& frame, const std::function<void(CSetupPropertySheet&)>& inside) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<CSetupPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet || seen) return;
        seen = true;
        inside(*sheet);
        if (sheet->isVisible()) sheet->PressCancel();
    });
    poll.start(10);
    const bool ran = frame.TriggerCommand(ID_SYSTEM_LOGIN);
    poll.stop();
    return ran && seen;
}

// Selects the model's row of the sheet's machine list and sets it.
inline void SetPrinter(CSystemSettingBasic& basic, const QString& model) {
    QTableWidget* models = basic.MachineGrid();
    for (int r = 0; r < models->rowCount(); ++r)
        if (models->item(r, 1)->text() == model) models->selectRow(r);
    basic.OnSetPrinter();
}

// In the sheet's machine list another model is set, then `model` again,
// and the sheet is closed with OK. True when the other model was taken in
// between.
inline bool SwitchAwayAndBack(CSetupPropertySheet& sheet, const QString& model, const CGlobalParam& param) {
    auto* basic = sheet.findChild<CSystemSettingBasic*>();
    if (!basic) return false;
    QTableWidget* models = basic->MachineGrid();
    QString other;
    for (int r = 0; r < models->rowCount() && other.isEmpty(); ++r)
        if (models->item(r, 1)->text() != model) other = models->item(r, 1)->text();
    if (other.isEmpty()) return false;
    SetPrinter(*basic, other);
    const bool switched = param.CurrentPrinterName() == other.toStdString();
    SetPrinter(*basic, model);
    sheet.PressOK();
    return switched;
}

}  // namespace print_road_test
