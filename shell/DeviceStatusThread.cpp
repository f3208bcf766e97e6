/*
 * Turns the board's messages into machine states, reply events and frame commands. Run alternates
 * ConnectPhase with a read loop, and Handle looks each code up in the variant's table, then offers
 * the row to ApplySimpleAction, ApplyStateAction and ApplyOwnAction in turn until one takes it.
 * Print pauses, alarm reports and ink queries are posted to the frame, while set-up commands go to
 * the device from this thread. Alarm, pin and set-up work reads the parameters from a StatusStore
 * copy. Maintenance and positioning can overlap, so they share one kept state to return to.
 */
#include "shell/DeviceStatusThread.h"

#include <array>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/HeadSettingsSender.h"
#include "platform/Clock.h"
#include "shell/BoardReplies.h"
#include "shell/FrameGlobals.h"
#include "shell/InfoItemList.h"
#include "shell/InkAlarmState.h"
#include "device/LampModeCode.h"
#include "shell/MachineControl.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"
#include "shell/StatusMessageTable.h"

namespace {

// Alarm groups and codes of the board's alarm record.
enum : uint8_t {
    kGroupMachine = 2,
    kGroupMedia = 3,
    kGroupInkSupply = 4,
};

enum : uint8_t {
    kAlarmXCollision = 1,
    kAlarmWasteTank = 4,
    kAlarmDoorOpened = 5,
    kAlarmGrating = 6,
    kAlarm8 = 8,
    kAlarm10 = 10,
    kAlarmEcpTimeout = 14,
    kAlarmXServo = 15,
    // The two clearing codes are the raising codes plus 128: 5 opens and 133 closes the door, 6
    // and 134 do the same for the grating.
    kAlarmDoorClosed = 133,
    kAlarmGratingClear = 134,
    // Same value as kAlarmXCollision: a code means something only together with its group, which
    // OnAlarm tests first.
    kAlarmMediaOut = 1,
};

// Cuts the fraction off: 10.2 mm at 0.5 mm per pulse gives 20. A scale of zero or less gives 0
// instead of a division by zero.
int Pulses(double mm, double mmPerPulse) {
    return mmPerPulse > 0 ? static_cast<int>(mm / mmPerPulse) : 0;
}

}  // namespace

// What the thread's alarm, pin and board-initialisation work reads of the
// store, taken as one copy: the operator may switch the model or store a
// dialog meanwhile.
struct StatusStore {
    int alarmFeedingMediaSW = 0;
    int alarmWasteTankSensorSW = 0;
    int language = 0;
    bool multiOriginInUse = false;
    int outputBitWidth = 0;
    int ifQueryMainTankInkLevel = 0;
    int uvLampType = 0;
    int powerOnFlash = 0;
    double mmPerPulseX = 0;
    double uvLampWidth = 0;
    double uvPlateWidth = 0;
    int ifUseOldLightPara = 0;
    double uvMarginLeft = 0;
    double uvMarginRight = 0;
    int lampDelays[4][2] = {};  // left front, left rear, right front, right rear: open, close
    int uvLightDoor = 0;
    int uvLightDoorIntervalPass = 0;
    int uvLedCtrlType = 0;
    int uvRightPower = 0;
    int uvLeftPower = 0;
    int uvLightDoor2 = 0;
    int uvRightPower2 = 0;
    int uvLeftPower2 = 0;
    int rollerFlatIfInstall = 0;
    int rollerFlatMode = 0;
    int printVer = 0;
    double rollerYPos = 0;
    int mediaTypeSwitchIfInstall = 0;
    int tolvMediaType = 0;

