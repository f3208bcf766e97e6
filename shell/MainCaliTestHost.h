#pragma once

// The calibration dialogs' way to the main frame's test prints: its gate
// (door, flash position, printing state) and its test-print worker.

#include "ui/calibration/CaliTestHost.h"

class CMainFrame;

class MainCaliTestHost : public CaliTestHost {
public:
    explicit MainCaliTestHost(CMainFrame& frame) : m_frame(frame) {}

    bool TryEnterTestPrint() override;
    void StartTestPrint(std::unique_ptr<TestPrintRequest> request) override;
    void ShowNoPattern() override;
    void OnNozzleCheckPrint() override;
    void OnHeadArrayCheckPrint() override;
    void OnTiltCheckPrint() override;

private:
    CMainFrame& m_frame;
};
