/*
 * Shows the UV lamps' state and applies their settings. The dialog serves as the panel of
 * UvLampSequences: a sequence takes the choices from the controls and calls back to show states,
 * run the warm-up display and apply geometry. Button handlers check the fields first, then write
 * the store under StoreLock, and then send, because several board calls are given no values and
 * rely on the store being up to date. What was last read from the lamps sits in one static state
 * that each opening clears. The helpers that apply lamp settings and fine tunes leave SaveParam to
 * the handler that called them.
 */
#include "ui/machine/CDialogSetLight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/UvLampCodes.h"

namespace {

// Two captions for one label: OnInitDialog picks by lamp type what the mode list is called.
constexpr int kStrLedMode = 4183;
constexpr int kStrShutterMode = 4182;
constexpr int kStrProtectTip = 4177;
constexpr int kStrLampOffLate = 4205;
// The fine tune's delays, left lamp then right lamp, in the edits' order.
constexpr const char* kDelayKeys[8] = {
    "LeftFrontOpenDelay",  "LeftFrontCloseDelay",  "LeftRearOpenDelay",  "LeftRearCloseDelay",
    "RightFrontOpenDelay", "RightFrontCloseDelay", "RightRearOpenDelay", "RightRearCloseDelay"};
// The pass interval's edit takes 1..10; the store keeps its key within that.
constexpr machine_fields::Range kIntervalRange{1, 10};

}  // namespace

CDialogSetLight::CDialogSetLight(DialogFrame* frame, QWidget* parent)
    : MachineDialog(frame, parent) {
    // What an earlier opening read is not this opening's answer.
    SharedLastRead() = LampReadState{};
    // The newer dialog is the one in use from now on; saved only when that
    // changes, so that opening it writes nothing else.
    if (Param().IfUseOldLightPara != 0) {
        {
            // The inner block ends the write lock before SaveParam is called.
            const auto write = StoreLock::Write();
            Param().IfUseOldLightPara = 0;
        }
        Param().SaveParam();
    }
    // The controls have to exist before OnInitDialog, which fills them and then asks the lamps for
    // their state.
    CreateControls();
    OnInitDialog();
}

CDialogSetLight::~CDialogSetLight() = default;

// One state for all instances, made at the first call; it outlives the dialog and is handed to
// each sequence object by reference.
LampReadState& CDialogSetLight::SharedLastRead() {
    static LampReadState state;
    return state;
}

// Built anew for each run with the device as it is at that moment. The object is a temporary, so
// what has been read is kept in SharedLastRead.
UvLampSequences CDialogSetLight::Sequences() {
    return UvLampSequences(*this, SharedLastRead(), Device());
}

// ---- controls ------------------------------------------------------------

