/*
 * Fills the dialog from two sources, the stored voltages in m_heads and the board's answer to a
 * query, and turns the edits of one head pair back into a single block for the board. The pair and
 * ink choice made in the lists decide which heads and factors are shown, so either change reloads
 * the set edits. Applying runs in a fixed order: read the edits, build the block, store, send,
 * save, pause. The steps that can refuse come first, so a refusal leaves the store and the board
 * untouched. OK goes through the same path, but only when the controls differ from the remembered
 * state.
 */
#include "ui/machine/CDlgVoltKM1024i.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "ui/common/ModelListTexts.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

// The text for entry 0 of the ink list, ahead of the named ink types. Index 0 is the one choice
// whose factors can be typed and are stored.
constexpr int kStrCustomInk = 4168;
constexpr double kStepVolts = 0.1;
// With two output cards, voltage index 15 still goes to card 0 and index 16 is the first for card
// 1.
constexpr int kSecondCardFrom = 16;
constexpr int kPlaneOffset = 64;  // VH1A entries follow VH2 by 64, VH1B by 128
// What the set block carries: a voltage is a byte of tenths (0-25.5 V) and
// the correction factor multiplies it into that byte, so no factor above
// 255 lets even the least voltage, 0.1 V, through. (The hint's 7-17 V and
// 5-9 V are what the heads like, not a limit of the board.)
constexpr machine_fields::Range kVoltageRange{0, KmHeadVoltages::kMaxTenths / 10.0};
constexpr machine_fields::Range kFactorRange{0, KmHeadVoltages::kMaxTenths};
// Indexed by column (left, right) and then by channel. The set edits and the readings take their
// captions from here, and the four-channel layout later overwrites the first two of each column.
const char* const kSetLabels[2][3] = {{"VH2L", "VH1LA", "VH1LB"}, {"VH2R", "VH1RA", "VH1RB"}};

// Takes tenths as the store and the board count them: 123 becomes "12.3".
QString Volts(double tenths) { return QString::asprintf("%.1f", tenths / 10.0); }

// An edit's voltage in tenths; false (after the field's message, with the
// range) when the text is no voltage the block carries.
bool Tenths(QLineEdit* edit, int* tenths) {
    // The added 0.01 lifts a product that floating point left just under a whole number, which
    // trunc would otherwise drop by a tenth. Further decimals are cut, not rounded: 12.39 gives
    // 123.91 and so 123 tenths.
    double volts = 0;
    if (!machine_fields::EditDouble(edit, &volts)) return false;
    *tenths = static_cast<int>(std::trunc(volts * 10 + 0.01));
    return true;
}

}  // namespace

// The order matters here: the lists are filled before an index is selected, m_nInkType is set
// before the factors are looked up with it, and the controls are remembered last so that loading
// them does not count as a change.
CDlgVoltKM1024i::CDlgVoltKM1024i(DialogFrame* frame, QWidget* parent)
    : MachineDialog(frame, parent), m_heads(Param()) {
    CreateControls();
    const CGlobalParam& p = Param();
    for (int i = 0; i < m_heads.PairCount(); ++i) m_pair->addItem(QString::number(i));
    m_inkType->addItem(QString::fromStdString(platform::LoadStringRes(kStrCustomInk)));
    m_inkType->addItems(ModelListTexts::Shown(p.InkTypeList));
    m_nInkType = p.InkType;
    // The stored type indexes the list with the custom entry in front, so 0 is custom and 1 is the
    // first named type.
    m_inkType->setCurrentIndex(m_nInkType);
    for (QLineEdit* f : m_factor) f->setEnabled(m_nInkType == 0);
    m_pair->setCurrentIndex(0);
    ShowPairHeaders();
    // Asks for three rows even on a four-channel head. Its layout is applied further down and
    // hides the third row.
    QueryPairVoltages(6);
    ShowPairSetVoltages();
    if (m_heads.FourChannel()) UseFourChannelLayout();
    m_loaded.Remember(this);
}

CDlgVoltKM1024i::~CDlgVoltKM1024i() = default;

