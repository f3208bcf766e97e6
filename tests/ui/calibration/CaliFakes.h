/*
 * Lets a calibration dialog run without a main window or a print worker behind it. A test sets the
 * public device, state and gateOpen to steer what the dialog is told, drives the dialog, then
 * reads the vectors and counters it left behind. Entries are appended in call order and nothing
 * here empties them, so a test that checks twice has to allow for the earlier ones.
 */
#pragma once

// The main frame as the calibration dialogs see it: a frame that writes down
// the keys and commands it is given, and a test-print host that writes down
// what reached the gate and the worker.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CaliTestHost.h"
#include "ui/common/DialogFrame.h"

class RecordingFrame : public DialogFrame {
public:
    std::vector<std::string> calls;
    // Borrowed from the test: set it back to null before the board object is destroyed.
    CVornDeviceInterface* device = nullptr;
    std::atomic<uint8_t> state{2};

    QWidget* Window() override { return nullptr; }
    CVornDeviceInterface* Device() override { return device; }
    uint8_t MachineState() const override { return state; }
    // The request is dropped, so state keeps the value the test put there.
    void SetMachineState(uint8_t) override {}
    bool TryEnterOperation(uint8_t) override { return true; }
    void OnKeyDown(int key, int, unsigned) override {
        calls.push_back("down " + std::to_string(key));
    }
    void OnKeyUp(int key, int, unsigned) override { calls.push_back("up " + std::to_string(key)); }
    void OnPrintStart() override { calls.push_back("print"); }
    void OnPrintCancel() override { calls.push_back("cancel"); }
    void OnPrintReset() override { calls.push_back("reset"); }
    void OnCleanReturn() override { calls.push_back("return"); }
    void OnFlashSpray() override { calls.push_back("flash"); }
    platform::qt::PropertySheet* SetupSheet() override { return nullptr; }
    platform::qt::PropertySheet* SystemSheet() override { return nullptr; }
    void RecreatePanes(bool) override {}
};

// Plain copies, because the request they come from is destroyed when StartTestPrint returns.
struct StartedPrint {
    int type, speed, pass, resolution, bits, tableSet, feather;
};

class RecordingHost : public CaliTestHost {
public:
    bool TryEnterTestPrint() override {
        ++gateAsked;
        return gateOpen;
    }
    void StartTestPrint(std::unique_ptr<TestPrintRequest> r) override {
        // The table set and feather are read through the factory, so a request lacking one leaves
        // no entry.
        if (!r->factory) return;
        started.push_back({r->type, r->speedIndex, r->passIndex, r->resolution, r->bitsPerPixel,
                           r->factory->m_nStepTableSet, r->factory->m_nStepFeatherIndex});
    }
    void ShowNoPattern() override { ++noPattern; }
    void OnNozzleCheckPrint() override { frameTests.push_back(6); }
    void OnHeadArrayCheckPrint() override { frameTests.push_back(5); }
    void OnTiltCheckPrint() override { frameTests.push_back(9); }

    bool gateOpen = true;
    int gateAsked = 0;
    int noPattern = 0;
    std::vector<StartedPrint> started;
    std::vector<int> frameTests;
};
