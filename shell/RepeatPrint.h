#pragma once

// Loop and queue printing: worker threads that print without the operator
// pressing Print each time. The loop print prints the selected task a given
// number of times (alternating the two stations when asked); the queue
// print prints the members of the selected group task one after another,
// each with its own number of copies. Each prints the task selected when it
// began, whatever the operator selects meanwhile; when that task leaves the
// list the loop ends. Both start each print through the
// print start on the user-interface thread and pace the prints by waiting
// for the machine's state; clearing g_bLoopPrintRunning stops them at their
// next look. A machine gone offline ends a wait for a state it can no
// longer reach: the loop ends there, with the copies printed so far counted,
// and the operator is told why.

#include <cstdint>
#include <functional>

#include "engine/BoardWait.h"
#include "platform/WorkerThread.h"
#include "shell/PrintRequest.h"

class PrintRoad;

class RepeatPrint {
public:
    static constexpr int kIdlePollMs = 1000;
    static constexpr int kFlashPollMs = 200;

    explicit RepeatPrint(PrintRoad& road) : m_road(road) {}
    ~RepeatPrint();
    RepeatPrint(const RepeatPrint&) = delete;
    RepeatPrint& operator=(const RepeatPrint&) = delete;

    // Start the thread (a thread still running is stopped first). The queue
    // print starts only when the group's mode prints every member (the
    // operator is told which does not, and the loop window is enabled again).
    void StartLoopPrint();
    void StartQueuePrint();
    // Clears the running flag and waits for the thread.
    void Stop();
    bool Running() const;

    unsigned LoopPrintThread();
    unsigned QueuePrintThread();

    // The station choice of the frame (0 station 1, 1 station 2).
    void SetStationSelect(std::function<void(int)> select) { m_selectStation = std::move(select); }
    // The print start the threads call (the road's, when not set).
    void SetPrintStart(std::function<void()> start) { m_printStart = std::move(start); }
    // The loop dialog's controls enabled again at the thread's normal end.
    void SetDialogEnable(std::function<void(bool)> enable) { m_enableDialog = std::move(enable); }

private:
    bool TypedValuesApplied();
    // Waits until the machine is idle; false when the loop was stopped or
    // has ended (the machine went offline).
    bool IdleWait(bool offlineIsIdle);
    // Waits for the state; false as IdleWait.
    bool WaitForState(uint8_t state);
    // The flash return between prints (none when the carriage is back
    // already); false as IdleWait.
    bool FlashReturn();
    // Every wait of the loop for the machine: it ends with the state it
    // waits for, with the loop's stop, or with the machine offline; neither
    // the cancel of a copy nor its abort ends it (the loop goes on).
    BoardWait& ForMachine(BoardWait& wait) const;
    // True when the wait came to its state. A wait that ended with the
    // machine offline ends the loop and tells the operator why.
    bool Reached(BoardWait::End end);
    // Starts the print of the request on the user-interface thread once it
    // may start; false when the loop was stopped meanwhile, or its task is
    // gone (the loop then ends as after its last print).
    bool PrintOnUi(const PrintRequest& request);
    // Selects the row the request's task is in now.
    void SelectRowOf(const PrintRequest& request);
    // The loop's end: the flags cleared, the loop dialog's controls enabled.
    void EndLoop();
    void Launch(unsigned (RepeatPrint::*procedure)());

    PrintRoad& m_road;
    platform::WorkerThread m_thread;
    std::function<void(int)> m_selectStation;
    std::function<void(bool)> m_enableDialog;
    std::function<void()> m_printStart;
};