void CDialogSetLight::CreateControls() {
    setWindowTitle(tr("UV灯设置"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    // The item's position is what gets stored as UvLampType: 0 for general tubes, 1 for LED, the
    // value OnInitDialog tests for. Reordering the items would change the meaning of stored
    // settings.
    m_lampType = machine_fields::Combo(this, {tr("通用灯管"), tr("LED灯管")});
    auto* applyType = new QPushButton(tr("应用"), this);
    auto* switchOld = new QPushButton(tr("切换老版本"), this);
    top->addWidget(new QLabel(tr("UV灯类型"), this));
    top->addWidget(m_lampType);
    top->addWidget(applyType);
    top->addStretch();
    top->addWidget(switchOld);
    root->addLayout(top);

    auto* state = new QGroupBox(tr("UV灯当前状态"), this);
    auto* sg = new QGridLayout(state);
    // The main lamps and the shutter say "no information" until a read fills them in; the
    // auxiliary labels start empty.
    auto status = [this] { return new QLabel(tr("无信息"), this); };
    m_leftState = status();
    m_rightState = status();
    m_shutterState = status();
    m_leftAuxState = new QLabel(this);
    m_rightAuxState = new QLabel(this);
    m_auxModeState = new QLabel(this);
    m_refresh = new QPushButton(tr("刷新"), this);
    machine_fields::Row(sg, 0, {new QLabel(tr("左灯"), this), m_leftState,
                                new QLabel(tr("右灯"), this), m_rightState,
                                new QLabel(tr("光闸"), this), m_shutterState});
    machine_fields::Row(sg, 1, {new QLabel(tr("左副灯"), this), m_leftAuxState,
                                new QLabel(tr("右副灯"), this), m_rightAuxState,
                                new QLabel(tr("副灯模式"), this), m_auxModeState});
    sg->addWidget(m_refresh, 0, 6, 2, 1);
    root->addWidget(state);

    auto* settings = new QGroupBox(tr("UV灯设置"), this);
    auto* g = new QGridLayout(settings);
    // Both level lists stay empty here, because their items depend on the stored UVVersion;
    // OnInitDialog fills them.
    m_leftLevel = new QComboBox(this);
    m_rightLevel = new QComboBox(this);
    m_leftPercent = machine_fields::Spin(this, 0, 100, 10);
    m_rightPercent = machine_fields::Spin(this, 0, 100, 10);
    m_modeLabel = new QLabel(this);
    m_mode = machine_fields::Combo(this, {});
    // The position in this list is stored as UvLightDoor and compared with kIntervalMode, so the
    // items' order matters. ShowShutter also takes its text from here.
    for (const char* item : uv_lamp::kShutterItems) m_mode->addItem(tr(item));
    m_interval = machine_fields::KeyEdit(this, "UVLightDoorIntervalPass", kIntervalRange);
    m_leftAux = machine_fields::Spin(this, 0, 100, 10);
    m_rightAux = machine_fields::Spin(this, 0, 100, 10);
    m_auxMode = machine_fields::Combo(this, {});
    for (const char* item : uv_lamp::kAuxItems) m_auxMode->addItem(tr(item));
    m_progress = new QProgressBar(this);
    m_lampWidth = machine_fields::KeyEdit(this, "UVlampWidth");
    m_plateWidth = machine_fields::KeyEdit(this, "UVPlateWidth");
    m_showWarning = new QCheckBox(tr("显示错误提示"), this);
    m_applyAll = new QPushButton(tr("应用"), this);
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
    machine_fields::Row(g, 1, {m_modeLabel, m_mode, new QLabel(tr("间隔pass数"), this), m_interval});
    m_auxLabels = {new QLabel(tr("左副灯强"), this), new QLabel(tr("右副灯强"), this),
                   new QLabel(tr("副灯模式"), this)};
    machine_fields::Row(g, 2, {m_auxLabels[0], m_leftAux, m_auxLabels[1], m_rightAux});
    machine_fields::Row(g, 3, {m_auxLabels[2], m_auxMode});
    g->addWidget(m_progress, 3, 2, 1, 2);
    machine_fields::Row(g, 4, {new QLabel(tr("UV灯宽度"), this), m_lampWidth,
                               new QLabel(tr("底板宽度"), this), m_plateWidth});
    g->addWidget(m_showWarning, 5, 0, 1, 2);
    g->addWidget(m_applyAll, 5, 3);
    root->addWidget(settings);

    auto* tune = new QHBoxLayout;
    const QString captions[4] = {tr("正向开"), tr("正向关"), tr("反向开"), tr("反向关")};
    // The lamp number picks one group of four keys: lamp 1 with i = 2 gives entry 6,
    // RightRearOpenDelay. The captions follow the same order of forward open, forward close,
    // backward open, backward close.
    auto fineTune = [&](const QString& title, std::array<QLineEdit*, 4>& edits, int lamp) {
        auto* box = new QGroupBox(title, this);
        auto* bg = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            edits[i] = machine_fields::KeyEdit(this, kDelayKeys[4 * lamp + i]);
            bg->addWidget(new QLabel(captions[i], this), i, 0);
            bg->addWidget(edits[i], i, 1);
        }
        bg->addWidget(new QLabel(tr("正数表示延迟,负数表示提前(单位mm)"), this), 4, 0, 1, 2);
        m_lightTests[lamp] = new QPushButton(tr("点亮测试"), this);
        bg->addWidget(m_lightTests[lamp], 5, 1);
        tune->addWidget(box);
    };
    fineTune(tr("左灯微调"), m_leftDelays, 0);
    fineTune(tr("右灯微调"), m_rightDelays, 1);
    root->addLayout(tune);

    auto* more = new QGroupBox(tr("更多"), this);
    auto* mg = new QGridLayout(more);
    // Has to be made with a range, since the unit text below dereferences what RangeOf returns for
    // it without a test.
    m_protectTime = machine_fields::KeyEdit(this, "UVTimeSet", uv_lamp::ProtectTimeRange());
    m_protectTime->setToolTip(QString::fromStdString(platform::LoadStringRes(kStrProtectTip)));
    m_autoClose = new QCheckBox(tr("闲置时是否自动关闭UV灯"), this);
    m_idleTime = machine_fields::Combo(this, {});
    for (const char* item : uv_lamp::kIdleItems) m_idleTime->addItem(item);
    m_applyMore = new QPushButton(tr("应用"), this);
    // The unit shows the range the field takes (a time below 3 s the lamp
    // takes as 3 s, as the tip says), so that the two never disagree.
    const QString unit = uv_lamp::ProtectTimeUnit(*platform::qt::FieldBinder::RangeOf(m_protectTime));
    machine_fields::Row(mg, 0, {new QLabel(tr("UV灯开灯保护时间设置"), this), m_protectTime,
                                new QLabel(unit, this)});
    machine_fields::Row(mg, 1, {m_autoClose, m_idleTime, m_applyMore});
    root->addWidget(more);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("注意：将UV灯关闭至少10分钟以后才可以再次开启"), this));
    bottom->addStretch();
    m_return = new QPushButton(tr("返回"), this);
    bottom->addWidget(m_return);
    root->addLayout(bottom);

    connect(applyType, &QPushButton::clicked, this, [this] { OnApplyLampType(); });
    connect(switchOld, &QPushButton::clicked, this, [this] { OnSwitchToOld(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { RefreshLampState(); });
    // The pass interval has a meaning in one mode alone, so its edit follows the list, whether the
    // user or SetShutterList changes it.
    connect(m_mode, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_interval->setEnabled(i == uv_lamp::kIntervalMode); });
    connect(m_autoClose, &QCheckBox::toggled, m_idleTime, &QWidget::setEnabled);
    // Stored and saved at once, without an apply button. It listens to clicked rather than toggled
    // because setChecked emits only the latter, so loading the box in OnInitDialog writes nothing.
    connect(m_showWarning, &QCheckBox::clicked, this, [this](bool on) {
        {
            const auto write = StoreLock::Write();
            Param().UVIfShowWarning = on ? 1 : 0;
        }
        Param().SaveParam();
    });
    connect(m_lightTests[0], &QPushButton::clicked, this, [this] { OnLightTest(0); });
    connect(m_lightTests[1], &QPushButton::clicked, this, [this] { OnLightTest(1); });
    connect(m_applyAll, &QPushButton::clicked, this, [this] { OnApplyAll(); });
    connect(m_applyMore, &QPushButton::clicked, this, [this] { OnApplyMore(); });
    connect(m_return, &QPushButton::clicked, this, &QDialog::reject);
}

