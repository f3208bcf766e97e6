/*
 * Runs the UV lamp dialog: it shows the lamp state read from the board, sends the lamp, shutter
 * and geometry settings and keeps them in the parameters. The dialog is also the panel
 * UvLampSequences works on: it supplies the operator's settings through Choices and has display,
 * list and warm-up methods for a running sequence. V3 boards are set through ApplyLampPower, older
 * ones through block writes and a legacy sequence. Geometry is stored by its own Apply button, the
 * lamp levels and modes when the dialog is accepted. SaveParam is called after the write lock's
 * scope has ended.
 */
#include "ui/machine/CUVlampContral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/UvLampCodes.h"

namespace {

// Ids of texts in the string table. The first two label the same m_mode list; OnLampTypeChange
// picks one by lamp type.
constexpr int kStrLedMode = 4183;
constexpr int kStrShutterMode = 4182;
constexpr int kStrProtectTip = 4177;
constexpr int kStrOnAdjustTip = 4178;
constexpr int kStrOffAdjustTip = 4179;
constexpr int kStrLampOffLate = 4205;
constexpr int kShownModes = 5;  // this dialog shows mode codes 0..4

QString Str(int id) { return QString::fromStdString(platform::LoadStringRes(id)); }

QLineEdit* ReadOnly(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CUVlampContral::CUVlampContral(DialogFrame* frame, QWidget* parent)
    : MachineDialog(frame, parent) {
    // The older dialog is the one in use from now on; saved only when that
    // changes, so that opening it writes nothing else.
    if (Param().IfUseOldLightPara != 1) {
        {
            const auto write = StoreLock::Write();
            Param().IfUseOldLightPara = 1;
        }
        Param().SaveParam();
    }
    CreateControls();
    OnInitDialog();
    // Taken after OnInitDialog, whose last step reads the lamp state. Whatever that read sets in
    // the controls counts as loaded and not as the operator's change.
    m_loaded.Remember(this);
}

CUVlampContral::~CUVlampContral() = default;

UvLampSequences CUVlampContral::Sequences() {
    // Each call makes a new object, while m_lastRead stays in the dialog and so carries over from
    // one sequence to the next.
    return UvLampSequences(*this, m_lastRead, Device());
}

void CUVlampContral::CreateControls() {
    setWindowTitle(tr("UV灯控制"));
    auto* root = new QVBoxLayout(this);

    auto* state = new QGroupBox(tr("UV灯当前状态"), this);
    auto* sg = new QGridLayout(state);
    m_leftState = ReadOnly(this);
    m_rightState = ReadOnly(this);
    m_shutterState = ReadOnly(this);
    m_leftAuxState = ReadOnly(this);
    m_rightAuxState = ReadOnly(this);
    m_auxModeState = ReadOnly(this);
    m_refresh = new QPushButton(tr("刷新"), this);
    auto* switchNew = new QPushButton(tr("切换新版本"), this);
    machine_fields::Row(sg, 0, {new QLabel(tr("左灯"), this), m_leftState,
                                new QLabel(tr("右灯"), this), m_rightState,
                                new QLabel(tr("光闸"), this), m_shutterState, m_refresh});
    machine_fields::Row(sg, 1, {new QLabel(tr("左副灯"), this), m_leftAuxState,
                                new QLabel(tr("右副灯"), this), m_rightAuxState,
                                new QLabel(tr("副灯模式"), this), m_auxModeState, switchNew});
    root->addWidget(state);

    auto* settings = new QGroupBox(tr("UV灯设置"), this);
    auto* g = new QGridLayout(settings);
    m_leftLevel = new QComboBox(this);
    m_rightLevel = new QComboBox(this);
    m_leftPercent = machine_fields::Spin(this, 0, 100, 10);
    m_rightPercent = machine_fields::Spin(this, 0, 100, 10);
    m_modeLabel = new QLabel(this);
    m_mode = new QComboBox(this);
    for (const char* item : uv_lamp::kShutterItems) m_mode->addItem(tr(item));
    m_leftAux = machine_fields::Spin(this, 0, 100, 10);
    m_rightAux = machine_fields::Spin(this, 0, 100, 10);
    m_auxMode = new QComboBox(this);
    for (const char* item : uv_lamp::kAuxItems) m_auxMode->addItem(tr(item));
    m_lampType = machine_fields::Combo(this, {tr("通用灯管"), tr("LED灯管")});
    // The same range gives the spin box its limits and the label its unit, so the two cannot
    // disagree.
    const platform::qt::FieldBinder::Range protect = uv_lamp::ProtectTimeRange();
    m_protectTime = machine_fields::Spin(this, static_cast<int>(protect.min), static_cast<int>(protect.max), 1);
    m_protectTime->setToolTip(Str(kStrProtectTip));
    m_apply = new QPushButton(tr("应用"), this);
    auto* leftCell = new QHBoxLayout;
    leftCell->addWidget(m_leftLevel);
    leftCell->addWidget(m_leftPercent);
    auto* rightCell = new QHBoxLayout;
    rightCell->addWidget(m_rightLevel);
    rightCell->addWidget(m_rightPercent);
    g->addWidget(new QLabel(tr("左灯强度"), this), 0, 0);
    g->addLayout(leftCell, 0, 1);
    g->addWidget(new QLabel(tr("右灯强度"), this), 0, 2);
    g->addLayout(rightCell, 0, 3);
    machine_fields::Row(g, 1, {m_modeLabel, m_mode, new QLabel(tr("UV灯类型"), this), m_lampType});
    machine_fields::Row(g, 2, {new QLabel(tr("左副灯强"), this), m_leftAux,
                               new QLabel(tr("右副灯强"), this), m_rightAux});
    machine_fields::Row(g, 3, {new QLabel(tr("副灯模式"), this), m_auxMode});
    machine_fields::Row(g, 4, {new QLabel(tr("UV灯开灯保护时间设置"), this), m_protectTime,
                               new QLabel(uv_lamp::ProtectTimeUnit(protect), this), m_apply});
    root->addWidget(settings);

    auto* idle = new QGroupBox(tr("UV灯闲置自动关闭设置"), this);
    auto* ig = new QHBoxLayout(idle);
    m_autoClose = new QCheckBox(tr("闲置时是否自动关闭UV灯"), this);
    m_idleTime = new QComboBox(this);
    for (const char* item : uv_lamp::kIdleItems) m_idleTime->addItem(item);
    ig->addWidget(m_autoClose);
    ig->addWidget(m_idleTime);
    root->addWidget(idle);

    auto* geometry = new QGroupBox(this);
    auto* gg = new QGridLayout(geometry);
    m_lampWidth = machine_fields::KeyEdit(this, "UVlampWidth");
    m_plateWidth = machine_fields::KeyEdit(this, "UVPlateWidth");
    m_marginLeft = machine_fields::KeyEdit(this, "UVMarginLeft");
    m_marginRight = machine_fields::KeyEdit(this, "UVMarginRight");
    m_applyGeometry = new QPushButton(tr("应用"), this);
    m_fineTune = machine_fields::Spin(this, 0, 100, 1);
    auto* onPlus = new QPushButton("+", this);
    auto* onMinus = new QPushButton("-", this);
    auto* offPlus = new QPushButton("+", this);
    auto* offMinus = new QPushButton("-", this);
    for (QPushButton* b : {onPlus, onMinus}) b->setToolTip(Str(kStrOnAdjustTip));
    for (QPushButton* b : {offPlus, offMinus}) b->setToolTip(Str(kStrOffAdjustTip));
    machine_fields::Row(gg, 0, {new QLabel(tr("UV灯宽度"), this), m_lampWidth,
                                new QLabel(tr("底板宽度"), this), m_plateWidth});
    machine_fields::Row(gg, 1, {new QLabel(tr("UV灯左边距"), this), m_marginLeft,
                                new QLabel(tr("UV灯右边距"), this), m_marginRight});
    machine_fields::Row(gg, 2, {new QLabel(tr("光闸微调"), this), m_fineTune,
                                new QLabel(tr("(+ 推迟,- 提前)"), this), m_applyGeometry});
    machine_fields::Row(gg, 3, {new QLabel(tr("开灯调整"), this), onPlus, onMinus});
    machine_fields::Row(gg, 4, {new QLabel(tr("关灯调整"), this), offPlus, offMinus});
    root->addWidget(geometry);

    m_showWarning = new QCheckBox(tr("显示错误提示"), this);
    root->addWidget(m_showWarning);
    m_progress = new QProgressBar(this);
    root->addWidget(m_progress);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("注意：将UV灯关闭至少10分钟以后才可以再次开启"), this));
    bottom->addStretch();
    m_return = new QPushButton(tr("返回"), this);
    bottom->addWidget(m_return);
    root->addLayout(bottom);

