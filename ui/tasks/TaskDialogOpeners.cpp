/*
 * Makes the task dialogs and hands them the global parameters where they take them. The modal ones
 * live on the stack for one call and return the dialog's result. The adjustment window is the
 * exception: it is created on first use, kept in a static pointer and shown again until it is
 * deleted.
 */
#include "ui/tasks/TaskDialogOpeners.h"

#include <QPointer>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "jobs/LayerPrintManager.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/CDbSidePrintSetupDlg.h"
#include "ui/tasks/CDialogCutImage.h"
#include "ui/tasks/CDialogLaminationPrint.h"
#include "ui/tasks/COutputDialog.h"
#include "ui/tasks/CSetupCWKWC.h"

namespace task_dialogs {

namespace {

// QPointer turns null by itself when the window is destroyed, also through its parent, so the null
// test in OpenDoubleSideAdjust stays right.
QPointer<CDbPrintingAdjust>& AdjustWindow() {
    static QPointer<CDbPrintingAdjust> window;
    return window;
}

}  // namespace

int OpenCutPrint(DialogFrame* frame, const TaskItem& task, QWidget* parent) {
    CDialogCutImage dialog(frame, CGlobalParam::GetInstance(), task, parent);
    return dialog.DoModal();
}

int OpenTwoLayerFiles(TaskItem& task, QWidget* parent) {
    CSetupCWKWC dialog(task, parent);
    return dialog.DoModal();
}

int OpenDoubleSideSetup(const TaskItem& task, std::function<void(const std::string&)> addFile,
                        QWidget* parent) {
    CDbSidePrintSetupDlg dialog(CGlobalParam::GetInstance(), task.m_strRipPath, std::move(addFile), parent);
    return dialog.DoModal();
}

CDbPrintingAdjust* OpenDoubleSideAdjust(QWidget* parent) {
    QPointer<CDbPrintingAdjust>& window = AdjustWindow();
    if (!window) {
        window = new CDbPrintingAdjust(CGlobalParam::GetInstance(), parent);
        // Gives it a top-level window of its own although it has a parent.
        window->setWindowFlag(Qt::Window);
        window->setModal(false);
        window->OnInitDialog();
    }
    window->ShowCentred();
    return window;
}

CDbPrintingAdjust* DoubleSideAdjust() { return AdjustWindow(); }

// Deleting null does nothing, so this may be called when the window was never opened.
void CloseDoubleSideAdjust() { delete AdjustWindow().data(); }

int OpenLaminationPrint(DialogFrame* frame, std::weak_ptr<TaskItem> task, QWidget* parent) {
    // Tested before the manager is touched, so its selected task stays as it was.
    if (task.expired()) return 0;
    LayerPrintManager* manager = GetLayerPrintManager();
    manager->SetSelectedTask(std::move(task));
    CDialogLaminationPrint dialog(frame, manager, CGlobalParam::GetInstance(), parent);
    return dialog.DoModal();
}

int OpenOutputStatistics(QWidget* parent) { return COutputDialog::RunAlone(CGlobalParam::GetInstance(), parent); }

}  // namespace task_dialogs