void CDialogSetLight::OnInitDialog() {
    const CGlobalParam& p = Param();
    // Both lamps get the same scale, so an index means the same level in either list.
    for (const uv_lamp::Level& level : uv_lamp::Scale(p.UVVersion)) {
        m_leftLevel->addItem(level.item);
        m_rightLevel->addItem(level.item);
    }
    // The levels are not loaded from the store: the lists rest on the first item until a sequence
    // sets them through SetLevelLists.
    m_leftLevel->setCurrentIndex(0);
    m_rightLevel->setCurrentIndex(0);
    m_progress->hide();
    m_mode->setCurrentIndex(p.UvLightDoor);
    // Set directly because currentIndexChanged is not emitted when the stored mode is already the
    // current one; the handler would then leave the edit as it was made.
    m_interval->setEnabled(p.UvLightDoor == uv_lamp::kIntervalMode);
    m_interval->setText(QString::number(p.UVLightDoorIntervalPass));
    const bool led = p.UvLampType == 1;
    // Enabled and visible are separate matters: an LED type greys the level lists out, while
    // UpdateVisibility hides them just for percent-driven lamps.
    m_leftLevel->setEnabled(!led);
    m_rightLevel->setEnabled(!led);
    m_modeLabel->setText(
        QString::fromStdString(platform::LoadStringRes(led ? kStrLedMode : kStrShutterMode)));
    m_progress->setRange(0, UvLampSequences::kWarmUpSteps);
    m_lampWidth->setText(QString::asprintf("%.2f", p.UVlampWidth));
    m_plateWidth->setText(QString::asprintf("%.2f", p.UVPlateWidth));
    m_leftPercent->setValue(p.UVLeftPower);
    m_rightPercent->setValue(p.UVRightPower);
    UpdateVisibility();
    // Same order as kDelayKeys: entries 0 to 3 are the left lamp's, 4 to 7 the right lamp's.
    const int delays[8] = {p.LeftFrontOpenDelay,  p.LeftFrontCloseDelay,  p.LeftRearOpenDelay,
                           p.LeftRearCloseDelay,  p.RightFrontOpenDelay, p.RightFrontCloseDelay,
                           p.RightRearOpenDelay, p.RightRearCloseDelay};
    for (int i = 0; i < 4; ++i) {
        m_leftDelays[i]->setText(QString::number(delays[i]));
        m_rightDelays[i]->setText(QString::number(delays[4 + i]));
    }
    m_leftAux->setValue(p.UVLeftPower2);
    m_rightAux->setValue(p.UVRightPower2);
    m_auxMode->setCurrentIndex(p.UvLightDoor2);
    m_lampType->setCurrentIndex(p.UvLampType);
    m_protectTime->setText(QString::number(p.UVTimeSet));
    // Taken back from the edit after it is filled, so that ReadProtectTime can tell an untouched
    // field from a typed one by comparing texts.
    m_protectTimeShown = m_protectTime->text();
    m_nProtectTime = p.UVTimeSet;
    m_autoClose->setChecked(p.UvLampAutoClose != 0);
    // As with the interval edit, toggled stays silent when the box already has the stored state.
    m_idleTime->setEnabled(p.UvLampAutoClose != 0);
    m_idleTime->setCurrentIndex(p.UVLampDelayTime);
    m_showWarning->setChecked(p.UVIfShowWarning != 0);
    // Comes before the read: a sequence can switch these buttons off through DisableActions, and
    // enabling them afterwards would undo that.
    SetActionsEnabled(true);
    RefreshLampState();
}

