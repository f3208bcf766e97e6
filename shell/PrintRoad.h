#pragma once

// The print road of the main frame: from the operator's print request to the
// machine ready again. It holds the pieces (job checks, machine preparation,
// print start, print thread, loop and queue prints, hot folder) and what
// they share: the machine side of the frame, the task list, the carriage
// position the X range check last read, and the hooks by which the frame
// reaches its user-interface thread and the job classes.
//
// The frame owns one; tests build one over a MachineControl and a fake task
// list. Destroying it stops its threads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "device/KeptAnswer.h"
#include "shell/HotFolder.h"
#include "shell/MachinePrintFrame.h"
#include "shell/NoticeBoxes.h"
#include "shell/PrintJobChecks.h"
#include "shell/PrintPreparation.h"
#include "shell/PrintStart.h"
#include "shell/PrintThreads.h"
#include "shell/RepeatPrint.h"

class CGlobalParam;
class CPrint;
class DriverJobState;
class CVornDeviceInterface;
class MachineControl;
class PrintRoadTasks;
class PrintTaskView;
struct TaskItem;

class PrintRoad {
public:
    // Builds the job object of a print: (frame, task list, task, more than
    // one copy, start position, batch).
    using JobFactory = std::function<std::unique_ptr<CPrint>(
        PrintFrame&, PrintTaskView&, TaskItem&, bool moreCopies, int startPos, bool batch)>;
    // Builds the job of one copy of a driver print: (frame, task list,
    // start position, the plug-in's job it reads). The job is also the
    // intake's DriverStreamJob.
    using DriverJobFactory = std::function<std::unique_ptr<CPrint>(
        PrintFrame&, PrintTaskView&, int startPos, std::shared_ptr<DriverJobState>)>;
    // Runs the action on the user-interface thread and returns once it ran.
    using UiRunner = std::function<void(const std::function<void()>&)>;
    // Sends a frame command and waits for its result.
    using FrameCommandSender = std::function<int(int code, intptr_t arg)>;

    // A start answered "busy" is asked again after this long.
    static constexpr int kBusyRetryMs = 200;

    PrintRoad(MachineControl& machine, PrintRoadTasks& tasks);
    ~PrintRoad();
    PrintRoad(const PrintRoad&) = delete;
    PrintRoad& operator=(const PrintRoad&) = delete;

    CGlobalParam& Param() const;
    MachineControl& Machine() const { return m_machine; }
    CVornDeviceInterface* Device() const;
    PrintRoadTasks& Tasks() const { return m_tasks; }
    MachinePrintFrame& EngineFrame() { return m_engineFrame; }

    PrintJobChecks& Checks() { return m_checks; }
    PrintPreparation& Preparation() { return m_preparation; }
    PrintStart& Start() { return m_start; }
    PrintThreads& Threads() { return m_threads; }
    RepeatPrint& Repeat() { return m_repeat; }
    HotFolder& Hot() { return m_hotFolder; }

    // The carriage X position (pulses) the X range check of the start under
    // way was answered with: the print is placed from it. Each check
    // forgets the last start's answer before it asks; a check that asks
    // nothing (a fixed origin, no board) leaves none.
    KeptAnswer<int> m_carriageXPos;

