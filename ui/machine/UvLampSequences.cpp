/*
 * Reads the lamp state into the panel and applies the operator's choices, by paths that depend on
 * board class, lamp type and UVVersion. The level applies compare the choice with the last known
 * state in m_state, send only on a difference, wait, and end with RefreshLampState so that the
 * panel shows what the board reports. That state belongs to the caller and is shared by reference;
 * an empty value in it means unknown, not off. The chosen levels and percents are also copied to
 * device globals. The waits run inside these calls, so an apply returns only after they have
 * passed.
 */
#include "ui/machine/UvLampSequences.h"

#include <QCoreApplication>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/LampModeCode.h"
#include "device/UvLampState.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"
#include "ui/machine/UvLampCodes.h"

namespace {

CGlobalParam& Param() { return *CGlobalParam::GetInstance(); }

constexpr int kStrLampStateFailed = 11;
constexpr int kThreeLevelScale = 0;
constexpr int kFiveLevelScale = 1;

int ModeCode(int shutter) {
    return LampModeToDeviceCode(shutter, Param().UVLightDoorIntervalPass);
}

// A lamp whose last level and new level are both on and differ. A lamp
// whose level the board did not tell may be on at another level, or off:
// it takes the full-power step and the warm-up as either would.
bool ChangesBetweenOnLevels(std::optional<int> last, int now) {
    // From 1 to 3 is a change; from 0 to 3, from 3 to 0 and from 3 to 3 are not.
    return now > 0 && (!last || (*last > 0 && *last != now));
}
// An unknown last level counts as off here, so a lamp being turned on then satisfies both tests.
bool SwitchesOn(std::optional<int> last, int now) { return now > 0 && (!last || *last == 0); }

}  // namespace

UvLampSequences::UvLampSequences(UvLampPanel& panel, LampReadState& state,
                                 CVornDeviceInterface* device)
    : m_panel(panel), m_state(state), m_board(device) {}

// Leaves the state and the lamp display alone, which is why the auxiliary read can use it without
// losing the main lamps' values.
void UvLampSequences::ReportReadTimeout() {
    platform::MessageBox(platform::LoadStringRes(kStrLampStateFailed), std::string(),
                         platform::MB_ICONINFORMATION);
    m_panel.DisableActions();
}

void UvLampSequences::LampReadFailed() {
    ReportReadTimeout();
    m_state = LampReadState{};
    // An unanswered read shows no lamp state: a zero would read "OFF".
    const std::string blank = no_answer::Blank().toStdString();
    m_panel.ShowLamps(blank, blank);
}

// ---- reads -----------------------------------------------------------------

void UvLampSequences::RefreshLampState() {
    // A UVVersion other than 0 takes the five-level reads, and these pass their own scale
    // constant, not UVVersion.
    const int version = Param().UVVersion;
    if (!UvLampBoard::IsV3()) {
        if (version != 0)
            ReadLampStatus5Legacy();
        else
            QueryUvLampState();
        return;
    }
    const int c = Param().UVLedCtrlType;
    // Percents are read only on the PCIe V3 board with an LED lamp and control type 1 to 3; other
    // V3 setups read levels.
    if (Param().OutputInterface == kBoardPcieV3 && m_panel.LampTypeForReads() == 1 && c >= 1 &&
        c <= 3) {
        ReadLampPercentV3();
        return;
    }
    if (version != 0)
        ReadLampLevels5V3(true);
    else
        ReadLampLevelsV3(true);
}

// The state is stored before the early return, so a later apply can compare with the real mode
// even when the dialog cannot show it.
void UvLampSequences::ShowReadShutter(int code) {
    m_state.modeCode = code;
    m_state.shutter = uv_lamp::ModeCodeToShutter(code);
    if (code >= uv_lamp::kIntervalMode && !m_panel.ShowsIntervalMode()) return;
    m_panel.ShowShutter(*m_state.shutter);
}

