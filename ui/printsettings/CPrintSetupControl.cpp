/*
 * Values travel from the store into members and then into the edits in UpdateFromSettings, and
 * back the same way in OnApply, with m_fields doing the step between members and edits. Both end
 * by remembering the shown edits, which is how ApplyTyped knows whether anything is left to apply.
 * The board buttons are separate from that path: they act on the device at once, and the height
 * and tension ones read their own edit without storing it. CreateControls has to run before the
 * first load, because it makes the edits and their bindings.
 */
#include "ui/printsettings/CPrintSetupControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/LinkLabel.h"
#include "ui/printsettings/BusyScope.h"
#include "ui/printsettings/CarriageBoard.h"
#include "ui/printsettings/FormBuilder.h"
#include "ui/printsettings/LiftHeightField.h"

namespace {

// The tension edit's spin range.
constexpr platform::qt::FieldBinder::Range kTensionRange{0, 100};

// A link that shows plain and greyed while its command is disabled.
QLabel* Link(QWidget* parent, const char* name, const QString& caption) {
    auto* link = new LinkLabel(caption, parent);
    link->setObjectName(QString::fromLatin1(name));
    return link;
}

}  // namespace

CPrintSetupControl::CPrintSetupControl(QWidget* parent, DialogFrame* frame)
    : QWidget(parent), m_pFrame(frame), m_pParam(CGlobalParam::GetInstance()) {
    setObjectName("CPrintSetupControl");
    CreateControls();
    UpdateFromSettings();
}

void CPrintSetupControl::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    QGridLayout* g = nullptr;

    auto* carriage = form::Box(this, tr("小车设置"), &g);
    m_pUp = form::Button(this, "liftUp", QString());
    m_pUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_pUp->setToolTip(tr("抬高 \r按住抬高\n松开停止"));
    m_pDown = form::Button(this, "liftDown", QString());
    m_pDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_pDown->setToolTip(tr("降低 \r按住降低\n松开停止"));
    m_pDetect = form::Button(this, "detectHeight", tr("测高"));
    m_pDetect->setToolTip(tr("自动测高"));
    g->addWidget(m_pUp, 0, 0);
    g->addWidget(m_pDown, 0, 1);
    g->addWidget(m_pDetect, 0, 2);
    auto* height = form::Edit(this, "height");
    height->setToolTip(tr("小车高度"));
    m_pHeight = height;
    auto* setHeight = form::Button(this, "setHeight", tr("设置"));
    g->addWidget(new QLabel(tr("指定位置"), this), 1, 0);
    g->addWidget(height, 1, 1);
    g->addWidget(setHeight, 1, 2);
    auto* carriageLink = Link(this, "carriageLink", tr("高级"));
    // Links entered in m_links get their click handler from the loop at the end of CreateControls
    // and their enabled state from EnableLinks, so a link left out of the list would do nothing.
    m_links.push_back({carriageLink, kCarriageLiftCommand});
    g->addWidget(carriageLink, 2, 2);
    layout->addWidget(carriage);

    // The positioning bar and pinch roller buttons of the template have no
    // action and are left out.
    auto* zrn = form::Box(this, tr("ZRN控制"), &g);
    auto* rear = form::Edit(this, "rear");
    auto* front = form::Edit(this, "front");
    m_pRear = rear;
    m_pFront = front;
    form::Row(g, tr("后方"), rear);
    form::Row(g, tr("前方"), front);
    auto* zrnLink = Link(this, "zrnLink", tr("高级"));
    m_links.push_back({zrnLink, kZrnSetupCommand});
    g->addWidget(zrnLink, g->rowCount(), 1);
    layout->addWidget(zrn);

    auto* tension = form::Box(this, tr("张紧设置"), &g);
    auto* length = form::Edit(this, "tension");
    m_pTension = length;
    g->addWidget(length, 0, 0, 1, 2);
    m_pTighten = form::Button(this, "tighten", tr("收紧"));
    m_pLoosen = form::Button(this, "loosen", tr("放松"));
    g->addWidget(m_pTighten, 1, 0);
    g->addWidget(m_pLoosen, 1, 1);
    auto* tensionLink = Link(this, "tensionLink", tr("高级"));
    m_links.push_back({tensionLink, kTensionCommand});
    g->addWidget(tensionLink, 2, 1);
    layout->addWidget(tension);

    auto* apply = form::Button(this, "apply", tr("应用"));
    layout->addWidget(apply);
    layout->addStretch(1);

    m_fields.Bind(height, &m_dHeight, key_ranges::KeyRange("CarriageSetPos"));
    // Rear and front are bound without a range because their upper limit depends on the default
    // length held in the store at the time; OnApply tests them through ExtraFits.
    m_fields.Bind(rear, &m_dRear);
    m_fields.Bind(front, &m_dFront);
    m_fields.Bind(length, &m_nTension,
                  kTensionRange.And(key_ranges::KeyRange("TightenPaperLength")));

    // Each tick enables its button again (the timers keep running).
    m_pTightenTimer = new QTimer(this);
    m_pLoosenTimer = new QTimer(this);
    m_pTightenTimer->setInterval(kButtonPauseMs);
    m_pLoosenTimer->setInterval(kButtonPauseMs);
    connect(m_pTightenTimer, &QTimer::timeout, this, [this] { m_pTighten->setEnabled(true); });
    connect(m_pLoosenTimer, &QTimer::timeout, this, [this] { m_pLoosen->setEnabled(true); });

    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    // Pressing starts the lift and the release sends the stop. Each event asks Device() afresh, so
    // a frame set later is used without connecting again.
    connect(m_pUp, &QPushButton::pressed, this, [this] { CarriageBoard(Device()).Raise(); });
    connect(m_pDown, &QPushButton::pressed, this, [this] { CarriageBoard(Device()).Lower(); });
    connect(m_pUp, &QPushButton::released, this, [this] { CarriageBoard(Device()).Stop(); });
    connect(m_pDown, &QPushButton::released, this, [this] { CarriageBoard(Device()).Stop(); });
    connect(m_pDetect, &QPushButton::clicked, this, [this] { OnDetectHeight(); });
    connect(setHeight, &QPushButton::clicked, this, [this] { OnSetHeight(); });
    connect(m_pTighten, &QPushButton::clicked, this, [this] { OnTighten(); });
    connect(m_pLoosen, &QPushButton::clicked, this, [this] { OnLoosen(); });
    for (const auto& [link, command] : m_links)
        connect(link, &QLabel::linkActivated, this, [this, command = command] {
            if (m_frameCommand) m_frameCommand(command);
        });
}

