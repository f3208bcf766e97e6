#pragma once

// The board status thread of the older "UV_USB" board: the status thread's
// work with that board's fewer messages. It has no reconnect loop (its
// connect phase is the reset command), reads with the public message read,
// pauses 30 ms after each message, and runs the pause, continue, cancel and
// print commands of the board's keys on its own thread; while it runs a
// print start a short-lived reader takes the messages.

#include "shell/DeviceStatusThread.h"

class DeviceStatusThreadUsb : public DeviceStatusThread {
public:
    explicit DeviceStatusThreadUsb(MachineControl& machine);

    static constexpr int kUsbReadPauseMs = 30;

protected:
    void OnThreadAction(const StatusMessageRow& row) override;
    void OnBoardInit() override;

private:
    void RunPrintWithReader();
};