    connect(m_refresh, &QPushButton::clicked, this, [this] { RefreshLampState(); });
    connect(switchNew, &QPushButton::clicked, this, [this] { OnSwitchToNew(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_applyGeometry, &QPushButton::clicked, this, [this] { OnApplyGeometry(); });
    connect(m_lampType, &QComboBox::currentIndexChanged, this,
            [this](int i) { OnLampTypeChange(i); });
    connect(m_autoClose, &QCheckBox::toggled, m_idleTime, &QWidget::setEnabled);
    // Stored and saved at the click, so the setting holds however the dialog is closed. setChecked
    // does not emit clicked, so opening the dialog saves nothing here.
    connect(m_showWarning, &QCheckBox::clicked, this, [this](bool on) {
        {
            const auto write = StoreLock::Write();
            Param().UVIfShowWarning = on ? 1 : 0;
        }
        Param().SaveParam();
    });
    // These buttons change only the fields: the first pair moves the plate width, the second the
    // shutter's fine tuning. Nothing goes to the board until one of the Apply buttons is pressed.
    connect(onPlus, &QPushButton::clicked, this, [this] { AdjustPlateWidth(kPlateStep); });
    connect(onMinus, &QPushButton::clicked, this, [this] { AdjustPlateWidth(-kPlateStep); });
    connect(offPlus, &QPushButton::clicked, this, [this] { AdjustFineTune(1); });
    connect(offMinus, &QPushButton::clicked, this, [this] { AdjustFineTune(-1); });
    // The slot is virtual, so this runs the override below, with its busy check and storing, and
    // not QDialog's own.
    connect(m_return, &QPushButton::clicked, this, &QDialog::accept);
}

void CUVlampContral::OnInitDialog() {
    const CGlobalParam& p = Param();
    m_protectTime->setValue(p.UVTimeSet);
    // Both lists are filled from the one scale for this UVVersion, so an index means the same
    // level left and right.
    for (const uv_lamp::Level& level : uv_lamp::Scale(p.UVVersion)) {
        m_leftLevel->addItem(level.item);
        m_rightLevel->addItem(level.item);
    }
    m_progress->hide();
    m_mode->setCurrentIndex(p.UvLightDoor);
    m_auxMode->setCurrentIndex(p.UvLightDoor2);
    m_lampType->setCurrentIndex(p.UvLampType);
    // Called directly because the list sends no change signal when the stored type is the index it
    // already stands on; the label would then stay empty.
    OnLampTypeChange(m_lampType->currentIndex());
    m_progress->setRange(0, UvLampSequences::kWarmUpSteps);
    m_autoClose->setChecked(p.UvLampAutoClose != 0);
    // Set here as well because the checkbox sends toggled only on a change: a stored 0 leaves it
    // unchecked and would leave the list enabled.
    m_idleTime->setEnabled(p.UvLampAutoClose != 0);
    m_idleTime->setCurrentIndex(p.UVLampDelayTime);
    m_lampWidth->setText(QString::number(p.UVlampWidth));
    m_plateWidth->setText(QString::number(p.UVPlateWidth));
    m_marginLeft->setText(QString::number(p.UVMarginLeft));
    m_marginRight->setText(QString::number(p.UVMarginRight));
    // The box counts steps and the parameter holds the distance. OnApplyGeometry multiplies by the
    // same constant, so 3 steps are stored as 3 * kExtendPerStep and open as 3 again.
    m_fineTune->setValue(p.UVLampExtendDis / kExtendPerStep);
    m_leftPercent->setValue(p.UVLeftPower);
    m_rightPercent->setValue(p.UVRightPower);
    m_leftAux->setValue(p.UVLeftPower2);
    m_rightAux->setValue(p.UVRightPower2);
    // Shows either the level lists or the percent boxes, by the stored lamp type and control type.
    // Picking another type in the list does not swap them; that waits until the dialog is opened
    // again with the new type stored.
    const bool percent = uv_lamp::IsPercentDriven(p.UvLampType, p.UVLedCtrlType);
    m_leftLevel->setVisible(!percent);
    m_rightLevel->setVisible(!percent);
    m_leftPercent->setVisible(percent);
    m_rightPercent->setVisible(percent);
    // The auxiliary lamps need percent drive and control type 2. Otherwise their controls are
    // locked, but Choices and accept still read them.
    const bool aux = percent && p.UVLedCtrlType == 2;
    for (QWidget* w : {static_cast<QWidget*>(m_leftAux), static_cast<QWidget*>(m_rightAux),
                       static_cast<QWidget*>(m_auxMode)})
        w->setEnabled(aux);
    m_showWarning->setChecked(p.UVIfShowWarning != 0);
    // Comes last, so that the controls are filled and the lamp type is set before the sequence
    // works on them.
    RefreshLampState();
}

// ---- UvLampPanel ------------------------------------------------------------

LampChoices CUVlampContral::Choices() {
    LampChoices c;
    c.leftLevel = m_leftLevel->currentIndex();
    c.rightLevel = m_rightLevel->currentIndex();
    c.leftPercent = m_leftPercent->value();
    c.rightPercent = m_rightPercent->value();
    c.leftAuxPercent = m_leftAux->value();
    c.rightAuxPercent = m_rightAux->value();
    c.auxMode = m_auxMode->currentIndex();
    c.shutter = m_mode->currentIndex();
    c.lampType = m_lampType->currentIndex();
    c.protectTime = m_protectTime->value();
    return c;
}

int CUVlampContral::LampTypeForReads() { return m_lampType->currentIndex(); }

void CUVlampContral::ShowLamps(const std::string& left, const std::string& right) {
    m_leftState->setText(QString::fromStdString(left));
    m_rightState->setText(QString::fromStdString(right));
}

void CUVlampContral::ShowShutter(int index) {
    // A code outside 0 to 4 leaves the former text standing; 5, for instance, changes nothing.
    if (index >= 0 && index < kShownModes) m_shutterState->setText(m_mode->itemText(index));
}

void CUVlampContral::ShowAux(const std::string& left, const std::string& right, int mode) {
    m_leftAuxState->setText(QString::fromStdString(left));
    m_rightAuxState->setText(QString::fromStdString(right));
    // The mode is not checked as in ShowShutter: itemText gives an empty text for an unknown
    // index, which clears the box.
    m_auxModeState->setText(m_auxMode->itemText(mode));
}

void CUVlampContral::SetLevelLists(int left, int right) {
    m_leftLevel->setCurrentIndex(left);
    m_rightLevel->setCurrentIndex(right);
}

void CUVlampContral::SetShutterList(int index) { m_mode->setCurrentIndex(index); }

// Turns off Apply alone. In this class EndWarmUp is what turns it on again.
void CUVlampContral::DisableActions() { m_apply->setEnabled(false); }

// Has to be followed by EndWarmUp, which releases m_warmUp and gives the three buttons back.
// Without it Apply, Return and Refresh would stay off and the progress bar would stay in view.
void CUVlampContral::BeginWarmUp() {
    for (QPushButton* b : {m_apply, m_return, m_refresh}) b->setEnabled(false);
    m_progress->show();
    m_warmUp.emplace(*this);
}

void CUVlampContral::WarmUpProgress(int step) { m_progress->setValue(step); }

void CUVlampContral::EndWarmUp() {
    m_warmUp.reset();
    for (QPushButton* b : {m_apply, m_return, m_refresh}) b->setEnabled(true);
    m_progress->hide();
}

// ---- the buttons' work ---------------------------------------------------------

void CUVlampContral::RefreshLampState() {
    BusyScope busy(*this);
    Sequences().RefreshLampState();
}

void CUVlampContral::OnLampTypeChange(int index) {
    // Index 1 is the LED lamp, the second item of the list. It has no use for the level lists, so
    // they are locked, and the mode list gets its LED label.
    const bool led = index == 1;
    m_leftLevel->setEnabled(!led);
    m_rightLevel->setEnabled(!led);
    m_modeLabel->setText(Str(led ? kStrLedMode : kStrShutterMode));
}

bool CUVlampContral::ReadGeometry(LampGeometry* geometry) {
    const CGlobalParam& p = Param();
    // Reads into a copy and hands it over only when all five values hold, so the caller never gets
    // half a geometry. The chain of || stops at the first refused field.
    LampGeometry read{p.UVlampWidth, p.UVPlateWidth, p.UVMarginLeft, p.UVMarginRight, 0};
    using machine_fields::EditDouble;
    if (!EditDouble(m_lampWidth, &read.lampWidth) || !EditDouble(m_plateWidth, &read.plateWidth) ||
        !EditDouble(m_marginLeft, &read.marginLeft) ||
        !EditDouble(m_marginRight, &read.marginRight) ||
        !machine_fields::ReadSpin(m_fineTune, &read.fineTune))
        return false;
    *geometry = read;
    return true;
}

void CUVlampContral::OnApplyGeometry() {
    // On an older board this button does nothing: the fields are neither checked nor stored.
    if (!UvLampBoard::IsV3()) return;
    LampGeometry g;
    if (!ReadGeometry(&g)) return;
    CGlobalParam& p = Param();
    {
        // The print threads copy the lamp's extension meanwhile.
        const auto write = StoreLock::Write();
        p.UVlampWidth = g.lampWidth;
        p.UVPlateWidth = g.plateWidth;
        p.UVMarginLeft = g.marginLeft;
        p.UVMarginRight = g.marginRight;
        p.UVLampExtendDis = g.fineTune * kExtendPerStep;
    }
    p.SaveParam();
    // The two sends take no values, so the new geometry has to be stored before them.
    UvLampBoard board(Device());
    board.SendWidths();
    board.SendMargins();
    // The check comes after the geometry is stored and sent. A 0 brings a message only; nothing is
    // taken back.
    if (p.CheckUvLampOffPosition() == 0)
        platform::MessageBox(platform::LoadStringRes(kStrLampOffLate), std::string(),
                             platform::MB_OK);
}

// Gate for both OnApply and accept: all six spin boxes have to hold, including those that are
// hidden or locked at the moment.
bool CUVlampContral::SpinsHold() {
    return machine_fields::SpinsHold(
        {m_leftPercent, m_rightPercent, m_leftAux, m_rightAux, m_protectTime, m_fineTune});
}

void CUVlampContral::OnApply() {
    // Apply takes every field in, the geometry too (its first step on a V3
    // board stores and sends it): a refused one stops it before anything
    // goes to the board.
    LampGeometry geometry;
    if (!SpinsHold() || !ReadGeometry(&geometry)) return;
    BusyScope busy(*this);
    if (UvLampBoard::IsV3()) {
        Sequences().ApplyLampPower();
        return;
    }
    // The path for older boards. The geometry read above served only as a check here and is not
    // sent.
    const LampChoices c = Choices();
    UvLampBoard board(Device());
    // The protect time goes out in block 3, after clamping, and the lamp type in block 2, as a
    // code that depends on UVVersion. The levels follow, in the sequence for that version: 0 takes
    // ApplyLevelsLegacy, any other value ApplyLevels5Legacy.
    board.WriteBlock(3, uv_lamp::ClampProtectTime(c.protectTime));
    board.WriteBlock(2, uv_lamp::LegacyLampTypeCode(c.lampType, Param().UVVersion));
    if (Param().UVVersion != 0)
        Sequences().ApplyLevels5Legacy();
    else
        Sequences().ApplyLevelsLegacy();
}

void CUVlampContral::OnSwitchToNew() {
    {
        const auto write = StoreLock::Write();
        // The counterpart of the constructor, which sets this to 1 whenever the dialog is opened.
        Param().IfUseOldLightPara = 0;
    }
    Param().SaveParam();
    // Set before the dialog closes, so that the flag already stands when control returns to
    // whoever opened it. Closing by reject skips accept, and changes in the fields are not stored.
    m_switchRequested = true;
    reject();
}

void CUVlampContral::AdjustPlateWidth(int delta) {
    double width = 0;
    if (!machine_fields::EditDouble(m_plateWidth, &width)) return;
    // Stops at 0: a width of 3 less 5 gives 0, not -2. A refused text has already ended the method
    // and stays in the field.
    width = std::max(0.0, width + delta);
    m_plateWidth->setText(QString::number(width));
}

void CUVlampContral::AdjustFineTune(int delta) {
    // Held at 0 from below here; from above the spin box's own limit of 100 holds it.
    m_fineTune->setValue(std::max(0, m_fineTune->value() + delta));
}

void CUVlampContral::accept() {
    // While the dialog is busy or a spin box is refused, it stays open and nothing is stored.
    if (IsBusy() || !SpinsHold()) return;
    // With nothing changed the parameters are left alone, but the idle timer is still armed, with
    // the stored delay, when automatic switch-off is on.
    if (!m_loaded.AnyChanged(this)) {
        if (m_autoClose->isChecked()) uv_lamp::ArmIdleTimer(Param().UVLampDelayTime);
        QDialog::accept();
        return;
    }
    CGlobalParam& p = Param();
    {
        // The lamp geometry is not among these values: a width or margin typed without pressing
        // Apply is not kept.
        const auto write = StoreLock::Write();
        p.UVTimeSet = m_protectTime->value();
        p.UvLampType = m_lampType->currentIndex();
        p.UvLampAutoClose = m_autoClose->isChecked() ? 1 : 0;
        p.UVLampDelayTime = m_idleTime->currentIndex();
        p.UVLeftPower = m_leftPercent->value();
        p.UVRightPower = m_rightPercent->value();
        p.UVLeftPower2 = m_leftAux->value();
        p.UVRightPower2 = m_rightAux->value();
        p.UvLightDoor = m_mode->currentIndex();
        p.UvLightDoor2 = m_auxMode->currentIndex();
    }
    // Follows the block above, so that the timer gets the delay just chosen and not the former
    // one.
    if (m_autoClose->isChecked()) uv_lamp::ArmIdleTimer(p.UVLampDelayTime);
    p.SaveParam();
    QDialog::accept();
}
