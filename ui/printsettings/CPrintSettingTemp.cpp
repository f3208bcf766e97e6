/*
 * Shows the current head temperatures and lets the operator set targets, with rows and captions
 * fitted to the printer's colours, white rows and groups. RefreshLayout is the hub: it stops the
 * worker, rebuilds m_model from the store, loads the targets, lays out the rows and starts the
 * refresh. A V3 board is polled by a worker that posts its rows to the page's thread, an old board
 * by a timer query, and both end in Show. The button sends the targets; Apply stores them and may
 * also send. Worker and timer must have ended before the store reloads.
 */
#include "ui/printsettings/CPrintSettingTemp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "platform/qt/QueuedCall.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/WaitPumping.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/NoAnswer.h"
#include "ui/common/KeyRanges.h"

namespace {

// The store keeps each target in the list key's range.
constexpr const char* kTargetKey = "Temperature";
// The targets run K, C, M, Y, LC, LM, W in these tables, in the stored list and in the code below,
// which takes LC, LM and W by the numbers 4, 5 and 6.
constexpr const char* kTargetNames[HeadTempModel::kTargets] = {"targetK",  "targetC",  "targetM", "targetY",
                                                               "targetLC", "targetLM", "targetW"};
constexpr const char* kTargetCaptions[HeadTempModel::kTargets] = {"K", "C", "M", "Y", "LC", "LM", "W"};
constexpr const char* kRowNames[CPrintSettingTemp::kRows] = {"curK",  "curC",  "curM", "curY",
                                                             "curLC", "curLM", "curW", "curExtra"};

// How the rows of one model show, when the page controls temperatures.
enum class Rows { Off, On, LabelsOnly, Unchanged };
enum class WhiteIs { Any, Exactly, FourSplit, FourOther, WcvEight };

// The first three members are the condition, the rest is what a match does to the page. FourSplit,
// FourOther and WcvEight have their count fixed in the switch of ApplyModelTable, so changing
// white alone has no effect on such an entry.
struct ModelRows {
    int colorNo;
    WhiteIs whiteIs;
    int white;
    bool lcTargets;
    bool wTarget;
    Rows lcRows;
    Rows wRows;  // the W row and the extra row
    // Labels of the LC, LM, W target and of the LC, LM, W, extra rows ("" keeps).
    const char* lcTargetLabel;
    const char* lmTargetLabel;
    const char* wTargetLabel;
    const char* rowLabels[4];
};

// The first match wins, so entries of one colour count must not hide each other: with 6 colours,
// one or more white rows take the first entry and none the second. A pair without an entry, such
// as 8 colours with 3 white rows, keeps what EnableControls and LabelRows have set.
constexpr ModelRows kModelRows[] = {
    {4, WhiteIs::Any, 0, false, false, Rows::Off, Rows::Off, "", "", "", {"", "", "", ""}},
    {5, WhiteIs::Any, 0, false, true, Rows::Off, Rows::On, "", "", "", {"", "", "", ""}},
    {6, WhiteIs::Any, 1, false, true, Rows::Off, Rows::On, "", "", "", {"", "", "", ""}},
    {6, WhiteIs::Exactly, 0, true, false, Rows::On, Rows::Off, "", "", "", {"", "", "", ""}},
    {7, WhiteIs::Any, 0, true, true, Rows::On, Rows::On, "", "", "", {"", "", "", ""}},
    {8, WhiteIs::FourSplit, 4, true, true, Rows::On, Rows::On, "W", "V", "B",
     {"W0 - W%1", "V0 - V%1", "B0 - B%1", "O0 - O%1"}},
    {8, WhiteIs::FourOther, 4, false, true, Rows::Off, Rows::On, "", "", "", {"", "", "", ""}},
    {8, WhiteIs::Exactly, 2, true, true, Rows::On, Rows::On, "", "", "", {"", "", "", ""}},
    {8, WhiteIs::Exactly, 0, false, false, Rows::LabelsOnly, Rows::On, "", "", "",
     {"B0 - B%1", "G0 - G%1", "R0 - R%1", "O0 - O%1"}},
    {12, WhiteIs::WcvEight, 8, false, true, Rows::Unchanged, Rows::Unchanged, "", "", "", {"", "", "", ""}},
};

QString Range(const char* colour, int last) {
    return QString("%1%2 - %1%3").arg(colour).arg(0).arg(last);
}

}  // namespace

CPrintSettingTemp::CPrintSettingTemp(DialogFrame* frame, QWidget* parent)
    : PrintSettingsPage(tr("温度设置"), frame, parent), m_pParam(CGlobalParam::GetInstance()) {}

