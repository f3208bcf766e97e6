#pragma once

// The lamp commands of both board classes, sent through the board object.
// Parameters not named are -1 and the fifth 0; distances are millimetres of
// the store converted to X pulses (truncated toward zero). A query waits for
// its own answer's code and hands back the copy of the reply block that
// answer came with.

class CVornDeviceInterface;
struct DeviceReplyBlock;

class UvLampBoard {
public:
    explicit UvLampBoard(CVornDeviceInterface* device) : m_pDevice(device) {}

    // "UV_USB_V3" or "UV_PCIE_V3"; every other board type is an older board.
    static bool IsV3();
    // trunc(mm / MmPerPulseX); false when the store has no X scale, for a
    // distance cannot be sent then.
    static bool ToPulses(double mm, int* pulses);

    // The lamp and plate width of the store (CMD_LAMP_WIDTH, CMD_LAMP_PLATE_WIDTH).
    void SendWidths();
    // The two margins of the store (CMD_LAMP_MARGINS).
    void SendMargins();
    // The forward and reverse open/close delays of a lamp (0 left, 1 right);
    // none goes out, after a message with the range, when one needs more
    // pulses than the frame's 24 bits hold.
    void SendDelays(int lamp);
    void SendLampTest(int lamp);
    void SendProtectTime(int seconds);  // clamped to 0..127
    void SendLampMode(int typeCode);
    void SendPower(int modeCode, int rightPercent, int leftPercent);
    void SendAuxPower(int rightPercent, int leftPercent, int modeCode);
    void SendLevelFlags(int flags);
    // The older board's parameter block: id 2 lamp type, id 3 protection time.
    void WriteBlock(int id, int value);

    // Status queries: false when no answer came within the time. `answer`
    // gets the values the answer came with (all zero when none came).
    bool ReadStatus(int timeoutMs, DeviceReplyBlock& answer);
    bool ReadAuxStatus(int timeoutMs, DeviceReplyBlock& answer);
    bool ReadLegacyStatus(int timeoutMs);

private:
    void Send(int code, int p1 = -1, int p2 = -1, int p3 = -1, int p4 = -1);
    bool Query(int code, int p1, int answerCode, int timeoutMs, DeviceReplyBlock* answer);

    CVornDeviceInterface* m_pDevice;
};