// Level lists for general tubes and level-driven LEDs, percent edits for
// percent-driven LEDs, auxiliary lamps only with UVLedCtrlType 2.
void CDialogSetLight::UpdateVisibility() {
    const CGlobalParam& p = Param();
    const bool percent = uv_lamp::IsPercentDriven(p.UvLampType, p.UVLedCtrlType);
    // The auxiliary controls need both conditions, so control type 2 shows none of them while the
    // lamp is not percent-driven.
    const bool aux = percent && p.UVLedCtrlType == 2;
    m_leftLevel->setVisible(!percent);
    m_rightLevel->setVisible(!percent);
    m_leftPercent->setVisible(percent);
    m_rightPercent->setVisible(percent);
    // The casts give the list's elements one common type; with a mix of pointer types the loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(m_leftAux), static_cast<QWidget*>(m_rightAux),
                       static_cast<QWidget*>(m_auxMode), static_cast<QWidget*>(m_auxLabels[0]),
                       static_cast<QWidget*>(m_auxLabels[1]), static_cast<QWidget*>(m_auxLabels[2])})
        w->setVisible(aux);
}

// Covers the apply button of the last group and the two light tests. Refresh, the main apply
// button and return are handled apart by the warm-up.
void CDialogSetLight::SetActionsEnabled(bool enabled) {
    for (QPushButton* b : {m_applyMore, m_lightTests[0], m_lightTests[1]}) b->setEnabled(enabled);
}

// ---- UvLampPanel ------------------------------------------------------------