CPrintSettingTemp::~CPrintSettingTemp() { StopPolling(); }

void CPrintSettingTemp::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* targets = new QGroupBox(tr("目标温度(℃)"), this);
    auto* tg = new QGridLayout(targets);
    for (int i = 0; i < HeadTempModel::kTargets; ++i) {
        m_pTargetLabel[i] = new QLabel(kTargetCaptions[i], targets);
        m_pTargetLabel[i]->setObjectName(QString(kTargetNames[i]) + "Label");
        m_pTarget[i] = new platform::qt::TypedSpinBox(targets);
        m_pTarget[i]->setObjectName(kTargetNames[i]);
        key_ranges::KeyField(m_pTarget[i], kTargetKey);
        // Four targets to a line, caption above field: target 5 has its caption in row 2 and its
        // field in row 3, both in column 1. Seven targets leave column 3 of the second line free
        // for the button.
        tg->addWidget(m_pTargetLabel[i], i / 4 * 2, i % 4);
        tg->addWidget(m_pTarget[i], i / 4 * 2 + 1, i % 4);
        // The handler uses m_pSet, which is made after this loop, so nothing may change a field's
        // text before then. LoadTargets blocks the signals, so loading stored values does not mark
        // the page as modified.
        connect(m_pTarget[i], &platform::qt::TypedSpinBox::textChanged, this, [this] {
            m_pSet->setEnabled(true);
            SetModified(true);
        });
    }
    m_pSet = new QPushButton(tr("设置"), targets);
    m_pSet->setObjectName("setTargets");
    // Keeps Enter in a field of the dialog from pressing this button, which would send the
    // targets.
    m_pSet->setAutoDefault(false);
    tg->addWidget(m_pSet, 3, 3);
    connect(m_pSet, &QPushButton::clicked, this, [this] { OnSetTargets(); });
    layout->addWidget(targets);

    auto* current = new QGroupBox(tr("当前温度(℃)"), this);
    auto* cg = new QGridLayout(current);
    for (int i = 0; i < kRows; ++i) {
        m_pRowLabel[i] = new QLabel(current);
        m_pRowLabel[i]->setObjectName(QString(kRowNames[i]) + "Label");
        m_pCurrent[i] = new QLineEdit(current);
        m_pCurrent[i]->setObjectName(kRowNames[i]);
        m_pCurrent[i]->setReadOnly(true);
        cg->addWidget(m_pRowLabel[i], i, 0);
        cg->addWidget(m_pCurrent[i], i, 1);
    }
    m_pNoAnswer = no_answer::StatusLine(current);
    cg->addWidget(m_pNoAnswer, kRows, 0, 1, 2);
    layout->addWidget(current);
    layout->addStretch(1);

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kTimerPeriodMs);
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnTempQueryTimer(); });
}

bool CPrintSettingTemp::OnInitDialog() {
    RefreshLayout();
    return true;
}

// ---- layout ------------------------------------------------------------------------

void CPrintSettingTemp::RefreshLayout() {
    // The order matters: the worker ends before m_model is replaced, the layout steps read the new
    // model, and LoadTargets puts back the plain captions that LabelRows and ApplyModelTable may
    // then change.
    StopPolling();
    m_model = HeadTempModel::FromStore(*m_pParam);
    LoadTargets();
    const CGlobalParam& p = *m_pParam;
    const bool controls = (p.PrintVer > 2 && p.UVLampCtrl == 1) || p.IfTempCtrl == 1;
    // These two head makers get enabled controls even without temperature control, but the model
    // table is applied only when controls is true.
    const bool keepLayout = p.HeadManufacturer == "Polaris512" || p.HeadManufacturer == "Xaar382";
    EnableControls(controls || keepLayout);
    m_pRowLabel[RowExtra]->hide();
    m_pCurrent[RowExtra]->hide();
    // LabelRows hides this label for one colour set, so a change to another printer has to bring
    // it back.
    m_pRowLabel[RowW]->show();
    LabelRows();
    if (controls) ApplyModelTable();
    StartRefresh();
}

void CPrintSettingTemp::LoadTargets() {
    for (int i = 0; i < HeadTempModel::kTargets; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // A short list leaves the missing targets at 0.
        const int value = at < m_pParam->Temperature.size() ? m_pParam->Temperature[at] : 0;
        const QSignalBlocker block(m_pTarget[i]);
        // A stored value outside the field's limits goes in as 0 and is not pulled to the nearest
        // limit: 90 in a field that ends at 60 is loaded as 0.
        const bool held = value >= m_pTarget[i]->minimum() && value <= m_pTarget[i]->maximum();
        m_pTarget[i]->setValue(held ? value : 0);
        m_pTargetLabel[i]->setText(kTargetCaptions[i]);
    }
}

