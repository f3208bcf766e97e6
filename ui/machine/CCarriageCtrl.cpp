/*
 * Moves the carriage lift by motion commands and shows where it stands. The screen speaks
 * millimetres while the board counts steps, so m_position links the two: QueryTravel fills or
 * clears it, QueryHeight subtracts the board's count from it to show a height, and MoveToHeight
 * subtracts the wanted height from it to get a target. Plain moves are sent without waiting;
 * queries and measurements wait for an answer under a BusyScope. OnMaintenance raises a flag that
 * keeps the dialog open until OnLeaveMaintenance, and OnOK checks its fields before it writes the
 * store.
 */
#include "ui/machine/CCarriageCtrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/LiftSteps.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

// The lift's motion codes. 3240 raises and 3241 lowers, whatever the device
// header calls them: the board frames' direction byte says so.
constexpr int kLiftRaise = 3240;
constexpr int kLiftLower = 3241;
constexpr int kLiftStop = 3242;
// These two carry a distance in steps and differ in direction alone; kLiftMove and
// kLiftSetPosition carry a target instead, which MoveToHeight counts down from the travel.
constexpr int kLiftUpBy = 3243;
constexpr int kLiftDownBy = 3244;
constexpr int kLiftHeight = 3245;
constexpr int kLiftReset = 3247;
constexpr int kLiftTravel = 3249;
// Asks for the lift's travel, not its height: the height comes from kLiftHeight.
constexpr int kLiftQuery = 3251;
constexpr int kLiftMove = 3253;
constexpr int kLiftMaintenance = 3255;
constexpr int kLiftLeaveMaintenance = 3256;
constexpr int kLiftSetPosition = 3257;
constexpr int kDetectHeight = 3320;
constexpr int kMotionWidth = 32;
constexpr int kStrTravelFailed = 4153;
constexpr int kStrInMaintenance = 4154;

// Two decimals and no exponent, so 12.5 is shown as "12.50"; anything finer than 0.01 mm is lost
// in the text.
QString Mm(double v) { return QString::number(v, 'f', 2); }

QLineEdit* ReadOnly(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

}  // namespace

CCarriageCtrl::CCarriageCtrl(DialogFrame* frame, QWidget* parent) : MachineDialog(frame, parent) {
    CreateControls();
    const CGlobalParam& p = Param();
    // No device counts as answered here, so a dialog opened without a board gives no message:
    // QueryHeight then leaves early too. After a travel time-out the height is still asked, but
    // its own time-out is kept quiet.
    const bool travelAnswered = Device() == nullptr || QueryTravel();
    // A silent board is said once, whichever of the two queries found it.
    QueryHeight(travelAnswered);
    if (!travelAnswered) no_answer::Tell();
    m_autoDistance->setText(Mm(p.CarriageAutoUpDownDis));
    m_goTo->setText(Mm(p.CarriageSetPos));
    m_maintenanceHeight->setText(Mm(p.CarriageMaintenPos));
    // No control here edits this key: its integer part is held from the opening and OnOK writes it
    // back with the other settings.
    m_rollerYPos = static_cast<int>(p.RollerFlat_RollerYPos);
    m_detectBeforePrint->setChecked(p.CarriageAutoDetectHeight != 0);
    if (IsV3Board())
        for (QWidget* w : std::initializer_list<QWidget*>{m_maintain, m_return, m_maintenanceSet,
                                                          m_maintenanceHeight})
            w->setEnabled(false);
    // Must come after the fields are filled; taken earlier, the loading itself would count as a
    // change and OK would store.
    m_loaded.Remember(this);
}

CCarriageCtrl::~CCarriageCtrl() = default;

