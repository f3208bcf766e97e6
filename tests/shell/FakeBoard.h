#pragma once

// A board object for the main frame's tests: it hands out the message codes
// a test queued (running the test's change of the reply record first, as the
// decoder would), answers the connection state the test sets, and writes
// down every command, motion command and pipe or connection call in order.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceReplyBlock.h"

class FakeBoard : public CVornDeviceInterface {
public:
    struct Message {
        int code;
        std::function<void(DeviceReplyBlock&)> values;
    };

    void Queue(int code, std::function<void(DeviceReplyBlock&)> values = {}) {
        std::lock_guard lock(mutex_);
        messages_.push_back({code, std::move(values)});
    }
    std::size_t Pending() const {
        std::lock_guard lock(mutex_);
        return messages_.size();
    }

    // "3008 -1 -1 -1 -1 0", "motion 3320 0 32", "pipe reset", "rescan", ...
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void ClearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // What a command sent: called after it is written down, on the sender's
    // thread (a test answers it as the board would).
    void OnCommand(std::function<void(int code, const std::vector<int>& values)> answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }

    // Also hands every call to this log, which may outlive the board.
    std::shared_ptr<std::vector<std::string>> sharedLog;

    std::atomic<int> connectState{kConnected};
    // Connected again after this many rescans (-1: never by rescanning).
    std::atomic<int> connectAfterRescans{-1};

    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        std::function<void(int, const std::vector<int>&)> answer;
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(Describe(code, {p1, p2, p3, p4, p5}));
            if (sharedLog) sharedLog->push_back(calls_.back());
            answer = answer_;
        }
        if (answer) answer(code, {p1, p2, p3, p4, p5});
        return 16;
    }
    int SendMotionCommand(int code, int value, int p3) override {
        Record("motion " + std::to_string(code) + " " + std::to_string(value) + " " +
               std::to_string(p3));
        return 16;
    }
    int KtReadDeviceMessage(DeviceReplyBlock* reply, uint8_t*, int*) override {
        return Next(reply);
    }
    int ReadDeviceMessage(DeviceReplyBlock* reply, uint8_t*, int*) override { return Next(reply); }
    void ResetDevicePipe() override { Record("pipe reset"); }
    void RescanDevices() override {
        Record("rescan");
        if (connectAfterRescans > 0 && --connectAfterRescans == 0) connectState = kConnected;
    }
    void ResetDevice() override { Record("reset device"); }
    void ReleaseDevice() override { Record("release device"); }
    int GetConnectState() override { return connectState; }

    int OpenDevice() override { return 1; }
    int SendDataCommand(int code, const uint8_t*, int size) override {
        Record("data " + std::to_string(code));
        return size;
    }
    int SendPrintSetup() override { return 1; }
    int SendPassCommands(PassRecord*) override { return 1; }
    int SendLegacyPassStart(PassRecord*) override { return 1; }
    int MoveFeed(int, int) override { return 1; }
    int SendLegacyStep(PassRecord*) override { return 1; }
    int SendXaarHeadCommand(int, const uint8_t*, int, DeviceProgressTarget*) override { return 1; }
    int SendPrintData(const uint8_t*, int size, const uint8_t*) override { return size; }
    int MoveFeedFromRecord(PassRecord*) override { return 1; }
    int KtSendPrintSetup() override { return 1; }
    int KtSendPassCommands(PassRecord*) override { return 1; }
    int KtSendDataCommand(int, const uint8_t*, int size) override { return size; }
    int KtSendCommand(int, int, int, int, int, int) override { return 16; }
    int KtMoveFeedFromRecord(PassRecord*) override { return 1; }
    int KtMoveFeed(int, int) override { return 1; }
    int KtSendMotionCommand(int, int, int) override { return 16; }
    void ResetCardRegisters() override {}
    void StopSendingPrintData() override {}
    void SetHeadType(int) override {}
    void SetReverseBitSel(int) override {}
    int SendWaveCommand(int, const uint8_t*, int, int) override { return 1; }

    static std::string Describe(int code, const std::vector<int>& values) {
        std::string text = std::to_string(code);
        for (int v : values) text += " " + std::to_string(v);
        return text;
    }

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        if (sharedLog) sharedLog->push_back(call);
        calls_.push_back(std::move(call));
    }
    int Next(DeviceReplyBlock* reply) {
        Message message;
        {
            std::lock_guard lock(mutex_);
            if (connectState != kConnected) return kMsgNotConnected;
            if (messages_.empty()) return 0;
            message = std::move(messages_.front());
            messages_.pop_front();
        }
        if (message.values && reply) message.values(*reply);
        return message.code;
    }

    mutable std::mutex mutex_;
    std::deque<Message> messages_;
    std::vector<std::string> calls_;
    std::function<void(int, const std::vector<int>&)> answer_;
};
