/*
 * Edits two kinds of settings with different homes. The display choices are loaded from
 * CGlobalParam by the constructor and stored back by OnOK, while the timings live on the board and
 * travel one command per row. ReadInkParameters enables just the rows the board answered;
 * ReadInkEdits and WriteInkParameters skip the disabled ones, so a value that was never read is
 * not written back. Board traffic runs under a BusyScope, which disables the dialog meanwhile.
 */
#include "ui/machine/CDlgInkLevelSetup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "ui/machine/InkAlarms.h"
#include "ui/common/NoAnswer.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineReplies.h"
#include "ui/machine/MachineWait.h"

namespace {

constexpr int kStrInkPathFailed = 62028;
constexpr int kLevelChannels = 8;  // K to V follow the level check; the cleaning fluid does not

// The caption is what the operator sees, the name is what InkLevelValidList stores and is matched
// against on loading, and the bit goes into InkLevelBitList. The cleaning fluid, for example, is
// stored as "F" with bit 8.
struct ChannelRow {
    const char* caption;
    const char* name;
    int bit;
};
// The row index is also the check box index. OnShowLevels switches the first kLevelChannels rows,
// so the cleaning fluid must stay last.
constexpr ChannelRow kChannelRows[CDlgInkLevelSetup::kChannels] = {
    {"K", "K", 0},   {"C", "C", 1},   {"M", "M", 2}, {"Y", "Y", 3},         {"LC", "LC", 4},
    {"LM", "LM", 5}, {"W", "W", 6},   {"V", "V", 7}, {"清洗液", "F", 8},
};

struct ParamRow {
    const char* caption;
    int lowest;
};
// The row index is the parameter number sent with both the read and the write command, so the
// order is part of the board's protocol. The two pump timeouts may be 0; the working and pause
// times start at 1.
constexpr ParamRow kParamRows[CDlgInkLevelSetup::kParams] = {
    {"墨泵超时时间(秒)", 0},     {"副墨泵超时时间(秒)", 0},   {"循环泵工作时间(秒)", 1},
    {"循环泵间歇时间(秒)", 1},   {"搅拌电机工作时间(秒)", 1}, {"搅拌电机间歇时间(秒)", 1},
    {"吹气泵工作时间(秒)", 1},   {"吹气泵间歇时间(秒)", 1},
};

void InkPathFailed() {
    platform::MessageBox(platform::LoadStringRes(kStrInkPathFailed), std::string(),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}

}  // namespace

CDlgInkLevelSetup::CDlgInkLevelSetup(DialogFrame* frame, InkAlarms* alarms, QWidget* parent)
    : MachineDialog(frame, parent), m_alarms(alarms) {
    CreateControls();
    const CGlobalParam& p = Param();
    m_showLevels->setChecked(p.IfQueryMainTankInkLevel != 0);
    // A stored name that matches no row is ignored here, and the next OnOK drops it because the
    // list is rebuilt from the boxes.
    for (const std::string& name : p.InkLevelValidList)
        for (int i = 0; i < kChannels; ++i)
            if (name == kChannelRows[i].name) m_channel[i]->setChecked(true);
    // Called directly because a check box that starts unchecked and is set to unchecked emits no
    // toggled signal, which would leave the channel boxes enabled.
    OnShowLevels();
    m_previewReversed->setChecked(p.PreviewDir != 0);
    ReadInkParameters(true);
}

CDlgInkLevelSetup::~CDlgInkLevelSetup() = default;

void CDlgInkLevelSetup::CreateControls() {
    setWindowTitle(tr("显示设置"));
    auto* root = new QVBoxLayout(this);
    auto* display = new QGroupBox(this);
    auto* dg = new QGridLayout(display);
    m_showLevels = new QCheckBox(tr("显示液位信息"), this);
    dg->addWidget(m_showLevels, 0, 0, 1, 5);
    for (int i = 0; i < kChannels; ++i) {
        m_channel[i] = new QCheckBox(tr(kChannelRows[i].caption), this);
        // Five boxes to a line: channel 7 lands in row 2, column 2. Nine channels fill rows 1 and
        // 2, so the preview box can take row 3.
        dg->addWidget(m_channel[i], 1 + i / 5, i % 5);
    }
    m_previewReversed = new QCheckBox(tr("预览图反向"), this);
    dg->addWidget(m_previewReversed, 3, 0, 1, 5);
    root->addWidget(display);

    auto* params = new QGroupBox(tr("参数设置/S"), this);
    auto* pg = new QGridLayout(params);
    pg->addWidget(new QLabel(tr("设置值"), this), 0, 1);
    pg->addWidget(new QLabel(tr("当前值"), this), 0, 2);
    for (int i = 0; i < kParams; ++i) {
        // A number the board's 16 bits can hold.
        m_edit[i] = machine_fields::IntEdit(this, {0, kMaxValue});
        m_current[i] = new QLabel(this);
        machine_fields::Row(pg, 1 + i, {new QLabel(tr(kParamRows[i].caption), this), m_edit[i], m_current[i]});
    }
    root->addWidget(params);

    auto* buttons = new QHBoxLayout;
    m_clear = new QPushButton(tr("清除墨路错误"), this);
    m_read = new QPushButton(tr("刷新参数"), this);
    m_write = new QPushButton(tr("应用参数"), this);
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    for (QPushButton* b : {m_clear, m_read, m_write, m_ok, m_cancel}) buttons->addWidget(b);
    root->addLayout(buttons);

    connect(m_showLevels, &QCheckBox::toggled, this, [this] { OnShowLevels(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearInkErrors(); });
    connect(m_read, &QPushButton::clicked, this, [this] { ReadInkParameters(false); });
    connect(m_write, &QPushButton::clicked, this, [this] { WriteInkParameters(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Disabling a box keeps its check mark, and OnOK stores checked channels whether or not they are
// enabled.
void CDlgInkLevelSetup::OnShowLevels() {
    for (int i = 0; i < kLevelChannels; ++i) m_channel[i]->setEnabled(m_showLevels->isChecked());
}

// Asks for the rows one after another, waiting up to kReadWaitMs for each, so a silent board costs
// about 8 x 180 = 1440 ms. Without a device nothing is sent or waited for, and each row counts as
// unanswered.
void CDlgInkLevelSetup::ReadInkParameters(bool copyToEdits) {
    CVornDeviceInterface* device = Device();
    bool allAnswered = true;
    {
        BusyScope busy(*this);
        for (int i = 0; i < kParams; ++i) {
            // Made before the command goes out, so that an immediate answer finds the wait in
            // place.
            ReplyWait reply{MSG_INK_PARAM};
            const bool answered = device && machine_wait::SendAndWait(reply.Event(), kReadWaitMs, [&] {
                device->SendCommand(CMD_INK_PARAM_READ, i, -1, -1, -1, 0);
            });
            m_current[i]->setText(answered ? QString::number(machine_reply::InkParamValue(reply.Answer()))
                                           : no_answer::Blank());
            // This state outlasts the read: it decides which rows are later checked and written.
            m_edit[i]->setEnabled(answered);
            allAnswered = allAnswered && answered;
        }
    }
    // Any row the board left unanswered is said, not only the last one.
    if (!allAnswered) InkPathFailed();
    // Done when the dialog opens. The refresh button passes false, so typed values stay beside the
    // newly read ones.
    if (copyToEdits)
        for (int i = 0; i < kParams; ++i) m_edit[i]->setText(m_current[i]->text());
}

bool CDlgInkLevelSetup::ReadInkEdits(std::array<int, kParams>* values) {
    // A number the board's 16 bits cannot hold is refused with the range,
    // not written as another number.
    constexpr machine_fields::Range kBoardRange{0, kMaxValue};
    for (int i = 0; i < kParams; ++i) {
        // A skipped row leaves its element as the caller set it, 0 in both callers, so the array
        // must be read together with the rows' enabled state.
        if (!m_edit[i]->isEnabledTo(this)) continue;
        if (!machine_fields::EditInt(m_edit[i], &(*values)[static_cast<std::size_t>(i)],
                                     kBoardRange))
            return false;
    }
    return true;
}

bool CDlgInkLevelSetup::WriteInkParameters() {
    // Every row is read before the first is written: a refused row stops
    // the writing.
    std::array<int, kParams> values{};
    if (!ReadInkEdits(&values)) return false;
    CVornDeviceInterface* device = Device();
    BusyScope busy(*this);
    for (int i = 0; i < kParams; ++i) {
        // The row's own state: the whole dialog is disabled while it writes.
        if (!m_edit[i]->isEnabledTo(this)) continue;
        int value = values[static_cast<std::size_t>(i)];
        // A row's timer does not run below its lowest value, which the edit
        // then shows.
        if (value < kParamRows[i].lowest) {
            // Typing 0 for the circulation pump's working time sends 1, while 0 for the ink pump
            // timeout goes out unchanged.
            value = kParamRows[i].lowest;
            m_edit[i]->setText(QString::number(value));
        }
        if (device) device->SendCommand(CMD_INK_PARAM_WRITE, i, value, -1, -1, 0);
        // No reply is awaited here; the pause spaces the commands, adding about 240 ms when all
        // eight rows are written.
        machine_wait::Pause(kWriteGapMs);
    }
    return true;
}

// Sends one clear command for each raised alarm kind and lowers that flag when the board answers.
// Unanswered kinds stay raised and lead to one message at the end; the full Reset needs a pass
// without failures, which includes a pass with no flag raised.
void CDlgInkLevelSetup::ClearInkErrors() {
    if (!m_alarms) return;
    CVornDeviceInterface* device = Device();
    bool failed = false;
    {
        BusyScope busy(*this);
        // Kinds count from 1, so kKinds itself is included.
        for (int kind = 1; kind <= InkAlarms::kKinds; ++kind) {
            if (!m_alarms->Flag(kind)) continue;
            const int source = m_alarms->SourceByte();
            ReplyWait reply{MSG_INK_CLEAR};
            const bool answered = device && machine_wait::SendAndWait(reply.Event(), kClearWaitMs, [&] {
                device->SendCommand(CMD_INK_CLEAR_ERROR, source, 4, kind, -1, 0);
            });
            if (answered)
                m_alarms->ClearFlag(kind);
            else
                failed = true;
        }
    }
    if (failed)
        InkPathFailed();
    else
        m_alarms->Reset();
}

void CDlgInkLevelSetup::OnOK() {
    // A refused ink path value keeps the dialog open with nothing stored.
    std::array<int, kParams> values{};
    if (!ReadInkEdits(&values)) return;
    CGlobalParam& p = Param();
    {
        // The status thread copies the ink channels meanwhile.
        const auto write = StoreLock::Write();
        // Both lists are rebuilt in step, so equal positions describe the same channel: with C and
        // LM checked they become {"C", "LM"} and {1, 5}.
        p.InkLevelValidList.clear();
        p.InkLevelBitList.clear();
        for (int i = 0; i < kChannels; ++i) {
            if (!m_channel[i]->isChecked()) continue;
            p.InkLevelValidList.emplace_back(kChannelRows[i].name);
            p.InkLevelBitList.push_back(kChannelRows[i].bit);
        }
        p.IfQueryMainTankInkLevel = m_showLevels->isChecked() ? 1 : 0;
        p.PreviewDir = m_previewReversed->isChecked() ? 1 : 0;
    }
    // Saving and the paced board writes come after the lock's block has ended, so the status
    // thread is not held up by them.
    p.SaveBoardParam();
    p.SaveParam();
    // The result is not needed: the same edits passed ReadInkEdits at the top.
    WriteInkParameters();
    accept();
}