void CPrintSetupControl::SetCommandEnabled(CommandEnabled enabled) {
    m_commandEnabled = std::move(enabled);
    EnableLinks();
}

void CPrintSetupControl::EnableLinks() {
    // A link to a dialog the model has no unit for shows so, as its menu
    // command does.
    for (const auto& [link, command] : m_links)
        link->setEnabled(!m_commandEnabled || m_commandEnabled(command));
}

CVornDeviceInterface* CPrintSetupControl::Device() const { return m_pFrame ? m_pFrame->Device() : nullptr; }

void CPrintSetupControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OnApply();
            return;
        // Escape is swallowed here: without the base call the event stays accepted and no parent
        // widget gets to act on it.
        case Qt::Key_Escape:
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool CPrintSetupControl::UpdateFromSettings() {
    const CGlobalParam& p = *m_pParam;
    m_dHeight = p.CarriageSetPos;
    // The edits show only the part above the default: a stored length of 120 with a default of 100
    // shows 20, and a stored 80 shows 0 rather than -20.
    m_dRear = std::max(0.0, p.ZRNBeforePrintLength - p.ZRNBeforePrintLengthDefault);
    m_dFront = std::max(0.0, p.ZRNBeforePrintLengthRev - p.ZRNBeforePrintLengthRevDefault);
    m_nTension = p.TightenPaperLength;
    m_fields.Load();
    m_shown.Remember(this);
    EnableLinks();
    return true;
}

// True means nothing is left unapplied: either no edit changed, and OnApply is not run at all, or
// OnApply took the values. False means a value was refused.
bool CPrintSetupControl::ApplyTyped() { return !m_shown.AnyChanged(this) || OnApply(); }

