#pragma once

// The voltage poll of the V3 boards: while the voltage dialog is open, a
// worker thread asks the board for each head's voltage, one query after the
// other, hands the filled reply table to the dialog, and starts again two
// seconds later. Stop wakes the query's wait or the pause it is in, and
// joins it; the owner stops it before it goes, so the thread never outlives
// what it reports to.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Event.h"

class CGlobalParam;
class CVornDeviceInterface;

namespace headwave {

class VoltagePollThread {
public:
    static constexpr int kQueryWaitMs = 500;
    static constexpr int kCyclePauseMs = 2000;

    // Called on the poll thread after each cycle with the first plane of the
    // reply table; nullopt when none of the cycle's queries was answered.
    using Deliver = std::function<void(const std::optional<std::array<int32_t, 64>>& table)>;

    VoltagePollThread(CVornDeviceInterface* device, Deliver deliver);
    ~VoltagePollThread();
    VoltagePollThread(const VoltagePollThread&) = delete;
    VoltagePollThread& operator=(const VoltagePollThread&) = delete;

    // The query indexes of one cycle, in head order: each head of colour c
    // and group g with a channel, the channel, or its pair for the pair head
    // types. Worked out on the caller's thread, since the store has no lock.
    static std::vector<int> QueryIndexes(CGlobalParam& param);

    void Start(std::vector<int> queryIndexes);
    // Sets the stop flag and joins the thread; nothing happens when none runs.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

private:
    void Run();
    bool PauseUnlessStopped(int ms);

    CVornDeviceInterface* m_pDevice;
    Deliver m_deliver;
    std::vector<int> m_queries;
    std::atomic<int> m_bStopVoltPoll{0};
    // Set with the stop flag: ends a query's wait or a pause at once.
    platform::Event m_stopped{true};
    std::thread m_thread;
};

}  // namespace headwave