    static StatusStore Of(const CGlobalParam& p) {
        // Held until the copy is complete, so that the fields belong together. It is released on
        // return, which leaves the caller free to pause, send commands or take the write lock in
        // SendMediaSetup.
        const auto read = StoreLock::Read();
        StatusStore s;
        s.alarmFeedingMediaSW = p.AlarmFeedingMediaSW;
        s.alarmWasteTankSensorSW = p.AlarmWasteTankSensorSW;
        s.language = p.Language;
        // Both switches must be 1: a machine that supports several origins but does not use them
        // counts as one with a single origin.
        s.multiOriginInUse = p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1;
        s.outputBitWidth = p.OutputBitWidth;
        s.ifQueryMainTankInkLevel = p.IfQueryMainTankInkLevel;
        s.uvLampType = p.UvLampType;
        s.powerOnFlash = p.PowerOnFlash;
        s.mmPerPulseX = p.MmPerPulseX;
        s.uvLampWidth = p.UVlampWidth;
        s.uvPlateWidth = p.UVPlateWidth;
        s.ifUseOldLightPara = p.IfUseOldLightPara;
        s.uvMarginLeft = p.UVMarginLeft;
        s.uvMarginRight = p.UVMarginRight;
        const int delays[4][2] = {{p.LeftFrontOpenDelay, p.LeftFrontCloseDelay},
                                  {p.LeftRearOpenDelay, p.LeftRearCloseDelay},
                                  {p.RightFrontOpenDelay, p.RightFrontCloseDelay},
                                  {p.RightRearOpenDelay, p.RightRearCloseDelay}};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 2; ++k) s.lampDelays[i][k] = delays[i][k];
        s.uvLightDoor = p.UvLightDoor;
        s.uvLightDoorIntervalPass = p.UVLightDoorIntervalPass;
        s.uvLedCtrlType = p.UVLedCtrlType;
        s.uvRightPower = p.UVRightPower;
        s.uvLeftPower = p.UVLeftPower;
        s.uvLightDoor2 = p.UvLightDoor2;
        s.uvRightPower2 = p.UVRightPower2;
        s.uvLeftPower2 = p.UVLeftPower2;
        s.rollerFlatIfInstall = p.RollerFlatIfInstall;
        s.rollerFlatMode = p.RollerFlatMode;
        s.printVer = p.PrintVer;
        s.rollerYPos = p.RollerFlat_RollerYPos;
        s.mediaTypeSwitchIfInstall = p.MediaTypeSwitchIfInstall;
        s.tolvMediaType = p.TolvMediaType;
        return s;
    }
};

DeviceStatusThread::DeviceStatusThread(MachineControl& machine)
    : DeviceStatusThread(machine, Variant{kV3StatusMessages, true, kReadPauseMs, true}) {}

// Replaces the clock that PassesRepeatRule and InitRepeated read, so that the caller decides what
// time they see. Pause does not go by it.
DeviceStatusThread::DeviceStatusThread(MachineControl& machine, std::function<int64_t()> now)
    : DeviceStatusThread(machine) {
    m_now = std::move(now);
}

DeviceStatusThread::DeviceStatusThread(MachineControl& machine, const Variant& variant)
    : m_machine(machine), m_variant(variant), m_now(platform::Clock::NowMs) {}

// Receives the rows that none of the three action steps knows; here they have no effect beyond
// their events.
void DeviceStatusThread::OnThreadAction(const StatusMessageRow& /*row*/) {}

// Hands over the thread's quit flag, so that a wait need not outlast a request to stop. No message
// is read meanwhile.
void DeviceStatusThread::Pause(int ms) { SleepUnlessQuit(ms, g_bStatusThreadQuit); }

// Without a frame the command is dropped.
void DeviceStatusThread::PostFrameCommand(int code, intptr_t arg) {
    if (m_machine.Frame()) m_machine.Frame()->PostFrameCommand(code, arg);
}