// Converts the percents reported to level indexes, so a percent that is not on the scale shows as
// OFF. Applies pass setLists false to leave the level lists as the operator set them.
bool UvLampSequences::ReadLevels(int scaleVersion, bool setLists) {
    DeviceReplyBlock answer;
    if (!m_board.ReadStatus(kStatusWaitMs, answer)) {
        LampReadFailed();
        return false;
    }
    const int left = uv_lamp::PercentToLevel(scaleVersion, machine_reply::LampLeftPercent(answer));
    const int right = uv_lamp::PercentToLevel(scaleVersion, machine_reply::LampRightPercent(answer));
    m_panel.ShowLamps(uv_lamp::LevelStatus(scaleVersion, left),
                      uv_lamp::LevelStatus(scaleVersion, right));
    m_state.left = left;
    m_state.right = right;
    ShowReadShutter(machine_reply::LampModeCode(answer));
    if (setLists) m_panel.SetLevelLists(left, right);
    return true;
}

void UvLampSequences::ReadLampLevelsV3(bool setLists) { ReadLevels(kThreeLevelScale, setLists); }

void UvLampSequences::ReadLampLevels5V3(bool setLists) { ReadLevels(kFiveLevelScale, setLists); }

// Updates only the mode and shutter in m_state; the left and right levels there are left as they
// were, because percents have no level index.
void UvLampSequences::ReadLampPercentV3() {
    DeviceReplyBlock answer;
    if (!m_board.ReadStatus(kPercentWaitMs, answer)) return LampReadFailed();
    m_panel.ShowLamps(uv_lamp::PercentStatus(machine_reply::LampLeftPercent(answer)),
                      uv_lamp::PercentStatus(machine_reply::LampRightPercent(answer)));
    ShowReadShutter(machine_reply::LampModeCode(answer));
    if (Param().UVLedCtrlType != 2) return;
    // When this second read times out, the lamp percents shown above stay, and only the auxiliary
    // fields go blank.
    if (!m_board.ReadAuxStatus(kAuxWaitMs, answer)) {
        ReportReadTimeout();
        const std::string blank = no_answer::Blank().toStdString();
        m_panel.ShowAux(blank, blank, -1);
        return;
    }
    m_panel.ShowAux(uv_lamp::PercentStatus(machine_reply::AuxLeftPercent(answer)),
                    uv_lamp::PercentStatus(machine_reply::AuxRightPercent(answer)),
                    machine_reply::AuxModeCode(answer));
}

// The wait only tells that an answer came; the status byte is then fetched through machine_reply,
// so the order matters. True with an empty state means the board answered without a usable status.
bool UvLampSequences::ReadLegacy(bool fiveLevels) {
    if (!m_board.ReadLegacyStatus(kLegacyWaitMs)) {
        LampReadFailed();
        return false;
    }
    m_state = LampReadState{};
    m_state.statusByte = machine_reply::LegacyLampStatus();
    if (!m_state.statusByte) {
        // The board answered, but with no status this program reads: the
        // lamps show no level, and the lists stay as the operator set them.
        const std::string blank = no_answer::Blank().toStdString();
        m_panel.ShowLamps(blank, blank);
        return true;
    }
    const uv_lamp::LegacyStatus s = uv_lamp::DecodeLegacyStatus(*m_state.statusByte, fiveLevels);
    const int scale = fiveLevels ? kFiveLevelScale : kThreeLevelScale;
    if (fiveLevels) {
        // Five levels show the short list text, such as 50%, where three levels show the status
        // text, such as 40% POWER.
        const auto items = uv_lamp::Scale(scale);
        auto item = [&items](int i) {
            return i >= 0 && i < static_cast<int>(items.size())
                       ? std::string(items[static_cast<std::size_t>(i)].item)
                       : std::string();
        };
        m_panel.ShowLamps(item(s.left), item(s.right));
    } else {
        m_panel.ShowLamps(uv_lamp::LevelStatus(scale, s.left),
                          uv_lamp::LevelStatus(scale, s.right));
    }
    m_panel.SetLevelLists(s.left, s.right);
    m_state.left = s.left;
    m_state.right = s.right;
    // Kept as read, even when 3 is displayed as 2, so ApplyLegacy compares with the board's own
    // value.
    m_state.shutter = s.shutter;
    // The three-level byte's shutter value 3 shows as item 2.
    m_panel.ShowShutter(s.shutter > 2 ? 2 : s.shutter);
    if (fiveLevels) m_panel.SetShutterList(s.shutter);
    return true;
}

