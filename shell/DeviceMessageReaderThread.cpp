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
    g_evtUsbReaderExit.Set();
}

void DeviceMessageReaderThread::Handle(int code) {
    const StatusMessageRow* row = FindStatusMessage(kUsbReaderMessages, code);
    if (!row) return;
    MachineGate& gate = m_machine.Gate();
    switch (row->act) {
        case StatusAct::Quit:
            g_bStatusThreadQuit = 1;
            break;
        case StatusAct::NoBoard:
            gate.SetState(MS_OFFLINE, TXT_OFFLINE);
            break;
        case StatusAct::Ready:
            gate.SetState(MS_READY, TXT_READY);
            break;
        case StatusAct::Printing:
            gate.SetState(MS_PRINTING, TXT_PRINTING);
            break;
        case StatusAct::ReaderBoardInit:
            gate.SetState(MS_READY, TXT_READY);
            SleepUnlessQuit(kInitPauseMs, g_bUsbReaderQuit);
            if (m_machine.Device()) HeadSettingsSender::SendHeadSettings(*m_machine.Device());
            break;
        default:
            break;
    }
    if (row->event) row->event->Set();
    if (row->event2) row->event2->Set();
    if (row->reply) g_evtCmdReply.Set();
}
