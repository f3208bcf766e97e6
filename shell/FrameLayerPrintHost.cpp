#include "shell/FrameLayerPrintHost.h"

#include <QMetaObject>
#include <memory>

#include "jobs/LayerPrintManager.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QueuedCall.h"
#include "shell/CMainFrame.h"
#include "shell/CTaskView.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"

namespace {

constexpr int kWaitSliceMs = 100;

}  // namespace

FrameLayerPrintHost::FrameLayerPrintHost(CMainFrame& frame, LayerPrintManager& manager)
    : m_frame(frame), m_manager(manager) {}

std::shared_ptr<TaskItem> FrameLayerPrintHost::PrintingTask() const {
    std::lock_guard lock(m_mutex);
    return !*m_pDetached && m_manager.Running() ? m_manager.PrintingTask() : nullptr;
}

void FrameLayerPrintHost::StopLayerPrint() {
    // Also from the status thread: the manager stays until it returns. The
    // layer thread never takes the lock, so joining it here cannot block.
    std::lock_guard lock(m_mutex);
    if (!*m_pDetached) m_manager.StopLayerPrint();
}

void FrameLayerPrintHost::SetProgressText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!*m_pDetached) m_manager.SetProgressText(text);
}

void FrameLayerPrintHost::Detach() {
    std::lock_guard lock(m_mutex);
    *m_pDetached = true;
}

uint8_t FrameLayerPrintHost::MachineState() const { return m_frame.MachineState(); }

CVornDeviceInterface* FrameLayerPrintHost::Device() { return m_frame.Device(); }

// The layered print is wired with the print road, and the frame ends it
// before the road goes.
PrintFrame& FrameLayerPrintHost::EngineFrame() { return m_frame.Road()->EngineFrame(); }

bool FrameLayerPrintHost::RunOnUi(const std::function<void()>& action) {
    if (platform::IsUiThread()) {
        action();
        return true;
    }
    // 0 queued, 1 taken by the user-interface thread, 2 given up.
    struct Call {
        platform::Event done{true, false};
        std::atomic<int> state{0};
    };
    auto call = std::make_shared<Call>();
    platform::qt::PostQueued(&m_frame, [action, call] {
        int queued = 0;
        if (call->state.compare_exchange_strong(queued, 1)) action();
        call->done.Set();
    });
    while (!call->done.Wait(kWaitSliceMs)) {
        // Only the layer thread waits here, and it is joined before the
        // manager goes: the manager is still there.
        if (*m_pDetached || !m_manager.Running()) {
            int queued = 0;
            if (call->state.compare_exchange_strong(queued, 2)) return false;
            // Already running: it refers to this frame, wait for its end.
            call->done.Wait();
            return true;
        }
    }
    return true;
}

void FrameLayerPrintHost::ChangeTask(std::weak_ptr<TaskItem> task, const std::function<void(TaskItem&)>& change) {
    CMainFrame& frame = m_frame;
    const auto action = [&frame, task, change] {
        // Held while it changes; a task deleted meanwhile is changed nowhere.
        const std::shared_ptr<TaskItem> target = task.lock();
        if (!target) return;
        if (!frame.m_pTaskView) {
            change(*target);
            return;
        }
        frame.m_pTaskView->ChangeTask(target.get(), change);
    };
    if (platform::IsUiThread()) return action();
    // The layer thread waits for its change: the print it starts next
    // prints with it. Given up, the stop that gave it up puts the settings
    // back.
    if (m_manager.Running()) {
        RunOnUi(action);
        return;
    }
    // The restore at the print's end, or a stop from another thread: no print
    // of the layers follows, and that thread may be one the user-interface
    // thread waits for. The frame may pump its events after it detached and
    // freed the manager (and this host): the change runs only while attached.
    platform::qt::PostQueued(&m_frame, [detached = m_pDetached, action] {
        if (!*detached) action();
    });
}

bool FrameLayerPrintHost::StartPrint() {
    g_bLayerPrintStarted = 0;
    // The layer before may still be in its final steps: this layer waits
    // here, on the layer thread, and is asked for again.
    for (;;) {
        PrintStart::Answer answer = PrintStart::Answer::Busy;
        if (!RunOnUi([this, &answer] {
                if (PrintRoad* road = m_frame.Road()) answer = road->Start().RequestPrintStart(PrintRequest::OfLayer());
                else answer = PrintStart::Answer::Taken;
            }))
            return false;
        if (answer != PrintStart::Answer::Busy) break;
        if (*m_pDetached || !m_manager.Running()) return false;
        platform::Clock::Sleep(PrintRoad::kBusyRetryMs);
    }
    return g_bLayerPrintStarted != 0;
}

bool FrameLayerPrintHost::CancelPrint() {
    bool cancelled = false;
    RunOnUi([this, &cancelled] { cancelled = m_frame.OnPrintCancel(); });
    return cancelled;
}

void FrameLayerPrintHost::PausePrint() {
    RunOnUi([this] { m_frame.OnPrintPause(); });
}

void FrameLayerPrintHost::ContinuePrint() {
    RunOnUi([this] { m_frame.OnPrintContinue(); });
}

void FrameLayerPrintHost::CleanReturn() {
    RunOnUi([this] { m_frame.OnCleanReturn(); });
}

void FrameLayerPrintHost::ShowMessage(const std::string& text, unsigned flags) {
    // Never waits: the user-interface thread may be joining the layer thread.
    platform::qt::PostQueued(&m_frame,
                             [text, flags] { platform::MessageBox(text, std::string(), flags); });
}
