/*
 * Drives the beam by sending device commands and, for the reset and the height measurement,
 * waiting for the board to report back. The constructor builds the controls and wires the buttons
 * to their handlers. The two set-distance moves and the media thickness share one path, which
 * checks the operation gate, the typed number and the Z scale before pulses go out. Jogging is a
 * start command on press and a stop command on release. Both waiting handlers hold the dialog busy
 * during the wait and tell the user about a missing answer only after it.
 */
#include "ui/machine/CZxisControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

constexpr uint8_t kOpMove = 16;
constexpr double kMaxMoveMm = 30.0;
constexpr int kDetectWidth = 32;

}  // namespace

CZxisControl::CZxisControl(DialogFrame* frame, QWidget* parent) : MachineDialog(frame, parent) {
    CreateControls();
}

CZxisControl::~CZxisControl() = default;

void CZxisControl::CreateControls() {
    setWindowTitle(tr("横梁控制"));
    auto* root = new QVBoxLayout(this);
    auto* manual = new QGroupBox(tr("手动控制"), this);
    auto* mg = new QHBoxLayout(manual);
    m_jogUp = new QPushButton(tr("上升"), this);
    m_jogDown = new QPushButton(tr("下降"), this);
    m_reset = new QPushButton(tr("复位Z轴"), this);
    mg->addWidget(m_jogUp);
    mg->addWidget(m_jogDown);
    mg->addWidget(m_reset);
    root->addWidget(manual);

    auto* distance = new QGroupBox(tr("移动设定距离"), this);
    auto* dg = new QHBoxLayout(distance);
    m_distance = new QLineEdit(QStringLiteral("0"), this);
    // The distances go with their buttons; the dialog stores nothing.
    platform::qt::ShownValues::MarkNotStored(m_distance);
    m_up = new QPushButton(tr("上升"), this);
    m_down = new QPushButton(tr("下降"), this);
    dg->addWidget(new QLabel(tr("上升/下降 距离(mm)"), this));
    dg->addWidget(m_distance);
    dg->addWidget(m_up);
    dg->addWidget(m_down);
    root->addWidget(distance);

    auto* automatic = new QGroupBox(tr("自动定位"), this);
    auto* ag = new QGridLayout(automatic);
    m_thickness = new QLineEdit(QStringLiteral("0"), this);
    platform::qt::ShownValues::MarkNotStored(m_thickness);
    m_apply = new QPushButton(tr("应用"), this);
    m_detect = new QPushButton(tr("自动测高"), this);
    machine_fields::Row(ag, 0, {new QLabel(tr("介质厚度(mm)"), this), m_thickness, m_apply});
    ag->addWidget(m_detect, 1, 0);
    root->addWidget(automatic);

    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    root->addLayout(bottom);

    // Jogging hangs on pressed and released because clicked arrives only once a button is let go,
    // while the beam has to run for as long as it is held. Each jog button needs both connections,
    // since the release is what sends the stop.
    connect(m_jogUp, &QPushButton::pressed, this, [this] { OnJog(true); });
    connect(m_jogDown, &QPushButton::pressed, this, [this] { OnJog(false); });
    connect(m_jogUp, &QPushButton::released, this, [this] { OnJogStop(); });
    connect(m_jogDown, &QPushButton::released, this, [this] { OnJogStop(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnMoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMoveDown(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApplyThickness(); });
    connect(m_detect, &QPushButton::clicked, this, [this] { OnDetectHeight(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The checks run in order and the first one that fails ends the call with nothing sent: gate,
// number, range, then device and scale. Callers differ only in the command code and in the field
// that is read.
void CZxisControl::MoveBy(int code, QLineEdit* edit) {
    if (!Frame() || !Frame()->TryEnterOperation(kOpMove)) return;
    double mm = 0;
    if (!machine_fields::EditDouble(edit, &mm)) return;
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
    // too. The ends are allowed: 0 and 30 pass, 30.5 brings the message.
    if (!(mm >= 0 && mm <= kMaxMoveMm)) {
        platform::MessageBox(" 0 - 30 mm", std::string(), platform::MB_OK);
        return;
    }
    const double mmPerPulse = Param().MmPerPulseZ;
    CVornDeviceInterface* device = Device();
    // Without a Z scale there is no pulse count.
    if (!device || !(mmPerPulse > 0)) return;
    // The cast cuts off a partial pulse instead of rounding: 1 mm at 0.03 mm per pulse is 33.3 and
    // goes out as 33.
    device->SendCommand(code, static_cast<int>(mm / mmPerPulse), -1, -1, -1, 0);
}

void CZxisControl::OnMoveUp() { MoveBy(CMD_BEAM_UP, m_distance); }
void CZxisControl::OnMoveDown() { MoveBy(CMD_BEAM_DOWN, m_distance); }
void CZxisControl::OnApplyThickness() { MoveBy(CMD_BEAM_MEDIA_THICKNESS, m_thickness); }

void CZxisControl::OnReset() {
    if (!Frame() || !Frame()->TryEnterOperation(kOpMove)) return;
    CVornDeviceInterface* device = Device();
    if (!device) return;
    bool done = false;
    {
        // The inner block ends the busy scope before the no-answer message further down is shown.
        BusyScope busy(*this);
        done = machine_wait::SendAndWait(
            g_evtBeamMoveDone, kResetWaitMs,
            [device] { device->SendCommand(CMD_BEAM_RESET, -1, -1, -1, -1, 0); }, [this] { return BoardGone(); });
    }
    // A reset the board did not report done is said, as any wait of the
    // dialog's that ends without the board's answer.
    if (!done) no_answer::Tell();
}

// Ends in one of three ways: a nonzero result closes the measurement silently, a result of 0
// brings the detection error, and a wait without an answer brings the no-answer message.
void CZxisControl::OnDetectHeight() {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    // Stays disabled until the wait and any message are over, so the button cannot start a second
    // measurement during the first. Every path after this line has to reach the enabling call at
    // the end.
    m_detect->setEnabled(false);
    bool answered = false;
    int result = 1;
    {
        BusyScope busy(*this);
        // Created before the command is sent, so the wait is already in place when the board
        // replies, and it must outlive the reading of the answer below.
        ReplyWait reply{MSG_HEIGHT_DETECTED};
        answered = machine_wait::SendAndWait(reply.Event(), kDetectWaitMs, [device] {
            device->SendMotionCommand(CMD_DETECT_HEIGHT, 0, kDetectWidth);
        });
        if (answered) result = machine_reply::HeightDetectResult(reply.Answer());
    }
    // The result means something only when an answer came; without one it still holds its starting
    // 1.
    if (answered && result == 0)
        platform::MessageBox(platform::LoadStringRes(platform::text::kDetectError), std::string(), platform::MB_OK);
    if (!answered) no_answer::Tell();
    m_detect->setEnabled(true);
}

void CZxisControl::OnJog(bool up) {
    if (CVornDeviceInterface* device = Device())
        device->SendCommand(up ? CMD_BEAM_JOG_UP : CMD_BEAM_JOG_DOWN, -1, -1, -1, -1, 0);
}

void CZxisControl::OnJogStop() {
    if (CVornDeviceInterface* device = Device())
        device->SendCommand(CMD_BEAM_STOP, -1, -1, -1, -1, 0);
}
