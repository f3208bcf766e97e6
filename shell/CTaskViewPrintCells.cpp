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

// A post from a print thread names its task by the list's share of it,
// taken while the print holds the task: an address alone may name another
// task by the time the post runs.
std::weak_ptr<TaskItem> CTaskView::ListedShare(const TaskItem* task) const {
    std::lock_guard lock(m_mutex);
    for (const auto& listed : m_tasks)
        if (listed.get() == task) return listed;
    return {};
}

std::weak_ptr<TaskItem> CTaskView::RunningShare(bool* runs) const {
    // Under the lock: a removal clears the running task under it.
    std::lock_guard lock(m_mutex);
    const TaskItem* running = m_pRunningTask.load();
    if (runs) *runs = running != nullptr;
    return running ? ListedShare(running) : std::weak_ptr<TaskItem>();
}

bool CTaskView::PostToListedTask(const TaskItem* task, std::function<void(TaskItem&, int)> action) {
    return task && PostToShare(ListedShare(task), std::move(action));
}

bool CTaskView::PostToShare(std::weak_ptr<TaskItem> share, std::function<void(TaskItem&, int)> action) {
    if (share.expired()) return false;
    OnUiThread([this, share = std::move(share), action = std::move(action)] {
        const std::shared_ptr<TaskItem> task = share.lock();
        // Alive, it is the only task at its address: the row found is its own.
        const int row = task ? FindTaskRow(task.get()) : 0;
        if (row > 0) action(*task, row);
    });
    return true;
}

bool CTaskView::SetStatusCell(const std::string& text, const TaskItem* task) {
    const auto write = [this, text](TaskItem&, int row) {
        SetCell(row - 1, ColStatus, text);
        GrowColumnToContents(ColStatus);
    };
    // The task's own row; a group member's copy (in no row) writes its group's.
    if (PostToListedTask(task, write)) return true;
    bool runs = false;
    std::weak_ptr<TaskItem> running = RunningShare(&runs);
    if (runs) return PostToShare(std::move(running), write);
    const int row = m_nSelectedRow;
    if (row < 1) return false;
    OnUiThread([this, text, row] {
        SetCell(row - 1, ColStatus, text);
        GrowColumnToContents(ColStatus);
    });
    return true;
}

void CTaskView::SetRemainingTimeCell(const std::string& text) {
    PostToShare(RunningShare(), [this, text](TaskItem&, int row) {
        SetCell(row - 1, ColTime, text);
        // The print's end empties the cell: the column gives its room back.
        if (text.empty())
            FitColumn(ColTime);
        else
            GrowColumnToContents(ColTime);
    });
}

bool CTaskView::WriteCopiesCell(TaskItem* task, const std::string& text) {
    return PostToListedTask(task, [this, text](TaskItem&, int row) {
        m_bFilling = true;
        SetCell(row - 1, ColVertCopies, text);
        m_bFilling = false;
    });
}

bool CTaskView::SetCopiesCount(TaskItem* task, int count) {
    // Field and cell change together on the user-interface thread, after the
    // cell writes queued before them (a read-back in between would take the
    // old cell's copies back into the task).
    return PostToListedTask(task, [this, count](TaskItem& listed, int row) {
        listed.m_nVertCopies = count;
        m_bFilling = true;
        SetCell(row - 1, ColVertCopies, std::to_string(count));
        m_bFilling = false;
    });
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
