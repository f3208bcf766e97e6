#pragma once

// A board that takes every command and answers none: a poll's query waits
// out its whole time-out on it. Asked is set at each command, so that a
// test knows the poll is in (or about to be in) a wait for an answer.

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "device/RecordingDevice.h"
#include "platform/Event.h"

class SilentBoard : public RecordingDevice {
public:
    platform::Event asked{true};

    int SendCommand(int, int, int, int, int, int) override {
        asked.Set();
        return 16;
    }
};

// Runs stop (a poll's stop while it waits on the silent board) on a thread
// of its own; true when it returned within the bound. The bound is real
// time, far below the poll's own time-out on a slowed clock, so a stop that
// waits that time-out out fails here instead of passing late.
inline bool ReturnsWithin(const std::function<void()>& stop, std::chrono::seconds bound) {
    std::promise<void> stopped;
    std::future<void> done = stopped.get_future();
    std::thread stopper([&] {
        stop();
        stopped.set_value();
    });
    const bool inTime = done.wait_for(bound) == std::future_status::ready;
    stopper.join();
    return inTime;
}
