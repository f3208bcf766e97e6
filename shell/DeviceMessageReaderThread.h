#pragma once

// The short-lived message reader of the "UV_USB" board: runs beside the USB
// status thread while that thread runs a print start, and sets the reply
// events and machine states the print start waits for, until
// g_bUsbReaderQuit is set; then it sets g_evtUsbReaderExit.

class MachineControl;

class DeviceMessageReaderThread {
public:
    explicit DeviceMessageReaderThread(MachineControl& machine);

    void Run();
    void Handle(int code);

    // A short pause between reads keeps the reader from spinning.
    static constexpr int kReadPauseMs = 5;
    static constexpr int kInitPauseMs = 500;

private:
    MachineControl& m_machine;
};
