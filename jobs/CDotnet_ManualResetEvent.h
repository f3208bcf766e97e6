#pragma once

// A manual-reset event whose wait keeps the user interface alive and gives
// up when the driver job is cancelled: the two signals of the job ring
// buffer.

#include <atomic>
#include <memory>

#include "platform/Event.h"

class CDotnet_ManualResetEvent {
public:
    // abortFlag: the driver job's own cancel flag (DriverJobState); null
    // for none.
    explicit CDotnet_ManualResetEvent(bool initialState,
                                      const std::atomic<int>* abortFlag = nullptr);
    virtual ~CDotnet_ManualResetEvent();
    CDotnet_ManualResetEvent(const CDotnet_ManualResetEvent&) = delete;
    CDotnet_ManualResetEvent& operator=(const CDotnet_ManualResetEvent&) = delete;

    bool Set();
    bool Reset();
    // True once the event is signalled; false when the job is cancelled or
    // the event is closed. milliseconds is the length of one slice between
    // looks at the cancel flag (kInfinite: the default slice); the wait
    // itself ends only on the event or the cancel. The flag is unused.
    virtual bool Wait(int milliseconds, bool flag);
    int Close();

    bool IsSignalled();

private:
    bool Aborted() const { return m_pAbort != nullptr && m_pAbort->load() != 0; }

    std::unique_ptr<platform::Event> m_event;
    const std::atomic<int>* m_pAbort;
};
