#pragma once

// A board that takes every command and answers none: a poll's query waits
// out its whole time-out on it. Asked is set at each command, so that a
// test knows the poll is in (or about to be in) a wait for an answer.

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
