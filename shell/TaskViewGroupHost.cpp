/*
 * Lets the group task window work on the task list view. Calls pass through to the view, with row
 * numbers and absent objects adapted here.
 */
#include "shell/TaskViewGroupHost.h"

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "shell/CStelmarDoc.h"
#include "shell/CTaskView.h"

std::vector<TaskItem*> TaskViewGroupHost::Members() {
    std::vector<TaskItem*> members;
    // The pointers are borrowed; the view's own smart pointers keep the members.
    for (const auto& member : m_view.Members()) members.push_back(member.get());
    return members;
}

void TaskViewGroupHost::SwapMembers(int a, int b) { m_view.SwapMembers(a, b); }

bool TaskViewGroupHost::SaveGroupFile(TaskItem* group) { return m_view.SaveGroupFile(group); }

void TaskViewGroupHost::ReadRowIntoTask(TaskItem* group) {
    // FindTaskRow counts from 1 and gives 0 for an unlisted task, so 1 becomes row 0 and 0 skips
    // the read.
    if (const int row = m_view.FindTaskRow(group)) m_view.ReadRowIntoTask(row - 1);
}

bool TaskViewGroupHost::CompositeAllowed() const { return !m_view.ThumbnailsRunning(); }

const TaskItem* TaskViewGroupHost::RunningTask() const { return m_view.RunningTask(); }

void TaskViewGroupHost::ShowSelectedTaskPreview() { m_view.ShowTaskPreview(m_view.SelectedRow()); }

void TaskViewGroupHost::ShowMemberPreview(const TaskItem& member) {
    if (m_pDocument) m_pDocument->LoadPreviewImage(member.m_strPreviewPath, m_pParam ? m_pParam->ShowWhitePreview : 0);
}

void TaskViewGroupHost::StartThumbnails() { m_view.StartThumbnails(); }
