#pragma once

// A plain list of print tasks for the print road's tests: the tasks added
// from job files, the selected and the running task; the engine's cell
// updates only keep the texts.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/TaskItem.h"
#include "shell/PrintRoadTasks.h"

class PrintRoadTaskList : public PrintRoadTasks {
public:
    // A task for the job file (its header, its file status); false when the
    // file cannot be read as a job.
    static bool MakeTask(const std::string& path, TaskItem& task);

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
    // Takes the task of the row out of the list, as the operator's Delete does.
    void RemoveTask(int row);
    void SetCopiesCount(TaskItem* task, int count) override;
    std::vector<TaskItem> CopyGroupMembers() override { return {}; }
    void UpdateLoopCounters(int, int, int) override {}
    void ReportGroupMemberDone(const std::string& groupPath, int index, int copies) override;
    // The queue print's reports: (group file, member, copies).
    struct MemberDone {
        std::string groupPath;
        int index;
        int copies;
    };
    std::vector<MemberDone> MembersDone() const;
    void OnLoopPrintSetup() override {}
    bool HasTaskFile(const std::string& path) override;
    bool AddTaskFile(const std::string& path, bool automatic) override;
    void MarkTaskFile(const std::string& path, bool done) override;

    void SetRemainingTimeCell(const std::string& text) override;
    void SetPrintProgress(double fraction, unsigned char testFlag) override;
    void SetCopiesCell(TaskItem* task, const std::string& text) override;
    bool SetResumePoint(int first, int second) override;
    void RefreshDuplexAdjust() override {}
    TaskItem* GroupMember(int) override { return nullptr; }

    // What the cells last said (for the status display and the tests).
    double Progress() const;
    std::string CopiesText() const;
    size_t Count() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<TaskItem>> m_tasks;
    int m_selected = -1;
    TaskItem* m_running = nullptr;
    double m_progress = 0.0;
    std::string m_copies;
    std::string m_remaining;
    std::vector<MemberDone> m_membersDone;
};
