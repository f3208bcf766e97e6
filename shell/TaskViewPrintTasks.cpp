/*
 * Gives the print road its reads and changes of the task list by two routes. Selection, lookups by
 * row or path, copying a group, the loop dialog and file changes go through OnUi, which returns
 * only after the action has run, so their lambdas may fill the caller's locals by reference. The
 * remaining calls go to the view on the thread that makes them. Updates posted to a listed task
 * may run after the call has returned, so they capture by value.
 */
#include "shell/TaskViewPrintTasks.h"

#include <QMetaObject>
#include <QThread>

#include "engine/TaskItem.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"
#include "tasks/TaskTexts.h"
#include "ui/tasks/CDbPrintingAdjust.h"
#include "ui/tasks/TaskDialogOpeners.h"

TaskViewPrintTasks::TaskViewPrintTasks(CTaskView& view, CStelmarDoc* document, UiRunner runOnUi)
    : m_view(view), m_pDocument(document), m_runOnUi(std::move(runOnUi)) {}

void TaskViewPrintTasks::OnUi(const std::function<void()>& action) {
    // On the view's own thread the action is called directly, because a runner that waits for that
    // thread would make it wait for itself. The direct call also serves when no runner was given.
    if (QThread::currentThread() == m_view.thread() || !m_runOnUi)
        action();
    else
        m_runOnUi(action);
}

// ---- the selected task and the running task ------------------------------------

int TaskViewPrintTasks::GetSelectedTaskIndex() {
    int index = -1;
    OnUi([&] { index = m_view.GetSelectedTaskIndex(); });
    return index;
}

TaskItem* TaskViewPrintTasks::Task(int row) {
    TaskItem* task = nullptr;
    OnUi([&] {
        const auto& tasks = m_view.Tasks();
        // A negative row, such as the -1 RowOf gives, must be turned away before the cast, which
        // would make it a huge index.
        if (row >= 0 && row < static_cast<int>(tasks.size())) task = tasks[static_cast<size_t>(row)].get();
    });
    return task;
}

// The same lookup as Task, but the shared pointer is copied while the list is being read, so the
// caller's task stays alive even if its row is removed afterwards. The bare pointer from Task
// gives no such hold.
std::shared_ptr<TaskItem> TaskViewPrintTasks::ShareTask(int row) {
    std::shared_ptr<TaskItem> task;
    OnUi([&] {
        const auto& tasks = m_view.Tasks();
        if (row >= 0 && row < static_cast<int>(tasks.size())) task = tasks[static_cast<size_t>(row)];
    });
    return task;
}

// FindTaskRow counts from 1 with 0 for not found, so its 3 becomes row 2, and an unlisted task
// gives -1 just as null does.
int TaskViewPrintTasks::RowOf(const TaskItem* task) { return task ? m_view.FindTaskRow(task) - 1 : -1; }

std::shared_ptr<TaskItem> TaskViewPrintTasks::ShareTaskOfFile(const std::string& path) {
    std::shared_ptr<TaskItem> task;
    OnUi([&] {
        // The loop runs to the end, so of several tasks with the same path the last in the list is
        // returned; with no match the result is null.
        for (const auto& each : m_view.Tasks())
            if (each->m_strRipPath == path) task = each;
    });
    return task;
}

void TaskViewPrintTasks::SelectTaskRow(int row) {
    OnUi([&] { m_view.SelectTaskRow(row); });
}

TaskItem* TaskViewPrintTasks::RunningTask() { return m_view.RunningTask(); }

void TaskViewPrintTasks::SetRunningTask(TaskItem* task) { m_view.SetRunningTask(task); }

std::shared_ptr<TaskItem> TaskViewPrintTasks::HoldRunningTask() { return m_view.HoldRunningTask(); }

void TaskViewPrintTasks::ReleaseRunningTask(const TaskItem* task) { m_view.ReleaseRunningTask(task); }

void TaskViewPrintTasks::SetCopiesCount(TaskItem* task, int count) { m_view.SetCopiesCount(task, count); }

