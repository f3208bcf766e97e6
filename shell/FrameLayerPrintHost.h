#pragma once

// The main frame as the layered print sees it. The layer thread reaches the
// frame only through this object: the print start and the clean return run
// on the user-interface thread, messages are queued to it, and a wait for
// the user-interface thread ends as soon as the layered print is stopped
// (a stop from the user-interface thread joins the layer thread, so that
// thread must never wait for it then).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "jobs/LayerPrintHost.h"

class CMainFrame;
class LayerPrintManager;
struct TaskItem;

class FrameLayerPrintHost : public LayerPrintHost {
public:
    FrameLayerPrintHost(CMainFrame& frame, LayerPrintManager& manager);

    uint8_t MachineState() const override;
    CVornDeviceInterface* Device() override;
    PrintFrame& EngineFrame() override;
    void ChangeTask(std::weak_ptr<TaskItem> task, const std::function<void(TaskItem&)>& change) override;
    bool StartPrint() override;
    bool CancelPrint() override;
    void PausePrint() override;
    void ContinuePrint() override;
    void CleanReturn() override;
    void ShowMessage(const std::string& text, unsigned flags) override;

    // ---- the frame's side ----------------------------------------------------
    // The task the print start prints while a layered print runs; null
    // otherwise, and once the task has left the list.
    std::shared_ptr<TaskItem> PrintingTask() const;
    // The print reset's stop (user-interface thread).
    void StopLayerPrint();
    // The pass control's progress texts (any thread).
    void SetProgressText(const std::string& text);
    // The frame is going away: no more waits for its thread, no more calls
    // into the manager (which the frame frees next).
    void Detach();

private:
    // Runs the action on the user-interface thread and waits for it while
    // the layered print runs and the frame stays; false when it gave up
    // (the action then does not run).
    bool RunOnUi(const std::function<void()>& action);

    CMainFrame& m_frame;
    LayerPrintManager& m_manager;
    // Held by calls from other threads than the layer thread against Detach.
    mutable std::mutex m_mutex;
    // Set by Detach; shared with the changes queued to the user-interface
    // thread, which may come to run once the manager and this host are gone.
    std::shared_ptr<std::atomic<bool>> m_pDetached = std::make_shared<std::atomic<bool>>(false);
};
