/*
 * Builds and runs the dialog for media tension, fans and the list of media types. The constructor
 * creates the controls and fills them from the stored parameters; after that the buttons lead to
 * handlers that read the fields, change the parameters under the store's write lock or talk to the
 * tension board through m_board. The media combo mirrors the custom part of m_list row by row and
 * ends in a "Custom..." row, so a combo row becomes a list index by adding MediaList::kPresets.
 * Parameters change in memory first; SaveParam is called once the lock's scope has ended.
 */
#include "ui/machine/CTightenUpSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldRefusal.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineFields.h"

namespace {

// Ids for platform::LoadStringRes: the question asked before a low torque goes out, and the
// warning shown before an import.
constexpr int kStrTorqueLow = 4202;
constexpr int kStrImportWarning = 167;
// The tightening length's edit and spin take 0-100 mm.
constexpr int kMaxLength = 100;
// OnSetTorque asks for confirmation below this torque: 24 brings the question, 25 goes straight
// on.
constexpr int kLowTorque = 25;
// Values of TightenPaperIndex, in the order of the three radio buttons. The two preset values are
// also the presets' positions in m_list; OnApplyMedia relies on that when it uses the stored
// choice as a list index.
constexpr int kPresetSoft = 0;
constexpr int kPresetHard = 1;
constexpr int kChoiceCustom = 2;
// What the fields offer for a new entry: speed 5 in every fan box and, when "Custom..." is picked
// in the combo, torque 70.
constexpr const char* kNewFan = "5";
constexpr const char* kNewTorque = "70";
// The position in this table is the slot in m_timers, and both the constructor and TimerSlot count
// to 3. A further timer id needs the table, m_timers and both loops changed together.
constexpr int kTimerIds[] = {CTightenUpSetup::kTimerTighten, CTightenUpSetup::kTimerLoosen,
                             CTightenUpSetup::kTimerTorque};

// A box that shows what the board answered (a fan's state and speed, the
// gear ratio): read-only like the torque boxes, so that nothing takes it for
// a field the operator types into and OK stores.
QLineEdit* Status(QWidget* parent) {
    // The "0" stands until the first successful OnRefreshStatus, because opening the dialog does
    // not ask the board for these values.
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

// An entry as a message can show it: line breaks and NULs written out.
QString Visible(const std::string& entry) {
    // Each byte goes in as one Latin-1 character and comes out again as the same byte, so the last
    // line can decode the whole as UTF-8 and a name with several bytes per character passes
    // through whole. Decoding byte by byte would break such names. Only the three control bytes
    // are replaced: A, a line feed and B are shown as A\nB on one line.
    QString text;
    for (const char c : entry) {
        if (c == '\r')
            text += QStringLiteral("\\r");
        else if (c == '\n')
            text += QStringLiteral("\\n");
        else if (c == '\0')
            text += QStringLiteral("\\0");
        else
            text += QChar::fromLatin1(c);
    }
    return QString::fromUtf8(text.toLatin1());
}

// Finds the timer by its id's position in kTimerIds. For an unknown id the result is -1, on which
// StartTimer and OnTimer do nothing and TimerActive answers false.
int TimerSlot(int id) {
    for (int i = 0; i < 3; ++i)
        if (kTimerIds[i] == id) return i;
    return -1;
}

}  // namespace

CTightenUpSetup::CTightenUpSetup(DialogFrame* frame, QWidget* parent)
    : MachineDialog(frame, parent), m_list(Param()), m_board(Device()) {
    // A dialog object is used here and not the static getSaveFileName, because a default suffix
    // can only be set on an object: a typed "media" comes back as "media.ini". Cancelling gives an
    // empty path, which ExportMediaList takes as no choice.
    pickSavePath = [this] {
        QFileDialog dialog(this, QString(), QString(), tr("INI文件 (*.ini)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0).toStdString()
                                                  : std::string();
    };
    pickOpenPath = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), tr("INI文件 (*.ini)"))
            .toStdString();
    };
    for (int i = 0; i < 3; ++i) {
        m_timers[i] = new QTimer(this);
        m_timers[i]->setSingleShot(true);
        // The id is copied into the lambda, so that one OnTimer can serve all three timers and
        // still know which one fired.
        const int id = kTimerIds[i];
        connect(m_timers[i], &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    // The controls have to exist before OnInitDialog, which fills them and then takes the snapshot
    // that OnOK compares with.
    CreateControls();
    OnInitDialog();
}

CTightenUpSetup::~CTightenUpSetup() = default;

// ---- controls -------------------------------------------------------------------

void CTightenUpSetup::CreateControls() {
    setWindowTitle(tr("张紧设置"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(CreateTensionPart());
    root->addWidget(CreateMediaPart());
    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    root->addLayout(bottom);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* CTightenUpSetup::CreateTensionPart() {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    m_length = machine_fields::KeyEdit(this, "TightenPaperLength", {0, kMaxLength});
    m_tighten = new QPushButton(tr("收紧"), this);
    m_loosen = new QPushButton(tr("放松"), this);
    m_frontTorque = new QLineEdit(this);
    m_frontTorque->setReadOnly(true);
    m_rearTorque = new QLineEdit(this);
    m_rearTorque->setReadOnly(true);
    m_refreshFront = new QPushButton(tr("刷新"), this);
    m_refreshRear = new QPushButton(tr("刷新"), this);
    m_torqueSet = machine_fields::IntEdit(this, {0, MediaEntry::kTorqueMax});
    // Lets only digits be typed, but any number of them. The range is checked when EditInt reads
    // the box, so 250 can stand in the field but is refused before it is sent or stored.
    m_torqueSet->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_setTorque = new QPushButton(tr("设置"), this);
    auto* rearLabel = new QLabel(tr("张紧力(后)"), this);
    machine_fields::Row(g, 0, {m_length, new QLabel(tr("mm(1-100mm)"), this), m_tighten, m_loosen});
    machine_fields::Row(g, 1, {new QLabel(tr("张紧力(前)"), this), m_frontTorque, m_refreshFront});
    machine_fields::Row(g, 2, {rearLabel, m_rearTorque, m_refreshRear});
    machine_fields::Row(g, 3, {m_torqueSet, new QLabel(tr("(0-100)"), this), m_setTorque});
    // Only their ranges stand beside these two: a refusal names them so.
    platform::qt::FieldRefusal::SetCaption(m_length, tr("张紧长度"));
    platform::qt::FieldRefusal::SetCaption(m_torqueSet, tr("张紧力设定"));
    // The rear torque belongs to the TVQ series; OnInitDialog enables it there.
    for (QWidget* w : std::initializer_list<QWidget*>{rearLabel, m_rearTorque, m_refreshRear,
                                                      m_torqueSet, m_setTorque})
        w->setEnabled(false);
    m_rearLabel = rearLabel;

    for (int i = 0; i < TensionBoard::kFans; ++i) m_fanStatus[i] = Status(this);
    m_gearStatus = Status(this);
    m_refreshStatus = new QPushButton(tr("刷新"), this);
    m_closeFans = new QPushButton(tr("关闭风机"), this);
    m_fansBeforePrint = new QCheckBox(tr("打印前自动开风机"), this);
    machine_fields::Row(g, 4, {new QLabel(tr("风机1"), this), m_fanStatus[0],
                               new QLabel(tr("风机2"), this), m_fanStatus[1]});
    machine_fields::Row(g, 5, {new QLabel(tr("风机3"), this), m_fanStatus[2],
                               new QLabel(tr("风机4"), this), m_fanStatus[3]});
    machine_fields::Row(g, 6, {new QLabel(tr("齿轮比"), this), m_gearStatus, m_refreshStatus,
                               m_closeFans});
    g->addWidget(m_fansBeforePrint, 7, 0, 1, 4);

    connect(m_tighten, &QPushButton::clicked, this, [this] { OnTighten(); });
    connect(m_loosen, &QPushButton::clicked, this, [this] { OnLoosen(); });
    connect(m_refreshFront, &QPushButton::clicked, this, [this] { OnRefreshFrontTorque(); });
    connect(m_refreshRear, &QPushButton::clicked, this, [this] { OnRefreshRearTorque(); });
    connect(m_setTorque, &QPushButton::clicked, this, [this] { OnSetTorque(); });
    connect(m_refreshStatus, &QPushButton::clicked, this, [this] { OnRefreshStatus(); });
    connect(m_closeFans, &QPushButton::clicked, this, [this] { OnCloseFans(); });
    return box;
}

QWidget* CTightenUpSetup::CreateMediaPart() {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    m_soft = new QRadioButton(tr("软性介质"), this);
    m_hard = new QRadioButton(tr("硬性介质"), this);
    m_custom = new QRadioButton(tr("自定义"), this);
    m_combo = new QComboBox(this);
    m_name = new QLineEdit(this);
    m_gear = machine_fields::IntEdit(this, {0, MediaEntry::kGearRatioMax});
    for (QLineEdit*& fan : m_fan) fan = machine_fields::IntEdit(this, {0, MediaEntry::kFanMax});
    m_add = new QPushButton(tr("添加"), this);
    m_edit = new QPushButton(tr("编辑"), this);
    m_delete = new QPushButton(tr("删除"), this);
    m_export = new QPushButton(tr("导出"), this);
    m_import = new QPushButton(tr("导入"), this);
    m_applyMedia = new QPushButton(tr("应用"), this);
    for (QPushButton* link : {m_export, m_import}) link->setFlat(true);
    machine_fields::Row(g, 0, {m_soft, m_hard, m_custom, m_combo});
    machine_fields::Row(g, 1, {new QLabel(tr("名称"), this), m_name,
                               new QLabel(tr("齿轮比(0-500)"), this), m_gear});
    machine_fields::Row(g, 2, {new QLabel(tr("风机1(0-100)"), this), m_fan[0],
                               new QLabel(tr("风机2(0-100)"), this), m_fan[1]});
    machine_fields::Row(g, 3, {new QLabel(tr("风机3(0-100)"), this), m_fan[2],
                               new QLabel(tr("风机4(0-100)"), this), m_fan[3]});
    machine_fields::Row(g, 4, {m_add, m_edit, m_delete, m_applyMedia});
    machine_fields::Row(g, 5, {m_export, m_import});

    // setChecked does not emit clicked, so InitMediaPart can set the stored radio without running
    // these handlers; it arranges the enabled state itself.
    connect(m_soft, &QRadioButton::clicked, this, [this] { OnPresetMedia(); });
    connect(m_hard, &QRadioButton::clicked, this, [this] { OnPresetMedia(); });
    connect(m_custom, &QRadioButton::clicked, this, [this] { OnCustomMedia(); });
    // The operator's choice only: filling the combo is no selection change.
    connect(m_combo, &QComboBox::activated, this, [this] { OnMediaSelChange(); });
    connect(m_add, &QPushButton::clicked, this, [this] { AddMediaEntry(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { OnEditMedia(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteMedia(); });
    connect(m_export, &QPushButton::clicked, this, [this] { ExportMediaList(); });
    connect(m_import, &QPushButton::clicked, this, [this] { ImportMediaList(); });
    connect(m_applyMedia, &QPushButton::clicked, this, [this] { OnApplyMedia(); });
    return box;
}

// ---- helpers --------------------------------------------------------------------

bool CTightenUpSetup::IsTvq() const { return Param().PrinterSeries == "TVQ"; }
bool CTightenUpSetup::IsZrn() const { return Param().PrinterSeries == "ZRN"; }

void CTightenUpSetup::Box(const QString& text) {
    platform::MessageBox(text.toStdString(), std::string(), platform::MB_OK);
}

// Starting a timer that still runs begins its 2000 ms again, so a second request puts the
// follow-up off and does not add another.
void CTightenUpSetup::StartTimer(int id) {
    const int slot = TimerSlot(id);
    if (slot >= 0) m_timers[slot]->start(kTimerMs);
}

bool CTightenUpSetup::TimerActive(int id) const {
    const int slot = TimerSlot(id);
    return slot >= 0 && m_timers[slot]->isActive();
}

// The last row is "Custom..." and not an entry, hence one less than the count: with three entries
// the combo has four rows. While the combo is still empty this gives -1.
int CTightenUpSetup::CustomItems() const { return m_combo->count() - 1; }

// True for a row that stands for an entry. With three entries rows 0 to 2 qualify; row 3 is
// "Custom...", which means a new entry, and -1 means no selection.
bool CTightenUpSetup::CustomItemSelected() const {
    const int sel = m_combo->currentIndex();
    return sel >= 0 && sel < CustomItems();
}

// Rows follow the order of CustomNames, so row n is custom entry n, and the handlers index m_list
// by that. "Custom..." has to be added last, because CustomItems takes the last row off the count.
// The former selection is lost; both callers set the row afterwards.
void CTightenUpSetup::FillCombo() {
    m_combo->clear();
    for (const std::string& name : m_list.CustomNames())
        m_combo->addItem(QString::fromStdString(name));
    m_combo->addItem(tr("自定义..."));
}

// Takes an index into the whole list, presets included, so callers add MediaList::kPresets to a
// combo row. The entry's torque goes into m_torqueSet, the box OnSetTorque sends from, and so
// replaces a torque typed there.
void CTightenUpSetup::ShowEntry(int index) {
    const MediaEntry e = m_list.Entry(index);
    m_name->setText(QString::fromStdString(e.name));
    m_gear->setText(QString::number(e.gearRatio));
    for (int i = 0; i < TensionBoard::kFans; ++i) m_fan[i]->setText(QString::number(e.fans[i]));
    m_torqueSet->setText(QString::number(e.torque));
}

// Reads into a local entry and hands it over only when every number holds, so a refusal leaves the
// caller's entry as it was. Reading stops at the first refused field. The torque is taken from
// m_torqueSet even on a series where that box is disabled; there it carries the shown entry's
// torque through. The name is taken as typed, and callers pass it to CheckName before they store
// the entry.
bool CTightenUpSetup::FieldsEntry(MediaEntry* entry) {
    MediaEntry e;
    e.name = m_name->text().toStdString();
    if (!machine_fields::EditInt(m_gear, &e.gearRatio)) return false;
    for (int i = 0; i < TensionBoard::kFans; ++i)
        if (!machine_fields::EditInt(m_fan[i], &e.fans[i])) return false;
    if (!machine_fields::EditInt(m_torqueSet, &e.torque)) return false;
    *entry = e;
    return true;
}

// Serves both a stored entry that OnApplyMedia will not send and an imported one. The entry goes
// through Visible because text from a file can hold line breaks or NULs.
void CTightenUpSetup::RefuseEntryNumbers(const std::string& entry) {
    Box(tr("介质项的传动比须在0-500之内，风机和扭矩须在0-100之内！") +
        "\n" + Visible(entry));
}

bool CTightenUpSetup::CheckName(const MediaEntry& entry) {
    if (MediaEntry::NameAllowed(entry.name)) return true;
    Box(tr("介质名称不能包含 ',' 或 '&'！"));
    return false;
}

void CTightenUpSetup::EnableFans(bool enabled) {
    // The TVQ series has fan 1 only.
    for (int i = 0; i < TensionBoard::kFans; ++i) m_fan[i]->setEnabled(enabled && (i == 0 || !IsTvq()));
}

void CTightenUpSetup::SetNameAndGearEnabled(bool enabled) {
    m_name->setEnabled(enabled);
    m_gear->setEnabled(enabled);
}

// Leaves m_torqueSet alone: OnMediaSelChange sets it to 70 itself, while after the last entry is
// deleted the torque box keeps its value.
void CTightenUpSetup::ShowNewEntryDefaults() {
    m_name->clear();
    m_gear->setText(QStringLiteral("0"));
    for (QLineEdit* fan : m_fan) fan->setText(QString::fromLatin1(kNewFan));
}

// ---- opening --------------------------------------------------------------------

void CTightenUpSetup::OnInitDialog() {
    CGlobalParam& p = Param();
    m_length->setText(QString::number(p.TightenPaperLength));
    m_fansBeforePrint->setChecked(p.TightenPaperTurnOnFansBfPrint != 0);
    InitMediaPart();
    if (IsTvq())
        for (QWidget* w : std::initializer_list<QWidget*>{m_rearLabel, m_rearTorque, m_refreshRear,
                                                          m_torqueSet, m_setTorque})
            w->setEnabled(true);
    // Has to come last, when every stored value is in its control. A control filled after this
    // would look like the operator's change and make OnOK store.
    m_loaded.Remember(this);
}

void CTightenUpSetup::InitMediaPart() {
    CGlobalParam& p = Param();
    // Starts with everything locked, as a preset needs it, and below opens only what a stored
    // custom choice calls for.
    SetNameAndGearEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_add, m_delete, m_edit, m_combo})
        w->setEnabled(false);
    EnableFans(false);
    {
        // Brings the stored choice into the range the controls can show before they are filled. A
        // choice above 2 becomes the soft preset; a negative one stays stored and is only mapped
        // to the first radio further down. With two presets in front, Count() - 3 is the last
        // custom index: five entries leave custom 0 to 2, so a stored 3 falls back to 0.
        const auto write = StoreLock::Write();
        if (p.TightenPaperIndex > kChoiceCustom) p.TightenPaperIndex = kPresetSoft;
        // Without custom media the list shows "Custom..." alone; the stored
        // choice of a custom entry is left as it is (the store keeps 0..9999)
        // until the operator chooses.
        if (m_list.CustomCount() > 0 &&
            (p.TightenPaperCustomIndex > m_list.Count() - 3 || p.TightenPaperCustomIndex < 0))
            p.TightenPaperCustomIndex = 0;
    }
    FillCombo();
    // With no custom entry row 0 is "Custom..." itself; otherwise the stored index has just been
    // brought into range and names its row directly.
    m_combo->setCurrentIndex(m_list.CustomCount() <= 0 ? 0 : p.TightenPaperCustomIndex);
    QRadioButton* radios[] = {m_soft, m_hard, m_custom};
    radios[p.TightenPaperIndex < 0 ? 0 : p.TightenPaperIndex]->setChecked(true);
    if (m_custom->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_combo, m_delete, m_edit}) w->setEnabled(true);
        // With no entry to choose, the fields open empty for typing a first one, and there is
        // nothing to edit.
        if (CustomItems() == 0) {
            SetNameAndGearEnabled(true);
            m_name->clear();
            m_gear->clear();
            m_edit->setEnabled(false);
            EnableFans(true);
        }
    }
    // The remembered custom entry fills the fields even while a preset is chosen. OnCustomMedia
    // counts on this: it unlocks the combo but does not load the entry again.
    if (CustomItems() > 0) ShowEntry(p.TightenPaperCustomIndex + MediaList::kPresets);
}

// ---- tension --------------------------------------------------------------------

void CTightenUpSetup::Tension(bool tighten) {
    // A length beyond 0-100 mm is refused with the range; nothing moves.
    int length = 0;
    if (!machine_fields::EditInt(m_length, &length)) return;
    // The comparison is written with a negation so that a scale that is not a number is turned
    // away as well as zero and negative ones, before it can become a divisor.
    const double mmPerPulse = Param().GetMmPerPulseY();
    // Without a feed scale there is no pulse count to send.
    if (!(mmPerPulse > 0)) return;
    // The cast drops the fraction: 10 mm at 0.3 mm per pulse is 33.3 and sends 33 pulses. The
    // pressed button then stays off until its timer fires after 2 s, while the opposite one is
    // left as it is. The front torque is read at once and again in OnTimer.
    m_board.Tension(tighten, static_cast<int>(length / mmPerPulse));
    (tighten ? m_tighten : m_loosen)->setEnabled(false);
    StartTimer(tighten ? kTimerTighten : kTimerLoosen);
    OnRefreshFrontTorque();
}

void CTightenUpSetup::OnTighten() { Tension(true); }
void CTightenUpSetup::OnLoosen() { Tension(false); }

void CTightenUpSetup::RefreshTorque(int item) {
    // The busy scope lasts until the method returns, so it also covers the message about a missing
    // answer.
    BusyScope busy(*this);
    const auto torque = m_board.ReadTorque(item);
    QLineEdit* field = item == TensionBoard::kItemFront ? m_frontTorque : m_rearTorque;
    if (torque) {
        field->setText(QString::number(*torque));
        return;
    }
    // The torque shown before is no longer the roller's.
    field->setText(no_answer::Blank());
    Box(QString::fromStdString(platform::LoadStringRes(platform::text::kTimeOut)));
}

void CTightenUpSetup::OnRefreshFrontTorque() { RefreshTorque(TensionBoard::kItemFront); }
void CTightenUpSetup::OnRefreshRearTorque() { RefreshTorque(TensionBoard::kItemRear); }

// Reads the torque first and gives the button back afterwards, so that it cannot be pressed during
// the read. A missing answer does not leave the button off, because RefreshTorque shows its
// message and returns normally. The default case is kTimerTorque, the one id left after TimerSlot
// has turned unknown ones away.
void CTightenUpSetup::OnTimer(int id) {
    const int slot = TimerSlot(id);
    if (slot < 0) return;
    m_timers[slot]->stop();
    switch (id) {
        case kTimerTighten:
            OnRefreshFrontTorque();
            m_tighten->setEnabled(true);
            break;
        case kTimerLoosen:
            OnRefreshFrontTorque();
            m_loosen->setEnabled(true);
            break;
        default:
            OnRefreshRearTorque();
            break;
    }
}

void CTightenUpSetup::OnSetTorque() {
    // A torque beyond 0-100 is refused with the range before anything goes.
    int torque = 0;
    if (!machine_fields::EditInt(m_torqueSet, &torque)) return;
    // A low torque needs a clear yes; any other answer ends here, before the entry or the board is
    // touched.
    if (torque < kLowTorque &&
        platform::MessageBox(platform::LoadStringRes(kStrTorqueLow), std::string(),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // The torque is part of the selected custom entry, so all of the entry's fields are checked
    // and stored with it, and a refused name or number stops the torque as well. On the
    // "Custom..." row no entry is written, but the torque still goes out. The save comes before
    // the board is asked, so the entry keeps the new torque even when the board does not answer or
    // reports an error.
    if (m_custom->isChecked() && CustomItems() > 0) {
        if (CustomItemSelected()) {
            MediaEntry entry;
            if (!FieldsEntry(&entry) || !CheckName(entry)) return;
            {
                const auto write = StoreLock::Write();
                Param().TightenPaperCustomIndex = m_combo->currentIndex();
            }
            m_list.Set(m_combo->currentIndex() + MediaList::kPresets, entry);
        }
        Param().SaveParam();
    }
    // The busy scope ends with the board call; the messages below come up outside it, and
    // OnRefreshRearTorque opens its own.
    std::optional<int> status;
    {
        BusyScope busy(*this);
        status = m_board.SetRearTorque(torque);
    }
    if (!status) {
        Box(QString::fromStdString(platform::LoadStringRes(platform::text::kTimeOut)));
        return;
    }
    // Status 0 is success. Any other is shown as at least two hex digits, so 10 reads 0x0A.
    if (*status != 0) {
        Box(tr("扭矩设置错误代码：0x%1").arg(QString::number(*status, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
        return;
    }
    Box(tr("扭矩设置成功！"));
    // The rear torque is read right away and a second time through OnTimer, 2 s after this start.
    StartTimer(kTimerTorque);
    OnRefreshRearTorque();
}

void CTightenUpSetup::OnRefreshStatus() {
    // TVQ is asked for the gear ratio and fan 1, ZRN for all fans and no ratio; for any other
    // series the count is 0 and the method ends.
    const int fans = IsTvq() ? 1 : IsZrn() ? TensionBoard::kFans : 0;
    if (fans == 0) return;
    // Answers are gathered first and shown only when all have come, so the boxes never mix new
    // values with old ones. The first missing answer ends the loop, and then even the values
    // already read are dropped.
    std::optional<int> ratio;
    QString texts[TensionBoard::kFans];
    bool answered = true;
    {
        BusyScope busy(*this);
        if (IsTvq()) {
            ratio = m_board.ReadGearRatio();
            answered = ratio.has_value();
        }
        for (int i = 0; i < fans && answered; ++i) {
            const auto text = m_board.ReadFanText(i);
            answered = text.has_value();
            if (text) texts[i] = QString::fromStdString(*text);
        }
    }
    if (!answered) {
        // What the board told before is not its state now.
        if (IsTvq()) m_gearStatus->setText(no_answer::Blank());
        for (int i = 0; i < fans; ++i) m_fanStatus[i]->setText(no_answer::Blank());
        Box(QString::fromStdString(platform::LoadStringRes(platform::text::kTimeOut)));
        return;
    }
    if (ratio) m_gearStatus->setText(QString::number(*ratio));
    for (int i = 0; i < fans; ++i) m_fanStatus[i]->setText(texts[i]);
}

void CTightenUpSetup::OnCloseFans() {
    // A series other than TVQ and ZRN gets a count of 0, so nothing is sent. The status boxes keep
    // their text until OnRefreshStatus runs.
    const int fans = IsTvq() ? 1 : IsZrn() ? TensionBoard::kFans : 0;
    BusyScope busy(*this);
    for (int i = 0; i < fans; ++i) m_board.SwitchFan(i, false);
}

// ---- the media choice -----------------------------------------------------------

bool CTightenUpSetup::StoreMediaChoice(bool forOk) {
    // Changes the parameters in memory only; both callers follow a true result with SaveParam. For
    // a preset the combo's row is recorded only with forOk, so OnApplyMedia leaves the remembered
    // custom entry alone. Each path takes the lock for itself, so that none is held while a
    // message waits for the operator.
    CGlobalParam& p = Param();
    if (m_custom->isChecked()) {
        if (CustomItems() <= 0) {
            {
                const auto write = StoreLock::Write();
                // Records that there is no custom entry. InitMediaPart leaves the -1 while the
                // list is empty and turns it into 0 once an entry exists.
                p.TightenPaperCustomIndex = -1;
            }
            Box(tr("请添加一个新值！"));
            return false;
        }
        if (!CustomItemSelected()) {
            Box(tr("请添加一个新值！"));
            return false;
        }
        const auto write = StoreLock::Write();
        p.TightenPaperIndex = kChoiceCustom;
        p.TightenPaperCustomIndex = m_combo->currentIndex();
        return true;
    }
    const auto write = StoreLock::Write();
    p.TightenPaperIndex = m_soft->isChecked() ? kPresetSoft : kPresetHard;
    if (forOk && CustomItemSelected()) p.TightenPaperCustomIndex = m_combo->currentIndex();
    return true;
}

void CTightenUpSetup::OnApplyMedia() {
    // The fields are the chosen custom entry's; a preset's are not read.
    MediaEntry fields;
    if (m_custom->isChecked() && CustomItemSelected() && (!FieldsEntry(&fields) || !CheckName(fields)))
        return;
    // The fields were checked first, so a refused number or name leaves the stored choice alone.
    // With the custom radio on "Custom..." that check is skipped, and the refusal comes from
    // StoreMediaChoice.
    if (!StoreMediaChoice(false)) return;
    CGlobalParam& p = Param();
    int index = p.TightenPaperIndex;
    if (m_custom->isChecked()) {
        // The presets come first in m_list: with two of them, combo row 1 is list entry 3. The
        // fields are written there before the entry is read back below, so what is sent is what
        // was just typed.
        index = m_combo->currentIndex() + MediaList::kPresets;
        m_list.Set(index, fields);
    }
    p.SaveParam();
    const MediaEntry media = m_list.Entry(index);
    // A preset read from the model file goes to the board only within the
    // ranges the fields keep to.
    if (!media.NumbersInRange()) {
        // The choice is already stored and saved at this point; only the sending to the board is
        // given up.
        RefuseEntryNumbers(media.Format());
        return;
    }
    BusyScope busy(*this);
    if (IsTvq()) {
        // Fan 1 runs at its speed and is switched on whatever its value.
        m_board.SetFanSpeed(0, media.fans[0]);
        m_board.SwitchFan(0, true);
    } else if (IsZrn()) {
        // All speeds go out before any fan is switched, and a speed of 0 switches its fan off:
        // with 40, 0, 30, 0 fans 1 and 3 are switched on, 2 and 4 off.
        for (int i = 0; i < TensionBoard::kFans; ++i) m_board.SetFanSpeed(i, media.fans[i]);
        for (int i = 0; i < TensionBoard::kFans; ++i) m_board.SwitchFan(i, media.fans[i] != 0);
    }
    // The gear ratio goes to the TVQ series alone, so ZRN ends here without a success message.
    if (!IsTvq()) return;
    const auto status = m_board.SetGearRatio(media.gearRatio);
    if (!status)
        Box(QString::fromStdString(platform::LoadStringRes(platform::text::kTimeOut)));
    else if (*status != 0)
        Box(tr("传动比设置错误代码：0x%1").arg(QString::number(*status, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
    else
        Box(tr("传动比设置成功！"));
}

void CTightenUpSetup::OnOK() {
    // Left as it was opened: nothing to store.
    if (!m_loaded.AnyChanged(this)) {
        accept();
        return;
    }
    CGlobalParam& p = Param();
    int length = p.TightenPaperLength;
    // OK stores the length, the fan checkbox and the media choice. Numbers typed into an entry's
    // fields are not written here but by Add, Apply or the torque's Set button. The length is read
    // before StoreMediaChoice changes anything, so a refused length leaves the parameters as they
    // were; either refusal keeps the dialog open.
    if (!machine_fields::EditInt(m_length, &length)) return;
    if (!StoreMediaChoice(true)) return;
    {
        const auto write = StoreLock::Write();
        p.TightenPaperLength = length;
        p.TightenPaperTurnOnFansBfPrint = m_fansBeforePrint->isChecked() ? 1 : 0;
    }
    p.SaveParam();
    accept();
}

// ---- the media list -------------------------------------------------------------

void CTightenUpSetup::OnPresetMedia() {
    // Only locks the controls; the preset is stored later by OnApplyMedia or OnOK. The fields go
    // on showing what they held, since a preset's own numbers are not loaded into them.
    SetNameAndGearEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_add, m_delete, m_edit, m_combo})
        w->setEnabled(false);
    EnableFans(false);
}

void CTightenUpSetup::OnCustomMedia() {
    m_combo->setEnabled(true);
    // On "Custom..." the fields and Add open for a new entry. On an existing entry the fields stay
    // locked until Edit is pressed, and Delete and Edit are offered instead.
    const bool newEntry = !CustomItemSelected();
    SetNameAndGearEnabled(newEntry);
    m_add->setEnabled(newEntry);
    EnableFans(newEntry);
    m_delete->setEnabled(!newEntry);
    m_edit->setEnabled(!newEntry);
    if (newEntry) m_gear->setText(QStringLiteral("0"));
}

// The combo's activated signal also comes when the operator picks the row that is already
// selected. The entry is then loaded again, and edits not yet stored are dropped.
void CTightenUpSetup::OnMediaSelChange() {
    if (!CustomItemSelected()) {
        ShowNewEntryDefaults();
        m_torqueSet->setText(QString::fromLatin1(kNewTorque));
        SetNameAndGearEnabled(true);
        EnableFans(true);
        m_add->setEnabled(true);
        m_delete->setEnabled(false);
        m_edit->setEnabled(false);
        return;
    }
    SetNameAndGearEnabled(false);
    m_add->setEnabled(false);
    m_delete->setEnabled(true);
    m_edit->setEnabled(true);
    {
        const auto write = StoreLock::Write();
        Param().TightenPaperCustomIndex = m_combo->currentIndex();
    }
    ShowEntry(m_combo->currentIndex() + MediaList::kPresets);
    EnableFans(false);
}

void CTightenUpSetup::AddMediaEntry() {
    // Adding belongs to the "Custom..." row; with an existing entry selected there is nothing to
    // add.
    if (CustomItemSelected()) return;
    MediaEntry entry;
    if (!FieldsEntry(&entry)) return;
    if (entry.name.empty()) {
        Box(tr("请添加一个新值！"));
        return;
    }
    if (!CheckName(entry)) return;
    // All checks stand before this call, as it is the first step that changes the list. False
    // means there was no room, and the combo must then stay as it is.
    if (!m_list.Append(entry)) {
        Box(tr("介质列表已满！"));
        return;
    }
    // The new entry takes the row of "Custom...", which moves down: with two entries, row 2
    // becomes the new one and "Custom..." row 3. This keeps the rows in step with m_list. The
    // selection has to be set explicitly, because it moves down together with "Custom...".
    const int at = CustomItems();
    m_combo->insertItem(at, QString::fromStdString(entry.name));
    m_combo->setCurrentIndex(at);
    SetNameAndGearEnabled(false);
    m_add->setEnabled(false);
    EnableFans(false);
    m_delete->setEnabled(true);
    m_edit->setEnabled(true);
    Param().SaveParam();
}

void CTightenUpSetup::OnEditMedia() {
    // Only unlocks the fields. Changes reach the entry through OnApplyMedia or OnSetTorque, which
    // both call m_list.Set.
    SetNameAndGearEnabled(true);
    EnableFans(true);
}

void CTightenUpSetup::OnDeleteMedia() {
    if (!CustomItemSelected()) return;
    if (platform::MessageBox(tr("删除介质？").toStdString(), std::string(), platform::MB_YESNO) != platform::IDYES)
        return;
    const int sel = m_combo->currentIndex();
    // RemoveCustom takes the combo row as it is, without the presets that ShowEntry and Set count
    // in. List and combo must lose the same row, or each later row would name the wrong entry.
    m_list.RemoveCustom(sel);
    m_combo->removeItem(sel);
    m_combo->setCurrentIndex(sel);
    EnableFans(false);
    // Only "Custom..." is left, so the dialog turns to the state for typing a new entry.
    if (CustomItems() == 0) {
        m_combo->setCurrentIndex(0);
        m_add->setEnabled(true);
        m_delete->setEnabled(false);
        m_edit->setEnabled(false);
        SetNameAndGearEnabled(true);
        ShowNewEntryDefaults();
        EnableFans(true);
        return;
    }
    m_edit->setEnabled(true);
    // Row sel now holds the entry that moved up. After the last of three was deleted, row 2 is
    // "Custom...", so the selection steps back to row 1, the last remaining entry.
    if (!CustomItemSelected()) m_combo->setCurrentIndex(CustomItems() - 1);
    SetNameAndGearEnabled(false);
    {
        const auto write = StoreLock::Write();
        Param().TightenPaperCustomIndex = m_combo->currentIndex();
    }
    ShowEntry(m_combo->currentIndex() + MediaList::kPresets);
}

void CTightenUpSetup::ExportMediaList() {
    // A picker that is not set counts as a cancelled dialog, as it would throw if called.
    const std::string path = pickSavePath ? pickSavePath() : std::string();
    if (path.empty()) return;
    if (!m_list.Export(path)) Box(tr("导出失败！"));
}

void CTightenUpSetup::ImportMediaList() {
    if (platform::MessageBox(platform::LoadStringRes(kStrImportWarning), std::string(),
                             platform::MB_OKCANCEL) != platform::IDOK)
        return;
    const std::string path = pickOpenPath ? pickOpenPath() : std::string();
    if (path.empty()) return;
    std::string entry;
    // Every refusal returns before the stored index, the saved parameters or the combo are
    // touched, so the dialog goes on showing the list it had.
    switch (m_list.Import(path, &entry)) {
        case MediaList::ImportResult::NoPresets:
            Box(tr("该文件没有含两个预设的介质列表！"));
            return;
        case MediaList::ImportResult::BadName:
            Box(tr("介质名称不能包含 ',' 或 '&'！") + "\n" + Visible(entry));
            return;
        case MediaList::ImportResult::BadNumber:
            RefuseEntryNumbers(entry);
            return;
        case MediaList::ImportResult::UnsavableName:
            Box(tr("介质名称不能包含换行符或NUL字符！") + "\n" +
                Visible(entry));
            return;
        case MediaList::ImportResult::Done:
            break;
    }
    {
        const auto write = StoreLock::Write();
        // The former index belonged to the replaced list and may lie beyond the new one, so the
        // first entry is chosen.
        Param().TightenPaperCustomIndex = 0;
    }
    Param().SaveParam();
    FillCombo();
    m_combo->setCurrentIndex(0);
    // The first custom entry follows the presets. If the file brought none, the fields keep their
    // former text.
    if (CustomItems() > 0) ShowEntry(MediaList::kPresets);
}
