// The task list view's cells that a print writes from its threads: state,
// time left, copies, progress and the resume point. Each change reaches the
// grid on the user-interface thread; the calling thread never waits for it.

#include <QTableWidget>

#include "shell/CStelmarDoc.h"
#include "shell/CTaskLoopSetup.h"
#include "shell/CTaskView.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/TaskDialogOpeners.h"

using namespace TaskRows;

// ---- cells written during a print -------------------------------------------

bool CTaskView::SetStatusCell(const std::string& text, const TaskItem* task) {
    // The task's own row; a group member's copy (in no row) writes its group's.
    TaskItem* running = m_pRunningTask.load();
    const TaskItem* owner = task && FindTaskRow(task) > 0 ? task : running;
    const int row = owner ? FindTaskRow(owner) : m_nSelectedRow;
    if (row < 1) return false;
    OnUiThread([this, owner, text, row] {
        const int now = owner ? FindTaskRow(owner) : row;
        if (now < 1) return;
        SetCell(now - 1, ColStatus, text);
        GrowColumnToContents(ColStatus);
    });
    return true;
}

void CTaskView::SetRemainingTimeCell(const std::string& text) {
    TaskItem* running = m_pRunningTask.load();
    if (!running || !FindTaskRow(running)) return;
    OnUiThread([this, running, text] {
        const int row = FindTaskRow(running);
        if (!row) return;
        SetCell(row - 1, ColTime, text);
        // The print's end empties the cell: the column gives its room back.
        if (text.empty())
            FitColumn(ColTime);
        else
            GrowColumnToContents(ColTime);
    });
}

bool CTaskView::WriteCopiesCell(TaskItem* task, const std::string& text) {
    if (!FindTaskRow(task)) return false;
    OnUiThread([this, task, text] {
        if (const int row = FindTaskRow(task)) {
            m_bFilling = true;
            SetCell(row - 1, ColVertCopies, text);
            m_bFilling = false;
        }
    });
    return true;
}

bool CTaskView::SetCopiesCount(TaskItem* task, int count) {
    if (!FindTaskRow(task)) return false;
    // Field and cell change together on the user-interface thread, after the
    // cell writes queued before them (a read-back in between would take the
    // old cell's copies back into the task).
    OnUiThread([this, task, count] {
        const int row = FindTaskRow(task);
        if (!row) return;
        task->m_nVertCopies = count;
        m_bFilling = true;
        SetCell(row - 1, ColVertCopies, std::to_string(count));
        m_bFilling = false;
    });
    return true;
}

void CTaskView::SetPrintProgress(double fraction, unsigned char skip) {
    if (skip) return;
    OnUiThread([this, fraction] {
        m_fProgress = fraction;
        TaskItem* running = m_pRunningTask.load();
        const QTableWidgetItem* current = m_pGrid->currentItem();
        if (running && current && current->row() + 1 == FindTaskRow(running) && m_pDocument)
            m_pDocument->SetPrintProgress(fraction);
    });
}

bool CTaskView::SetResumePoint(int pass, int position) {
    TaskItem* running = m_pRunningTask.load();
    if (!running) return false;
    {
        std::lock_guard lock(m_mutex);
        running->m_nResumePass = pass;
        running->m_nResumePosition = position;
    }
    OnUiThread([this] { SaveAllTasks(); });
    return true;
}

void CTaskView::RefreshDuplexAdjust() {
    // The fine-adjust window queues its own refresh: safe from any thread.
    if (CDbPrintingAdjust* window = task_dialogs::DoubleSideAdjust()) window->RefreshOffsets();
}

TaskItem* CTaskView::GroupMember(int index) {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_printList.size())) return nullptr;
    return m_printList[index].get();
}

void CTaskView::UpdateLoopCounters(int total, int member, int copy) {
    OnUiThread([this, total, member, copy] {
        if (m_pLoopDialog) m_pLoopDialog->SetCounters(total, member, copy);
    });
}
