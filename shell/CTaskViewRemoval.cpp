// The task list view's removals: the operator's Delete, a task taken out by
// its file's path, and the hot folder's marks of a file printed or not.

#include <QTableWidget>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "shell/CTaskView.h"
#include "tasks/GroupTaskFile.h"
#include "tasks/TaskFolders.h"
#include "tasks/TaskRows.h"
#include "tasks/TaskTexts.h"

void CTaskView::TakeTaskOut(int index) {
    TaskItem* task = m_tasks[index].get();
    if (m_pSelectedTask == task) m_pSelectedTask = nullptr;
    {
        // Under the lock: a print thread taking its share finds either the
        // task listed and running, or no running task.
        std::lock_guard lock(m_mutex);
        if (m_pRunningTask.load() == task) m_pRunningTask = nullptr;
        m_tasks.erase(m_tasks.begin() + index);
    }
    m_bFilling = true;
    m_pGrid->removeRow(index);
    m_bFilling = false;
    if (m_nEditRow - 1 == index) m_nEditRow = m_nEditColumn = -1;
}

void CTaskView::SelectAfterRemoval(int row) {
    const int count = static_cast<int>(m_tasks.size());
    if (count == 0 || row < 1) m_nSelectedRow = -1;
    else m_nSelectedRow = std::min(row, count);
    m_pSelectedTask = m_nSelectedRow > 0 ? m_tasks[m_nSelectedRow - 1].get() : nullptr;
    if (m_pSelectedTask) {
        m_pSelectedTask->m_bResume = 0;
        if (m_pSelectedTask->m_bGroup) LoadGroupMembers(m_pSelectedTask, true);
    }
}

void CTaskView::RemoveTask(int row, bool deleteJobFile) {
    if (MachineState() == kStatePrinting) {
        StatusMessage(200);
        return;
    }
    const int count = static_cast<int>(m_tasks.size());
    if (row == -1) row = count;
    if (row < 1 || row > count) return;
    TaskItem* task = m_tasks[row - 1].get();
    const bool wasSaved = task->m_bSaved != 0;
    if (task->m_bGroup) {
        if (!LoadGroupMembers(task, true)) return;  // its file was missing: removed already
        for (const auto& member : m_members) TaskFolders::DeleteTaskPreviews(*member);
        ::remove(task->m_strGroupPath.c_str());
        if (GroupTaskFile::GroupNumberOf(task->m_strRipPath) == m_nGroupCounter) --m_nGroupCounter;
    }
    m_members.clear();
    TaskFolders::DeleteTaskPreviews(*task);
    if (deleteJobFile && !task->m_bGroup) ::remove(task->m_strRipPath.c_str());
    TakeTaskOut(row - 1);
    SelectAfterRemoval(row);
    ShowTaskPreview(m_nSelectedRow);
    if (wasSaved) {
        --m_nSavedCount;
        SaveTasks();
    }
    RenumberRows();
    SelectRow(m_nSelectedRow);
}

void CTaskView::OnDeleteTask() {
    if (m_nSelectedRow < 1 || !m_pSelectedTask) return;
    bool deleteFile = false;
    if (m_pParam && m_pParam->AutoDetectFilePrintIfUse == 1) {
        const std::string& path = m_pSelectedTask->m_strRipPath;
        const size_t slash = path.find_last_of("/\\");
        deleteFile = slash != std::string::npos &&
                     path.substr(0, slash) == m_pParam->AutoDetectFilePrintPath;
    }
    RemoveTask(m_nSelectedRow, deleteFile);
}

void CTaskView::RemoveTaskByPath(const std::string& path, bool deleteJobFile) {
    if (MachineState() == kStatePrinting) {
        StatusMessage(200);
        return;
    }
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i]->m_strRipPath == path) {
            RemoveTask(static_cast<int>(i) + 1, deleteJobFile);
            return;
        }
}

void CTaskView::MarkTaskDone(const std::string& path, bool done) {
    if (done) {
        RemoveTaskByPath(path, true);
        return;
    }
    if (MachineState() == kStatePrinting) {
        StatusMessage(200);
        return;
    }
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        TaskItem& task = *m_tasks[i];
        if (task.m_strRipPath != path) continue;
        // Not done: the task stays suspended with its file, and in the task
        // list file too, so that the hot folder passes the file by until the
        // operator prints or deletes it, also after a restart.
        task.m_nStatusId = TaskItem::kStatusSuspended;
        m_bFilling = true;
        SetCell(static_cast<int>(i), TaskRows::ColStatus,
                TaskTexts::Text(TaskItem::kStatusSuspended));
        m_bFilling = false;
        GrowColumnToContents(TaskRows::ColStatus);
        if (!task.m_bSaved) {
            task.m_bSaved = 1;
            ++m_nSavedCount;
        }
        WriteTaskList();
        return;
    }
}
