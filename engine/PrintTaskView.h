#pragma once

// What the print engine needs of the task list. The task list view
// implements it; test prints have none. Called from the pass-control and
// sender threads: an implementation hands the cell updates to the
// user-interface thread and never blocks on it.

#include <string>
#include <vector>

#include "engine/TaskItem.h"

class PrintTaskView {
public:
    virtual ~PrintTaskView() = default;

    // The remaining-time column of the running task's row.
    virtual void SetRemainingTimeCell(const std::string& text) = 0;
    // Progress of the current copy (0 to 1); ignored when testFlag is set.
    virtual void SetPrintProgress(double fraction, unsigned char testFlag) = 0;
    // The copies column of the task's row ("3(1)").
    virtual void SetCopiesCell(TaskItem* task, const std::string& text) = 0;
    // Keeps the resume point in the running task and saves the list; false
    // when no task runs.
    virtual bool SetResumePoint(int first, int second) = 0;
    // Refreshes the open double-sided fine-adjust window, if any.
    virtual void RefreshDuplexAdjust() = 0;
    // The working copy of the running group task's member at index, or null.
    virtual TaskItem* GroupMember(int index) = 0;

    // What the file print job needs; a view without a task list has none.
    // The task the print command chose, or null.
    virtual TaskItem* RunningTask() { return nullptr; }
    // Copies of the members of the group being printed member after member.
    virtual std::vector<TaskItem> WorkingGroupMembers() { return {}; }
    // The status column of the task's row shows string `textId`.
    virtual void SetStatusCell(TaskItem* /*task*/, int /*textId*/) {}
    // Copies of the task that printed whole count into its printed count.
    // A task list counts them on the thread that saves and shows its tasks
    // (the print thread only hands them over); a view without one counts
    // them at once, nobody else reading the task.
    virtual void CountPrintedCopies(TaskItem* task, int copies) { task->m_nPrintedCount += copies; }
};
