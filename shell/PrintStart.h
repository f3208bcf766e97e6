#pragma once

// The print start: turns a print request for the running task into a
// running print thread. On the user-interface thread it asks what a print
// may need (door open, resume after a collision), checks the job, leaves the
// flash position, enters the printing state through the gate, works out the
// carriage start, prepares the machine and starts the print thread. Before
// the gate every refusal leaves the state as it was; after it every refusal
// goes back to ready.
//
// One print at a time, and no start ever waits for another print: the gate
// decides first (a start while the machine prints is refused with its
// text), then a start is not taken while another is under way, while the
// last print's thread still runs its final steps (the machine already shows
// ready), or while the window is inside another routine's box or wait. The
// operator's start (Print, the board's start key) is then refused at once
// with a word on the status bar; a start no operator pressed (a hot-folder
// file, a loop or queue print's next copy, a layer) is answered "busy" and
// its thread asks again, off the user-interface thread; a batch print waits
// as one pending start that the window's own loop runs once the print
// before has ended. A close asked for while a box or a wait holds the
// window comes before any start that waits (it stays waiting); after the
// window began to close no start is taken, and a start under way goes no
// further.
//
// Every start is a request that names its task when it is asked for
// (PrintRequest): the operator's Print the row selected when it was
// pressed, a hot-folder file its own task, a loop or queue print the task
// it began with. When taken, the request's task is selected and printed,
// whatever the operator selected meanwhile; a task gone from the list, or
// whose file changed, is refused with a message that names it. A test print
// minds the same holds as the operator's Print.

#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DriverJobInput.h"
#include "engine/TaskItem.h"
#include "shell/PrintPlacement.h"
#include "shell/PrintRequest.h"
#include "shell/PrintThreads.h"

class CPrint;
class PrintRoad;

class PrintStart {
public:
    static constexpr int kDoorQueryMs = 500;
    // A board that answers but never reports leaving the flash position
    // stops the start (the time it answers counted).
    static constexpr int kFlashReturnBoundMs = 60000;

    // How a start no operator pressed was answered.
    enum class Answer {
        Taken,  // it ran: the print started, or it was refused with its reason
        Busy,   // not now (a print starts, prints or ends, or the window is
                // inside another box or wait): ask again later
        Stale,  // refused: its task left the list or its file changed (the
                // operator was told which); it never printed
    };

    explicit PrintStart(PrintRoad& road) : m_road(road), m_placement(road) {}

    // The operator's print (the Print command, the task list's and the
    // shortcut bar's print, the board's start key) of the selected row.
    void OnPrintStart();
    // A print no operator pressed now: a hot-folder file, the next copy of
    // a loop or queue print, the next layer of a layered print.
    Answer RequestPrintStart(const PrintRequest& request);
    // A request for the task of the row selected now.
    PrintRequest RequestForSelected(PrintRequest::Asker asker);
    // The print of a driver job, whose task the intake has just made the
    // running task: the door, the job's colours, the X and feed range, the
    // start position, the job's own refusals (firstData hands the job built
    // for it the plug-in's first data, its header), the table's move, then
    // the driver print thread. True when the thread started;
    // g_bDriverJobChecked and g_bDriverStreamOk tell the intake how far the
    // job came. A job refused for a reason of its own has finished the
    // plug-in's job with it, so that the print queue reads it.
    bool StartDriverPrint(const DriverFirstData& firstData);
    // The batch print of the selected group task: its members, checked one
    // by one, printed as one job by the batch print thread. Asked for while
    // the last print still ends, it waits as the pending start.
    void StartBatchPrint();
    // Every member of the group prints in the group's mode; else the
    // operator is told which does not and why, and false. A group's print
    // (batch or queue) asks it of all its members before anything moves.
    bool GroupMembersPrint(const TaskItem& group, const std::vector<TaskItem>& members) const;
    // Runs the pending start once nothing holds it any more; the window's
    // own loop calls it, never a wait or a box.
    void RunPendingStart();
    bool StartPending() const { return m_bBatchPending; }