void CPrintSettingTemp::EnableControls(bool enable) {
    m_pSet->setEnabled(enable);
    for (platform::qt::TypedSpinBox* target : m_pTarget) target->setEnabled(enable);
    for (QLineEdit* row : m_pCurrent) row->setEnabled(enable);
}

void CPrintSettingTemp::LabelRows() {
    const CGlobalParam& p = *m_pParam;
    // Groups are numbered from 0, so n is the last one: 4 groups give K0 - K3, a single group K0.
    const int n = p.GroupNo - 1;
    const char* colours[6] = {"K", "C", "M", "Y", "LC", "LM"};
    for (int i = 0; i < 6; ++i)
        m_pRowLabel[i]->setText(p.GroupNo == 1 ? QString("%1%2").arg(colours[i]).arg(0) : Range(colours[i], n));
    m_pRowLabel[RowW]->setText("W");
    m_pRowLabel[RowExtra]->setText(Range("V", n));
    // With this colour set the LC and LM places carry W and V, both as rows and as targets, so the
    // W row's own label goes.
    if (p.ColorNo == 6 && p.WhiteColorNo == 2 && p.OilColorNo == 1) {
        m_pRowLabel[RowLC]->setText(Range("W", n));
        m_pRowLabel[RowLM]->setText(Range("V", n));
        m_pRowLabel[RowW]->hide();
        m_pTargetLabel[4]->setText("W");
        m_pTargetLabel[5]->setText("V");
    }
    const int w = m_model.WhiteRows(HeadTempModel::Refresh::Timer);
    const int g = p.GroupNo;
    if (w > 0) {
        // The first case that fits names the W row. 4 white rows with 4 groups stop at 7 and not
        // at 15, so this test has to come before the product; 2 white rows with 2 groups fall
        // through to W0 - W3 unless a row mode takes them.
        if (w == 4 && g == 4) {
            m_pRowLabel[RowW]->setText(Range("W", 7));
        } else if (p.PrintHeadRowCWCMode == 1) {
            m_pRowLabel[RowW]->setText("W0-W8");
        } else if (p.PrintHeadRowWCVMode == 1 && p.ColorNo == 12 && p.WhiteColorNo == 8) {
            m_pRowLabel[RowLC]->setText(Range("W", 7));
            m_pRowLabel[RowLM]->setText(Range("V", 7));
            m_pRowLabel[RowW]->setText("");
        } else if (w * g == 1) {
            m_pRowLabel[RowW]->setText("W0");
        } else {
            m_pRowLabel[RowW]->setText(Range("W", w * g - 1));
        }
    }
    // Runs last so that it wins over the names and the hiding above, and it also brings back the
    // extra row that RefreshLayout hid.
    if (m_pParam->IsSixGroupWhiteLayout(false)) {
        for (int row : {RowW, RowExtra}) {
            m_pRowLabel[row]->show();
            m_pCurrent[row]->show();
        }
        m_pRowLabel[RowW]->setText(Range("W", 5));
        m_pRowLabel[RowExtra]->setText(Range("V", 5));
    }
}