void UvLampSequences::QueryUvLampState() { ReadLegacy(false); }

void UvLampSequences::ReadLampStatus5Legacy() { ReadLegacy(true); }

// ---- applies ---------------------------------------------------------------

void UvLampSequences::ApplyLevelsV3On(int scaleVersion, bool fullPowerStep) {
    // Choices are copied before the read below, which updates the panel and must not alter what is
    // applied.
    const LampChoices c = m_panel.Choices();
    const int l = c.leftLevel;
    const int r = c.rightLevel;
    const int m = ModeCode(c.shutter);
    const int lp = uv_lamp::LevelPercent(scaleVersion, l);
    const int rp = uv_lamp::LevelPercent(scaleVersion, r);
    // Set before the read, so the globals hold the selection even when the board does not answer
    // or nothing needs sending.
    g_nUvLeftLevelSel = l;
    g_nUvRightLevelSel = r;
    g_nUvLeftPowerPct = lp;
    g_nUvRightPowerPct = rp;

    // The levels the apply starts from are the board's now: without them
    // nothing is sent.
    if (!ReadLevels(scaleVersion, false)) return;
    const LampReadState last = m_state;
    if (l == last.left && r == last.right && m == last.modeCode) return;

    if (c.lampType != 0) {
        m_board.SendPower(m, rp, lp);
    } else {
        // Example with three levels, left 1 to 2 and right 3 to 0: only left changes between on
        // levels, so the first frame carries right 0 and left 100, and after 1.5 s the second
        // carries right 0 and left 60.
        const bool leftChanges = ChangesBetweenOnLevels(last.left, l);
        const bool rightChanges = ChangesBetweenOnLevels(last.right, r);
        if (fullPowerStep && (leftChanges || rightChanges)) {
            m_board.SendPower(m, rightChanges ? 100 : rp, leftChanges ? 100 : lp);
            machine_wait::Pause(kFullPowerMs);
        }
        m_board.SendPower(m, rp, lp);
        // One lamp coming on from off is enough to make the whole apply wait.
        if (SwitchesOn(last.left, l) || SwitchesOn(last.right, r)) WaitLampWarmUp();
    }
    // Gives the board a second to take the new values before they are read back; the refresh also
    // sets the level lists.
    machine_wait::Pause(kSettleMs);
    RefreshLampState();
}

void UvLampSequences::ApplyLevelsV3() { ApplyLevelsV3On(kThreeLevelScale, true); }

void UvLampSequences::ApplyLevels5V3() { ApplyLevelsV3On(kFiveLevelScale, false); }

// Sends without reading first, so there is no early exit for unchanged values, and no full-power
// step or warm-up. The percents are masked before they reach the globals, which so match what is
// sent.
void UvLampSequences::ApplyPercentV3() {
    const LampChoices c = m_panel.Choices();
    const int m = ModeCode(c.shutter);
    const int left = c.leftPercent & 0xFF;
    const int right = c.rightPercent & 0xFF;
    g_nUvLeftPowerPct = left;
    g_nUvRightPowerPct = right;
    m_board.SendPower(m, right, left);
    if (Param().UVLedCtrlType == 2)
        m_board.SendAuxPower(c.rightAuxPercent, c.leftAuxPercent, uv_lamp::AuxModeCode(c.auxMode));
    machine_wait::Pause(kSettleMs);
    RefreshLampState();
}