    // A print starts or runs: a start under way, a print thread that has
    // not ended, or the machine in a printing state.
    bool PrintUnderWay() const;
    // The last print's thread still runs its final steps while the machine
    // no longer shows printing.
    bool FinalStepsRunning() const;
    // A start no operator pressed must wait now (the intake answers a
    // driver job's first block "busy" then).
    bool MustWait() const { return HoldNow(true) != Hold::None; }

    // The common entry of every test print: what holds the operator's
    // Print (a start under way, the last print's final steps, a box open)
    // refuses it with the same word, then the door question, leaving the
    // flash position, and the gate's answer for op. False also when the
    // operator declines or the machine goes offline meanwhile.
    bool TryEnterTestPrint(uint8_t op);

    // What the operator reads is what their start uses: every start an
    // operator presses (Print, the start key, a test print, a loop, queue
    // or batch print begun from the window, the queue window's OK) first
    // applies what the window holds typed and not yet applied, through the
    // checks of its Enter; false after a refusal, before anything moved.
    // A start no operator pressed (a hot-folder file, a loop's next copy)
    // never applies a half-typed value: it prints with the values applied.
    bool TypedValuesApplied() const;

    const PrintPlacement& Placement() const { return m_placement; }

    // What the file system tells of a job file now: creation time (the birth
    // time where the file system keeps one, else the change time),
    // modification time and size. False when the file cannot be read.
    static bool ReadFileStatus(const std::string& path, TaskFileStatus& status);

    // What the operator is told when a start of theirs is not taken.
    // (Chinese, the module's key; shown through the language module.)
    static constexpr const char* kStartUnderWay =
        QT_TRANSLATE_NOOP("PrintStart", "已有打印正在启动：此请求未被接受。作业只打印一次。");
    static constexpr const char* kFinalStepsRunning =
        QT_TRANSLATE_NOOP("PrintStart", "上一次打印仍在执行收尾步骤：此打印未启动。请在状态栏不再显示收尾步骤后重新启动。");
    static constexpr const char* kMessageOpen =
        QT_TRANSLATE_NOOP("PrintStart", "有消息框未关闭：此打印未启动。请先回答该消息，然后重新启动打印。");
    static constexpr const char* kBatchWaits =
        QT_TRANSLATE_NOOP("PrintStart", "批量打印将在上一次打印完成收尾步骤后开始。");
    static constexpr const char* kTaskGone =
        QT_TRANSLATE_NOOP("PrintStart", "此打印未启动：其任务已不在任务列表中。");
    // The text in the language in use.
    static std::string Text(const char* key);

private:
    // What keeps a start from being taken now.
    enum class Hold { None, Closing, CloseAsked, Starting, Printing, FinalSteps, Nested };
    // anyNesting: also a wait of another routine counts (the operator's
    // start minds only a box: a short wait of a timer must not refuse it),
    // and a close asked for that waits for a box or a wait to end.
    Hold HoldNow(bool anyNesting) const;
    // Tells the operator why their start was not taken; false then. A
    // start nothing holds applies what is typed first (TypedValuesApplied).
    bool OperatorMayStart(Hold hold) const;
    // The start itself, the gate passed and nothing holding it.
    Answer RunPrintStart(const PrintRequest& request);
    // The task the request prints, selected and read back from its row,
    // and held for the start; null when there is none (told why: stale
    // when its task left the list).
    TaskItem* TaskOf(const PrintRequest& request, std::shared_ptr<TaskItem>& held, bool& stale);
    void RunBatchPrint(const PrintRequest& request);
    // The window began to close meanwhile: the start goes no further (back
    // to ready when it had entered the printing state).
    bool Abandoned(bool afterGate) const;
    // Held by a start from its gate to its print thread's start. Starts run on
    // the user-interface thread only; the flag is read by other threads too.
    class StartClaim {
    public:
        explicit StartClaim(std::atomic<bool>& underWay) : m_underWay(underWay) { m_underWay = true; }
        ~StartClaim() { m_underWay = false; }
        StartClaim(const StartClaim&) = delete;
        StartClaim& operator=(const StartClaim&) = delete;