// ---- group tasks and loops ---------------------------------------------------------

std::vector<TaskItem> TaskViewPrintTasks::PrintListCopy() {
    std::vector<TaskItem> members;
    // The members are asked for one by one until null marks the end, as no count is taken from the
    // view. The result holds TaskItem objects of its own, not pointers into the view.
    for (int i = 0;; ++i) {
        TaskItem* member = m_view.GroupMember(i);
        if (!member) break;
        members.push_back(*member);
    }
    return members;
}

std::vector<TaskItem> TaskViewPrintTasks::CopyGroupMembers() {
    // This must finish before PrintListCopy reads the members back, and OnUi waits for it.
    // WorkingGroupMembers makes the same read without copying the group anew.
    OnUi([&] { m_view.CopyGroupMembers(); });
    return PrintListCopy();
}

std::vector<TaskItem> TaskViewPrintTasks::WorkingGroupMembers() { return PrintListCopy(); }

TaskItem* TaskViewPrintTasks::GroupMember(int index) { return m_view.GroupMember(index); }

void TaskViewPrintTasks::ReportGroupMemberDone(const std::string& groupPath, int index, int copies) {
    m_view.ReportGroupMemberDone(groupPath, index, copies);
}

void TaskViewPrintTasks::UpdateLoopCounters(int total, int member, int copy) {
    m_view.UpdateLoopCounters(total, member, copy);
}

void TaskViewPrintTasks::OnLoopPrintSetup() {
    OnUi([&] { m_view.OnLoopPrintSetup(); });
}

// ---- the hot folder's files ----------------------------------------------------------

bool TaskViewPrintTasks::HasTaskFile(const std::string& path) { return m_view.HasTaskFile(path) != 0; }

bool TaskViewPrintTasks::AddTaskFile(const std::string& path, bool automatic) {
    bool added = false;
    // Without a document nothing is added and the result stays false.
    OnUi([&] { added = m_pDocument && m_pDocument->AddRipFile(path, automatic); });
    return added;
}

void TaskViewPrintTasks::MarkTaskFile(const std::string& path, bool done) {
    OnUi([&] { m_view.MarkTaskDone(path, done); });
}

// ---- cells written during a print -------------------------------------------------------

void TaskViewPrintTasks::SetRemainingTimeCell(const std::string& text) {
    m_view.SetRemainingTimeCell(text);
    if (m_progressListener) m_progressListener(text);
}

void TaskViewPrintTasks::SetPrintProgress(double fraction, unsigned char testFlag) {
    m_view.SetPrintProgress(fraction, testFlag);
}

void TaskViewPrintTasks::SetCopiesCell(TaskItem* task, const std::string& text) {
    m_view.SetCopiesCell(task, text);
}

bool TaskViewPrintTasks::SetResumePoint(int first, int second) { return m_view.SetResumePoint(first, second); }

void TaskViewPrintTasks::RefreshDuplexAdjust() {
    if (CDbPrintingAdjust* window = task_dialogs::DoubleSideAdjust()) window->RefreshOffsets();
}

void TaskViewPrintTasks::SetStatusCell(TaskItem* task, int textId) {
    // The task keeps the text's id, so a later refresh of its row shows it
    // too; a group member's copy is not in the list and only the cell shows.
    m_view.PostToListedTask(task, [textId](TaskItem& listed, int) { listed.m_nStatusId = textId; });
    m_view.SetStatusCell(TaskTexts::Text(textId), task);
}

void TaskViewPrintTasks::CountPrintedCopies(TaskItem* task, int copies) {
    // Counted on the user-interface thread, which saves the list and reads
    // the count into the rows: only it writes the count. A task that left
    // the list meanwhile is counted nowhere, as its row is gone.
    CTaskView* view = &m_view;
    m_view.PostToListedTask(task, [view, copies](TaskItem& listed, int) {
        // Adds to the count instead of setting it: reports of 2 and then 3 copies take a count of
        // 10 to 15.
        listed.m_nPrintedCount += copies;
        view->RefreshAllRows();
    });
}
