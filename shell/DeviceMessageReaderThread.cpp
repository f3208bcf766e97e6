/*
 * Reads the board message by message and turns each code into machine states and events by way of
 * its row in kUsbReaderMessages. Run holds the loop and Handle works on one message; a late answer
 * or a code without a row sets no event.
 */
#include "shell/DeviceMessageReaderThread.h"

#include <array>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/HeadSettingsSender.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PumpingWait.h"
#include "shell/StatusMessageTable.h"

DeviceMessageReaderThread::DeviceMessageReaderThread(MachineControl& machine)
    : m_machine(machine) {}

void DeviceMessageReaderThread::Run() {
    CVornDeviceInterface* device = m_machine.Device();
    std::array<uint8_t, 16> raw{};
    int length = 0;
    while (!g_bUsbReaderQuit && device) {
        Handle(device->ReadDeviceMessage(&g_deviceReply, raw.data(), &length));
        SleepUnlessQuit(kReadPauseMs, g_bUsbReaderQuit);
    }
    // Set without a device too, so that a wait for the reader's end is not left hanging.
    g_evtUsbReaderExit.Set();
}

void DeviceMessageReaderThread::Handle(int code) {
    m_machine.NoteQueryAnswer(code, g_deviceReply);
    if (m_machine.TakeLateAnswer(code)) return;
    const StatusMessageRow* row = FindStatusMessage(kUsbReaderMessages, code);
    if (!row) return;
    if (!ApplySimpleAction(*row, m_machine.Gate()) && row->act == StatusAct::ReaderBoardInit) {
        m_machine.NoteBoardInitialised();
        m_machine.Gate().SetState(MS_READY, TXT_READY);
        SleepUnlessQuit(kInitPauseMs, g_bUsbReaderQuit);
        if (m_machine.Device()) HeadSettingsSender::SendHeadSettings(*m_machine.Device());
    }
    // Last, so that a thread woken by an event finds the row's state change already made.
    SetRowEvents(*row, g_deviceReply);
}