// Creates the controls without values. The constructor fills them afterwards, and the handlers
// connected here answer the user's actions.
void CDlgVoltKM1024i::CreateControls() {
    setWindowTitle(tr("电压控制"));
    auto* root = new QVBoxLayout(this);

    auto* setBox = new QGroupBox(tr("电压设置"), this);
    auto* sg = new QGridLayout(setBox);
    m_pair = new QComboBox(this);
    m_inkType = new QComboBox(this);
    m_inkTypeLabel = new QLabel(tr("墨水类型"), this);
    machine_fields::Row(sg, 0, {new QLabel(tr("喷头序号"), this), m_pair, m_inkTypeLabel, m_inkType});
    for (int c = 0; c < 2; ++c) {
        m_setHeader[c] = new QLabel(this);
        sg->addWidget(m_setHeader[c], 1, 1 + 3 * c, 1, 3);
        for (int ch = 0; ch < 3; ++ch) {
            m_setLabel[c][ch] = new QLabel(QString::fromLatin1(kSetLabels[c][ch]), this);
            m_set[c][ch] = machine_fields::DoubleEdit(this, kVoltageRange);
            auto* up = new QPushButton(QStringLiteral("+"), this);
            auto* down = new QPushButton(QStringLiteral("-"), this);
            for (QPushButton* b : {up, down}) b->setMaximumWidth(24);
            // The sign is turned round: up passes -1 and down passes 1, because OnVoltageSpin
            // raises the voltage for a delta at or below 0.
            connect(up, &QPushButton::clicked, this, [this, c, ch] { OnVoltageSpin(c, ch, -1); });
            connect(down, &QPushButton::clicked, this, [this, c, ch] { OnVoltageSpin(c, ch, 1); });
            // A head takes three grid columns for caption, edit and arrows, so the right head's
            // caption starts at column 3. Rows 2 to 4 are the channels, below the header in row 1.
            sg->addWidget(m_setLabel[c][ch], 2 + ch, 3 * c);
            sg->addWidget(m_set[c][ch], 2 + ch, 3 * c + 1);
            m_arrows[c][ch] = new QWidget(this);
            auto* arrows = new QHBoxLayout(m_arrows[c][ch]);
            arrows->setContentsMargins(0, 0, 0, 0);
            // Both buttons become children of the holder widget, so the four-channel layout can
            // hide the pair by hiding m_arrows alone.
            up->setParent(m_arrows[c][ch]);
            down->setParent(m_arrows[c][ch]);
            arrows->addWidget(up);
            arrows->addWidget(down);
            sg->addWidget(m_arrows[c][ch], 2 + ch, 3 * c + 2);
        }
        m_factor[c] = machine_fields::DoubleEdit(this, kFactorRange);
        sg->addWidget(new QLabel(tr("C.V. 值"), this), 5, 3 * c);
        sg->addWidget(m_factor[c], 5, 3 * c + 1);
    }
    m_apply = new QPushButton(tr("应用"), this);
    m_hint = new QLabel(QStringLiteral("VH2: 7-17V\nVH1: 5-9V"), this);
    sg->addWidget(m_hint, 6, 0, 1, 3);
    sg->addWidget(m_apply, 6, 4);
    root->addWidget(setBox);

    auto* queryBox = new QGroupBox(tr("电压查询"), this);
    auto* qg = new QGridLayout(queryBox);
    m_index = new QLineEdit(this);
    m_index->setReadOnly(true);
    m_refresh = new QPushButton(tr("刷新"), this);
    machine_fields::Row(qg, 0, {new QLabel(tr("电压序号"), this), m_index, m_refresh});
    for (int c = 0; c < 2; ++c) {
        m_currentHeader[c] = new QLabel(this);
        qg->addWidget(m_currentHeader[c], 1, 2 * c, 1, 2);
        for (int ch = 0; ch < 3; ++ch) {
            m_currentLabel[c][ch] = new QLabel(QString::fromLatin1(kSetLabels[c][ch]), this);
            m_current[c][ch] = new QLineEdit(this);
            m_current[c][ch]->setReadOnly(true);
            qg->addWidget(m_currentLabel[c][ch], 2 + ch, 2 * c);
            qg->addWidget(m_current[c][ch], 2 + ch, 2 * c + 1);
        }
    }
    root->addWidget(queryBox);

    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    root->addLayout(bottom);

    // The activated signal comes only from the user's choice, not from setCurrentIndex, so the
    // constructor can select entries without running these handlers and their device query.
    connect(m_pair, &QComboBox::activated, this, [this] { OnHeadPairChange(); });
    connect(m_inkType, &QComboBox::activated, this, [this] { OnInkTypeChange(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reuses the six-channel controls: the VH2 slot is captioned as row B, the VH1A slot as row A, and
// the third slot is hidden rather than deleted, so loops over three channels still find valid
// widgets. OnApply relies on that hidden state to skip the third edit.
void CDlgVoltKM1024i::UseFourChannelLayout() {
    for (int c = 0; c < 2; ++c) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_set[c][kVH1B], m_setLabel[c][kVH1B], m_arrows[c][kVH1B],
                                                          m_current[c][kVH1B], m_currentLabel[c][kVH1B]})
            w->hide();
        const char* b = c == 0 ? "LB" : "RB";
        const char* a = c == 0 ? "LA" : "RA";
        for (QLabel* l : {m_setLabel[c][kVH2], m_currentLabel[c][kVH2]}) l->setText(QString::fromLatin1(b));
        for (QLabel* l : {m_setLabel[c][kVH1A], m_currentLabel[c][kVH1A]}) l->setText(QString::fromLatin1(a));
    }
    m_hint->hide();
    m_inkType->hide();
    m_inkTypeLabel->hide();
}

// An empty selection (index -1) counts as pair 0, so the head lookups get no negative pair number.
int CDlgVoltKM1024i::Pair() const { return m_pair->currentIndex() < 0 ? 0 : m_pair->currentIndex(); }

void CDlgVoltKM1024i::ShowPairHeaders() {
    CGlobalParam& p = Param();
    const int heads[2] = {m_heads.LeftHead(Pair()), m_heads.RightHead(Pair())};
    for (int c = 0; c < 2; ++c) {
        const int h = heads[c];
        // The order list may be shorter than the head number asks for. It is read only within its
        // size, and past the end an empty entry is looked up instead.
        const std::string entry = h < static_cast<int>(p.HeadArrayOrder.size())
                                      ? p.HeadArrayOrder[static_cast<std::size_t>(h)]
                                      : std::string();
        const QString name = QString::fromStdString(p.ChannelEntryIndexToName(entry));
        m_setHeader[c]->setText(name);
        m_currentHeader[c]->setText(name);
    }
}

// Overwrites the set edits with the stored values of both heads, so typing that was not applied is
// lost when the pair or the ink type changes. The factor shown is the one m_heads gives for
// m_nInkType.
void CDlgVoltKM1024i::ShowPairSetVoltages() {
    const int heads[2] = {m_heads.LeftHead(Pair()), m_heads.RightHead(Pair())};
    for (int c = 0; c < 2; ++c) {
        const std::array<int, 3> v = m_heads.Stored(heads[c]);
        for (int ch = 0; ch < 3; ++ch) m_set[c][ch]->setText(Volts(v[static_cast<std::size_t>(ch)]));
        m_factor[c]->setText(QString::asprintf("%.2f", m_heads.Factor(heads[c], m_nInkType)));
    }
}

// A values argument of 4 fills two rows per head, and any other number fills three. The whole pair
// is asked for with one command, and both heads are picked out of the one reply block.
void CDlgVoltKM1024i::QueryPairVoltages(int values) {
    const int v = m_heads.VoltageIndex(Pair());
    if (v < 0) return;
    m_index->setText(QString::number(v));
    CVornDeviceInterface* device = Device();
    bool answered = false;
    DeviceReplyBlock voltages{};
    if (device) {
        // The card number only picks the receiver. The index is sent unchanged, so with two cards
        // index 17 goes to card 1 still as 17.
        const int card = Param().OutputCardNum == 2 && v >= kSecondCardFrom ? 1 : 0;
        BusyScope busy(*this);
        // The wait is set up before the command is sent, so even an immediate answer finds it
        // listening.
        ReplyWait reply{MSG_HEAD_VOLTAGE};
        answered = machine_wait::SendAndWait(reply.Event(), kQueryWaitMs, [&] {
            device->SendCommand(CMD_QUERY_HEAD_VOLTAGE, v, 0, 0, 0, card);
        });
        // The answer is taken over into the outer variable because the wait object ends with this
        // block, while the readings are shown after it.
        if (answered) voltages = reply.Answer();
    }
    // Without this query's answer the pair's voltages are not known: an
    // earlier answer (or none, all zero) would pass for them.
    const int planes = values == 4 ? 2 : 3;
    // The reply index is twice the voltage index, plus the column, plus 64 for each plane. For
    // index 3, the right head's VH1A is 2 * 3 + 1 + 64 = 71 and its VH1B is 135.
    for (int c = 0; c < 2; ++c)
        for (int ch = 0; ch < planes; ++ch)
            m_current[c][ch]->setText(
                answered ? Volts(machine_reply::HeadVoltage(voltages, 2 * v + c + kPlaneOffset * ch))
                         : no_answer::Blank());
    // Without a device the readings are blanked too, but no message appears: nothing was asked.
    if (!answered && device) no_answer::Tell();
}

void CDlgVoltKM1024i::OnHeadPairChange() {
    ShowPairHeaders();
    QueryPairVoltages(6);
    ShowPairSetVoltages();
}

void CDlgVoltKM1024i::OnInkTypeChange() {
    // Only the dialog's own copy changes here. The shared ink type is written when the voltages
    // are applied, so cancelling keeps the old one.
    m_nInkType = m_inkType->currentIndex();
    for (QLineEdit* f : m_factor) f->setEnabled(m_nInkType == 0);
    ShowPairSetVoltages();
}

// Works on the text in the edit, so it continues from what was typed. A text that EditDouble
// refuses is left alone.
void CDlgVoltKM1024i::OnVoltageSpin(int column, int channel, int delta) {
    QLineEdit* edit = m_set[column][channel];
    double v = 0;
    if (!machine_fields::EditDouble(edit, &v)) return;
    // From 7.0, a delta of -1 gives 7.1 and a delta of 1 gives 6.9.
    v += delta <= 0 ? kStepVolts : -kStepVolts;
    // The arrows keep to what the board's byte of tenths takes.
    v = std::clamp(v, kVoltageRange.min, kVoltageRange.max);
    // Writing one decimal back at each step keeps the small binary error of 0.1 from adding up
    // over many clicks.
    edit->setText(QString::asprintf("%.1f", v));
}

void CDlgVoltKM1024i::OnRefresh() { QueryPairVoltages(m_heads.FourChannel() ? 4 : 6); }

// Returns true once the values are stored, even if there was no device to send them to. The pair
// is read once at the start and used for storing and sending alike.
bool CDlgVoltKM1024i::OnApply() {
    const int pair = Pair();
    const int heads[2] = {m_heads.LeftHead(pair), m_heads.RightHead(pair)};
    KmHeadVoltages::Column columns[2];
    for (int c = 0; c < 2; ++c) {
        for (int ch = 0; ch < 3; ++ch) {
            // A four-channel head's third edit is hidden and sends nothing.
            int& tenths = columns[c].tenths[static_cast<std::size_t>(ch)];
            tenths = 0;
            // isHidden is true only for a widget hidden explicitly. Testing for visibility instead
            // would also skip the edits while the dialog itself is not on screen.
            if (!m_set[c][ch]->isHidden() && !Tenths(m_set[c][ch], &tenths)) return false;
        }
        if (!machine_fields::EditDouble(m_factor[c], &columns[c].factor)) return false;
    }
    // Each field can be within its own range and the pair still fail here: 20.0 V is 200 tenths,
    // and a factor of 1.5 makes that 300, more than the 255 a byte holds.
    const auto block = m_heads.Block(pair, columns[0], columns[1], m_nInkType);
    if (!block) {
        platform::MessageBox(tr("电压超出范围(0-25.5V)！").toStdString(), std::string(), platform::MB_OK);
        return false;
    }
    CGlobalParam& p = Param();
    {
        // The lock covers just the changes to the stored values and is released before the
        // sending, the saving and the pause, so others do not wait on those.
        const auto write = StoreLock::Write();
        for (int c = 0; c < 2; ++c) {
            m_heads.Store(heads[c], columns[c].tenths);
            // With a named ink type the factor edits are disabled and only show that type's
            // factor, so there is nothing of the user's to store.
            if (m_nInkType == 0) m_heads.StoreFactor(heads[c], columns[c].factor);
        }
        // The four-channel layout hides the ink list, so the shared ink type stays as it was.
        if (!m_heads.FourChannel()) p.InkType = m_nInkType;
    }
    CVornDeviceInterface* device = Device();
    // A missing device or a negative voltage index skips the sending only. The values are stored
    // and saved either way.
    if (device && m_heads.VoltageIndex(pair) >= 0)
        device->SendDataCommand(CMD_SET_HEAD_VOLTAGE, block->data(), static_cast<int>(block->size()));
    p.SaveBoardParam();
    p.SaveParam();
    {
        // Keeps the set command and the reread below 300 ms apart.
        BusyScope busy(*this);
        machine_wait::Pause(kAfterSetMs);
    }
    if (!m_heads.FourChannel()) OnRefresh();
    // The applied state becomes the new basis for comparison, so pressing OK straight after
    // applying closes without sending the block again.
    m_loaded.Remember(this);
    return true;
}

// Nothing changed since the dialog opened or last applied: nothing is sent
// or stored again.
void CDlgVoltKM1024i::OnOK() {
    // The short circuit matters: OnApply runs only after a change, and when it returns false the
    // dialog stays open for correction.
    if (!m_loaded.AnyChanged(this) || OnApply()) accept();
}
