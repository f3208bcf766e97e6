#pragma once

// What the print road needs of the task list, beyond what the print engine
// needs of it: the selected and the running task, the group members, the
// copies and loop counters, and the hot folder's files. The task list view
// implements it; the tests use a fake.
//
// The print start and the frame commands call it on the user-interface
// thread; the print thread holds its task while it runs and calls
// SetCopiesCount and ReleaseRunningTask at its end, the hot-folder thread
// HasTaskFile. An implementation hands
// cell updates to the user-interface thread and never blocks on it.

#include <memory>
#include <string>
#include <vector>

#include "engine/PrintTaskView.h"

struct TaskItem;

class PrintRoadTasks : public PrintTaskView {
public:
    // The selected row, -1 for none (reads an edited row back into its task).
    virtual int GetSelectedTaskIndex() = 0;
    virtual TaskItem* Task(int row) = 0;
    // A share of the row's task (0-based; null for none): a start that
    // waits holds it weakly and prints it whatever row is selected by then.
    virtual std::shared_ptr<TaskItem> ShareTask(int row) = 0;
    // The 0-based row of the task now, -1 when it is no longer in the list.
    virtual int RowOf(const TaskItem* task) = 0;
    // A share of the task of the job file (null for none).
    virtual std::shared_ptr<TaskItem> ShareTaskOfFile(const std::string& path) = 0;
    // 1-based, as the grid counts its rows.
    virtual void SelectTaskRow(int row) = 0;

    // The task a print thread prints; null when none runs.
    virtual TaskItem* RunningTask() = 0;
    virtual void SetRunningTask(TaskItem* task) = 0;
    // A share of the running task (null when none runs). The print thread
    // keeps it for its print's life: a task taken out of the list meanwhile
    // (the operator's Delete, the hot folder's "task done") lives on until
    // the thread lets it go.
    virtual std::shared_ptr<TaskItem> HoldRunningTask() = 0;
    // Clears the running task only when it is still `task`: a print thread
    // ending never clears the task a newer print start chose.
    virtual void ReleaseRunningTask(const TaskItem* task) = 0;

    // The copies column after a print.
    virtual void SetCopiesCount(TaskItem* task, int count) = 0;

    // The members of the running group task, rebuilt from its group file;
    // the list is the caller's copy.
    virtual std::vector<TaskItem> CopyGroupMembers() = 0;
    // The queue print: copies of member index of the group whose file is
    // groupPath printed whole; they count to the member's printed count.
    // Never blocks (the count is made on the user-interface thread).
    virtual void ReportGroupMemberDone(const std::string& groupPath, int index, int copies) = 0;
    // The loop dialog's counters: the total (the queue print's copies printed
    // whole, the loop print's copies started), the member and its copy now
    // printing (0: none).
    virtual void UpdateLoopCounters(int total, int member, int copy) = 0;
    // Opens the loop print dialog for the selected group task.
    virtual void OnLoopPrintSetup() = 0;

    // The hot folder: a task of this file is in the list.
    virtual bool HasTaskFile(const std::string& path) = 0;
    // Adds the file as a task (and selects it); false when it cannot be read.
    virtual bool AddTaskFile(const std::string& path, bool automatic) = 0;
    // Marks the task of the file done (or not done).
    virtual void MarkTaskFile(const std::string& path, bool done) = 0;
};
