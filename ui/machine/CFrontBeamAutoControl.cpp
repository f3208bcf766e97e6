/*
 * Drives the front beam by command and edits the settings for its use during printing. Most button
 * actions send a command and then query the beam, so the state line shows what the board reports
 * and not what was requested. Jogging differs: it starts when the button is pressed and stops when
 * it is released, with no query. The three number fields pass through CheckLimits before anything
 * is stored, both for automatic positioning, which stores only the thickness, and for OK, which
 * stores the print settings too.
 */
#include "ui/machine/CFrontBeamAutoControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldRefusal.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

// The front beam's commands; the older board has them only.
constexpr int kJogUp = 3055;
constexpr int kJogDown = 3056;
constexpr int kStop = 3057;
constexpr int kQuery = 3060;
constexpr int kPosition = 3061;

constexpr int kStrLowered = 25;
constexpr int kStrRaised = 258;
constexpr int kStrUnknown = 260;
constexpr int kStrInitial = 261;
constexpr int kStrLowerFirst = 262;
// The state codes QueryBeam tells apart. A code other than these three is shown as unknown.
constexpr int kStateLowered = 0;
constexpr int kStateInitial = 254;
constexpr int kStateRaised = 255;
// The beam wheel rests this far above the media it presses, in mm.
constexpr int kWheelAllowance = 6;

using Limit = machine_fields::Range;
// These limits serve twice, when the edits are created and again in CheckLimits, so changing one
// here changes both.
constexpr Limit kThickness{0, 40};
constexpr Limit kLowerAfter{0, 500};
constexpr Limit kStepBefore{0, 800};

QString Str(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }

}  // namespace

// The stored settings are shown first and then the beam is asked, which can hold up the opening
// for as long as kQueryWaitMs when the board stays silent.
CFrontBeamAutoControl::CFrontBeamAutoControl(DialogFrame* frame, QWidget* parent)
    : MachineDialog(frame, parent) {
    CreateControls();
    const CGlobalParam& p = Param();
    m_thickness->setText(QString::number(p.MediaPly));
    m_lowerAfter->setText(QString::number(p.DisBetweenBeamAndMedia));
    m_autoControl->setChecked(p.IfAutoControl != 0);
    m_stepBefore->setText(QString::number(p.DisBeforePrint));
    QueryBeam();
    m_loaded.Remember(this);
}

CFrontBeamAutoControl::~CFrontBeamAutoControl() = default;