LampChoices CDialogSetLight::Choices() {
    // A copy of the controls as they stand, levels and percents alike, whichever of them are
    // visible; picking the ones that count is left to the sequence.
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
    // Read before the sequences ran, which cannot stop half way.
    c.protectTime = m_nProtectTime;
    return c;
}

// Reads go by the stored type, whereas Choices gives the one selected in the list, which may not
// have been applied yet.
int CDialogSetLight::LampTypeForReads() { return Param().UvLampType; }

void CDialogSetLight::ShowLamps(const std::string& left, const std::string& right) {
    m_leftState->setText(QString::fromStdString(left));
    m_rightState->setText(QString::fromStdString(right));
}

// Borrows the wording of the mode list, so state and setting read alike. Qt returns an empty text
// for an index outside the list, which leaves the label blank.
void CDialogSetLight::ShowShutter(int index) { m_shutterState->setText(m_mode->itemText(index)); }

void CDialogSetLight::ShowAux(const std::string& left, const std::string& right, int mode) {
    m_leftAuxState->setText(QString::fromStdString(left));
    m_rightAuxState->setText(QString::fromStdString(right));
    m_auxModeState->setText(m_auxMode->itemText(mode));
}

void CDialogSetLight::SetLevelLists(int left, int right) {
    m_leftLevel->setCurrentIndex(left);
    m_rightLevel->setCurrentIndex(right);
}

// A change of index emits currentIndexChanged, so the interval edit is enabled or disabled along
// with it.
void CDialogSetLight::SetShutterList(int index) { m_mode->setCurrentIndex(index); }

void CDialogSetLight::DisableActions() { SetActionsEnabled(false); }

void CDialogSetLight::BeginWarmUp() {
    // Return is disabled too, to keep the user in the dialog while the sequence is still using it
    // as its panel. EndWarmUp has to follow, as it alone gives these four groups of controls back.
    m_refresh->setEnabled(false);
    m_applyAll->setEnabled(false);
    SetActionsEnabled(false);
    m_return->setEnabled(false);
    m_progress->show();
    // Held until EndWarmUp resets it.
    m_warmUp.emplace(*this);
}

// The bar's range was set to 0 through kWarmUpSteps, so a step can be shown without scaling.
void CDialogSetLight::WarmUpProgress(int step) { m_progress->setValue(step); }

void CDialogSetLight::EndWarmUp() {
    m_warmUp.reset();
    m_refresh->setEnabled(true);
    m_applyAll->setEnabled(true);
    SetActionsEnabled(true);
    m_return->setEnabled(true);
    m_progress->hide();
}

void CDialogSetLight::ApplyGeometry() { StoreLampGeometry(); }

// ---- the buttons' work ---------------------------------------------------------

void CDialogSetLight::RefreshLampState() {
    BusyScope busy(*this);
    Sequences().RefreshLampState();
}

void CDialogSetLight::OnApplyLampType() {
    CGlobalParam& p = Param();
    {
        const auto write = StoreLock::Write();
        // Stored before the block is written, because the code sent is worked out from the stored
        // type together with UVVersion.
        p.UvLampType = m_lampType->currentIndex();
    }
    UvLampBoard(Device()).WriteBlock(2, uv_lamp::LegacyLampTypeCode(p.UvLampType, p.UVVersion));
    p.SaveParam();
}

void CDialogSetLight::OnSwitchToOld() {
    {
        const auto write = StoreLock::Write();
        Param().IfUseOldLightPara = 1;
    }
    Param().SaveParam();
    // Set before reject, so that the request is already there when the dialog closes. The stored
    // key lasts until this dialog is next opened, whose constructor sets it back to 0.
    m_switchRequested = true;
    reject();
}