void DeviceStatusThread::Run() {
    m_machine.Gate().SetState(MS_CONNECTING, TXT_OFFLINE);
    // Fetched once for the whole run. Without a device the loop is skipped, but the exit event at
    // the end is still set.
    CVornDeviceInterface* device = m_machine.Device();
    while (!g_bStatusThreadQuit && device) {
        ConnectPhase();
        std::array<uint8_t, 16> raw{};
        int length = 0;
        while (!g_bStatusThreadQuit) {
            int code = m_variant.useKtRead
                           ? device->KtReadDeviceMessage(&g_deviceReply, raw.data(), &length)
                           : device->ReadDeviceMessage(&g_deviceReply, raw.data(), &length);
            // A board that went away reads as silent; it is no board.
            if (code == MSG_NONE && !m_machine.BoardConnected()) code = MSG_NO_BOARD;
            // Leaving the inner loop leads back to ConnectPhase, unless the thread is to quit.
            if (Handle(code) == Next::Connect) break;
            // A board that never answered its reset has gone silent: it is
            // reset again by the road of a board that came back, until it
            // answers.
            if (code == MSG_NONE && m_machine.BoardResetUnanswered()) break;
            Pause(m_variant.readPauseMs);
        }
    }
    // Reached on every way out of the loops, so that a wait for the thread's end is released.
    g_evtStatusThreadExit.Set();
}

// Runs before the first read and again after each break of the read loop, so that every round of
// reading starts with a print reset. A variant without the reconnect loop goes straight to that
// reset.
void DeviceStatusThread::ConnectPhase() {
    if (g_bStatusThreadQuit) return;
    GetInfoItems().newMessage = false;
    if (m_variant.reconnectLoop) m_machine.ReconnectBoard();
    m_machine.OnPrintReset();
}

DeviceStatusThread::Next DeviceStatusThread::Handle(int code) {
    // Comes before the late-answer test and the table lookup, so that late answers and codes
    // without a row are noted too.
    m_machine.NoteQueryAnswer(code, g_deviceReply);
    // The answer to a step asked again, after the step was answered:
    // the machine has moved on and stays where it is.
    if (m_machine.TakeLateAnswer(code)) return Next::Read;
    const StatusMessageRow* row = FindStatusMessage(m_variant.table, code);
    bool reconnect = false;
    if (row) {
        // Each step returns true when it has dealt with the row, and the next is tried only on
        // false. A new act therefore belongs in exactly one of them.
        if (!ApplySimpleAction(*row, m_machine.Gate()) && !ApplyStateAction(*row)) ApplyOwnAction(*row);
        // After the actions, so that a thread woken by an event finds the new state in place.
        SetRowEvents(*row, g_deviceReply);
        // These two rows send Run back to ConnectPhase; any other code, listed or not, goes on to
        // the steps still waiting for an answer.
        reconnect = row->act == StatusAct::NoBoard || row->act == StatusAct::Connect;
    }
    // After the message's own action: a message that ended a step (its
    // answer, a reset's ready) leaves nothing to ask again.
    if (!reconnect) m_machine.FollowUpAskedSteps(code);
    return reconnect ? Next::Connect : Next::Read;
}

