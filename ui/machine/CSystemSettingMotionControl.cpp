/*
 * Moves the page's values between the parameter store, the working copy in m_values and the
 * controls, and trades compensations and speeds with the board. Loading runs store, m_values,
 * controls; storing runs the other way and ends by sending the manual speeds. Query and set
 * handlers work on m_values through m_exchange and turn its outcome into message boxes and edit
 * texts. The control map and the bindings are filled by CreateControls, so handlers that reach
 * controls need it to have run.
 */
#include "ui/machine/CSystemSettingMotionControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/qt/PropertySheet.h"
#include "ui/common/DialogFrame.h"
#include "ui/machine/CDialogUpgradeHardware.h"
#include "ui/machine/CSystemSettingBasic.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MotionPageIds.h"

using namespace motion_page;

namespace {

constexpr int kStringSetFailed = 4159;
constexpr int kMotionReplyMs = 500;
constexpr int kManualSpeedCode = 6;

std::string ResText(int id) { return platform::LoadStringRes(id); }

void Box(const std::string& text) {
    platform::MessageBox(text, "", platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

// m_exchange is built from m_pFrame and m_pParam, so both must stay declared before it in the
// class. The frame may be null; the methods below test it before use.
CSystemSettingMotionControl::CSystemSettingMotionControl(DialogFrame* frame, QWidget* parent)
    : PropertyPage(tr("高级控制设置"), parent),
      m_pFrame(frame),
      m_pParam(CGlobalParam::GetInstance()),
      m_exchange(frame, m_pParam) {}

CSystemSettingMotionControl::~CSystemSettingMotionControl() = default;

// Gives null for an id that was not registered, which includes every id before CreateControls.
// Several callers use the result unchecked, so an id they name must be in the map.
QWidget* CSystemSettingMotionControl::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// Null as well when the id belongs to another kind of widget, such as a combo box.
QLineEdit* CSystemSettingMotionControl::Edit(int id) const {
    return qobject_cast<QLineEdit*>(Control(id));
}

QPushButton* CSystemSettingMotionControl::Button(int id) const {
    return qobject_cast<QPushButton*>(Control(id));
}

bool CSystemSettingMotionControl::OnInitDialog() {
    LoadValues();
    return true;
}

bool CSystemSettingMotionControl::OnApply() { return StoreValues(); }

// Prefers what the basic page, page 0 of the sheet, reports. Without a sheet, or with another page
// in that place, the store's current printer decides.
QString CSystemSettingMotionControl::ModelName() const {
    platform::qt::PropertySheet* sheet = m_pFrame ? m_pFrame->SystemSheet() : nullptr;
    if (!sheet) sheet = GetParentSheet();
    if (sheet)
        if (auto* basic = dynamic_cast<CSystemSettingBasic*>(sheet->GetPage(0)))
            return basic->ModelName();
    return QString::fromStdString(m_pParam->CurrentPrinterName());
}

// One place for what is enabled: the groups a machine kind has, and the
// waveform tools of its heads.
void CSystemSettingMotionControl::ApplyEnableRules() {
    // Starts from everything enabled, so that a second run for another model does not keep what
    // the first one disabled. The rules below therefore only ever take away.
    for (const auto& [id, w] : m_controls) w->setEnabled(true);
    const auto disable = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (QWidget* w = Control(id)) w->setEnabled(false);
    };
    disable({kXPulse, kYPulse, kCarriagePulse});
    for (int id : kHiddenIds) disable({id});
    const QString model = ModelName();
    // An odd PrintVer keeps the Y and Z groups, and the model prefix decides between beam and
    // carriage: "QW" loses the beam controls, "QX" and "QZ" the carriage ones. An even one loses
    // all of these together with the Y speeds, whatever the model.
    if (m_pParam->PrintVer % 2 != 0) {
        if (model.startsWith("QW"))
            disable({kBeamUp, kBeamDown, kBeamQuery, kBeamSet});
        else if (model.startsWith("QX") || model.startsWith("QZ"))
            disable({kCarriageUp, kCarriageDown, kCarriageQuery, kCarriageSet});
    } else {
        disable({kYFront,       kYBehind,       kYQuery,      kYSet,        kBeamPulse,
                 kBeamUp,       kBeamDown,      kBeamQuery,   kBeamSet,     kCarriageUp,
                 kCarriageDown, kCarriageQuery, kCarriageSet, kZLeft,       kZRight,
                 kZHeight,      kZQuery,        kZSet,        kYSpeedQuery, kYSpeedSet});
        for (int i = 0; i < MotionPageValues::kYSpeeds; ++i) disable({kYSpeedFirst + i});
    }
    // The names must match exactly; with any other manufacturer both waveform buttons stay
    // disabled.
    const std::string& head = m_pParam->HeadManufacturer;
    const bool kyocera = head == "Kyocera-KJ4A";
    const bool ricoh = head == "Ricoh Gen5" || head == "Ricoh Gen6";
    Control(kKyoWave)->setEnabled(kyocera);
    Control(kRicohWave)->setEnabled(ricoh);
}

void CSystemSettingMotionControl::LoadValues() {
    // Load is handed the lengths of the two lists. Before the controls exist, 3 and 4 stand in for
    // them and must match the entries CreateOptionGroup adds.
    const int stayItems = IsCreated() ? qobject_cast<QComboBox*>(Control(kStay))->count() : 3;
    const int ledItems = IsCreated() ? qobject_cast<QComboBox*>(Control(kLedType))->count() : 4;
    m_values.Load(*m_pParam, stayItems, ledItems);
    if (!IsCreated()) return;
    ApplyEnableRules();
    m_binder.Load();
}

// A value the binder refuses ends the call before the store is written or a command sent, and
// OnApply passes the false on. Without controls, m_values is stored as it was loaded.
bool CSystemSettingMotionControl::StoreValues() {
    if (IsCreated() && !m_binder.Store()) return false;
    m_values.Store(*m_pParam);
    // The manual jog speeds take effect at once; nothing is awaited.
    if (CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr) {
        // Reads the speeds back from the store, so this has to follow m_values.Store.
        device->SendCommand(CMD_SET_Y_SPEED, kManualSpeedCode, m_pParam->HandSpeedY, -1, -1, 0);
        device->SendCommand(CMD_SET_X_SPEED, kManualSpeedCode, m_pParam->HandSpeedX, -1, -1, 0);
    }
    return true;
}

void CSystemSettingMotionControl::ShowOutcome(const MotionOutcome& outcome) const {
    if (outcome.message != 0) Box(ResText(outcome.message));
}

void CSystemSettingMotionControl::OnQueryCompensation(MotionGroup group) {
    const CompensationIds& ids = kCompensationIds[static_cast<int>(group)];
    if (!m_pFrame || m_pFrame->MachineState() != 2) {
        Box(ResText(4156));
        return;
    }
    // Emptied before the exchange, so that after a failed query no old number can be taken for the
    // board's answer.
    Edit(ids.first)->clear();
    Edit(ids.second)->clear();
    auto& pair = m_values.compensation[static_cast<std::size_t>(group)];
    const MotionOutcome outcome = m_exchange.QueryCompensation(group, pair[0], pair[1]);
    if (outcome.abandoned) return;
    if (outcome.message != 0) {
        ShowOutcome(outcome);
        return;
    }
    Edit(ids.first)->setText(QString::number(pair[0]));
    Edit(ids.second)->setText(QString::number(pair[1]));
}

void CSystemSettingMotionControl::OnSetCompensation(MotionGroup group) {
    QPushButton* set = Button(kCompensationIds[static_cast<int>(group)].set);
    // Disabled for the length of the exchange, so a second click cannot start another one
    // meanwhile.
    set->setEnabled(false);
    // The button comes back whatever happens, so that a lost board or a
    // refused value never leaves the page without it.
    if (m_pFrame && m_pFrame->MachineState() == 2 && !m_binder.Store()) {
        set->setEnabled(true);
        return;
    }
    auto& pair = m_values.compensation[static_cast<std::size_t>(group)];
    const MotionOutcome outcome = m_exchange.SetCompensation(group, pair[0], pair[1]);
    // Rewrites the controls from m_values before the message box opens, so the user reads the
    // message beside the values the page now holds.
    if (outcome.message == 4157) m_binder.Load();
    ShowOutcome(outcome);
    set->setEnabled(true);
}

void CSystemSettingMotionControl::OnQuerySpeeds(bool yTable) {
    if (!m_pFrame || m_pFrame->MachineState() != 2) {
        Box(ResText(4156));
        return;
    }
    const int first = yTable ? kYSpeedFirst : kXSpeedFirst;
    const int count = yTable ? MotionPageValues::kYSpeeds : MotionPageValues::kXSpeeds;
    for (int i = 0; i < count; ++i) Edit(first + i)->clear();
    std::vector<int>& speeds = yTable ? m_values.ySpeeds : m_values.xSpeeds;
    const MotionOutcome outcome = m_exchange.QuerySpeeds(yTable, speeds);
    if (outcome.abandoned) return;
    if (outcome.message != 0) {
        ShowOutcome(outcome);
        return;
    }
    for (int i = 0; i < count; ++i)
        Edit(first + i)->setText(QString::number(speeds[static_cast<std::size_t>(i)]));
    // setText does not emit textEdited, so the handlers that mark typed changes stay silent and
    // the page has to be marked here.
    SetModified(true);
}

void CSystemSettingMotionControl::OnSetSpeeds(bool yTable) {
    if (!m_pFrame || m_pFrame->MachineState() != 2) {
        Box(ResText(4156));
        return;
    }
    // The binder covers the whole page, so a refused value in any bound field stops this too, not
    // just one in the speed table.
    if (!m_binder.Store()) return;
    const std::vector<int>& speeds = yTable ? m_values.ySpeeds : m_values.xSpeeds;
    QPushButton* set = Button(yTable ? kYSpeedSet : kXSpeedSet);
    // The whole table is checked before the first speed goes out, so one value out of range means
    // nothing is sent. Both limits are themselves allowed.
    for (int speed : speeds)
        if (speed < MotionExchange::kSpeedMin || speed > MotionExchange::kSpeedMax) {
            Box(ResText(4157));
            return;
        }
    set->setEnabled(false);
    const MotionOutcome outcome = m_exchange.SetSpeeds(yTable, speeds);
    // An index of 0 or more names the speed that failed: index 3 of the X table gives "X3" plus
    // the failure text, matching the edit's label, and empties that edit.
    if (outcome.failedIndex >= 0) {
        // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict)
        // about a literal + temporary string.
        std::string text = yTable ? "Y" : "X";
        text += std::to_string(outcome.failedIndex);
        text += ResText(kStringSetFailed);
        Box(text);
        Edit((yTable ? kYSpeedFirst : kXSpeedFirst) + outcome.failedIndex)->clear();
    } else {
        ShowOutcome(outcome);
    }
    set->setEnabled(true);
}

void CSystemSettingMotionControl::OnKyoceraWave() {
    // Until an opener is set the click does nothing.
    if (m_waveOpener) m_waveOpener(this, "Kyocera");
}

void CSystemSettingMotionControl::OnRicohWave() {
    if (m_waveOpener) m_waveOpener(this, "Ricoh");
}

void CSystemSettingMotionControl::OnHardwareUpgrade() {
    CDialogUpgradeHardware dialog(m_pFrame, nullptr);
    dialog.DoModal();
}

void CSystemSettingMotionControl::OnSetMinCarriageHeight() {
    QLineEdit* edit = Edit(kMinHeight);
    double mm = 0;
    if (!machine_fields::EditDouble(edit, &mm)) return;
    if (mm < 0) mm = 0;
    const double factor = m_pParam->CarriageMmPerPulse;
    // Written as a negation so that NaN is turned away along with zero and negative factors; the
    // division below needs a positive one.
    if (!(factor > 0)) {
        Box(ResText(4157));
        return;
    }
    // The height goes out in the 16 bits of the accessory frame: a height
    // beyond them would reach the board as another height.
    const machine_fields::Range sent = machine_fields::FrameRange(CMD_ACCESSORY_PARAM, 3);
    // Whole pulses, rounded down: 10.3 mm at 0.5 mm per pulse is 20.6, sent as 20. The result
    // stays a double until the range check, since converting a double too large for int is
    // undefined.
    const double exact = std::trunc(mm / factor);
    if (!sent.Holds(exact)) {
        machine_fields::Refuse(edit, sent, factor);
        return;
    }
    const int pulses = static_cast<int>(exact);
    // Both questions need an OK; any other answer to either leaves before anything is sent.
    for (int question : {62525, 62526})
        if (platform::MessageBox(ResText(question), "", platform::MB_OKCANCEL | platform::MB_ICONQUESTION) !=
            platform::IDOK)
            return;
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    // Must come before the send: a reply left from an earlier command would end the wait at once,
    // and a reset after sending could wipe out a quick answer.
    g_evtMotionParamReply.Reset();
    if (device) device->SendCommand(CMD_ACCESSORY_PARAM, 4, 6, pulses, -1, 0);
    // Without a device the wait is skipped and the failure text appears at once.
    const bool set = device && platform::WaitPumping(g_evtMotionParamReply, kMotionReplyMs);
    platform::MessageBox((set ? tr("成功") : tr("失败！超时")).toStdString(), "", platform::MB_OK);
}
