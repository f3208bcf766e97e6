/*
 * Gives the base thread this board's message table and timing, and carries out the row actions
 * that reach the family hook. Pause, continue and cancel call the machine directly; a print start
 * also gets a second thread for its duration.
 */
#include "shell/DeviceStatusThreadUsb.h"

#include <thread>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/HeadSettingsSender.h"
#include "shell/DeviceMessageReaderThread.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/ShellCommandCodes.h"
#include "shell/StatusMessageTable.h"

DeviceStatusThreadUsb::DeviceStatusThreadUsb(MachineControl& machine)
    : DeviceStatusThread(machine, Variant{kUsbStatusMessages, false, kUsbReadPauseMs, false}) {}

void DeviceStatusThreadUsb::OnThreadAction(const StatusMessageRow& row) {
    switch (row.act) {
        case StatusAct::UsbBoardInit:
            OnBoardInit();
            break;
        case StatusAct::RunPause:
            m_machine.OnPrintPause();
            break;
        case StatusAct::RunContinue:
            m_machine.OnPrintContinue();
            break;
        case StatusAct::RunCancel:
            m_machine.OnPrintCancel();
            break;
        case StatusAct::RunPrint:
            RunPrintWithReader();
            break;
        default:
            break;
    }
}

void DeviceStatusThreadUsb::OnBoardInit() {
    // A second report 200 ms after the first ends here, so the head settings are not sent twice.
    if (InitRepeated()) return;
    CVornDeviceInterface* device = m_machine.Device();
    if (!device) return;
    HeadSettingsSender::SendHeadSettings(*device);
    device->SendCommand(CMD_INIT_REQUEST);
}

void DeviceStatusThreadUsb::RunPrintWithReader() {
    // Cleared before the thread exists, because the previous print start left the flag at 1.
    g_bUsbReaderQuit = 0;
    g_evtUsbReaderExit.Reset();
    // The print start waits for board replies while this thread is busy
    // with it; the reader takes the messages meanwhile.
    std::thread reader([this] { DeviceMessageReaderThread(m_machine).Run(); });
    m_machine.RunPrintStart();
    g_bUsbReaderQuit = 1;
    // The reader must be gone before this thread reads again, and destroying an unjoined
    // std::thread would terminate the program.
    reader.join();
}
