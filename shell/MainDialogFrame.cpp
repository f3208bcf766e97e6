#include "shell/MainDialogFrame.h"

#include "shell/CMainFrame.h"
#include "shell/DialogCommands.h"
#include "shell/PrintSetupPanes.h"

QWidget* MainDialogFrame::Window() { return &m_frame; }

CVornDeviceInterface* MainDialogFrame::Device() { return m_frame.Device(); }

uint8_t MainDialogFrame::MachineState() const { return m_frame.MachineState(); }

uint16_t MainDialogFrame::StateTextId() const { return m_frame.GetStateTextId(); }

void MainDialogFrame::SetMachineState(uint8_t state) { m_frame.Machine().Gate().SetState(state); }

void MainDialogFrame::RestoreMachineState(uint8_t state, uint16_t textId) {
    m_frame.Machine().Gate().SetState(state, textId);
}

bool MainDialogFrame::TryEnterOperation(uint8_t op) { return m_frame.TryEnterOperation(op); }

// The arrow-key jog of the main window is not part of the program yet; the
// dialogs already hand their keys over so that nothing changes for them when
// it comes.
void MainDialogFrame::OnKeyDown(int, int, unsigned) {}
void MainDialogFrame::OnKeyUp(int, int, unsigned) {}

void MainDialogFrame::OnPrintStart() { m_frame.OnPrintStart(); }
void MainDialogFrame::OnPrintCancel() { m_frame.OnPrintCancel(); }
void MainDialogFrame::OnPrintReset() { m_frame.OnPrintReset(); }
void MainDialogFrame::OnCleanReturn() { m_frame.OnCleanReturn(); }
void MainDialogFrame::OnFlashSpray() { m_frame.OnFlashSpray(); }

void MainDialogFrame::RecreatePanes(bool refresh) { PrintSetupPanes::RecreatePanes(m_frame, refresh); }

bool MainDialogFrame::Purge(uint8_t op, bool useGate, int& error) {
    return m_frame.Machine().Purge(op, useGate, {}, error);
}

void MainDialogFrame::CreateCalibrationDialog() { ::CreateCalibrationDialog(m_frame); }