bool CPrintSetupControl::OnApply() {
    // Every test comes before the first write, so a refused field leaves the store untouched.
    if (!m_fields.Store()) return false;
    CGlobalParam& p = *m_pParam;
    // A negative extra counts as 0, so neither sum can fall below its default.
    m_dRear = std::max(0.0, m_dRear);
    m_dFront = std::max(0.0, m_dFront);
    if (!ExtraFits(m_pRear, m_dRear, p.ZRNBeforePrintLengthDefault, "ZRNBeforePrintLength") ||
        !ExtraFits(m_pFront, m_dFront, p.ZRNBeforePrintLengthRevDefault, "ZRNBeforePrintLengthRev"))
        return false;
    {
        // The lock covers just these assignments, so a reader under the store's lock sees the four
        // values together, and it is released before the save.
        const auto write = StoreLock::Write();
        p.CarriageSetPos = m_dHeight;
        p.ZRNBeforePrintLength = p.ZRNBeforePrintLengthDefault + m_dRear;
        p.ZRNBeforePrintLengthRev = p.ZRNBeforePrintLengthRevDefault + m_dFront;
        p.TightenPaperLength = m_nTension;
    }
    p.SaveOriginParams();
    m_fields.Load();
    m_shown.Remember(this);
    return true;
}

// The store limits the sum while the operator types only the extra, so the limit is turned round
// for the message: with a default of 100 and a maximum of 150, an extra of 50 passes and 60 is
// refused with 0..50. A default already above the maximum gives the range 0..0.
bool CPrintSetupControl::ExtraFits(QLineEdit* edit, double extra, double base, const char* key) {
    const double most = key_ranges::KeyRange(key).max;
    if (base + extra <= most) return true;
    return platform::qt::FieldBinder::RefuseRange(edit, {0.0, std::max(0.0, most - base)});
}

void CPrintSetupControl::OnDetectHeight() {
    CarriageBoard::Detect result;
    {
        // The busy state ends with this block, before any message opens.
        BusyScope busy(this);
        result = CarriageBoard(Device()).DetectHeight();
    }
    if (result == CarriageBoard::Detect::Failed) platform::MessageBox(platform::LoadStringRes(platform::text::kDetectError));
    if (result == CarriageBoard::Detect::TimedOut) platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut));
}

void CPrintSetupControl::OnSetHeight() {
    double height = 0;
    // Read straight from the edit, so moving the lift leaves CarriageSetPos in the store as it was
    // until Apply.
    if (!lift_height_field::Read(m_pHeight, &height)) return;
    if (!m_pFrame || m_pFrame->MachineState() != DialogFrame::kStateReady) return;
    CarriageBoard::Move result;
    {
        BusyScope busy(this);
        result = CarriageBoard(Device()).MoveToHeight(height, m_pParam->CarriageMmPerPulse, false,
                                                      lift_height_field::WithinTravel(m_pHeight));
    }
    if (result == CarriageBoard::Move::NoScale) platform::MessageBox(platform::LoadStringRes(platform::text::kInvalidOperation));
    if (result == CarriageBoard::Move::QueryTimedOut) platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut));
}

// Uses the same limits as the binding in CreateControls but touches only the tension, so a bad
// value in another edit does not block tighten or loosen.
bool CPrintSetupControl::ReadTension() {
    return platform::qt::FieldBinder::ReadInt(
        m_pTension, &m_nTension, kTensionRange.And(key_ranges::KeyRange("TightenPaperLength")));
}

bool CPrintSetupControl::TensionSteps(int& steps) const {
    const double y = m_pParam->GetMmPerPulseY();
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(y > 0)) return false;
    // With 50 mm and 0.03 mm per pulse this is 1666.67, cut to 1666 steps.
    const double value = std::trunc(m_nTension / y);
    // Converting a double beyond the int range is undefined, so a tiny pulse size ends here: 100
    // mm at 1e-9 mm per pulse gives 1e11.
    if (!(std::abs(value) <= 2147483647.0)) return false;
    steps = static_cast<int>(value);
    return true;
}

void CPrintSetupControl::OnTighten() {
    int steps = 0;
    if (!ReadTension() || !TensionSteps(steps) || !Device()) return;
    Device()->SendCommand(CMD_TENSION_TIGHTEN, steps, -1, -1, -1, 0);
    m_pTighten->setEnabled(false);
    // Starting a running timer begins its interval anew, so the button comes back a full
    // kButtonPauseMs, one second, after the last press.
    m_pTightenTimer->start();
}

void CPrintSetupControl::OnLoosen() {
    int steps = 0;
    if (!ReadTension() || !TensionSteps(steps) || !Device()) return;
    Device()->SendCommand(CMD_TENSION_LOOSEN, steps, -1, -1, -1, 0);
    m_pLoosen->setEnabled(false);
    m_pLoosenTimer->start();
}
