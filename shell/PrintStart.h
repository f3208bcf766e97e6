#pragma once

// The print start: turns the operator's print request for the running task
// into a running print thread. On the user-interface thread it asks what a
// print may need (door open, resume after a collision), checks the job,
// leaves the flash position, enters the printing state through the gate,
// works out the carriage start, prepares the machine and starts the print
// thread. Before the gate every refusal leaves the state as it was; after
// it every refusal goes back to ready.

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/TaskItem.h"

class PrintRoad;

class PrintStart {
public:
    static constexpr int kDoorQueryMs = 500;
    static constexpr int kFlashReturnSliceMs = 100;
    // A board that never reports leaving the flash position stops the start.
    static constexpr int kFlashReturnBoundMs = 60000;

    explicit PrintStart(PrintRoad& road) : m_road(road) {}

    void OnPrintStart();
    // The print of a driver job, whose task the intake has just made the
    // running task: the door, the job's colours, the X and feed range, the
    // start position, then the driver print thread. True when the thread
    // started; g_bDriverJobChecked and g_bDriverStreamOk tell the intake
    // how far the job came.
    bool StartDriverPrint();
    // The batch print of the selected group task: its members, checked one
    // by one, printed as one job by the batch print thread.
    void StartBatchPrint();
    // The carriage start of a driver job, in X pulses.
    int DriverStartPosition(const TaskItem& task, int total) const;
    // The common entry of every test print: the door question, leaving the
    // flash position, then the gate's answer for op. False also when the
    // operator declines or the machine goes offline meanwhile.
    bool TryEnterTestPrint(uint8_t op);

    // Total print width in bytes of 8 dots, copies, gaps and strip included.
    int TotalWidth(const TaskItem& task) const;
    // The carriage start in X pulses, by the origin rules; total: as above.
    int StartPosition(const TaskItem& task, int total) const;

    // What the file system tells of a job file now: creation time (the birth
    // time where the file system keeps one, else the change time),
    // modification time and size. False when the file cannot be read.
    static bool ReadFileStatus(const std::string& path, TaskFileStatus& status);

    // Told when a start comes while another is still under way.
    static constexpr const char* kStartUnderWay =
        "A print is already being started (it waits for the machine or for the previous "
        "print's final steps): this second request was not taken. The job prints once.";

private:
    class StartClaim;
    // Whether the start that holds the claim may go on: the window is not
    // closing, and no other start is under way (told, then refused).
    bool MayStart(const StartClaim& claim) const;
    // A print thread still ending is waited for; false (with a message)
    // when it does not end in time: the start is refused, never lost.
    bool PreviousPrintEnded() const;
    // The door question; false when the operator declined.
    bool AskDoor();
    void SetCutRegion(TaskItem& task) const;
    void AskCollisionResume(TaskItem& task) const;
    // The group step: the task to print, or null to stop.
    TaskItem* GroupMemberToPrint(TaskItem& task);
    bool FileUnchanged(const TaskItem& task) const;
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
    // The origin range (MaxOrigin, MaxPrintWidth) of a start; false after 209.
    bool StartInOriginRange(const TaskItem& task, int total, int start) const;
    void BackToReady() const;

    int StartPositionStyle0(const TaskItem& task, int total) const;
    int StartPositionStyle1(const TaskItem& task, int total) const;
    int CarriageRule() const;
    int TotalMm(const TaskItem& task, int total) const;
    double MediaSum() const;

    PrintRoad& m_road;
    TaskItem m_member;  // the group member of a queue print
    // A start is under way. Its waits keep the window running (the previous
    // print's final steps, the flash position, the bars, the door), so a
    // second press, a hot-folder or a queue start can come meanwhile: taken
    // too, it would print the job once more when the first is through.
    std::atomic<bool> m_bStarting{false};
};