// The transitions the board drives from the state it finds.
bool DeviceStatusThread::ApplyStateAction(const StatusMessageRow& row) {
    // True means that the act is known, even if the present state made it change nothing;
    // ApplyOwnAction is then not tried.
    MachineGate& gate = m_machine.Gate();
    switch (row.act) {
        case StatusAct::BoardFlush:
            // The state entered records where the flush began, and FlushDone goes back by it. From
            // MS_PRINTING the way is MS_BOARD_FLUSH_IN_PRINT, then MS_PRINTING again. In other
            // states the message changes nothing.
            gate.Modify([](MachineStateBlock& b) {
                if (b.state == MS_READY)
                    b.Set(MS_BOARD_FLUSH_FROM_READY, TXT_CLEANING);
                else if (b.state == MS_PRINTING)
                    b.Set(MS_BOARD_FLUSH_IN_PRINT, TXT_CLEANING);
            });
            return true;
        case StatusAct::FlushDone: {
            // Stays false for a flush that began from ready, which therefore sets no event. A
            // message that finds the machine already printing sets the event without a change of
            // state.
            bool done = false;
            gate.Modify([&done](MachineStateBlock& b) {
                if (b.state == MS_PRINTING) {
                    done = true;
                } else if (b.state == MS_FLUSH_FROM_READY || b.state == MS_BOARD_FLUSH_FROM_READY) {
                    b.Set(MS_READY, TXT_READY);
                } else if (b.state == MS_FLUSH_IN_PRINT || b.state == MS_BOARD_FLUSH_IN_PRINT) {
                    b.Set(MS_PRINTING, TXT_PRINTING);
                    done = true;
                }
            });
            // Outside Modify, once the state is MS_PRINTING again, so that the waiting side does
            // not wake to a flush state.
            if (done) g_evtFlushDone.Set();
            return true;
        }
        case StatusAct::WipeDone:
            // Goes back by prevState, and only to printing or ready; with any other previous state
            // the machine stays as it is.
            gate.Modify([](MachineStateBlock& b) {
                if (b.prevState == MS_PRINTING)
                    b.Set(MS_PRINTING, TXT_PRINTING);
                else if (b.prevState == MS_READY)
                    b.Set(MS_READY, TXT_READY);
            });
            return true;
        case StatusAct::MoistStarted:
            gate.Modify([](MachineStateBlock& b) {
                // A repeated start finds MS_MOISTURIZING here, not MS_READY, and so leaves the
                // kept state alone.
                if (b.state == MS_READY) b.moistKeptState = MS_READY;
                b.Set(MS_MOISTURIZING, TXT_MOISTURIZE);
            });
            return true;
        case StatusAct::MoistEnded:
            gate.Modify([](MachineStateBlock& b) {
                if (b.moistKeptState == MS_PRINTING)
                    b.Set(MS_PRINTING, TXT_PRINTING);
                else if (b.moistKeptState == MS_READY)
                    b.Set(MS_READY, TXT_READY);
            });
            return true;
        case StatusAct::PauseAck:
            gate.Modify([](MachineStateBlock& b) {
                // Assigns the state alone, so the state text stays as it was. A skip-white pause
                // keeps its own state and is not turned into an ordinary one.
                if (b.state != MS_SKIP_WHITE_PAUSE) b.state = MS_PAUSED;
            });
            return true;
        default:
            return false;
    }
}

void DeviceStatusThread::ApplyOwnAction(const StatusMessageRow& row) {
    // May be null, so the cases that send check it first.
    CVornDeviceInterface* device = m_machine.Device();
    switch (row.act) {
        case StatusAct::Idle:
            OnIdleRead();
            break;
        case StatusAct::Alarm:
            OnAlarm();
            break;
        // Only the reply pair 3, 0 asks for the acknowledgement; other replies leave the flag as
        // it is.
        case StatusAct::FeedAck:
            // The answer to the board set-up query: the feed is to be acknowledged.
            if (board_reply::BoardSetupReply() == std::array<uint8_t, 2>{3, 0}) g_bWaitFeedAck = 1;
            break;
        case StatusAct::InitReport:
            m_machine.m_bBoardInitDone = 1;
            // The report's wiper byte reaches no reply value (see
            // BoardReplies.h): with no wiper known the scraper set-up is not
            // sent and the machine keeps scrape mode 1 (no wipe before a
            // print), as for a board that reports none.
            break;
        case StatusAct::Motion:
            if (device) device->SendMotionCommand(row.arg, 0, 32);
            break;
        case StatusAct::Post:
            PostFrameCommand(row.arg);
            break;
        case StatusAct::MaintBegin:
        case StatusAct::MaintEnd:
            OnMaintenance(row.act == StatusAct::MaintBegin);
            break;
        case StatusAct::PinRaised:
        case StatusAct::PinReleased:
            OnPin(row.arg, row.act == StatusAct::PinRaised);
            break;
        case StatusAct::PressRoller:
            g_bPressRollerAlarm = 1;
            break;
        case StatusAct::SystemAlarms: {
            // Bit 0 is the press roller and bit 1 the water flow: a value of 2 clears the first
            // flag and sets the second. Both are overwritten on each report, so this message can
            // end an alarm, whereas the PressRoller act can only raise one.
            const uint8_t bits = board_reply::SystemAlarms(g_deviceReply);
            g_bPressRollerAlarm = bits & 1;
            g_bWaterFlowAlarm = (bits >> 1) & 1;
            break;
        }
        case StatusAct::BoardInit:
            OnBoardInit();
            break;
        case StatusAct::KeyJog:
            // Holds the jog that the machine accepted, or -1. After a refused key press the
            // release finds -1 and ends nothing, so it cannot stop a movement that this key did
            // not start.
            m_nPendingJog = m_machine.EnterBoardJog(row.arg) ? row.arg : -1;
            break;
        case StatusAct::KeyRelease:
            if (m_nPendingJog != -1) {
                m_machine.EndBoardJog();
                m_nPendingJog = -1;
            }
            break;
        default:
            OnThreadAction(row);
            break;
    }
}

