#pragma once

// The head temperature page's poll worker on the V3 boards: it asks the board
// for the temperature of every head with a channel, one head at a time, then
// hands the page the texts of its rows and pauses 3 s. It works on its own
// copy of the head layout and never touches the page: the texts go to a
// callback, which the page turns into a queued call of its own. Each worker
// has its own stop flag; Stop wakes the head's wait it is in (the sheet's OK
// does not wait out a half second for an answer that may never come) and
// joins it.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/Event.h"
#include "ui/printsettings/HeadTempModel.h"

class CVornDeviceInterface;

class TempPollThread {
public:
    using Deliver = std::function<void(const HeadTempModel::ShownRows&)>;

    TempPollThread() = default;
    ~TempPollThread() { Stop(); }
    TempPollThread(const TempPollThread&) = delete;
    TempPollThread& operator=(const TempPollThread&) = delete;

    // Starts a worker (after stopping one that runs).
    void Start(HeadTempModel model, CVornDeviceInterface* device, Deliver deliver);
    // Sets the stop flag and waits for the worker's end.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

    static constexpr int kReplyWaitMs = 500;
    static constexpr int kPauseMs = 3000;

private:
    void Run(HeadTempModel model, CVornDeviceInterface* device, Deliver deliver);
    // One poll cycle; false when stopped half way.
    bool Cycle(const HeadTempModel& model, CVornDeviceInterface* device, const Deliver& deliver,
               std::array<int32_t, HeadTempModel::kChannels>& temperatures);
    bool Pause();

    std::atomic<bool> m_stop{false};
    // Set with the stop flag: ends a head's wait at once.
    platform::Event m_stopped{true};
    std::thread m_thread;
};