void UvLampSequences::ApplyLegacy(bool fiveLevels) {
    // Copied first, since ReadLegacy sets the level lists to the board's values and would
    // overwrite the operator's choice.
    const LampChoices c = m_panel.Choices();
    const int l = c.leftLevel;
    const int r = c.rightLevel;
    const int s = c.shutter;
    const int flags = uv_lamp::LegacyLevelFlags(l, r, s, fiveLevels);
    g_nUvLeftLevelSel = l;
    g_nUvRightLevelSel = r;

    // Only the three-level path asks the board again; the five-level path compares with the state
    // an earlier read left. Unknown values equal no choice, so the commands are then sent.
    if (!fiveLevels && !ReadLegacy(false)) return;
    const LampReadState last = m_state;
    if (l == last.left && r == last.right && s == last.shutter) return;

    if (m_panel.LampTypeForReads() != 0) {
        m_board.SendLevelFlags(flags);
    } else {
        if (!fiveLevels) {
            // Starts from the byte read, so an unchanged lamp and the shutter keep their bits
            // during the step. From 0x07, left 2 and right 1, to level 1 on both: left becomes
            // full with 0x07 | 0x15 = 0x17, then the final flags are 0x03.
            int g = last.statusByte.value_or(0);
            if (ChangesBetweenOnLevels(last.left, l)) g |= 0x15;
            if (ChangesBetweenOnLevels(last.right, r)) g |= 0x2A;
            // Zero means nothing was lit and no lamp changes between on levels, so the step and
            // its pause are skipped.
            if (g != 0) {
                m_board.SendLevelFlags(g);
                machine_wait::Pause(kFullPowerMs);
            }
        }
        m_board.SendLevelFlags(flags);
        if (SwitchesOn(last.left, l) || SwitchesOn(last.right, r)) WaitLampWarmUp();
    }
    machine_wait::Pause(kLegacySettleMs);
    RefreshLampState();
}

void UvLampSequences::ApplyLevelsLegacy() { ApplyLegacy(false); }

void UvLampSequences::ApplyLevels5Legacy() { ApplyLegacy(true); }

// Geometry is applied before the power check, so it has taken effect even when this returns false.
// Protection time and lamp mode go out ahead of the power command.
bool UvLampSequences::ApplyLampPower() {
    m_panel.ApplyGeometry();
    const LampChoices c = m_panel.Choices();
    // 0 passes as off, 1 to 29 is refused and 30 is accepted. The check also runs when the lamps
    // are then set by level.
    auto belowMinimum = [](int percent) { return percent >= 1 && percent < kMinPower; };
    if (belowMinimum(c.leftPercent) || belowMinimum(c.rightPercent)) {
        platform::MessageBox(QCoreApplication::translate("UvLampSequences", "最小功率为30！").toStdString());
        return false;
    }
    const CGlobalParam& p = Param();
    m_board.SendProtectTime(c.protectTime);
    m_board.SendLampMode(uv_lamp::LampTypeCode(c.lampType, p.UVVersion, p.UVLedCtrlType));
    if (uv_lamp::IsPercentDriven(c.lampType, p.UVLedCtrlType))
        ApplyPercentV3();
    else if (p.UVVersion != 0)
        ApplyLevels5V3();
    else
        ApplyLevelsV3();
    return true;
}

// Blocks for at least 30 steps of 2 s, one minute in all.
void UvLampSequences::WaitLampWarmUp() {
    m_panel.BeginWarmUp();
    for (int i = 0; i < kWarmUpSteps; ++i) {
        m_panel.WarmUpProgress(i);
        const int64_t start = platform::Clock::NowMs();
        // Whole seconds are compared: 1999 ms still counts as 1 and keeps waiting, 2000 ms ends
        // the step.
        while ((platform::Clock::NowMs() - start) / 1000 < kWarmUpStepMs / 1000)
            machine_wait::Pause(50);
    }
    m_panel.WarmUpProgress(0);
    m_panel.EndWarmUp();
}