void DeviceStatusThread::OnIdleRead() {
    // Taken as one copy: the operator may switch the model meanwhile.
    bool inkQuery = false;
    bool alarmQuery = false;
    {
        const CGlobalParam& param = m_machine.Param();
        const auto read = StoreLock::Read();
        inkQuery = param.IfQueryMainTankInkLevel == 1;
        alarmQuery = param.IfQuerySystemAlarm == 1;
    }
    // The order of the test matters: the counter moves only while the query is switched on. It
    // counts idle reads, not time, and posts on the read that reaches kInkQueryReads, then starts
    // again from zero.
    if (inkQuery && ++m_nInkQueryCount >= kInkQueryReads) {
        m_nInkQueryCount = 0;
        PostInkQueries();
    }
    if (alarmQuery && ++m_nAlarmQueryCount >= kAlarmQueryReads) {
        m_nAlarmQueryCount = 0;
        PostFrameCommand(FRAMECMD_QUERY_ALARM);
    }
}

void DeviceStatusThread::PostInkQueries() {
    bool subTanks = false;
    {
        const auto read = StoreLock::Read();
        const auto& names = m_machine.Param().InkLevelValidList;
        // The second query is posted only if the list's last entry is "F". The empty test must
        // come first, since back() on an empty list is undefined.
        subTanks = !names.empty() && names.back() == "F";
    }
    PostFrameCommand(FRAMECMD_QUERY_INK);
    if (subTanks) PostFrameCommand(FRAMECMD_QUERY_INK2);
}

// Lets an alarm through when none came within the last kAlarmRepeatMs; the first one passes
// because there is no earlier time. The time is noted for refused alarms too, so a steady alarm
// stays quiet until it has paused for the full interval. With an interval of L and alarms at 0,
// 0.6 L and 1.2 L only the first passes, as the third follows the second by 0.6 L.
bool DeviceStatusThread::PassesRepeatRule(std::optional<int64_t>& last) {
    const int64_t now = m_now();
    const bool passes = !last || now - *last >= kAlarmRepeatMs;
    last = now;
    return passes;
}