    // ---- hooks the frame sets ------------------------------------------------
    void SetJobFactory(JobFactory factory) { m_jobFactory = std::move(factory); }
    const JobFactory& Jobs() const { return m_jobFactory; }
    void SetDriverJobFactory(DriverJobFactory factory) { m_driverJobFactory = std::move(factory); }
    const DriverJobFactory& DriverJobs() const { return m_driverJobFactory; }
    // Without a runner the action runs on the calling thread.
    void SetUiRunner(UiRunner runner) { m_uiRunner = std::move(runner); }
    void RunOnUi(const std::function<void()>& action) const;
    // Without a sender frame commands do nothing and give -1. A sender may be
    // set while the road's threads send: a send in progress keeps the one it
    // took.
    void SetFrameCommandSender(FrameCommandSender sender);
    int SendFrameCommand(int code, intptr_t arg) const;
    // The two-layer file dialog for a task; true when closed with OK.
    void SetTwoLayerDialog(std::function<bool(TaskItem&)> dialog) { m_twoLayer = std::move(dialog); }
    bool RunTwoLayerDialog(TaskItem& task) const { return m_twoLayer && m_twoLayer(task); }
    // The status line's message (string id), for threads that must not ask.
    void SetStatusLine(std::function<void(unsigned)> show) { m_statusLine = std::move(show); }
    void ShowStatusMessage(unsigned stringId) const {
        if (m_statusLine) m_statusLine(stringId);
    }
    // A word on the status bar for the operator (a start not taken and
    // why); without a hook it goes to the command log.
    void SetStatusText(std::function<void(const std::string&)> show) { m_statusText = std::move(show); }
    void StatusText(const std::string& text) const;
    // What the operator is told without the telling thread waiting for an
    // answer (a print that did not print whole); the frame shows it in a box,
    // without a hook it goes to the command log.
    void SetNotice(std::function<void(const std::string&)> notice) { m_notice = std::move(notice); }
    void Notice(const std::string& text) const;
    // The notice boxes still open: the frame's hook counts each box it shows
    // until the operator closed it.
    NoticeBoxes& Notices() { return m_noticeBoxes; }
    // The task a layered print prints while it runs; null otherwise (the
    // print start then prints the selected task).
    void SetLayerTask(std::function<std::shared_ptr<TaskItem>()> layerTask) { m_layerTask = std::move(layerTask); }
    std::shared_ptr<TaskItem> LayerTask() const { return m_layerTask ? m_layerTask() : nullptr; }

    // Applies what the window holds typed and not yet applied (its panes,
    // an open sheet), through the checks its Enter or Apply makes; false
    // after a refusal, which named the field. Without a hook there is
    // nothing typed.
    void SetTypedValues(std::function<bool()> apply) { m_typedValues = std::move(apply); }
    bool ApplyTypedValues() const { return !m_typedValues || m_typedValues(); }

    // For a thread whose print no operator pressed: asks the print start
    // on the user-interface thread, and while it answers "busy" waits here,
    // off that thread, and asks again. Busy when `stop` says to give up
    // (or the road stops); else the start's answer.
    PrintStart::Answer StartWhenFree(const PrintRequest& request, const std::function<bool()>& stop);

    // Stops the loop, queue and hot-folder threads and waits for the print
    // thread (the frame closes only when no print runs: a print thread still
    // in its final steps ends first). No print starts from then on.
    void Stop();
    bool Stopping() const { return m_bStopping; }
    // The window's close was asked for and is held back until a box or a
    // wait is over (the frame sets it then and clears it when it takes or
    // refuses the close): the close comes before any start that waits, and
    // the thread of such a start does not move the machine meanwhile.
    void SetCloseAsked(bool asked) { m_bCloseAsked = asked; }
    bool CloseAsked() const { return m_bCloseAsked; }

private:
    MachineControl& m_machine;
    PrintRoadTasks& m_tasks;
    MachinePrintFrame m_engineFrame;
    JobFactory m_jobFactory;
    DriverJobFactory m_driverJobFactory;
    UiRunner m_uiRunner;
    mutable std::mutex m_sendCommandMutex;
    std::shared_ptr<const FrameCommandSender> m_sendCommand;  // under m_sendCommandMutex
    std::function<bool(TaskItem&)> m_twoLayer;
    std::function<std::shared_ptr<TaskItem>()> m_layerTask;
    std::function<void(unsigned)> m_statusLine;
    std::function<void(const std::string&)> m_statusText;
    std::function<void(const std::string&)> m_notice;
    std::function<bool()> m_typedValues;
    std::atomic<bool> m_bStopping{false};
    std::atomic<bool> m_bCloseAsked{false};
    NoticeBoxes m_noticeBoxes;

    PrintJobChecks m_checks;
    PrintPreparation m_preparation;
    PrintStart m_start;
    PrintThreads m_threads;
    RepeatPrint m_repeat;
    HotFolder m_hotFolder;
};
