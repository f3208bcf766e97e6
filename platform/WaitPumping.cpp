/*
 * Lets the UI thread go on handling events while it waits for an Event. WaitPumping alternates
 * short waits with PumpUi, which runs the registered pump inside a UiNestingScope so that handlers
 * can tell they are nested. Until MarkUiThread has run, every thread gets a plain wait and PumpUi
 * does nothing. The shared UiState guards the pump and thread id with its mutex and keeps its
 * counters atomic.
 */
#include "platform/WaitPumping.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/Clock.h"

namespace platform {
namespace {

constexpr int kSliceMs = 10;

struct UiState {
    std::mutex mutex;
    std::function<void()> pump;
    std::thread::id uiThread;
    std::atomic<bool> marked{false};
    std::atomic<int> nesting{0};
    std::atomic<int> boxes{0};
};

UiState& Ui() {
    static UiState state;
    return state;
}

}  // namespace

void SetUiPump(std::function<void()> pump) {
    std::lock_guard lock(Ui().mutex);
    Ui().pump = std::move(pump);
}

void MarkUiThread() {
    std::lock_guard lock(Ui().mutex);
    Ui().uiThread = std::this_thread::get_id();
    Ui().marked = true;
}

bool IsUiThread() {
    if (!Ui().marked) return false;
    std::lock_guard lock(Ui().mutex);
    return Ui().uiThread == std::this_thread::get_id();
}

void PumpUi() {
    if (!IsUiThread()) return;
    std::function<void()> pump;
    {
        std::lock_guard lock(Ui().mutex);
        pump = Ui().pump;
    }
    // The pump runs without our lock: handlers it calls may wait again.
    const UiNestingScope nested(UiNesting::Wait);
    if (pump) pump();
}

int UiNestingDepth() { return Ui().nesting.load(); }

int UiBoxDepth() { return Ui().boxes.load(); }

// The decision to count is stored, so the destructor takes back exactly what was added here.
UiNestingScope::UiNestingScope(UiNesting kind) : m_bCounted(IsUiThread()), m_kind(kind) {
    if (!m_bCounted) return;
    ++Ui().nesting;
    if (m_kind == UiNesting::Box) ++Ui().boxes;
}

UiNestingScope::~UiNestingScope() {
    if (!m_bCounted) return;
    if (m_kind == UiNesting::Box) --Ui().boxes;
    --Ui().nesting;
}

bool WaitPumping(Event& event, int timeoutMs) {
    if (!IsUiThread()) return event.Wait(timeoutMs);
    const int64_t start = Clock::NowMs();
    for (;;) {
        int slice = kSliceMs;
        // A negative time-out skips the deadline and waits until the event comes. With 25 ms and
        // an instant pump the slices are 10, 10 and 5.
        if (timeoutMs >= 0) {
            const int64_t left = timeoutMs - (Clock::NowMs() - start);
            // One last look catches an event signalled while the pump was running.
            if (left <= 0) return event.TryWait();
            slice = static_cast<int>(std::min<int64_t>(left, kSliceMs));
        }
        if (event.Wait(slice)) return true;
        PumpUi();
    }
}

}  // namespace platform