void CPrintSettingTemp::ApplyModelTable() {
    const CGlobalParam& p = *m_pParam;
    const int w = m_model.WhiteRows(HeadTempModel::Refresh::Timer);
    const int n = p.GroupNo - 1;
    for (const ModelRows& m : kModelRows) {
        if (m.colorNo != p.ColorNo) continue;
        bool match = false;
        switch (m.whiteIs) {
            // A white of 0 accepts any number of white rows; otherwise it is the least number, so
            // 1 needs one or more.
            case WhiteIs::Any: match = m.white == 0 || w >= m.white; break;
            case WhiteIs::Exactly: match = w == m.white; break;
            case WhiteIs::FourSplit: match = w == 4 && m_model.FourWhiteSplitLayout(); break;
            case WhiteIs::FourOther: match = w == 4 && !m_model.FourWhiteSplitLayout(); break;
            case WhiteIs::WcvEight: match = w == 8 && p.PrintHeadRowWCVMode == 1; break;
        }
        if (!match) continue;
        // These calls replace what EnableControls set: LC and LM go together, and K, C, M and Y
        // stay as they were.
        m_pTarget[4]->setEnabled(m.lcTargets);
        m_pTarget[5]->setEnabled(m.lcTargets);
        m_pTarget[6]->setEnabled(m.wTarget);
        if (m.lcRows != Rows::Unchanged) {
            const bool on = m.lcRows == Rows::On;
            for (int row : {RowLC, RowLM}) {
                m_pCurrent[row]->setEnabled(on);
                m_pRowLabel[row]->setEnabled(on || m.lcRows == Rows::LabelsOnly);
            }
        }
        if (m.wRows != Rows::Unchanged) {
            for (int row : {RowW, RowExtra}) {
                m_pCurrent[row]->setEnabled(m.wRows == Rows::On);
                m_pRowLabel[row]->setEnabled(m.wRows == Rows::On);
            }
        }
        const char* targetLabels[3] = {m.lcTargetLabel, m.lmTargetLabel, m.wTargetLabel};
        for (int i = 0; i < 3; ++i)
            if (*targetLabels[i]) m_pTargetLabel[4 + i]->setText(targetLabels[i]);
        const int rows[4] = {RowLC, RowLM, RowW, RowExtra};
        for (int i = 0; i < 4; ++i) {
            if (!*m.rowLabels[i]) continue;
            m_pRowLabel[rows[i]]->setText(QString(m.rowLabels[i]).arg(n));
            // A row the table names is shown, the extra row included.
            m_pRowLabel[rows[i]]->show();
            m_pCurrent[rows[i]]->show();
        }
        return;
    }
}

// ---- refresh -----------------------------------------------------------------------

void CPrintSettingTemp::StartRefresh() {
    // The two ways of refresh exclude each other, and a board that is neither V3 nor old gets
    // none. For an old board a refusing gate means that no timer starts, and nothing here tries
    // again before the next RefreshLayout.
    DialogFrame* frame = Frame();
    if (m_model.IsV3Board()) {
        QPointer<CPrintSettingTemp> self(this);
        // The worker hands over copies; the call runs later on this page's
        // thread and is dropped when the page has gone.
        m_poll.Start(m_model, frame ? frame->Device() : nullptr, [self](const HeadTempModel::ShownRows& rows) {
            platform::qt::PostQueued(self, [self, rows] { if (self) self->OnUpdateCurTemp(rows); });
        });
    } else if (m_model.IsOldBoard() && frame && frame->TryEnterOperation(DialogFrame::kOpQuery)) {
        m_pTimer->start();
    }
}

void CPrintSettingTemp::StopQueryTimer() {
    if (m_pTimer) m_pTimer->stop();
}

void CPrintSettingTemp::StopPolling() { m_poll.Stop(); }

bool CPrintSettingTemp::IsTimerRunning() const { return m_pTimer && m_pTimer->isActive(); }

void CPrintSettingTemp::OnUpdateCurTemp(const HeadTempModel::ShownRows& rows) { Show(rows); }

void CPrintSettingTemp::Show(const HeadTempModel::ShownRows& rows) {
    m_pCurrent[RowK]->setText(QString::fromStdString(rows.k));
    m_pCurrent[RowC]->setText(QString::fromStdString(rows.c));
    m_pCurrent[RowM]->setText(QString::fromStdString(rows.m));
    m_pCurrent[RowY]->setText(QString::fromStdString(rows.y));
    const std::pair<int, const std::optional<std::string>*> varying[] = {
        {RowLC, &rows.lc}, {RowLM, &rows.lm}, {RowW, &rows.w}, {RowExtra, &rows.extra}};
    // An empty optional leaves the row's text as it is, while K, C, M and Y are written on each
    // call.
    for (const auto& [row, text] : varying)
        if (text->has_value()) m_pCurrent[row]->setText(QString::fromStdString(**text));
    no_answer::ShowStatus(m_pNoAnswer, rows.answered);
}

// The gate is asked again on each tick, so a refused tick sends nothing and the running timer
// tries again at its next period.
void CPrintSettingTemp::OnTempQueryTimer() {
    DialogFrame* frame = Frame();
    // The wait lets the user interface run; a tick that comes meanwhile is
    // not a second query.
    if (m_bInTimer || !frame || !frame->TryEnterOperation(DialogFrame::kOpQuery)) return;
    CVornDeviceInterface* device = frame->Device();
    if (!device) return;
    m_bInTimer = true;
    ReplyWait reply{MSG_HEAD_TEMP};
    device->SendCommand(CMD_QUERY_TEMPERATURES, -1, -1, -1, -1, 0);
    const bool replied = platform::WaitPumping(reply.Event(), kReplyWaitMs);
    // Cleared as soon as the wait ends, with or without an answer; left set, it would block every
    // later query.
    m_bInTimer = false;
    // Without an answer the rows show dashes, not the last tick's values.
    const auto rows =
        m_model.RowTexts(replied ? reply.Answer().headTemp : nullptr, HeadTempModel::Refresh::Timer);
    HeadTempModel::ShownRows shown = m_model.Show(rows, HeadTempModel::Refresh::Timer);
    shown.answered = replied;
    Show(shown);
}