void DeviceStatusThread::OnAlarm() {
    const StatusStore param = StatusStore::Of(m_machine.Param());
    const std::array<uint8_t, 8> record = board_reply::AlarmRecord(g_deviceReply);
    const uint8_t group = record[1];
    const uint8_t code = record[2];
    // An alarm whose sensor is switched off ends here, before it reaches the info list. Later
    // tests hold back only flags and commands, so a repeated alarm is still listed.
    if (group == kGroupMedia && code == kAlarmMediaOut && param.alarmFeedingMediaSW == 0) return;
    if (group == kGroupMachine && code == kAlarmWasteTank && param.alarmWasteTankSensorSW == 0)
        return;
    AddInfoItem(GetInfoItems(), record.data(), param.language);

    // Read once, before the waits below. The door-closed and ink supply branches ask for the state
    // afresh.
    const bool printing = m_machine.MachineState() == MS_PRINTING;
    if (group == kGroupMedia && code == kAlarmMediaOut) {
        // The repeat rule is asked last because asking it notes the time: an alarm outside a print
        // must not use up the interval.
        if (param.alarmFeedingMediaSW == 1 && printing && PassesRepeatRule(m_lastMediaOut)) {
            g_bMediaOutAlarm = 1;
            // The posted command is what pauses the print; Pause(200) only holds this thread,
            // which puts a gap between that command and the alarm report.
            PostFrameCommand(FRAMECMD_PAUSE);
            Pause(200);
            PostFrameCommand(FRAMECMD_ALARM, ALARM_MEDIA_OUT);
        }
        return;
    }
    if (group == kGroupMachine) {
        switch (code) {
            case kAlarmWasteTank:
                // The rule covers the flag and the report as well as the print's pause. Outside a
                // print the alarm is still reported, without a pause command.
                if (!PassesRepeatRule(m_lastWasteTank)) return;
                if (printing) PostFrameCommand(FRAMECMD_PAUSE);
                g_bWasteTankAlarm = 1;
                Pause(200);
                PostFrameCommand(FRAMECMD_ALARM, ALARM_WASTE_TANK);
                return;
            case kAlarmDoorOpened:
                g_bDoorOpen = 1;
                if (printing) PostFrameCommand(FRAMECMD_PAUSE);
                return;
            case kAlarmDoorClosed:
                g_bDoorOpen = 0;
                if (m_machine.MachineState() == MS_PAUSED) {
                    Pause(1000);
                    PostFrameCommand(FRAMECMD_CONTINUE);
                }
                return;
            case kAlarmGrating:
                g_bSafetyGratingAlarm = 1;
                return;
            case kAlarmGratingClear:
                g_bSafetyGratingAlarm = 0;
                return;
            case kAlarmXCollision:
                if (!printing) return;
                g_bAntiCollisionAlarm = 1;
                PostFrameCommand(FRAMECMD_ALARM, ALARM_X_COLLISION);
                return;
            // Both are reported as the waste tank alarm, but they set no flag and do not pause the
            // print.
            case kAlarm8:
            case kAlarm10:
                PostFrameCommand(FRAMECMD_ALARM, ALARM_WASTE_TANK);
                return;
            case kAlarmEcpTimeout:
                g_bEcpTimeout = 1;
                if (printing) PostFrameCommand(FRAMECMD_PAUSE);
                Pause(200);
                PostFrameCommand(FRAMECMD_ALARM, ALARM_ECP_TIMEOUT);
                return;
            case kAlarmXServo:
                PostFrameCommand(FRAMECMD_ALARM, ALARM_X_SERVO);
                return;
            default:
                return;
        }
    }
    if (group == kGroupInkSupply) {
        // Before the repeat rule, so that the ink alarm state gets every record of this group,
        // including those that no longer pause the print.
        GetInkAlarmState()->Update(record.data());
        if (code >= 1 && code <= 4 && PassesRepeatRule(m_lastInkSupply) &&
            m_machine.MachineState() == MS_PRINTING)
            PostFrameCommand(FRAMECMD_PAUSE);
    }
}

void DeviceStatusThread::OnMaintenance(bool begin) {
    MachineGate& gate = m_machine.Gate();
    if (begin) {
        m_bMaintenance = true;
        gate.Modify([this](MachineStateBlock& b) {
            // The state is noted only if positioning has not noted it already; otherwise
            // MS_POSITIONING would be kept as the state to return to. Example: ready, first pin
            // raised (ready is kept), maintenance begins and ends (back to positioning), pin
            // released (back to ready).
            if (!m_bPositioning) {
                m_nKeptState = b.state;
                m_nKeptText = b.stateTextId;
            }
            b.Set(MS_MAINTENANCE, TXT_MAINTENANCE);
        });
        return;
    }
    m_bMaintenance = false;
    gate.Modify([this](MachineStateBlock& b) {
        // The pin is still raised, so its state shows again and the kept state waits for the
        // release.
        if (m_bPositioning)
            b.Set(MS_POSITIONING, TXT_POSITIONING);
        else
            b.Set(m_nKeptState, m_nKeptText);
    });
}

