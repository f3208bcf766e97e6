/*
 * Gives the machine dialogs a busy state that can nest, plus access to the frame's board and the
 * parameter store. Each BusyScope raises a count, and done and closeEvent refuse while it is above
 * zero.
 */
#include "ui/machine/MachineDialog.h"

#include <QCloseEvent>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"

MachineDialog::MachineDialog(DialogFrame* frame, QWidget* parent)
    : QDialog(parent), m_pFrame(frame) {
    new DialogKeyForwarder(this, frame);
}

MachineDialog::BusyScope::BusyScope(MachineDialog& dialog)
    : m_dialog(dialog), m_wasEnabled(dialog.isEnabled()) {
    ++m_dialog.m_busy;
    m_dialog.setEnabled(false);
}

MachineDialog::BusyScope::~BusyScope() {
    --m_dialog.m_busy;
    // Only the last scope to end restores the state: a nested one found the dialog already
    // disabled and remembers false.
    if (m_dialog.m_busy == 0) m_dialog.setEnabled(m_wasEnabled);
}

// Qt's accept and reject, and so Esc, end up here.
void MachineDialog::done(int result) {
    if (IsBusy()) return;
    QDialog::done(result);
}

void MachineDialog::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

CVornDeviceInterface* MachineDialog::Device() const {
    return m_pFrame ? m_pFrame->Device() : nullptr;
}

CGlobalParam& MachineDialog::Param() { return *CGlobalParam::GetInstance(); }

bool MachineDialog::BoardGone() const {
    constexpr uint8_t kStateOffline = 0;
    constexpr uint8_t kStateConnecting = 1;
    // Without a frame the board is not reported as gone, although Device() is null then.
    if (!m_pFrame) return false;
    const uint8_t state = m_pFrame->MachineState();
    return state == kStateOffline || state == kStateConnecting;
}

bool MachineDialog::IsV3Board() {
    const std::string& board = Param().OutputInterface;
    return board == kBoardUsbV3 || board == kBoardPcieV3;
}
