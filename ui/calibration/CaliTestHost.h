#pragma once

// What the calibration dialogs need of the main frame to print their test
// patterns: its test-print gate, its test-print worker and its own test
// commands. The shell implements it over the main frame; tests over the
// machine and the board stand-in.

#include <memory>

struct TestPrintRequest;

class CaliTestHost {
public:
    virtual ~CaliTestHost() = default;

    // The door question, the flash position and the gate for a test print;
    // true when the machine is now in its printing state.
    virtual bool TryEnterTestPrint() = 0;
    // Hands the filled request (type, values, factory) to the test-print
    // worker, which owns it from then on and gives the machine back at its end.
    virtual void StartTestPrint(std::unique_ptr<TestPrintRequest> request) = 0;
    // The layout has no pattern of the test.
    virtual void ShowNoPattern() = 0;

    // The main frame's own test commands (their gate and family choice).
    virtual void OnNozzleCheckPrint() = 0;
    virtual void OnHeadArrayCheckPrint() = 0;
    virtual void OnTiltCheckPrint() = 0;
};
