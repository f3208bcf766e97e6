#pragma once

// The task list view: the grid of print tasks beside the status view, one
// row per task with sixteen columns after the row number. It owns the tasks,
// the selected task and the running task; it adds the RIP files the
// document reads, removes tasks (with or without their files), keeps the
// list in "Tasks.dat", merges tasks into group tasks with their group files
// and composite previews, lets the operator edit a task's options in its
// row, and offers the task commands in a context menu.
//
// The print road writes progress into the running task's row through the
// engine's PrintTaskView from its own threads: those calls change task
// fields under the view's lock and hand every grid change to the
// user-interface thread, never waiting for it.

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/PrintTaskView.h"
#include "engine/TaskItem.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/RipPreviewInfo.h"
#include "tasks/TaskRows.h"

class CGlobalParam;
class CStelmarDoc;
class CTaskLoopSetup;
class QMenu;
class QThreadPool;
class QTableWidget;
class QTableWidgetItem;

class CTaskView : public QWidget, public PrintTaskView {
    Q_OBJECT

signals:
    void ThumbnailsDone();

public:
    // Commands of the task context menu.
    enum Command : int {
        ID_TASK_PRINT = 32855,
        ID_TASK_CUT_PRINT = 32912,
        ID_TASK_RESUME = 32856,
        ID_TASK_TWO_LAYER = 32934,
        ID_TASK_LAYERED = 32970,
        ID_TASK_DELETE = 32861,
        ID_TASK_SAVE = 32858,
        ID_TASK_DUPLEX = 32940,
        ID_TASK_DUPLEX_ADJUST = 32942,
        ID_TASK_LOOP_SETUP = 32959,
        ID_TASK_MERGE = 32961,
        ID_TASK_PROPERTIES = 32963,
    };
    static constexpr uint8_t kStatePrinting = 10;

    // What the view needs of the main frame.
    struct FrameHooks {
        std::function<uint8_t()> machineState;
        std::function<void(unsigned)> statusMessage;  // the status bar's message of a string id
        std::function<void()> printStart;             // the frame's print start
    };
    // The dialogs of special jobs, opened for the selected task. A command
    // without its dialog stays greyed in the menu.
    struct DialogHooks {
        std::function<void(TaskItem&)> cutPrint;
        std::function<void(TaskItem&)> twoLayer;
        std::function<void(TaskItem&)> layeredPrint;
        std::function<void(TaskItem&)> duplexPrint;
        std::function<void(TaskItem&)> duplexAdjust;
        std::function<void(TaskItem&)> groupProperties;
    };

    explicit CTaskView(QWidget* parent = nullptr);
    ~CTaskView() override;

    void Attach(CGlobalParam* param, CStelmarDoc* document, FrameHooks hooks);
    void SetDialogHooks(DialogHooks hooks) { m_dialogs = std::move(hooks); }
    // The main frame's loop, queue and batch prints and its cancel, for the
    // loop set-up window (the machine state and the selected task are the
    // view's own when not given).
    void SetLoopHooks(std::function<void(class CTaskLoopSetup&)> configure) {
        m_loopHooks = std::move(configure);
    }

    QTableWidget* Grid() const { return m_pGrid; }

    // Columns and rows.
    bool SetupColumns();
    bool SetupColWidth(int width);
    void UpdateSelectionMode();
    void FillTaskRow(TaskItem& task);
    void RefreshRow(int index);  // 0-based
    void RefreshAllRows();
    // After the store was read again (perhaps another model's): an open
    // drop-down closes (its choices were the old model's), no cell stays in
    // edit, the selection mode and every row follow the store.
    void UpdateEditMode();
    int FindTaskRow(const TaskItem* task) const;  // 1-based, 0 when not listed
    void SelectRow(int row);                      // 1-based
    void SelectTaskRow(int row);
    int GetSelectedTaskIndex();                   // 0-based, -1 without a whole selected row
    void ShowTaskPreview(int row);
    bool ReadRowIntoTask(int index);              // -1: the selected row
    // A change of a listed task's settings that is not the operator's edit
    // of its row (a layered print's layer): the row shows the task anew, so
    // that reading the row back keeps the change. False when the task is not
    // listed (nothing is changed then).
    bool ChangeTask(TaskItem* task, const std::function<void(TaskItem&)>& change);
    int HasTaskFile(const std::string& path) const;

