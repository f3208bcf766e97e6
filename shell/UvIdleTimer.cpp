#include "shell/UvIdleTimer.h"

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "shell/BoardReplies.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

UvIdleTimer::UvIdleTimer(MachineControl& machine) : m_machine(machine) {}

bool UvIdleTimer::ArmOrCount() {
    if (m_machine.MachineState() != MS_READY) {
        g_uvIdleTicks = 0;
        return false;
    }
    if (g_uvIdleLimit == 0) {
        g_uvIdleLimit = kIdleLimit;
        return false;
    }
    return true;
}

void UvIdleTimer::SwitchOff(int code, int p1, int p2, int p3) {
    g_uvIdleTicks = 0;
    g_uvIdleLimit = 0;
    if (m_machine.Device()) m_machine.Device()->SendCommand(code, p1, p2, p3);
    platform::MessageBox(platform::LoadStringRes(kStrUvIdleOff));
}

// The older "UV_USB" board tells whether its lamps burn only in its answer
// to the lamp query (5001), which no message this program reads from that
// board carries: the idle switch-off cannot know a lamp burns and is left
// out there. The tick still keeps the count's arming and reset.
void UvIdleTimer::Tick() {
    if (m_machine.MachineState() == MS_OFFLINE) return;
    ArmOrCount();
}

void UvIdleTimer::TickV3() {
    const uint8_t state = m_machine.MachineState();
    if (state == MS_OFFLINE || state == MS_CONNECTING || !ArmOrCount()) return;
    CVornDeviceInterface* device = m_machine.Device();
    if (!device) return;
    ReplyWait reply{MSG_LAMP_STATUS};
    if (!SendAndWait(reply.Event(), kReplyTimeoutMsV3,
                     [device] { device->SendCommand(CMD_LAMP_STATUS); }))
        return;
    const DeviceReplyBlock& answer = reply.Answer();
    if (board_reply::LampLeftPower(answer) == 0 && board_reply::LampRightPower(answer) == 0) {
        g_uvIdleTicks = 0;
        return;
    }
    if (m_machine.MachineState() == MS_READY) ++g_uvIdleTicks;
    if (g_uvIdleTicks < kIdleLimit * kTickMs / kTickMsV3) return;
    SwitchOff(CMD_LAMP_POWER, board_reply::LampMode(answer), 0, 0);
}
