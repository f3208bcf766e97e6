#pragma once

// The main frame as layered printing sees it. The layer print thread calls
// these from its own thread; the frame does the work on its user-interface
// thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CVornDeviceInterface;
class PrintFrame;
struct TaskItem;

class LayerPrintHost {
public:
    virtual ~LayerPrintHost() = default;

    virtual uint8_t MachineState() const = 0;
    // The board object; null without a board.
    virtual CVornDeviceInterface* Device() = 0;
    // The frame as the print engine sees it, which the layer thread's waits
    // for the machine wait through.
    virtual PrintFrame& EngineFrame() = 0;

    // Runs a change of the printing task's settings where the task list
    // reads the task back from its row, and shows the row anew: a read-back
    // of the list never puts back what the row showed before the change.
    // The change may run after the call returns (a call from another thread
    // than the layer thread) or not at all (the layered print was stopped
    // meanwhile, or the task is no longer listed). The task is named by the
    // list's share of it: one deleted meanwhile is changed nowhere.
    virtual void ChangeTask(std::weak_ptr<TaskItem> task, const std::function<void(TaskItem&)>& change) = 0;

    // The frame's print start for the manager's printing task. True when the
    // print thread was started. Called on the layer thread: the frame runs
    // the start on its own thread and must stop waiting for it once the
    // manager is no longer Running() (a stop from the user-interface thread
    // joins the layer thread).
    virtual bool StartPrint() = 0;
    // The frame's print cancel; true when it went on to cancel (the operator
    // confirmed).
    virtual bool CancelPrint() = 0;
    virtual void PausePrint() = 0;
    virtual void ContinuePrint() = 0;
    virtual void CleanReturn() = 0;

    // A message box shown by the frame on its own thread.
    virtual void ShowMessage(const std::string& text, unsigned flags) = 0;
};
