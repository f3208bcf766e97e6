#include "jobs/CDotnet_ManualResetEvent.h"

#include <algorithm>

#include "platform/WaitPumping.h"

namespace {
// The longest slice between looks at the cancel flag: a cancel set on
// another thread ends the wait within it.
constexpr int kMaxSliceMs = 100;
}  // namespace

CDotnet_ManualResetEvent::CDotnet_ManualResetEvent(bool initialState,
                                                   const std::atomic<int>* abortFlag)
    : m_event(std::make_unique<platform::Event>(true, initialState)), m_pAbort(abortFlag) {}

CDotnet_ManualResetEvent::~CDotnet_ManualResetEvent() { Close(); }

bool CDotnet_ManualResetEvent::Set() {
    if (!m_event) return false;
    m_event->Set();
    return true;
}

bool CDotnet_ManualResetEvent::Reset() {
    if (!m_event) return false;
    m_event->Reset();
    return true;
}

bool CDotnet_ManualResetEvent::Wait(int milliseconds, bool /*flag*/) {
    const int slice = milliseconds < 0 ? kMaxSliceMs : std::clamp(milliseconds, 1, kMaxSliceMs);
    for (;;) {
        if (!m_event || Aborted()) return false;
        // Pumps the UI between short slices on the UI thread.
        if (platform::WaitPumping(*m_event, slice)) return true;
    }
}

int CDotnet_ManualResetEvent::Close() {
    if (!m_event) return 0;
    m_event.reset();
    return 1;
}

bool CDotnet_ManualResetEvent::IsSignalled() { return m_event && m_event->TryWait(); }
