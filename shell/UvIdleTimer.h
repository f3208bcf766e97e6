#pragma once

// Switches the UV lamps off when they have burnt for half an hour while the
// machine stood ready. The main frame runs one tick a second (older boards)
// or every ten seconds (the V3 boards) on the user-interface thread.

class MachineControl;

class UvIdleTimer {
public:
    explicit UvIdleTimer(MachineControl& machine);

    // The 1-s tick of the boards other than the V3 ones.
    void Tick();
    // The 10-s tick of "UV_USB_V3" and "UV_PCIE_V3".
    void TickV3();

    static constexpr int kIdleLimit = 1800;  // seconds
    static constexpr int kTickMs = 1000;
    static constexpr int kTickMsV3 = 10000;
    static constexpr int kReplyTimeoutMs = 200;
    static constexpr int kReplyTimeoutMsV3 = 400;

private:
    bool ArmOrCount();
    void SwitchOff(int code, int p1, int p2, int p3);

    MachineControl& m_machine;
};