// A raised pin marks its station as working and not ready, a released one the reverse; a number
// other than 1 means the second station. With several origins in use only these marks change and
// the machine state stays untouched.
void DeviceStatusThread::OnPin(int pin, bool raised) {
    const bool multiOrigin = StatusStore::Of(m_machine.Param()).multiOriginInUse;
    (pin == 1 ? m_machine.m_bPin1Working : m_machine.m_bPin2Working) = raised ? 1 : 0;
    (pin == 1 ? m_machine.m_bStation1Ready : m_machine.m_bStation2Ready) = raised ? 0 : 1;
    if (multiOrigin) return;
    m_bPositioning = raised;
    // Only the first pin's positioning shows as a state of its own.
    if (pin != 1) return;
    MachineGate& gate = m_machine.Gate();
    if (raised) {
        gate.Modify([this](MachineStateBlock& b) {
            // The counterpart of the test in OnMaintenance: maintenance has already noted the
            // state below both.
            if (!m_bMaintenance) {
                m_nKeptState = b.state;
                m_nKeptText = b.stateTextId;
            }
            b.Set(MS_POSITIONING, TXT_POSITIONING);
        });
    } else {
        gate.Modify([this](MachineStateBlock& b) {
            if (m_bMaintenance)
                b.Set(MS_MAINTENANCE, TXT_MAINTENANCE);
            else
                b.Set(m_nKeptState, m_nKeptText);
        });
    }
}

// Unlike PassesRepeatRule it does not renew the time on a repeat, so the interval runs from the
// last accepted report. With an interval of W and reports at 0, 0.6 W and 1.2 W, the first and the
// third are accepted. Every report is noted with the machine first, repeats included.
bool DeviceStatusThread::InitRepeated() {
    m_machine.NoteBoardInitialised();
    const int64_t now = m_now();
    if (m_lastBoardInit && now - *m_lastBoardInit < kInitRepeatMs) return true;
    m_lastBoardInit = now;
    Pause(100);
    m_machine.Gate().SetState(MS_READY, TXT_READY);
    return false;
}

void DeviceStatusThread::OnBoardInit() {
    // An accepted report has already set the machine to ready at this point, even if there is no
    // device to set up.
    if (InitRepeated()) return;

    CVornDeviceInterface* device = m_machine.Device();
    if (!device) return;
    const StatusStore param = StatusStore::Of(m_machine.Param());
    device->ResetDevicePipe();
    HeadSettingsSender::SendHeadSettings(*device);
    device->SendCommand(CMD_SET_X_SPEED, 6);
    device->SendCommand(CMD_SET_Y_SPEED, 6);
    // Cleared for the new set-up; a FeedAck row read later, with the reply 3, 0, sets it again.
    g_bWaitFeedAck = 0;
    device->SendCommand(CMD_BOARD_SETUP, 3, 1, 0, 0, 0);
    // Only a width of 64 sends 1; any other width sends 0.
    device->SendCommand(CMD_BOARD_SETUP, 2, param.outputBitWidth == 64 ? 1 : 0, 0, 0, 0);
    if (param.ifQueryMainTankInkLevel == 1) PostInkQueries();
    if (param.uvLampType == 1) SendLampSetup(param);
    SendMediaSetup(param);
    // Marks left from before the initialisation must go: a maintenance or positioning flag still
    // set would keep the other one from noting the state to return to.
    m_machine.m_bPin1Working = 0;
    m_machine.m_bPin2Working = 0;
    m_bMaintenance = false;
    m_bPositioning = false;
    GetInfoItems().newMessage = false;
    // Last, so that the flash starts after the set-up commands have been sent.
    if (param.powerOnFlash != 0) {
        Pause(200);
        m_machine.OnFlashSpray();
    }
}

