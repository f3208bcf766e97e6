#pragma once

// The main frame as the machine dialogs' tests give it: a board object of the
// test's choice, a machine state the test sets, the "SYSTEM" sheet while one
// runs, and a record of the operations asked for.

#include <atomic>
#include <vector>

#include "ui/common/DialogFrame.h"

class MachineDialogFrame : public DialogFrame {
public:
    CVornDeviceInterface* device = nullptr;
    std::atomic<uint8_t> state{2};  // a test's thread may change it during a wait
    platform::qt::PropertySheet* systemSheet = nullptr;
    std::vector<int> keysDown;

    QWidget* Window() override { return nullptr; }
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    void SetMachineState(uint8_t s) override { state = s; }
    bool TryEnterOperation(uint8_t) override { return state == 2; }
    void OnKeyDown(int key, int, unsigned) override { keysDown.push_back(key); }
    void OnKeyUp(int, int, unsigned) override {}
    void OnPrintStart() override {}
    void OnPrintCancel() override {}
    void OnPrintReset() override {}
    void OnCleanReturn() override {}
    void OnFlashSpray() override {}
    platform::qt::PropertySheet* SetupSheet() override { return nullptr; }
    platform::qt::PropertySheet* SystemSheet() override { return systemSheet; }
    void RecreatePanes(bool) override {}
};
