#pragma once

// The main frame as the settings and service dialogs see it. Made on the
// stack by each opener and given to its dialog; it lives as long as the
// dialog's run.

#include "ui/common/DialogFrame.h"

class CMainFrame;

class MainDialogFrame : public DialogFrame {
public:
    explicit MainDialogFrame(CMainFrame& frame) : m_frame(frame) {}

    QWidget* Window() override;
    CVornDeviceInterface* Device() override;
    uint8_t MachineState() const override;
    void SetMachineState(uint8_t state) override;
    void RestoreMachineState(uint8_t state, uint16_t textId) override;
    bool TryEnterOperation(uint8_t op) override;
    void OnKeyDown(int key, int repeat, unsigned flags) override;
    void OnKeyUp(int key, int repeat, unsigned flags) override;
    void OnPrintStart() override;
    void OnPrintCancel() override;
    void OnPrintReset() override;
    void OnCleanReturn() override;
    void OnFlashSpray() override;
    uint16_t StateTextId() const override;
    platform::qt::PropertySheet* SetupSheet() override { return m_pSetupSheet; }
    platform::qt::PropertySheet* SystemSheet() override { return m_pSystemSheet; }
    void RecreatePanes(bool refresh) override;
    void CreateCalibrationDialog() override;
    bool Purge(uint8_t op, bool useGate, int& error) override;

    // The openers of the two sheets set them for the sheets' runs.
    void SetSetupSheet(platform::qt::PropertySheet* sheet) { m_pSetupSheet = sheet; }
    void SetSystemSheet(platform::qt::PropertySheet* sheet) { m_pSystemSheet = sheet; }

private:
    CMainFrame& m_frame;
    platform::qt::PropertySheet* m_pSetupSheet = nullptr;
    platform::qt::PropertySheet* m_pSystemSheet = nullptr;
};
