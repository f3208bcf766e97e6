/*
 * Gives machine tests a MachineControl that runs against a fake board and reports to two recorders
 * instead of a window. The fixture clears the process-wide state, builds the machine on the shared
 * parameters, then hands it the board. Tests set a state through the gate and read back the
 * machine's state and text or what the recorders hold. Teardown destroys the machine first and
 * clears the same globals again.
 */
#pragma once

// A program folder with the sample model, the store, and the machine side of
// the main frame on a fake board, with the display and the frame commands
// written down instead of shown.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "FakeBoard.h"
#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/InfoItemList.h"
#include "shell/InkAlarmState.h"
#include "shell/MachineControl.h"
#include "shell/ShellTestHome.h"

class RecordingDisplay : public MachineStateDisplay {
public:
    void OnStateTextChanged(uint16_t textId) override {
        std::lock_guard lock(mutex);
        texts.push_back(textId);
    }
    void ShowStatusMessage(unsigned stringId) override {
        std::lock_guard lock(mutex);
        messages.push_back(stringId);
    }
    // There is no locking getter for texts and messages, so a reader takes this mutex itself while
    // another thread may still report.
    std::mutex mutex;
    std::vector<uint16_t> texts;
    std::vector<unsigned> messages;
};

class RecordingFrame : public FrameCommandSink {
public:
    void PostFrameCommand(int code, intptr_t arg) override {
        std::lock_guard lock(mutex);
        posted.emplace_back(code, arg);
    }
    // Returns a copy made under the lock, so the caller can walk it while further commands are
    // posted.
    std::vector<std::pair<int, intptr_t>> Posted() {
        std::lock_guard lock(mutex);
        return posted;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        posted.clear();
    }
    std::mutex mutex;
    std::vector<std::pair<int, intptr_t>> posted;
};

// Every process-wide event and flag the main frame's threads touch, cleared.
inline void ResetProcessState() {
    std::size_t count = 0;
    const NamedEvent* events = ProcessEvents(&count);
    for (std::size_t i = 0; i < count; ++i) events[i].event->Reset();
    // The braced list deduces a single pointer type, so a flag of another type needs its own
    // assignment.
    for (auto* flag : {&g_bMediaOutAlarm, &g_bWasteTankAlarm, &g_bAntiCollisionAlarm, &g_bDoorOpen,
                       &g_bSafetyGratingAlarm, &g_bEcpTimeout, &g_bPressRollerAlarm,
                       &g_bWaterFlowAlarm, &g_bWaitFeedAck, &g_bPrintCancelled,
                       &g_bLoopPrintRunning, &g_lowInkState, &g_lowInkShown,
                       &g_lampSavedLeft, &g_lampSavedRight, &g_uvIdleTicks, &g_uvIdleLimit})
        *flag = 0;
    g_bStatusThreadQuit = 0;
    g_bHotFolderQuit = 0;
    g_bUsbReaderQuit = 0;
    g_deviceReply = DeviceReplyBlock{};
    GetInfoItems().Clear();
    GetInfoItems().alarmShown = false;
    GetInfoItems().newMessage = false;
    FreeInkAlarmState();
}

class MachineTest : public ::testing::Test {
protected:
    MachineTest() {
        ResetProcessState();
        param = CGlobalParam::GetInstance();
        param->OfflineDebugMode = 0;
        param->IsDebug = 0;
        machine = std::make_unique<MachineControl>(*param, &display, &frame);
        auto fake = std::make_unique<FakeBoard>();
        // Taken before the move below, which leaves fake null.
        board = fake.get();
        machine->SetDevice(std::move(fake));
        machine->Gate().FillAllowedOps(0);
    }
    ~MachineTest() override {
        // The machine goes before the globals are cleared, so nothing it does while closing marks
        // them for the next test. The board pointer must not be used from here on.
        machine.reset();
        ResetProcessState();
    }

    void Put(uint8_t state, uint16_t text) { machine->Gate().SetState(state, text); }
    uint8_t State() const { return machine->MachineState(); }
    uint16_t Text() const { return machine->GetStateTextId(); }

    // First member, so it is built before the constructor body fetches the parameters, and
    // destroyed last.
    stelmar_test::ShellTestHome home;
    CGlobalParam* param = nullptr;
    RecordingDisplay display;
    RecordingFrame frame;
    // Declared after display and frame, whose addresses it is given, so they outlive it.
    std::unique_ptr<MachineControl> machine;
    FakeBoard* board = nullptr;
};
