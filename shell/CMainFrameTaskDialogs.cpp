// The main frame's side of the task list's context menu: the dialogs of
// the special jobs, opened for the task the menu was called on.

#include <QTableWidget>
#include <QTimer>

#include "engine/TaskItem.h"
#include "shell/CMainFrame.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "shell/MainDialogFrame.h"
#include "shell/TaskViewGroupHost.h"
#include "ui/tasks/CMultipleTaskDlg.h"
#include "ui/tasks/TaskDialogOpeners.h"

void CMainFrame::WireTaskDialogs() {
    if (!m_pTaskView) return;
    if (!m_pTaskDialogFrame) m_pTaskDialogFrame = std::make_unique<MainDialogFrame>(*this);
    CTaskView::DialogHooks hooks;
    hooks.cutPrint = [this](TaskItem& task) { task_dialogs::OpenCutPrint(m_pTaskDialogFrame.get(), task, this); };
    hooks.twoLayer = [this](TaskItem& task) {
        // The task's second file is kept with the task list.
        if (task_dialogs::OpenTwoLayerFiles(task, this) == QDialog::Accepted) m_pTaskView->SaveAllTasks();
    };
    hooks.layeredPrint = [this](TaskItem& task) {
        task_dialogs::OpenLaminationPrint(m_pTaskDialogFrame.get(), m_pTaskView->ListedShare(&task), this);
    };
    hooks.duplexPrint = [this](TaskItem& task) {
        // The front and rear files join the task list as files opened.
        task_dialogs::OpenDoubleSideSetup(
            task, [this](const std::string& path) { if (m_pDocument) m_pDocument->AddRipFile(path, false); }, this);
    };
    hooks.duplexAdjust = [this](TaskItem&) { task_dialogs::OpenDoubleSideAdjust(this); };
    hooks.groupProperties = [this](TaskItem& task) { OpenGroupProperties(task); };
    m_pTaskView->SetDialogHooks(std::move(hooks));
}

void CMainFrame::OpenGroupProperties(TaskItem& task) {
    if (!m_pGroupDialog) {
        m_pGroupHost = std::make_unique<TaskViewGroupHost>(*m_pTaskView, m_pDocument, m_pParam);
        m_pGroupDialog = std::make_unique<CMultipleTaskDlg>(m_pTaskDialogFrame.get(), m_pGroupHost.get(), m_pParam, this);
        m_pGroupDialog->setWindowFlag(Qt::Window);
        m_pGroupDialog->setModal(false);
        m_pGroupDialog->OnInitDialog();
        CMultipleTaskDlg* dialog = m_pGroupDialog.get();
        connect(m_pTaskView, &CTaskView::ThumbnailsDone, dialog, [dialog] { dialog->OnThumbnailsDone(); });
        // The window follows the task list's selection once the view has
        // taken the new selection in.
        connect(m_pTaskView->Grid(), &QTableWidget::itemSelectionChanged, dialog, [this, dialog] {
            QTimer::singleShot(0, dialog, [this, dialog] {
                if (dialog->isVisible()) dialog->ShowTask(m_pTaskView->SelectedTask());
            });
        });
    }
    m_pGroupDialog->ShowTask(&task);
    m_pGroupDialog->show();
    m_pGroupDialog->raise();
}
