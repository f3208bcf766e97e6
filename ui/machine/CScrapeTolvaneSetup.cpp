/*
 * Edits the cleaning settings and drives the cleaning station, carriage, lift and belt by hand.
 * Settings travel from the edits through SaveToStore into CGlobalParam, and what is sent to the
 * board is read back from there, not from the edits. Moves that need a position first query the
 * board and wait for its reply, while V3 carriage moves also wait for the shared move-done event.
 * The purging and running flags keep the dialog open until the purge has returned or the belt has
 * been stopped.
 */
#include "ui/machine/CScrapeTolvaneSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdio>
#include <string>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

// Besides the ready state, the only machine state in which OnBeltRun starts the belt.
constexpr uint8_t kStateFlashReturn = 21;
constexpr uint8_t kOpPurge = 20;
constexpr uint8_t kOpMoisturize = 23;
constexpr uint8_t kOpMoisturizeEnd = 24;
constexpr int kMotionWidth = 32;
constexpr int kFeedSpeedIndex = 6;
// An index into the speed list, which is also the speed itself because the list counts up from 0.
constexpr int kDefaultBeltSpeed = 2;
constexpr int kPurgeBoardError = 1050;
constexpr int kPurgeOffline = 1051;

QCheckBox* Check(QWidget* parent, const QString& caption) { return new QCheckBox(caption, parent); }

// The timings go to the board as they are stored: each must fit its frame too.
machine_fields::Range TimingRange(const CleaningStation::Timing& t) {
    // The edits, SaveToStore and TimingsFit all take their limits from here, so a value accepted
    // on entry is also accepted when it is sent.
    return machine_fields::KeyRange(t.name).And(machine_fields::FrameRange(CMD_CLEAN_SETTING, 2));
}

// "Flush time 70000" (the caption without its colon), with the key the model
// file keeps it under.
std::string TimingRefusal(const CleaningStation::Timing& t, int value,
                          machine_fields::Range range) {
    QString caption = CScrapeTolvaneSetup::tr(t.caption);
    if (caption.endsWith(':')) caption.chop(1);
    return CScrapeTolvaneSetup::tr("%1 %2（%3）超出范围 %4-%5，清洗时间未发送！")
        .arg(caption)
        .arg(value)
        .arg(QString::fromLatin1(t.name))
        .arg(range.min, 0, 'f', 0)
        .arg(range.max, 0, 'f', 0)
        .toStdString();
}

}  // namespace

CScrapeTolvaneSetup::CScrapeTolvaneSetup(DialogFrame* frame, QWidget* parent)
    : MachineDialog(frame, parent) {
    // The controls must exist before LoadFromStore fills them and before the series decides which
    // are enabled.
    CreateControls();
    LoadFromStore();
    const std::string prefix = CleaningStation::SeriesPrefix(Param().CurrentPrinterName());
    m_beltGroup->setEnabled(CleaningStation::HasBelt(prefix));
    m_washerGroup->setEnabled(CleaningStation::HasBelt(prefix));
    m_top->setEnabled(CleaningStation::HasLiftButtons(prefix));
    m_bottom->setEnabled(CleaningStation::HasLiftButtons(prefix));
    // Opening the dialog already sends the stored timings, and the constructor returns only after
    // the pauses between them.
    SendTimings();
}

CScrapeTolvaneSetup::~CScrapeTolvaneSetup() = default;

