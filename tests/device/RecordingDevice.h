/*
 * Stands in for a board in tests of code that sends commands through the device interface.
 * SendCommand and SendDataCommand append each call to one list in the order they come, and the
 * Describe functions turn that list into text a test can compare. The other operations do nothing,
 * or return 0, and leave no entry.
 */
#pragma once

// A board object that only writes down the commands handed to it, for the
// senders that build on the public operations.

#include <string>
#include <vector>

#include "device/CVornDeviceInterface.h"

// The data flag is needed because values alone cannot tell a command with five integers from a
// data block of five bytes.
struct RecordedCall {
    int code;
    std::vector<int> values;  // the five integers, or the data bytes
    bool data;
};

class RecordingDevice : public CVornDeviceInterface {
public:
    std::vector<RecordedCall> calls;

    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        // All five integers are kept, unused ones included, so a test sees exactly what the sender
        // passed.
        calls.push_back({code, {p1, p2, p3, p4, p5}, false});
        return 16;
    }
    int SendDataCommand(int code, const uint8_t* data, int size) override {
        // Copies the bytes, widened to integers from 0 to 255, so the sender's buffer may change
        // or go afterwards. A size of 0 records an empty block; a negative size is not allowed.
        calls.push_back({code, std::vector<int>(data, data + size), true});
        return size;
    }

    // A sender that goes through one of these leaves no trace in calls. An empty list therefore
    // does not prove that no operation was used.
    void RescanDevices() override {}
    void ResetDevice() override {}
    void ReleaseDevice() override {}
    int OpenDevice() override { return 0; }
    int GetConnectState() override { return 0; }
    int SendPrintSetup() override { return 0; }
    int SendPassCommands(PassRecord*) override { return 0; }
    int SendLegacyPassStart(PassRecord*) override { return 0; }
    int MoveFeed(int, int) override { return 0; }
    int SendLegacyStep(PassRecord*) override { return 0; }
    int SendXaarHeadCommand(int, const uint8_t*, int, DeviceProgressTarget*) override { return 0; }
    int SendMotionCommand(int, int, int) override { return 0; }
    int SendPrintData(const uint8_t*, int, const uint8_t*) override { return 0; }
    int ReadDeviceMessage(DeviceReplyBlock*, uint8_t*, int*) override { return 0; }
    int MoveFeedFromRecord(PassRecord*) override { return 0; }
    int KtSendPrintSetup() override { return 0; }
    int KtSendPassCommands(PassRecord*) override { return 0; }
    int KtSendDataCommand(int, const uint8_t*, int) override { return 0; }
    int KtSendCommand(int, int, int, int, int, int) override { return 0; }
    int KtReadDeviceMessage(DeviceReplyBlock*, uint8_t*, int*) override { return 0; }
    int KtMoveFeedFromRecord(PassRecord*) override { return 0; }
    int KtMoveFeed(int, int) override { return 0; }
    int KtSendMotionCommand(int, int, int) override { return 0; }
    void ResetDevicePipe() override {}
    void ResetCardRegisters() override {}
    void StopSendingPrintData() override {}
    void SetHeadType(int) override {}
    void SetReverseBitSel(int) override {}
    int SendWaveCommand(int, const uint8_t*, int, int) override { return 0; }
};

// "3542 3 40 -1 -1 0" for a command, "3545 [0 150 ...]" for a data block.
inline std::string Describe(const RecordedCall& call) {
    std::string text = std::to_string(call.code) + (call.data ? " [" : " ");
    // The space goes before each value but the first, since text already ends in a space or a
    // bracket. An empty data block comes out as "3545 []".
    for (std::size_t i = 0; i < call.values.size(); ++i)
        text += (i > 0 ? " " : "") + std::to_string(call.values[i]);
    return text + (call.data ? "]" : "");
}

// One line for each call, in call order, so comparing the result checks the sequence as well as
// the contents.
inline std::vector<std::string> Describe(const std::vector<RecordedCall>& calls) {
    std::vector<std::string> lines;
    for (const RecordedCall& call : calls) lines.push_back(Describe(call));
    return lines;
}