    private:
        std::atomic<bool>& m_underWay;
    };
    // The door question; false when the operator declined.
    bool AskDoor();
    void SetCutRegion(TaskItem& task) const;
    void AskCollisionResume(TaskItem& task) const;
    // The group step: the task to print, or null to stop.
    TaskItem* GroupMemberToPrint(TaskItem& task);
    bool FileUnchanged(const TaskItem& task) const;
    // The task's job is there to print as it was added: its file unchanged,
    // and no print-queue job (whose data went with its print). Else the box
    // says what to do, and false.
    bool JobStillThere(const TaskItem& task) const;
    // The two-layer file; false to stop.
    bool SecondLayerReady(TaskItem& task) const;
    // Waits to leave the flash position; false when the machine went offline.
    bool LeaveFlashPosition() const;
    // The media checks of origin printing on media; false after a refusal.
    bool CheckMedia(const TaskItem& task, int total) const;
    // The driver job's checks after the gate; false after a refusal (the
    // machine is back to ready).
    bool CheckDriverRange(const TaskItem& task);
    // A member's checks in a batch and its start position; false after a
    // refusal (the machine is back to ready).
    bool CheckBatchMember(TaskItem& group, TaskItem& member, bool first, int batchRows,
                          int* start);
    // Takes the placement's start; false after the range refusal when the
    // job has no place (the caller goes back to ready).
    bool Placed(const std::optional<int>& placed, int* start) const;
    // The origin range (MaxOrigin, MaxPrintWidth) of a start; false after
    // 209 (the caller goes back to ready).
    bool StartInOriginRange(const TaskItem& task, int total, int start) const;
    // The custom right margin of every medium; false after 209.
    bool FitsCustomMargin(const TaskItem& task) const;
    void BackToReady() const;
    // The gate enters the print's state with the state before still shown;
    // ShowPrinting shows printing once the start's checks passed.
    bool EnterPrint(uint8_t op);
    void ShowPrinting() const;
    // The road a start prints on: a task, a group as one job, a queue job.
    enum class Road { File, Batch, Queue };
    // The last step of every start before its thread: the job the thread
    // is to print is built as the thread would build it (running: its task;
    // batch: a group's members as one job; queue: the plug-in's job, given
    // its first data through firstData) and asked for every refusal it
    // makes before its run (its file or data and step table, the head
    // layout, the band buffers), and only then is the machine prepared for
    // it (file roads: the bars, the feed to the start, the table's move, the
    // wipe, with `task`; the queue: the table to its fixed Y origin). A
    // refusal is told as the print would tell it. False after a refusal or
    // a preparation that stopped (the caller goes back to ready); else
    // param holds the job.
    bool JobAndMachineReady(TaskItem& running, TaskItem& task, Road road, PrintThreadParam& param,
                            const DriverFirstData& firstData = {});
    // The job of a start (null when the road has no factory); fault: why a
    // queue job's first data did not reach it.
    std::shared_ptr<CPrint> BuildJob(TaskItem& running, Road road, PrintThreadParam& param,
                                     const DriverFirstData& firstData, DriverJobReason* fault);

    PrintRoad& m_road;
    PrintPlacement m_placement;
    TaskItem m_member;  // the group member of a queue print
    // A start is under way (from its gate to its thread's start): its own
    // waits (the door, the flash position, the bars) and questions run the
    // window's events, and no other start may be taken meanwhile.
    std::atomic<bool> m_bStarting{false};
    // A batch print asked for while the last print still ended, and the
    // group task it prints (user-interface thread only).
    std::atomic<bool> m_bBatchPending{false};
    PrintRequest m_pendingBatch;
};
