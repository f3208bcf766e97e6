#pragma once

// The operator's hand in the system sheet: the sheet opened from the main
// window's menu, something done while it shows, and the model switched in
// its machine list as the operator selects a row and sets it.

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <functional>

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

}  // namespace print_road_test
