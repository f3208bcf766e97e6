#pragma once

// The print road's task list over the task list view: the road's threads and
// the frame's print start reach the view's tasks through it.
//
// What reads or changes the grid (the selected row, selecting a row, the
// group members, the loop dialog) runs on the user-interface thread, through
// the frame's runner from other threads. Cell updates of the print threads
// are queued for the user-interface thread and never wait for it.
//
// The hot folder's files go the way of the frame commands: a file is added
// through the document (which reads it and makes its preview and task), and
// a finished file's task leaves the list, its file deleted when it was
// printed and kept when not.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/PrintRoadTasks.h"

class CStelmarDoc;
class CTaskView;

class TaskViewPrintTasks : public PrintRoadTasks {
public:
    // Runs an action on the user-interface thread and waits for it.
    using UiRunner = std::function<void(const std::function<void()>&)>;

    TaskViewPrintTasks(CTaskView& view, CStelmarDoc* document, UiRunner runOnUi);

    int GetSelectedTaskIndex() override;
    TaskItem* Task(int row) override;
    std::shared_ptr<TaskItem> ShareTask(int row) override;
    int RowOf(const TaskItem* task) override;
    std::shared_ptr<TaskItem> ShareTaskOfFile(const std::string& path) override;
    void SelectTaskRow(int row) override;
    TaskItem* RunningTask() override;
    void SetRunningTask(TaskItem* task) override;
    std::shared_ptr<TaskItem> HoldRunningTask() override;
    void ReleaseRunningTask(const TaskItem* task) override;
    void SetCopiesCount(TaskItem* task, int count) override;
    std::vector<TaskItem> CopyGroupMembers() override;
    void ReportGroupMemberDone(const std::string& groupPath, int index, int copies) override;
    void UpdateLoopCounters(int total, int member, int copy) override;
    void OnLoopPrintSetup() override;
    bool HasTaskFile(const std::string& path) override;
    bool AddTaskFile(const std::string& path, bool automatic) override;
    void MarkTaskFile(const std::string& path, bool done) override;

    void SetRemainingTimeCell(const std::string& text) override;
    // Who else shows the running job's progress text (the main window's
    // status bar); called on the job's thread, set before a print starts.
    void SetProgressListener(std::function<void(const std::string&)> listener) {
        m_progressListener = std::move(listener);
    }
    void SetPrintProgress(double fraction, unsigned char testFlag) override;
    void SetCopiesCell(TaskItem* task, const std::string& text) override;
    bool SetResumePoint(int first, int second) override;
    void RefreshDuplexAdjust() override;
    TaskItem* GroupMember(int index) override;
    std::vector<TaskItem> WorkingGroupMembers() override;
    void SetStatusCell(TaskItem* task, int textId) override;
    void CountPrintedCopies(TaskItem* task, int copies) override;

private:
    // Runs the action on the user-interface thread, waiting for it.
    void OnUi(const std::function<void()>& action);
    std::vector<TaskItem> PrintListCopy();

    CTaskView& m_view;
    CStelmarDoc* m_pDocument;
    UiRunner m_runOnUi;
    std::function<void(const std::string&)> m_progressListener;
};