void CScrapeTolvaneSetup::CreateControls() {
    setWindowTitle(tr("清洗选项"));
    auto* root = new QVBoxLayout(this);
    auto* options = new QGroupBox(this);
    auto* og = new QGridLayout(options);
    m_cleanMode = machine_fields::Combo(this, {tr("模式1"), tr("模式2"), tr("模式3")});
    m_idleFreq = machine_fields::Combo(this, {"10", "20", "40", "60", "80"});
    m_printFreq = machine_fields::Combo(this, {"10", "20", "40", "60", "80"});
    auto* modeLabel = new QLabel(tr("清洗模式:"), this);
    auto* idleLabel = new QLabel(tr("待机闪喷频率:"), this);
    auto* printLabel = new QLabel(tr("打印时闪喷频率:"), this);
    m_atHome = Check(this, tr("原点清洗:"));
    m_beforePrint = Check(this, tr("打印前清洗:"));
    m_duringPrint = Check(this, tr("打印中清洗:"));
    m_duringFreq = machine_fields::KeyEdit(this, "TolvCleaningDuringPrintingFreq");
    m_duringTimes = machine_fields::KeyEdit(this, "TolvCleaningDuringPrintingTimes");
    m_flashDuringCleaning = Check(this, tr("清洗时闪喷:"));
    m_afterPrint = Check(this, tr("打印后清洗:"));
    m_flashAtHome = Check(this, tr("原点闪喷:"));
    machine_fields::Row(og, 0,
                        {modeLabel, m_cleanMode, idleLabel, m_idleFreq, printLabel, m_printFreq});
    machine_fields::Row(og, 1, {m_atHome, m_beforePrint, m_afterPrint, m_flashDuringCleaning});
    machine_fields::Row(og, 2,
                        {m_duringPrint, new QLabel(tr("频率:"), this), m_duringFreq,
                         new QLabel(tr("次数:"), this), m_duringTimes});
    og->addWidget(m_flashAtHome, 3, 0);
    // Kept in the store, never shown.
    for (QWidget* w :
         std::initializer_list<QWidget*>{modeLabel, m_cleanMode, idleLabel, m_idleFreq, printLabel,
                                         m_printFreq, m_atHome, m_flashAtHome}) {
        // These controls are still loaded and read back by SaveToStore, which is how their
        // settings survive a save.
        w->hide();
        w->setEnabled(false);
    }
    root->addWidget(options);

    auto* timings = new QGroupBox(this);
    auto* tg = new QGridLayout(timings);
    for (std::size_t i = 0; i < m_timing.size(); ++i) {
        const CleaningStation::Timing& t = CleaningStation::kTimings[i];
        m_timing[i] = machine_fields::IntEdit(this, TimingRange(t));
        // Fills downwards in blocks of four rows, each block three columns wide for caption, edit
        // and unit. Timing 5 lands in row 5 % 4 = 1 and column 5 / 4 * 3 = 3, with its edit in
        // column 4 and its unit in column 5.
        const int row = static_cast<int>(i % 4);
        const int column = static_cast<int>(i / 4) * 3;
        tg->addWidget(new QLabel(tr(t.caption), this), row, column);
        tg->addWidget(m_timing[i], row, column + 1);
        tg->addWidget(new QLabel(tr(t.unit), this), row, column + 2);
    }
    m_applyTimings = new QPushButton(tr("应用"), this);
    tg->addWidget(m_applyTimings, 4, 5);
    root->addWidget(timings);

    m_beltGroup = new QGroupBox(tr("导带设置"), this);
    auto* bg = new QHBoxLayout(m_beltGroup);
    m_beltDirection = machine_fields::Combo(this, {tr("向前"), tr("向后")});
    QStringList speeds;
    // Entry and index must stay equal, since OnBeltRun sends the index as the speed.
    for (int i = 0; i <= 15; ++i) speeds << QString::number(i);
    m_beltSpeed = machine_fields::Combo(this, speeds);
    m_beltRun = new QPushButton(tr("运行"), this);
    bg->addWidget(new QLabel(tr("方向"), this));
    bg->addWidget(m_beltDirection);
    bg->addWidget(new QLabel(tr("速度"), this));
    bg->addWidget(m_beltSpeed);
    bg->addWidget(m_beltRun);
    root->addWidget(m_beltGroup);

    m_washerGroup = new QGroupBox(tr("导带清洗(5-999 秒)"), this);
    auto* wg = new QHBoxLayout(m_washerGroup);
    m_washerOn = machine_fields::KeyEdit(this, "SeulBeltWasherOnTime");
    m_washerOff = machine_fields::KeyEdit(this, "SeulBeltWasherOffTime");
    m_applyWasher = new QPushButton(tr("应用"), this);
    wg->addWidget(new QLabel(tr("清洗开启时间:"), this));
    wg->addWidget(m_washerOn);
    wg->addWidget(new QLabel(tr("清洗关闭时间:"), this));
    wg->addWidget(m_washerOff);
    wg->addWidget(m_applyWasher);
    root->addWidget(m_washerGroup);

    auto* actions = new QGridLayout;
    m_forward = new QPushButton(tr("前进"), this);
    m_backward = new QPushButton(tr("后退"), this);
    m_left = new QPushButton(tr("左"), this);
    m_right = new QPushButton(tr("右"), this);
    m_top = new QPushButton(tr("顶部"), this);
    m_bottom = new QPushButton(tr("底部"), this);
    m_moisturize = new QPushButton(tr("保湿"), this);
    m_moisturizeEnd = new QPushButton(tr("返回"), this);
    m_purge = new QPushButton(tr("压墨"), this);
    actions->addWidget(new QLabel(tr("刮片"), this), 0, 0);
    actions->addWidget(m_forward, 0, 1);
    actions->addWidget(m_backward, 0, 2);
    actions->addWidget(new QLabel(tr("小车"), this), 1, 0);
    actions->addWidget(m_left, 1, 1);
    actions->addWidget(m_right, 1, 2);
    actions->addWidget(m_top, 1, 3);
    actions->addWidget(m_bottom, 1, 4);
    actions->addWidget(m_purge, 2, 1);
    actions->addWidget(m_moisturize, 2, 2);
    actions->addWidget(m_moisturizeEnd, 2, 3);
    for (QPushButton* b : {m_moisturize, m_moisturizeEnd}) {
        b->hide();
        b->setEnabled(false);
    }
    root->addLayout(actions);

    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    root->addLayout(bottom);

    connect(m_applyTimings, &QPushButton::clicked, this, [this] { OnApplyTimings(); });
    connect(m_applyWasher, &QPushButton::clicked, this, [this] { OnApplyWasher(); });
    connect(m_beltRun, &QPushButton::clicked, this, [this] { OnBeltRun(); });
    connect(m_forward, &QPushButton::clicked, this, [this] { OnWiper(true); });
    connect(m_backward, &QPushButton::clicked, this, [this] { OnWiper(false); });
    connect(m_left, &QPushButton::clicked, this, [this] { OnLeft(); });
    connect(m_right, &QPushButton::clicked, this, [this] { OnRight(); });
    connect(m_top, &QPushButton::clicked, this, [this] { OnTop(); });
    connect(m_bottom, &QPushButton::clicked, this, [this] { OnBottom(); });
    connect(m_moisturize, &QPushButton::clicked, this, [this] { OnMoisturize(); });
    connect(m_moisturizeEnd, &QPushButton::clicked, this, [this] { OnMoisturizeEnd(); });
    connect(m_purge, &QPushButton::clicked, this, [this] { OnPurge(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CScrapeTolvaneSetup::LoadFromStore() {
    const CGlobalParam& p = Param();
    m_cleanMode->setCurrentIndex(p.TolvCleanMode);
    m_idleFreq->setCurrentIndex(p.TolvFlashFreqForIdle);
    m_printFreq->setCurrentIndex(p.TolvFlashFreqDuringPrinting);
    m_atHome->setChecked(p.TolvCleaningAtHome != 0);
    m_beforePrint->setChecked(p.TolvCleaningBeforePrinting != 0);
    m_duringPrint->setChecked(p.TolvCleaningDuringPrinting != 0);
    m_duringFreq->setText(QString::number(p.TolvCleaningDuringPrintingFreq));
    m_duringTimes->setText(QString::number(p.TolvCleaningDuringPrintingTimes));
    m_flashDuringCleaning->setChecked(p.TolvFlashDuringCleaning != 0);
    m_afterPrint->setChecked(p.TolvCleaningAfterPrinting != 0);
    m_flashAtHome->setChecked(p.TolvFlashJettingAtHome != 0);
    for (std::size_t i = 0; i < m_timing.size(); ++i)
        m_timing[i]->setText(QString::number(p.*CleaningStation::kTimings[i].key));
    m_washerOn->setText(QString::number(p.SeulBeltWasherOnTime));
    m_washerOff->setText(QString::number(p.SeulBeltWasherOffTime));
    // Direction and speed of the belt are not stored: each opening starts with the second
    // direction and speed 2.
    m_beltDirection->setCurrentIndex(1);
    m_beltSpeed->setCurrentIndex(kDefaultBeltSpeed);
    m_beltRun->setText(tr("运行"));
}

// Reads and checks every number first and writes only when all are good, so a false result leaves
// the parameters as they were. It takes in the whole dialog: a bad washer time also stops
// OnApplyTimings and OnPurge, although neither uses that value.
bool CScrapeTolvaneSetup::SaveToStore() {
    CGlobalParam& p = Param();
    using machine_fields::EditInt;
    using machine_fields::KeyRange;
    int duringFreq = p.TolvCleaningDuringPrintingFreq;
    int duringTimes = p.TolvCleaningDuringPrintingTimes;
    if (!EditInt(m_duringFreq, &duringFreq, KeyRange("TolvCleaningDuringPrintingFreq")) ||
        !EditInt(m_duringTimes, &duringTimes, KeyRange("TolvCleaningDuringPrintingTimes")))
        return false;
    std::array<int, CleaningStation::kTimings.size()> timings{};
    for (std::size_t i = 0; i < m_timing.size(); ++i) {
        const CleaningStation::Timing& t = CleaningStation::kTimings[i];
        timings[i] = p.*t.key;
        if (!EditInt(m_timing[i], &timings[i], TimingRange(t))) return false;
    }
    int washerOn = p.SeulBeltWasherOnTime;
    int washerOff = p.SeulBeltWasherOffTime;
    if (!EditInt(m_washerOn, &washerOn, KeyRange("SeulBeltWasherOnTime")) ||
        !EditInt(m_washerOff, &washerOff, KeyRange("SeulBeltWasherOffTime")))
        return false;
    {
        // All settings change under one write lock, and the block ends it before SaveParam is
        // called.
        const auto write = StoreLock::Write();
        p.TolvCleanMode = m_cleanMode->currentIndex();
        p.TolvFlashFreqForIdle = m_idleFreq->currentIndex();
        p.TolvFlashFreqDuringPrinting = m_printFreq->currentIndex();
        p.TolvCleaningAtHome = m_atHome->isChecked() ? 1 : 0;
        p.TolvCleaningBeforePrinting = m_beforePrint->isChecked() ? 1 : 0;
        p.TolvCleaningDuringPrinting = m_duringPrint->isChecked() ? 1 : 0;
        p.TolvCleaningDuringPrintingFreq = duringFreq;
        p.TolvCleaningDuringPrintingTimes = duringTimes;
        p.TolvFlashDuringCleaning = m_flashDuringCleaning->isChecked() ? 1 : 0;
        p.TolvCleaningAfterPrinting = m_afterPrint->isChecked() ? 1 : 0;
        p.TolvFlashJettingAtHome = m_flashAtHome->isChecked() ? 1 : 0;
        for (std::size_t i = 0; i < m_timing.size(); ++i)
            p.*CleaningStation::kTimings[i].key = timings[i];
        p.SeulBeltWasherOnTime = washerOn;
        p.SeulBeltWasherOffTime = washerOff;
    }
    p.SaveParam();
    return true;
}

// Without a device the command is dropped silently. Parameters that are not used go out as -1.
void CScrapeTolvaneSetup::Send(int code, int p1, int p2) {
    if (CVornDeviceInterface* device = Device()) device->SendCommand(code, p1, p2, -1, -1, 0);
}

// A missing frame counts as not ready, so callers may use Frame() without a further check once
// this is true.
bool CScrapeTolvaneSetup::Ready() const {
    return Frame() && Frame()->MachineState() == DialogFrame::kStateReady;
}

// A model file edited by hand may hold a timing its frame cannot carry; it
// would reach the board as another time, so then none of the eight goes out.
bool CScrapeTolvaneSetup::TimingsFit() const {
    const CGlobalParam& p = Param();
    for (const CleaningStation::Timing& t : CleaningStation::kTimings) {
        const machine_fields::Range range = TimingRange(t);
        // Checks the stored value, not the edit. The first one out of range shows its message and
        // ends the check, so there is one box even if several are bad.
        if (range.Holds(p.*t.key)) continue;
        platform::MessageBox(TimingRefusal(t, p.*t.key, range), std::string(),
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    return true;
}

// Sends each timing as its own command with its sub-code. Nothing goes out unless all of them fit,
// so the board never gets part of a set because of a bad value.
void CScrapeTolvaneSetup::SendTimings() {
    if (!TimingsFit()) return;
    const CGlobalParam& p = Param();
    BusyScope busy(*this);
    for (std::size_t i = 0; i < CleaningStation::kTimings.size(); ++i) {
        const CleaningStation::Timing& t = CleaningStation::kTimings[i];
        Send(CMD_CLEAN_SETTING, t.subCode, p.*t.key);
        // The pause separates one setting from the next and is left out after the last: eight
        // timings take seven pauses.
        if (i + 1 < CleaningStation::kTimings.size()) machine_wait::Pause(kSettingGapMs);
    }
}

void CScrapeTolvaneSetup::OnApplyTimings() {
    // The order matters: the settings are saved even when the machine is not ready, and only the
    // sending is skipped.
    if (SaveToStore() && Ready()) SendTimings();
}

void CScrapeTolvaneSetup::OnApplyWasher() {
    if (!SaveToStore() || !Ready()) return;
    // The board gets the limited times, and the edits show them afterwards. The parameters keep
    // the times as entered until a later save reads the edits again.
    const int on = CleaningStation::LimitWasherTime(Param().SeulBeltWasherOnTime);
    const int off = CleaningStation::LimitWasherTime(Param().SeulBeltWasherOffTime);
    BusyScope busy(*this);
    Send(CMD_CLEAN_SETTING, CleaningStation::kWasherOnSubCode, on);
    machine_wait::Pause(kSettingGapMs);
    Send(CMD_CLEAN_SETTING, CleaningStation::kWasherOffSubCode, off);
    m_washerOn->setText(QString::number(on));
    m_washerOff->setText(QString::number(off));
}

void CScrapeTolvaneSetup::OnWiper(bool forward) {
    Send(forward ? CMD_CLEAN_UNIT_FORWARD : CMD_CLEAN_UNIT_BACKWARD);
}

void CScrapeTolvaneSetup::OnTop() {
    // The top is position 0, so unlike OnBottom this needs no query.
    if (CVornDeviceInterface* device = Device())
        device->SendMotionCommand(CMD_LIFT_MOVE, 0, kMotionWidth);
}

// The bottom is not a fixed number: the board is asked for the lift's travel, and the answer
// becomes the target of the move. Without an answer no move is sent, because position would still
// hold its initial 0, which is the top.
void CScrapeTolvaneSetup::OnBottom() {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    bool answered = false;
    uint32_t position = 0;
    {
        BusyScope busy(*this);
        // Set up before the query is sent, so that a quick answer is not missed, and tied to the
        // lift axis so that another axis's value does not count.
        ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisLiftTravel}};
        answered = machine_wait::SendAndWait(reply.Event(), kReplyWaitMs, [device] {
            device->SendMotionCommand(CMD_LIFT_QUERY, 0, kMotionWidth);
        });
        // The answer belongs to reply, which ends with this block, so the position is taken out
        // here.
        if (answered) position = machine_reply::LiftPosition(reply.Answer());
    }
    if (!answered) return no_answer::Tell();
    device->SendMotionCommand(CMD_LIFT_MOVE, static_cast<int>(position), kMotionWidth);
}

// The carriage's move ends with the board's move-done message; the wait
// gives up when the machine goes offline or the move takes too long, and
// then says that the board did not answer.
void CScrapeTolvaneSetup::WaitForMove() {
    // Callers reset g_evtMoveDone before sending the move. A signal left from an earlier move
    // would end this wait at once, and a reset after sending could wipe out the real one.
    bool done = false;
    {
        BusyScope busy(*this);
        // A missing frame or a board already gone skips the wait and goes straight to the message.
        done = Frame() && !BoardGone() &&
               machine_wait::Wait(g_evtMoveDone, kMoveWaitMs, [this] { return BoardGone(); });
    }
    if (!done) no_answer::Tell();
}

// Boards other than V3 have one command for the whole move, and nothing is awaited. A V3 board is
// asked for the X travel first and is then sent to that position, so the click takes two waits:
// one for the reply and one for the end of the move.
void CScrapeTolvaneSetup::OnLeft() {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    if (!IsV3Board()) {
        Send(CMD_CARRIAGE_LEFT);
        return;
    }
    bool answered = false;
    int travel = 0;
    {
        BusyScope busy(*this);
        ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisXTravel}};
        answered = machine_wait::SendAndWait(reply.Event(), kReplyWaitMs,
                                             [this] { Send(CMD_QUERY_X_TRAVEL); });
        if (answered) travel = machine_reply::XTravel(reply.Answer());
    }
    if (!answered) return no_answer::Tell();
    // A move to 0 is what OnRight sends, so a travel of 0 would drive the carriage the other way.
    // It ends here without a message.
    if (travel == 0) return;
    g_evtMoveDone.Reset();
    Send(CMD_MOVE_X_TO, travel);
    WaitForMove();
}

// The right end is position 0 on either kind of board, so no travel is queried; only a V3 board is
// waited for.
void CScrapeTolvaneSetup::OnRight() {
    g_evtMoveDone.Reset();
    Send(CMD_MOVE_X_TO, 0);
    if (IsV3Board()) WaitForMove();
}

void CScrapeTolvaneSetup::OnMoisturize() {
    // Only a ready machine: the gate would also let a printing machine into
    // the operation's state, with nothing sent.
    if (!Ready() || !Frame()->TryEnterOperation(kOpMoisturize)) return;
    Send(CMD_MOISTURIZE);
}

void CScrapeTolvaneSetup::OnMoisturizeEnd() {
    // Ready() is not asked here, unlike in OnMoisturize: the gate alone decides whether the
    // operation may be entered.
    if (!Frame() || !Frame()->TryEnterOperation(kOpMoisturizeEnd)) return;
    Send(CMD_MOISTURIZE_END);
}

void CScrapeTolvaneSetup::OnPurge() {
    // The gate comes last because it changes the machine's state: a bad entry or a machine that is
    // not ready must stop the purge before that. Ready() has also made sure that Frame() is there.
    if (!SaveToStore() || !Ready() || !Frame()->TryEnterOperation(kOpPurge)) return;
    int error = 0;
    bool purged = false;
    // While this is set, OnOK and reject refuse to close, so the dialog outlives the call to
    // Purge. It is cleared before the error box, after which closing works again.
    m_purging = true;
    {
        BusyScope busy(*this);
        purged = Frame()->Purge(kOpPurge, false, error);
    }
    m_purging = false;
    if (purged) return;
    QString text = tr("压墨错误！");
    // Two error codes add their detail; any other failure shows the plain text.
    if (error == kPurgeBoardError) text += QStringLiteral("  --- 0x6D");
    if (error == kPurgeOffline) text += tr("  --- 未连接");
    platform::MessageBox(text.toStdString(), std::string(), platform::MB_OK);
}

// One button starts and stops the belt, with m_running telling which click this is. It is missing
// from the list below on purpose: the others are locked during the run, and this one must stay
// usable to stop it.
void CScrapeTolvaneSetup::OnBeltRun() {
    QPushButton* const buttons[] = {m_purge,  m_forward,      m_backward,    m_left, m_right, m_top,
                                    m_bottom, m_applyTimings, m_applyWasher, m_ok,   m_cancel};
    if (!m_running) {
        // Without a frame the machine counts as offline, and the belt does not start.
        const uint8_t state = Frame() ? Frame()->MachineState() : DialogFrame::kStateOffline;
        if (state != DialogFrame::kStateReady && state != kStateFlashReturn) return;
        m_beltRun->setText(tr("停止"));
        for (QPushButton* b : buttons) b->setEnabled(false);
        // The speed goes out before the jog, so the belt starts with it. With the choices as
        // opened this sends speed 2 and then CMD_Y_JOG_UP. Both boxes are read only here, so
        // changing them during a run has no effect until the next start.
        Send(CMD_SET_Y_SPEED, kFeedSpeedIndex, m_beltSpeed->currentIndex());
        Send(m_beltDirection->currentIndex() == 0 ? CMD_Y_JOG_DOWN : CMD_Y_JOG_UP);
        m_running = true;
        return;
    }
    // Stopping does not look at the machine state, so a running belt can be stopped whatever the
    // machine reports.
    m_beltRun->setText(tr("运行"));
    for (QPushButton* b : buttons) b->setEnabled(true);
    // The lift buttons stay as the series has them.
    const std::string prefix = CleaningStation::SeriesPrefix(Param().CurrentPrinterName());
    m_top->setEnabled(CleaningStation::HasLiftButtons(prefix));
    m_bottom->setEnabled(CleaningStation::HasLiftButtons(prefix));
    // The jog ends first; only then is the speed index sent again, with -1 in place of a speed.
    Send(CMD_Y_JOG_STOP);
    Send(CMD_SET_Y_SPEED, kFeedSpeedIndex, -1);
    m_running = false;
}

void CScrapeTolvaneSetup::OnOK() {
    // Saving comes first, so the settings are stored even when a purge or a running belt keeps the
    // dialog open. Nothing is sent to the board: new timings reach it through the apply button or
    // when the dialog is next opened.
    if (!SaveToStore() || m_purging || m_running) return;
    accept();
}

// Cancel, Escape and the window's close button all come here. Closing this way does not undo what
// the apply buttons or a purge have already saved.
void CScrapeTolvaneSetup::reject() {
    if (m_purging || m_running) return;
    MachineDialog::reject();
}