// Needs a device, which OnBoardInit has checked. Widths and margins go out as pulses of the X
// axis, so a scale of zero sends them as 0.
void DeviceStatusThread::SendLampSetup(const StatusStore& param) {
    CVornDeviceInterface& device = *m_machine.Device();
    const double perPulse = param.mmPerPulseX;
    device.SendCommand(CMD_LAMP_WIDTH, Pulses(param.uvLampWidth, perPulse));
    device.SendCommand(CMD_LAMP_PLATE_WIDTH, Pulses(param.uvPlateWidth, perPulse));
    if (param.ifUseOldLightPara != 0) {
        device.SendCommand(CMD_LAMP_MARGINS, Pulses(param.uvMarginLeft, perPulse),
                           Pulses(param.uvMarginRight, perPulse));
    } else {
        // Left front, left rear, right front, right rear.
        for (int i = 0; i < 4; ++i) {
            Pause(20);
            // i / 2 gives the side and i % 2 front or rear: i = 2 sends 1, 0 with the right
            // front's open and close delays.
            device.SendCommand(CMD_LAMP_DELAY, i / 2, i % 2, param.lampDelays[i][0], param.lampDelays[i][1]);
        }
    }
    const int mode = LampModeToDeviceCode(param.uvLightDoor, param.uvLightDoorIntervalPass);
    // In each case a mode command goes ahead of the power command. An unlisted control type sends
    // both powers as 0.
    switch (param.uvLedCtrlType) {
        case 1:
            device.SendCommand(CMD_LAMP_MODE, 4);
            device.SendCommand(CMD_LAMP_POWER, mode, param.uvRightPower, param.uvLeftPower);
            break;
        case 2: {
            // Values 1 to 3 pass unchanged, anything else becomes 0: a setting of 4 is sent as 0.
            const int second =
                param.uvLightDoor2 >= 1 && param.uvLightDoor2 <= 3 ? param.uvLightDoor2 : 0;
            device.SendCommand(CMD_LAMP_MODE, 5);
            device.SendCommand(CMD_LAMP_POWER, mode, param.uvRightPower, param.uvLeftPower);
            // The mode is sent again because the second pair of powers is a command of its own;
            // each power command here follows its mode.
            device.SendCommand(CMD_LAMP_MODE, 5);
            device.SendCommand(CMD_LAMP_AUX_POWER, 1, param.uvRightPower2, param.uvLeftPower2,
                               second);
            break;
        }
        case 3:
            device.SendCommand(CMD_LAMP_MODE, 6);
            device.SendCommand(CMD_LAMP_POWER, mode, param.uvRightPower, param.uvLeftPower);
            break;
        default:
            device.SendCommand(CMD_LAMP_MODE, 3);
            device.SendCommand(CMD_LAMP_POWER, mode, 0, 0);
            break;
    }
}

// Needs a device, as SendLampSetup does. It can also change the store, so the PrintVer in the
// caller's copy may be out of date afterwards.
void DeviceStatusThread::SendMediaSetup(const StatusStore& param) {
    CVornDeviceInterface& device = *m_machine.Device();
    if (param.rollerFlatIfInstall == 1) {
        const int printVer = param.rollerFlatMode == 0 ? 5 : 4;
        // Mode 0 goes with 5 and any other mode with 4. The comparison saves the store only when
        // the value changes, not at every board initialisation.
        if (param.printVer != printVer) {
            CGlobalParam& store = m_machine.Param();
            {
                const auto write = StoreLock::Write();
                store.PrintVer = printVer;
            }
            // Saved as one state: the save holds the store's lock itself.
            store.SaveParam();
        }
        if (param.rollerFlatMode == 0) {
            device.SendCommand(CMD_FLATBED_MODE);
        } else {
            device.SendCommand(CMD_ROLL_MODE);
            Pause(100);
            // The fraction is cut off: a stored position of 12.7 is sent as 12. The move follows
            // only the roll mode, after a short wait.
            device.SendCommand(CMD_MOVE_Y_TO, static_cast<int>(param.rollerYPos));
        }
    }
    if (param.mediaTypeSwitchIfInstall == 1) {
        Pause(20);
        device.SendCommand(CMD_MEDIA_TYPE, param.tolvMediaType != 0 ? 1 : 0);
    }
    // Outside the installation tests, so that the board is told 1 or 2 origins whatever media
    // equipment is fitted.
    device.SendCommand(CMD_SET_DUAL_ORIGIN, param.multiOriginInUse ? 2 : 1);
}