void CFrontBeamAutoControl::CreateControls() {
    setWindowTitle(tr("前压梁自动控制"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // This text is only a start value: the query at the end of the constructor replaces it in
    // every case.
    m_state = new QLabel(tr("静态"), this);
    m_raise = new QPushButton(tr("抬起压梁"), this);
    m_lower = new QPushButton(tr("落下压梁"), this);
    top->addWidget(new QLabel(tr("压梁当前状态"), this));
    top->addWidget(m_state);
    top->addWidget(m_raise);
    top->addWidget(m_lower);
    root->addLayout(top);

    auto* automatic = new QGroupBox(tr("自动定位"), this);
    auto* ag = new QHBoxLayout(automatic);
    m_thickness = machine_fields::IntEdit(this, kThickness);
    m_position = new QPushButton(tr("定位"), this);
    ag->addWidget(new QLabel(tr("介质厚度(mm)"), this));
    ag->addWidget(m_thickness);
    ag->addWidget(m_position);
    root->addWidget(automatic);

    auto* manual = new QGroupBox(tr("手动定位"), this);
    auto* mg = new QGridLayout(manual);
    m_jogUp = new QPushButton(tr("上升"), this);
    m_jogDown = new QPushButton(tr("下降"), this);
    m_manualPosition = new QPushButton(tr("定位"), this);
    auto* note = new QLabel(tr("请首先使前压梁处于落下状态后再进行调整并定位"), this);
    note->setWordWrap(true);
    machine_fields::Row(mg, 0, {m_jogUp, m_jogDown, m_manualPosition});
    mg->addWidget(note, 1, 0, 1, 3);
    root->addWidget(manual);

    auto* printing = new QGroupBox(tr("打印中控制"), this);
    auto* pg = new QGridLayout(printing);
    m_autoControl = new QCheckBox(tr("打印中自动控制横梁"), this);
    m_lowerAfter = machine_fields::IntEdit(this, kLowerAfter);
    m_stepBefore = machine_fields::IntEdit(this, kStepBefore);
    pg->addWidget(m_autoControl, 0, 0, 1, 3);
    machine_fields::Row(pg, 1, {new QLabel(tr("打印"), this), m_lowerAfter,
                                new QLabel(tr("mm后落下压梁"), this)});
    // The field stands inside its sentence: a refusal names it by the whole.
    platform::qt::FieldRefusal::SetCaption(m_lowerAfter, tr("打印") + QStringLiteral(" … ") + tr("mm后落下压梁"));
    machine_fields::Row(pg, 2, {new QLabel(tr("打印前先步进"), this), m_stepBefore,
                                new QLabel(QStringLiteral("mm"), this)});
    root->addWidget(printing);

    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    root->addLayout(bottom);

    connect(m_raise, &QPushButton::clicked, this, [this] { OnRaise(); });
    connect(m_lower, &QPushButton::clicked, this, [this] { OnLower(); });
    connect(m_position, &QPushButton::clicked, this, [this] { OnAutoPosition(); });
    connect(m_manualPosition, &QPushButton::clicked, this, [this] { OnManualPosition(); });
    // Pressed and released are used instead of clicked, so that the beam moves while the button is
    // held and gets its stop command on letting go.
    connect(m_jogUp, &QPushButton::pressed, this, [this] { OnJog(true); });
    connect(m_jogDown, &QPushButton::pressed, this, [this] { OnJog(false); });
    connect(m_jogUp, &QPushButton::released, this, [this] { OnJogStop(); });
    connect(m_jogDown, &QPushButton::released, this, [this] { OnJogStop(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Sends without waiting for a reply and ignores the result. Without a device it does nothing, so
// the handlers need no check of their own.
void CFrontBeamAutoControl::Send(int code, int p1) {
    if (CVornDeviceInterface* device = Device()) device->SendCommand(code, p1, -1, -1, -1, 0);
}

// Sets the state line and returns the same finding as a value, which OnManualPosition uses for its
// decision. Only the lowered and raised codes give a definite result.
int CFrontBeamAutoControl::QueryBeam() {
    CVornDeviceInterface* device = Device();
    bool answered = false;
    bool asked = false;
    if (device) {
        BusyScope busy(*this);
        // The beam answers with its own axis's code.
        ReplyWait reply{MSG_BEAM_POSITION};
        // A board without the beam's commands sends nothing: no answer can
        // come, so there is nothing to wait for.
        asked = device->SendCommand(kQuery, -1, -1, -1, -1, 0) > 0;
        if (asked) answered = machine_wait::Wait(reply.Event(), kQueryWaitMs);
    }
    // A board that was asked and did not answer is said in the state line.
    if (asked && !answered) {
        m_state->setText(no_answer::StatusText());
        return kUnknown;
    }
    // Reached with an answer, or when nothing was asked because there is no device or the board
    // does not take the command. The latter shows as unknown, not as a missing answer.
    const int state = answered ? machine_reply::FrontBeamState() : machine_reply::kBeamStateUnknown;
    switch (state) {
        case kStateLowered:
            m_state->setText(Str(kStrLowered));
            return kLowered;
        case kStateInitial:
            m_state->setText(Str(kStrInitial));
            // The initial state has its own text but counts as unknown, so manual positioning
            // refuses it like any state other than lowered.
            return kUnknown;
        case kStateRaised:
            m_state->setText(Str(kStrRaised));
            return kRaised;
        default:
            m_state->setText(Str(kStrUnknown));
            return kUnknown;
    }
}

// Fills the array in a fixed order that the callers index by: 0 thickness, 1 the distance before
// lowering, 2 the step before printing. It stops at the first refused field and leaves the later
// entries unread, so the values may be used only after true.
bool CFrontBeamAutoControl::CheckLimits(std::array<int, 3>& values) {
    const struct {
        QLineEdit* edit;
        Limit limit;
    } fields[] = {{m_thickness, kThickness}, {m_lowerAfter, kLowerAfter}, {m_stepBefore, kStepBefore}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!machine_fields::EditInt(fields[i].edit, &values[i], fields[i].limit)) return false;
    }
    return true;
}

void CFrontBeamAutoControl::OnRaise() {
    Send(CMD_FRONT_BEAM_RAISE);
    // One query straight after the command, so the line shows the beam's report at that moment.
    // Nothing here follows the move to its end.
    QueryBeam();
}

void CFrontBeamAutoControl::OnLower() {
    Send(CMD_FRONT_BEAM_LOWER);
    QueryBeam();
}

void CFrontBeamAutoControl::OnAutoPosition() {
    std::array<int, 3> values{};
    // The other two fields must be within their limits as well, although only the thickness is
    // used here.
    if (!CheckLimits(values)) return;
    CGlobalParam& p = Param();
    {
        const auto write = StoreLock::Write();
        p.MediaPly = values[0];
    }
    p.SaveParam();
    // Without a beam scale there is no pulse count.
    if (p.MmPerPulseBeam > 0) {
        // With 50 mm between wheel and flat and media 4 mm thick, the beam travels 50 - 4 - 6 = 40
        // mm. At 0.5 mm per pulse that is 80 pulses, and the cast below drops a fraction of a
        // pulse.
        const int mm = p.HeightBetweenWheelAndFlat - p.MediaPly - kWheelAllowance;
        Send(kPosition, static_cast<int>(mm / p.MmPerPulseBeam));
    }
    QueryBeam();
}

void CFrontBeamAutoControl::OnManualPosition() {
    // The beam is asked again instead of relying on the state line, which may be out of date after
    // jogging. An unknown state or a silent board leads to the message, just as a raised beam
    // does.
    if (QueryBeam() == kLowered) {
        Send(CMD_FRONT_BEAM_RAISE);
        QueryBeam();
        return;
    }
    platform::MessageBox(platform::LoadStringRes(kStrLowerFirst), std::string(), platform::MB_OK);
}

void CFrontBeamAutoControl::OnJog(bool up) { Send(up ? kJogUp : kJogDown); }

// Sent on release of either jog button, so one stop command serves both directions.
void CFrontBeamAutoControl::OnJogStop() { Send(kStop); }

void CFrontBeamAutoControl::OnOK() {
    // Unchanged settings close the dialog without being checked or saved.
    if (!m_loaded.AnyChanged(this)) {
        accept();
        return;
    }
    std::array<int, 3> values{};
    // A refused field keeps the dialog open, with none of the four settings stored.
    if (!CheckLimits(values)) return;
    CGlobalParam& p = Param();
    {
        // The settings change together under the lock, and the saving follows once it is released.
        const auto write = StoreLock::Write();
        p.MediaPly = values[0];
        p.IfAutoControl = m_autoControl->isChecked() ? 1 : 0;
        p.DisBetweenBeamAndMedia = values[1];
        p.DisBeforePrint = values[2];
    }
    p.SaveParam();
    accept();
}