    // The task list file.
    bool LoadTasks();
    bool SaveTasks();
    bool SaveAllTasks();
    // Writes the task list file again with the tasks that belong to it, as
    // their rows show them now (after a print's end, at the program's end);
    // no task joins the file. Nothing is written while none belongs to it.
    bool RewriteTaskFile();

    // Adding and removing.
    void AddFileTask(const RipPreviewInfo& record);
    bool AddRipTask(const RipFileHeader& header);
    void RemoveTask(int row, bool deleteJobFile);  // 1-based; -1 the last row
    void OnDeleteTask();
    void RemoveTaskByPath(const std::string& path, bool deleteJobFile);
    // The hot folder's mark of the task of a file: done removes the task and
    // deletes the file; not done leaves both, the task suspended and kept in
    // the task list file. Refused while the machine prints.
    void MarkTaskDone(const std::string& path, bool done);

    // Editing cells (row 1-based as the grid's task rows).
    void OnGridClick(int row, int column);
    void OnCellChoice(int row, int column, const QString& text);
    // The names of the print types the print-type cells offer (those the
    // heads lay), and the print type of such a name (-1 for any other).
    std::vector<std::string> OfferedPrintTypes() const;
    int OfferedPrintType(const std::string& name) const;

    // Group tasks.
    void MergeTasks();
    bool LoadGroupMembers(TaskItem* task, bool remove);
    bool SaveGroupFile(TaskItem* task = nullptr);
    void CopyGroupMembers();
    // Swaps members a and b (0-based) of the selected group's member list.
    void SwapMembers(int a, int b);
    void CountGroupMemberCopies();
    // Rebuilds the selected group's colour composite from its members on a
    // worker of the lowest priority (after the members changed); ThumbnailsDone
    // follows. Nothing while one runs or without a selected group.
    void StartThumbnails();
    bool ThumbnailsRunning() const { return !m_bCompositeAllowed; }
    // The queue print reports copies of a member printed whole, each report
    // kept whole until the timer counts it (any thread).
    void ReportGroupMemberDone(const std::string& groupPath, int index, int copies);
    // The same for the selected group.
    void ReportGroupMemberDone(int index, int copies);

    // The context menu for a task row (1-based); null when none is offered.
    std::unique_ptr<QMenu> BuildContextMenu(int row);
    void RunCommand(int command);

    // The loop set-up dialog, made on first use.
    CTaskLoopSetup* LoopDialog() const { return m_pLoopDialog; }
    void OnLoopPrintSetup();

    // Runs the action on the user-interface thread (at once there) for the
    // listed task `task` is now, with its row (1-based). The post names the
    // list's own share of the task, never its address: a task that has left
    // the list by then is acted on nowhere, even when a new task was made
    // where it was. The caller holds `task` while it calls (a print holds
    // its task from its start to its end). False when it is not listed now.
    bool PostToListedTask(const TaskItem* task, std::function<void(TaskItem&, int)> action);
    // The list's share of `task`, for whoever names a listed task across a
    // wait (a layered print between its layers); empty when it is not listed.
    std::weak_ptr<TaskItem> ListedShare(const TaskItem* task) const;

    // Cells written during a print (any thread). The status of `task`'s row
    // when it is listed, else of the running task's row (else the selected).
    bool SetStatusCell(const std::string& text, const TaskItem* task = nullptr);
    void SetRemainingTimeCell(const std::string& text) override;
    bool WriteCopiesCell(TaskItem* task, const std::string& text);
    void SetCopiesCell(TaskItem* task, const std::string& text) override { WriteCopiesCell(task, text); }
    bool SetCopiesCount(TaskItem* task, int count);
    void SetPrintProgress(double fraction, unsigned char skip) override;
    bool SetResumePoint(int pass, int position) override;
    void RefreshDuplexAdjust() override;
    TaskItem* GroupMember(int index) override;
    void UpdateLoopCounters(int total, int member, int copy);