// ---- targets -----------------------------------------------------------------------

bool CPrintSettingTemp::ReadTargets(HeadTempModel::Targets* targets) {
    // Stops at the first refused field; the entries before it are filled by then, so a caller must
    // not use the set after false.
    for (int i = 0; i < HeadTempModel::kTargets; ++i)
        if (!platform::qt::FieldBinder::ReadSpin(m_pTarget[i],
                                                 &(*targets)[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

// Sends the values in the fields without storing them, which is OnApply's part. The board decides
// the form: one command per colour, the whole channel table at once, or one command per channel.
void CPrintSettingTemp::OnSetTargets() {
    DialogFrame* frame = Frame();
    CVornDeviceInterface* device = frame ? frame->Device() : nullptr;
    if (!device) return;
    HeadTempModel::Targets targets{};
    if (!ReadTargets(&targets)) return;
    if (m_model.PerColourCommands()) {
        // The row is added to the first command code, so row 3 goes out as the base code plus 3.
        // PerColourRows must stay within the seven targets, as the index is not checked.
        for (int row = 0; row < m_model.PerColourRows(); ++row)
            device->SendCommand(CMD_SET_COLOUR_TEMPERATURE + row, targets[static_cast<std::size_t>(row)], -1, -1,
                                -1, 0);
        return;
    }
    const HeadTempModel::ChannelTable table = m_model.ChannelTargets(targets);
    if (m_model.IsOldBoard()) {
        device->SendDataCommand(CMD_SET_TEMPERATURE_TABLE, table.data(), static_cast<int>(table.size()));
        return;
    }
    if (!m_model.IsV3Board()) return;
    // A channel with 0 in the table gets no command, so a 0 there does not reach a V3 board.
    for (int ch = 0; ch < HeadTempModel::kChannels; ++ch)
        if (table[static_cast<std::size_t>(ch)] != 0)
            device->SendCommand(CMD_SET_HEAD_TEMPERATURE, ch, table[static_cast<std::size_t>(ch)], -1, -1, 0);
}

// The seven targets replace the first seven entries; entries beyond them stay.
void CPrintSettingTemp::StoreTargets(const HeadTempModel::Targets& targets) {
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    std::vector<int>& list = m_pParam->Temperature;
    // The list can only grow here: 3 entries become 7, and a list of 10 stays at 10 with its last
    // three untouched.
    if (list.size() < HeadTempModel::kTargets) list.resize(HeadTempModel::kTargets, 0);
    for (std::size_t i = 0; i < targets.size(); ++i) list[i] = targets[i];
}

bool CPrintSettingTemp::OnKillActive() {
    HeadTempModel::Targets targets{};
    return ReadTargets(&targets);
}

bool CPrintSettingTemp::OnApply() {
    // A refused target stops OK and Apply: nothing is stored or sent.
    HeadTempModel::Targets targets{};
    if (!ReadTargets(&targets)) return false;
    StoreTargets(targets);
    // This test differs from the one that enables the controls: with PrintVer 4 and IfTempCtrl as
    // the only control setting, the targets are stored but not sent until the button is pressed.
    // OnSetTargets reads the fields a second time, and without a device the apply still succeeds.
    if (m_pParam->PrintVer < 3 || m_pParam->UVLampCtrl == 1) OnSetTargets();
    return true;
}

void CPrintSettingTemp::OnOK() {
    // Both ways of refresh are stopped below, as the page may have been using either.
    RecordStartPage();
    StopPolling();
    StopQueryTimer();
}

void CPrintSettingTemp::OnCancel() {
    StopPolling();
    StopQueryTimer();
}

// The worker must not read the store while it reloads: it ends first, and a
// new one starts on the new model's rows.
void CPrintSettingTemp::OnPrinterChanging() {
    StopQueryTimer();
    StopPolling();
}

// Starts the refresh again after OnPrinterChanging stopped it, now with a model built from the
// reloaded store.
void CPrintSettingTemp::OnPrinterChanged() { RefreshLayout(); }