// Reads the ten fields into g and stores nothing. It stops at the first field refused, leaving g
// partly filled, so g is usable only after true.
bool CDialogSetLight::ReadLampGeometry(LampGeometry* g) {
    const CGlobalParam& p = Param();
    g->lampWidth = p.UVlampWidth;
    g->plateWidth = p.UVPlateWidth;
    if (!machine_fields::EditDouble(m_lampWidth, &g->lampWidth) ||
        !machine_fields::EditDouble(m_plateWidth, &g->plateWidth))
        return false;
    // Left lamp first, then right, each as front open, front close, rear open, rear close;
    // StoreLampGeometry lists its keys in the same order and pairs them by index.
    const std::array<QLineEdit*, 8> edits = {m_leftDelays[0],  m_leftDelays[1],  m_leftDelays[2],
                                             m_leftDelays[3],  m_rightDelays[0], m_rightDelays[1],
                                             m_rightDelays[2], m_rightDelays[3]};
    for (std::size_t i = 0; i < edits.size(); ++i)
        if (!machine_fields::EditInt(edits[i], &g->delays[i])) return false;
    return true;
}

void CDialogSetLight::StoreLampGeometry() {
    // On other boards the widths are neither stored nor sent.
    if (!UvLampBoard::IsV3()) return;
    LampGeometry g;
    if (!ReadLampGeometry(&g)) return;
    CGlobalParam& p = Param();
    int* keys[8] = {&p.LeftFrontOpenDelay,  &p.LeftFrontCloseDelay,  &p.LeftRearOpenDelay,
                    &p.LeftRearCloseDelay,  &p.RightFrontOpenDelay, &p.RightFrontCloseDelay,
                    &p.RightRearOpenDelay, &p.RightRearCloseDelay};
    {
        const auto write = StoreLock::Write();
        p.UVlampWidth = g.lampWidth;
        p.UVPlateWidth = g.plateWidth;
        for (std::size_t i = 0; i < g.delays.size(); ++i) *keys[i] = g.delays[i];
    }
    p.SaveParam();
    // Gets no widths passed, so it has to come after the store is written. The delays stored with
    // them are sent by ApplyFineTune.
    UvLampBoard(Device()).SendWidths();
}

// lamp is 0 for left or 1 for right and indexes the key table directly. All four edits must pass
// before one is stored, so a refused field changes nothing. Saving is left to the caller.
bool CDialogSetLight::ApplyFineTune(const std::array<QLineEdit*, 4>& edits, int lamp) {
    CGlobalParam& p = Param();
    int* keys[2][4] = {
        {&p.LeftFrontOpenDelay, &p.LeftFrontCloseDelay, &p.LeftRearOpenDelay,
         &p.LeftRearCloseDelay},
        {&p.RightFrontOpenDelay, &p.RightFrontCloseDelay, &p.RightRearOpenDelay,
         &p.RightRearCloseDelay},
    };
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = *keys[lamp][i];
        if (!machine_fields::EditInt(edits[i], &values[i])) return false;
    }
    // Written back so that the edits show the numbers in the form they are stored in.
    for (std::size_t i = 0; i < values.size(); ++i) edits[i]->setText(QString::number(values[i]));
    {
        const auto write = StoreLock::Write();
        for (std::size_t i = 0; i < values.size(); ++i) *keys[lamp][i] = values[i];
    }
    // Only the lamp number is passed, hence the store is written first.
    UvLampBoard(Device()).SendDelays(lamp);
    return true;
}

bool CDialogSetLight::ApplyLeftFineTune() { return ApplyFineTune(m_leftDelays, 0); }

bool CDialogSetLight::ApplyRightFineTune() { return ApplyFineTune(m_rightDelays, 1); }

// The auxiliary spin boxes are checked even when they are hidden.
bool CDialogSetLight::SpinsHold() {
    return machine_fields::SpinsHold({m_leftPercent, m_rightPercent, m_leftAux, m_rightAux});
}

bool CDialogSetLight::ReadProtectTime(int* seconds) {
    // The stored time, shown and left as it was, goes as the Part has it:
    // clamped when sent. A typed one is refused beyond what is sent.
    if (m_protectTime->text() == m_protectTimeShown) {
        *seconds = Param().UVTimeSet;
        return true;
    }
    return machine_fields::EditInt(m_protectTime, seconds);
}