    // What the view holds.
    // The list shares each task with a print thread that prints it.
    const std::vector<std::shared_ptr<TaskItem>>& Tasks() const { return m_tasks; }
    const std::vector<std::unique_ptr<TaskItem>>& Members() const { return m_members; }
    TaskItem* SelectedTask() const { return m_pSelectedTask; }
    int SelectedRow() const { return m_nSelectedRow; }
    TaskItem* RunningTask() const { return m_pRunningTask.load(); }
    void SetRunningTask(TaskItem* task) { m_pRunningTask = task; }
    // A share of the running task for a print thread; a task the list does
    // not hold (a layered print's) stays its owner's and comes unshared.
    std::shared_ptr<TaskItem> HoldRunningTask() const;
    // Clears the running task when it is still `task`; the task list file
    // then holds the state the print's end left in its row.
    void ReleaseRunningTask(const TaskItem* task);
    // The running task's row becomes the selected one (nothing when none runs).
    void SelectRunningTask();
    int GroupCounter() const { return m_nGroupCounter; }
    int SavedCount() const { return m_nSavedCount; }
    double Progress() const { return m_fProgress; }
    const TaskRows::Choices& Choices() const { return m_choices; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static bool IsModelListColumn(int column);
    uint8_t MachineState() const;
    void StatusMessage(unsigned id) const;
    TaskRows::Row RowTexts(int index) const;
    void WriteRow(int tableRow, const TaskRows::Row& row);
    void SetCell(int tableRow, int column, const std::string& text);
    void GrowColumnToContents(int column);
    // The column's share of the width, or what its heading and cells need.
    void FitColumn(int column, int share);
    void FitColumn(int column);
    void RenumberRows();
    void RestoreEditCell();
    void AppendTask(std::unique_ptr<TaskItem> task);
    // Writes the saved tasks to the task list file as they are.
    bool WriteTaskList();
    void TakeTaskOut(int index);
    void SelectAfterRemoval(int row);
    void OnContextMenu(const QPoint& pos);
    void OnItemChanged(QTableWidgetItem* item);
    bool LoadMembersInto(TaskItem& task);
    bool MakeComposites(const std::vector<const TaskItem*>& tasks, const TaskItem& group,
                        const std::string& previewPath);
    void WriteGroupMembers(TaskItem& group, const std::vector<TaskItem*>& tasks, int number);
    // Runs f on the user-interface thread: at once there, queued from others.
    void OnUiThread(std::function<void()> f);
    // The list's share of the running task (empty when it is not listed);
    // `runs` tells whether a task runs at all.
    std::weak_ptr<TaskItem> RunningShare(bool* runs = nullptr) const;
    // PostToListedTask for the task the share names.
    bool PostToShare(std::weak_ptr<TaskItem> share, std::function<void(TaskItem&, int)> action);

    CGlobalParam* m_pParam = nullptr;
    CStelmarDoc* m_pDocument = nullptr;
    FrameHooks m_hooks;
    DialogHooks m_dialogs;
    QTableWidget* m_pGrid;
    TaskRows::Choices m_choices;
    std::vector<std::shared_ptr<TaskItem>> m_tasks;
    std::vector<std::unique_ptr<TaskItem>> m_members;
    std::vector<std::unique_ptr<TaskItem>> m_printList;
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    int m_nSelectedRow = -1;
    TaskItem* m_pSelectedTask = nullptr;
    std::atomic<TaskItem*> m_pRunningTask{nullptr};
    int m_nSavedCount = 0;
    int m_nGroupCounter = 0;
    double m_fProgress = 0.0;
    bool m_bFilling = false;
    std::atomic<bool> m_bCompositeAllowed{true};
    QThreadPool* m_pThumbnailPool;  // the composite worker; waited for at the end
    CTaskLoopSetup* m_pLoopDialog = nullptr;
    std::function<void(CTaskLoopSetup&)> m_loopHooks;
    // Guards the task list's membership and the task fields the print
    // threads write (copies, resume point, the print list).
    mutable std::recursive_mutex m_mutex;
    struct MemberDone {
        std::string groupPath;
        int index = 0;
        int copies = 0;
    };
    std::mutex m_doneMutex;
    std::vector<MemberDone> m_membersDone;  // reported, not yet counted
    // Adds a report to a group that is not the one loaded: in its file.
    void CountInGroupFile(const MemberDone& done);
};