void CCarriageCtrl::CreateControls() {
    setWindowTitle(tr("小车升降控制"));
    auto* root = new QVBoxLayout(this);
    auto* manual = new QGroupBox(tr("手动控制"), this);
    auto* mg = new QHBoxLayout(manual);
    m_jogUp = new QPushButton(tr("上升"), this);
    m_jogDown = new QPushButton(tr("下降"), this);
    m_maintain = new QPushButton(tr("维护"), this);
    m_return = new QPushButton(tr("返回"), this);
    m_reset = new QPushButton(tr("复位"), this);
    for (QPushButton* b : {m_jogUp, m_jogDown, m_maintain, m_return, m_reset}) mg->addWidget(b);
    root->addWidget(manual);

    auto* automatic = new QGroupBox(tr("自动控制"), this);
    auto* ag = new QGridLayout(automatic);
    // The key name decides which limits apply, and OnMoveBy and OnOK pass the same name again when
    // they read the edit; the three must stay alike.
    m_autoDistance = machine_fields::KeyEdit(this, "CarriageAutoUpDownDis");
    m_up = new QPushButton(tr("上升"), this);
    m_down = new QPushButton(tr("下降"), this);
    m_goTo = machine_fields::KeyEdit(this, "CarriageSetPos");
    m_goToSet = new QPushButton(tr("设置"), this);
    machine_fields::Row(ag, 0, {new QLabel(tr("自动移动距离(mm)"), this), m_autoDistance, m_up, m_down});
    machine_fields::Row(ag, 1, {new QLabel(tr("走到指定位置(mm)"), this), m_goTo, m_goToSet});
    root->addWidget(automatic);

    auto* info = new QGroupBox(tr("定位信息"), this);
    auto* ig = new QGridLayout(info);
    m_travel = ReadOnly(this);
    m_detectTravel = new QPushButton(tr("检测行程"), this);
    m_current = ReadOnly(this);
    m_query = new QPushButton(tr("查询位置"), this);
    m_maintenanceHeight = machine_fields::KeyEdit(this, "CarriageMaintenPos");
    m_maintenanceSet = new QPushButton(tr("设置"), this);
    m_detectHeight = new QPushButton(tr("自动测高"), this);
    m_detectBeforePrint = new QCheckBox(tr("打印前测高(原点打印时有效)"), this);
    machine_fields::Row(ig, 0, {new QLabel(tr("小车行程(mm)"), this), m_travel, m_detectTravel});
    machine_fields::Row(ig, 1, {new QLabel(tr("当前位置(mm)"), this), m_current, m_query});
    machine_fields::Row(ig, 2, {new QLabel(tr("维护位置高度(mm)"), this), m_maintenanceHeight,
                                m_maintenanceSet});
    machine_fields::Row(ig, 3, {m_detectHeight, m_detectBeforePrint});
    root->addWidget(info);

    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    root->addLayout(bottom);

    // The jog runs while the button is held, so it needs pressed and released: clicked comes only
    // once the button is up again. The jog command has no distance, and the stop sent on release
    // is what ends it.
    connect(m_jogUp, &QPushButton::pressed, this, [this] { OnJog(true); });
    connect(m_jogDown, &QPushButton::pressed, this, [this] { OnJog(false); });
    connect(m_jogUp, &QPushButton::released, this, [this] { OnJogStop(); });
    connect(m_jogDown, &QPushButton::released, this, [this] { OnJogStop(); });
    connect(m_maintain, &QPushButton::clicked, this, [this] { OnMaintenance(); });
    connect(m_return, &QPushButton::clicked, this, [this] { OnLeaveMaintenance(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnMoveBy(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMoveBy(false); });
    connect(m_goToSet, &QPushButton::clicked, this, [this] { OnGoTo(); });
    connect(m_maintenanceSet, &QPushButton::clicked, this, [this] { OnSetMaintenanceHeight(); });
    connect(m_query, &QPushButton::clicked, this, [this] { OnQueryPosition(); });
    connect(m_detectTravel, &QPushButton::clicked, this, [this] { OnDetectTravel(); });
    connect(m_detectHeight, &QPushButton::clicked, this, [this] { OnDetectHeight(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Read from the store at each call. Steps times this gives millimetres: 20000 steps at 0.01 are
// 200 mm.
double CCarriageCtrl::MmPerStep() const { return Param().CarriageMmPerPulse; }

// Sends and returns at once, with no answer awaited; without a device the command is dropped
// silently.
void CCarriageCtrl::Motion(int code, int value) {
    if (CVornDeviceInterface* device = Device()) device->SendMotionCommand(code, value, kMotionWidth);
}

// Returns true just when the board answered. Without a device it leaves the field and m_position
// as they are.
bool CCarriageCtrl::QueryTravel() {
    CVornDeviceInterface* device = Device();
    if (!device) return false;
    bool answered = false;
    {
        BusyScope busy(*this);
        // Set up before the command goes out, so that a quick answer finds the wait in place. The
        // answer has to be taken inside this block, because it goes with the wait.
        ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisLiftTravel}};
        answered = machine_wait::SendAndWait(reply.Event(), kReplyWaitMs,
                                             [&] { device->SendMotionCommand(kLiftQuery, 0, kMotionWidth); });
        if (answered) m_position = machine_reply::LiftPosition(reply.Answer());
    }
    if (!answered) {
        // A travel shown before is no longer known to be the lift's.
        m_position.reset();
        m_travel->setText(no_answer::Blank());
        return false;
    }
    m_travel->setText(Mm(*m_position * MmPerStep()));
    return true;
}

// The height is asked only once the travel is known. A silent height query gives its own message,
// so each path has one at most.
bool CCarriageCtrl::ReadTravelAndHeight() {
    if (QueryTravel()) return QueryHeight();
    m_current->setText(no_answer::Blank());
    no_answer::Tell();
    return false;
}

// Returns true just when a height was shown; an answer that cannot be turned into one, for want of
// a travel, leaves the field unchanged.
bool CCarriageCtrl::QueryHeight(bool tellNoAnswer) {
    CVornDeviceInterface* device = Device();
    if (!device) return false;
    bool answered = false;
    int32_t height = 0;
    {
        BusyScope busy(*this);
        ReplyWait reply{MSG_LIFT_POSITION};
        answered = machine_wait::SendAndWait(reply.Event(), kReplyWaitMs,
                                             [&] { device->SendMotionCommand(kLiftHeight, 0, kMotionWidth); });
        if (answered) height = machine_reply::LiftHeight(reply.Answer());
    }
    if (!answered) {
        // The position shown before is no longer the lift's.
        m_current->setText(no_answer::Blank());
        if (tellNoAnswer) no_answer::Tell();
        return false;
    }
    // The height is counted from the lift's position: without it, or at 0,
    // there is none to show.
    if (!m_position || *m_position == 0) return false;
    // The cast comes before the subtraction because m_position is unsigned and would wrap when the
    // count is the larger. With a travel of 20000 and 0.01 mm a step, a count of 5000 shows
    // 150.00; a count of 20500 gives -5 and is shown as 0.00.
    const double mm = (static_cast<double>(*m_position) - height) * MmPerStep();
    m_current->setText(Mm(mm < 0 ? 0 : mm));
    return true;
}

void CCarriageCtrl::OnJog(bool up) { Motion(up ? kLiftRaise : kLiftLower, 0); }
void CCarriageCtrl::OnJogStop() { Motion(kLiftStop, 0); }
void CCarriageCtrl::OnReset() { Motion(kLiftReset, 0); }

// A relative move: the distance goes out as a positive number of steps and the code gives the
// direction. 5 mm at 0.01 mm a step is 500 either way. It needs no known travel, which merely
// narrows the range accepted.
void CCarriageCtrl::OnMoveBy(bool up) {
    double mm = 0;
    if (!ReadMoveHeight(m_autoDistance, "CarriageAutoUpDownDis", &mm)) return;
    const auto steps = lift_steps::Steps(mm, MmPerStep());
    // When no step count can be had and the step size is not positive, nothing is sent and nothing
    // is said. The refusal below passes its limits in steps with the step size beside them: at
    // 0.01 mm the upper one is 21474836.47 mm.
    if (steps) {
        Motion(up ? kLiftUpBy : kLiftDownBy, *steps);
    } else if (MmPerStep() > 0) {
        // More steps than a frame carries.
        machine_fields::Refuse(m_autoDistance, {0.0, static_cast<double>(INT32_MAX)}, MmPerStep());
    }
}

void CCarriageCtrl::OnMaintenance() {
    // Follows the button, not an answer of the board: from here OnOK and reject keep the dialog
    // open until OnLeaveMaintenance clears the flag.
    m_maintenance = true;
    Motion(kLiftMaintenance, 0);
}

void CCarriageCtrl::OnLeaveMaintenance() {
    // A return counts only after a maintenance move begun in this dialog, since the flag starts
    // false at each opening.
    if (!m_maintenance) return;
    Motion(kLiftLeaveMaintenance, 0);
    m_maintenance = false;
}

// The reverse of QueryHeight's sum: with a travel of 20000 and 0.01 mm a step, 50 mm is 5000 steps
// and the value sent is 15000. Every condition that stops the move returns without a message.
void CCarriageCtrl::MoveToHeight(int code, double mm) {
    if (!m_position || *m_position == 0) return;
    const auto steps = lift_steps::Steps(mm, MmPerStep());
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    // The last test keeps the subtraction from wrapping; a target equal to the travel passes and
    // sends 0.
    if (!steps || *steps < 0 || *m_position < static_cast<uint32_t>(*steps)) return;
    Motion(code, static_cast<int>(*m_position - static_cast<uint32_t>(*steps)));
}

bool CCarriageCtrl::ReadMoveHeight(QLineEdit* edit, const char* key, double* mm) const {
    // Starts from the key's own limits and narrows them by the travel: 20000 steps at 0.01 mm
    // leave at most 0 to 200 mm. A travel of 0 is treated like an unknown one and narrows nothing.
    machine_fields::Range range = machine_fields::KeyRange(key);
    if (m_position && *m_position != 0 && MmPerStep() > 0)
        range = range.And({0.0, static_cast<double>(*m_position) * MmPerStep()});
    return machine_fields::EditDouble(edit, mm, range);
}

void CCarriageCtrl::OnGoTo() {
    double mm = 0;
    if (ReadMoveHeight(m_goTo, "CarriageSetPos", &mm)) MoveToHeight(kLiftMove, mm);
}

// Sends the same kind of target as OnGoTo under another code. The typed height reaches the board
// here and the store only through OnOK.
void CCarriageCtrl::OnSetMaintenanceHeight() {
    double mm = 0;
    if (ReadMoveHeight(m_maintenanceHeight, "CarriageMaintenPos", &mm))
        MoveToHeight(kLiftSetPosition, mm);
}

// The height is counted from the lift's travel: one the board did not tell
// at the opening (silent then) is asked again first, so that a board that
// answers now shows the height as at an opening on an answering board.
void CCarriageCtrl::OnQueryPosition() {
    if (!m_position || *m_position == 0)
        ReadTravelAndHeight();
    else
        QueryHeight();
}

void CCarriageCtrl::OnDetectTravel() {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    bool done = false;
    {
        BusyScope busy(*this);
        // The end of the measurement is told by a shared event that brings no value, hence the new
        // query afterwards. The wait may last 200 seconds, so BoardGone is handed in to let it end
        // sooner when the board is lost.
        done = machine_wait::SendAndWait(
            g_evtTravelCheckDone, kTravelWaitMs,
            [&] { device->SendMotionCommand(kLiftTravel, 0, kMotionWidth); }, [this] { return BoardGone(); });
    }
    // On failure the travel and both fields stay as they were before the attempt.
    if (!done) {
        platform::MessageBox(platform::LoadStringRes(kStrTravelFailed), std::string(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The travel just measured is the one the heights count from: shown,
    // with the height, as the board tells them now.
    ReadTravelAndHeight();
}

void CCarriageCtrl::OnDetectHeight() {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    // Keeps a second detection from being started during a wait of up to 150 seconds; both
    // outcomes reach the line that enables the button again.
    m_detectHeight->setEnabled(false);
    bool answered = false;
    // Only an answered 0 brings up the error text. Starting at 1 keeps a missing answer apart from
    // it, and that case gets the no-answer message instead.
    int result = 1;
    {
        BusyScope busy(*this);
        ReplyWait reply{MSG_HEIGHT_DETECTED};
        answered = machine_wait::SendAndWait(reply.Event(), kDetectWaitMs,
                                             [&] { device->SendMotionCommand(kDetectHeight, 0, kMotionWidth); });
        if (answered) result = machine_reply::HeightDetectResult(reply.Answer());
    }
    if (answered && result == 0)
        platform::MessageBox(platform::LoadStringRes(platform::text::kDetectError), std::string(), platform::MB_OK);
    if (!answered) no_answer::Tell();
    m_detectHeight->setEnabled(true);
}

void CCarriageCtrl::OnOK() {
    if (m_maintenance) {
        platform::MessageBox(platform::LoadStringRes(kStrInMaintenance), std::string(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // With nothing changed the dialog closes without reading its fields. Their texts are rounded
    // to two decimals, so reading them back could alter a finer stored value.
    if (!m_loaded.AnyChanged(this)) {
        accept();
        return;
    }
    CGlobalParam& p = Param();
    // The three values are collected in locals and stored only when all of them pass; a refused
    // one leaves the store untouched and the dialog open.
    double autoDistance = p.CarriageAutoUpDownDis;
    double setPos = p.CarriageSetPos;
    double maintenancePos = p.CarriageMaintenPos;
    using machine_fields::KeyRange;
    if (!machine_fields::EditDouble(m_autoDistance, &autoDistance, KeyRange("CarriageAutoUpDownDis")) ||
        !machine_fields::EditDouble(m_goTo, &setPos, KeyRange("CarriageSetPos")) ||
        !machine_fields::EditDouble(m_maintenanceHeight, &maintenancePos, KeyRange("CarriageMaintenPos")))
        return;
    {
        // The lock covers the five assignments and is released at the end of the block, before
        // SaveParam runs.
        const auto write = StoreLock::Write();
        p.CarriageAutoUpDownDis = autoDistance;
        p.CarriageSetPos = setPos;
        p.CarriageMaintenPos = maintenancePos;
        p.RollerFlat_RollerYPos = m_rollerYPos;
        p.CarriageAutoDetectHeight = m_detectBeforePrint->isChecked() ? 1 : 0;
    }
    p.SaveParam();
    accept();
}

// Qt brings the Escape key and the window's close button here as well as Cancel, so none of them
// gets round the maintenance check.
void CCarriageCtrl::reject() {
    if (m_maintenance) {
        platform::MessageBox(platform::LoadStringRes(kStrInMaintenance), std::string(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    MachineDialog::reject();
}