bool CDialogSetLight::ApplyLampSettings() {
    CGlobalParam& p = Param();
    // Every field the sequences send is read before anything goes out.
    int interval = p.UVLightDoorIntervalPass;
    // m_nProtectTime is filled here because Choices passes it on when the sequence asks; from then
    // on the sequence needs nothing more from the edit.
    if (!machine_fields::EditInt(m_interval, &interval) || !ReadProtectTime(&m_nProtectTime) ||
        !SpinsHold())
        return false;
    {
        const auto write = StoreLock::Write();
        p.UvLightDoor = m_mode->currentIndex();
        p.UVLeftPower2 = m_leftAux->value();
        p.UVRightPower2 = m_rightAux->value();
        p.UvLightDoor2 = m_auxMode->currentIndex();
        p.UVLightDoorIntervalPass = interval;
    }
    m_interval->setText(QString::number(interval));
    // Starts after the checks, so a refused field ends the call before the dialog turns busy.
    BusyScope busy(*this);
    // The board is looked at before the lamp version: a V3 board gets ApplyLampPower whatever
    // UVVersion says, and only on the others does a UVVersion other than 0 choose the five-level
    // sequence.
    if (UvLampBoard::IsV3())
        Sequences().ApplyLampPower();
    else if (p.UVVersion != 0)
        Sequences().ApplyLevels5Legacy();
    else
        Sequences().ApplyLevelsLegacy();
    // True means that the fields were accepted; the sequences' outcome is not part of it.
    return true;
}

void CDialogSetLight::OnApplyMore() {
    CGlobalParam& p = Param();
    // Both locals start from the stored values. The interval is read here just to have it checked:
    // ApplyLampSettings reads it again and stores it.
    int protectTime = p.UVTimeSet;
    int interval = p.UVLightDoorIntervalPass;
    // Both fields are read before anything goes out.
    if (!ReadProtectTime(&protectTime) || !machine_fields::EditInt(m_interval, &interval) ||
        !SpinsHold())
        return;
    {
        const auto write = StoreLock::Write();
        p.UVTimeSet = protectTime;
    }
    // The store keeps the time as entered, and the limit is applied to the value sent.
    UvLampBoard(Device()).WriteBlock(3, uv_lamp::ClampProtectTime(p.UVTimeSet));
    {
        const auto write = StoreLock::Write();
        p.UvLampAutoClose = m_autoClose->isChecked() ? 1 : 0;
        p.UVLampDelayTime = m_idleTime->currentIndex();
        // The constructor has set IfUseOldLightPara to 0, so this holds unless the key was changed
        // since the dialog opened.
        if (p.IfUseOldLightPara == 0) p.UVLampExtendDis = 0;
    }
    // The argument is the position in the idle list, as stored, not a length of time.
    if (m_autoClose->isChecked()) uv_lamp::ArmIdleTimer(p.UVLampDelayTime);
    // The result can be dropped, as the same fields have just passed above. It runs before
    // SaveParam so that one save covers its keys too.
    ApplyLampSettings();
    p.SaveParam();
}

void CDialogSetLight::OnApplyAll() {
    // The lamp settings send the geometry half way: its fields are read
    // before anything goes out.
    // The fine tunes follow the lamp settings: their fields are read first
    // too, on every board.
    LampGeometry geometry;
    if (!ReadLampGeometry(&geometry)) return;
    // The order matters: the lamp settings go first and each fine tune runs only if the step
    // before it accepted its fields. All three write the store without a final save, which the
    // next line does once.
    if (!ApplyLampSettings() || !ApplyLeftFineTune() || !ApplyRightFineTune()) return;
    Param().SaveParam();
    // Checked after saving, so the message is a notice: the settings stay applied and stored.
    if (Param().CheckUvLampOffPosition() == 0)
        platform::MessageBox(platform::LoadStringRes(kStrLampOffLate), std::string(),
                             platform::MB_OK);
}

void CDialogSetLight::OnLightTest(int lamp) {
    UvLampBoard(Device()).SendLampTest(lamp);
    QPushButton* button = m_lightTests[lamp];
    button->setEnabled(false);
    // The button itself is the timer's context: if the dialog is destroyed before the time is up,
    // Qt drops the call and the lambda never touches a deleted button.
    QTimer::singleShot(kLightTestMs, button, [button] { button->setEnabled(true); });
}
