/*
 * Corrects the distance per motor pulse of both axes from a commanded and an observed distance.
 * Numbers pass from the boxes through m_fields into m_values; the calculations work on a local
 * copy from ReadValues and put it back with ShowValues. Pulse sizes reach CGlobalParam only
 * through SaveValues, whereas OnMoveY stores the Y move length on its own. The waits of the X
 * calibration run the Qt event loop, so other slots can run in the middle of it, and m_bBusy keeps
 * a second one from starting.
 */
#include "ui/calibration/CXyMotorCaliDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/qt/ShownValues.h"
#include "testprint/TestPrintRequest.h"
#include "ui/calibration/CaliHotKeys.h"
#include "ui/calibration/WorkbenchTestStarter.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/NoAnswer.h"

namespace {

constexpr int kSliceMs = 20;

// Clears the busy flag on every way out of the calibration.
class BusyScope {
public:
    // The flag is set without being tested, so the caller checks it first; a nested scope on the
    // same flag would clear it while the outer one still runs.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};

// Zero, negative, infinite and NaN values all fail, so a caller may divide first and test the
// quotient afterwards, even when the divisor was 0.
bool Usable(double value) { return std::isfinite(value) && value > 0.0; }

void Tell(const QString& text) { platform::MessageBox(text.toStdString()); }

// Waits for either event in short slices, keeping the window alive; gives up
// after `timeoutMs` or when `stop` says so.
template <class Stop>
bool WaitPumping(platform::Event& a, platform::Event* b, int timeoutMs, Stop stop) {
    const int64_t until = platform::Clock::NowMs() + timeoutMs;
    while (true) {
        if (a.Wait(0) || (b && b->Wait(0))) return true;
        if (stop() || platform::Clock::NowMs() >= until) return false;
        // Handlers run inside this call, so the operator can press other buttons of the dialog
        // before the wait returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        platform::Clock::Sleep(kSliceMs);
    }
}

}  // namespace

CXyMotorCaliDlg::CXyMotorCaliDlg(DialogFrame* frame, CaliTestHost* host, QWidget* parent)
    : QDialog(parent), m_pFrame(frame), m_pHost(host), m_pParam(CGlobalParam::GetInstance()) {
    setWindowTitle(tr("X-Y向电机校准"));
    BuildControls();
    new CaliHotKeys(this, frame);
    const CGlobalParam& p = *m_pParam;
    m_bFilling = true;
    ShowValues(
        {p.MmPerPulseX, p.MmPerPulseY, p.XMotorMoveLength, p.YMotorMoveLength, p.YMotorMoveLength});
    (p.XMotorMoveDir != 0 ? m_pRight : m_pLeft)->setChecked(true);
    m_bFilling = false;
    m_pApply->setEnabled(false);
    m_pCompute->setEnabled(false);
    m_loaded.Remember(this);
}

CXyMotorCaliDlg::~CXyMotorCaliDlg() = default;

void CXyMotorCaliDlg::BuildControls() {
    auto* x = new QGroupBox(tr("X向"), this);
    auto* xGrid = new QGridLayout(x);
    m_pLeft = new QRadioButton(tr("向左"), x);
    m_pRight = new QRadioButton(tr("向右"), x);
    m_pXLength = new QLineEdit(x);
    m_pXPulse = new QLineEdit(x);
    auto* automatic = new QPushButton(tr("自动校准"), x);
    xGrid->addWidget(new QLabel(tr("移动方向"), x), 0, 0);
    xGrid->addWidget(m_pLeft, 0, 1);
    xGrid->addWidget(m_pRight, 0, 2);
    xGrid->addWidget(new QLabel(tr("移动距离(mm)"), x), 1, 0);
    xGrid->addWidget(m_pXLength, 1, 1, 1, 2);
    xGrid->addWidget(new QLabel(tr("X向脉冲当量"), x), 2, 0);
    xGrid->addWidget(m_pXPulse, 2, 1, 1, 2);
    xGrid->addWidget(automatic, 3, 2);

    auto* y = new QGroupBox(tr("Y向"), this);
    auto* yGrid = new QGridLayout(y);
    m_pYLength = new QLineEdit(y);
    m_pYMeasured = new QLineEdit(y);
    // The measured distance goes with "计算", which gives the Y pulse size.
    platform::qt::ShownValues::MarkNotStored(m_pYMeasured);
    m_pYPulse = new QLineEdit(y);
    auto* move = new QPushButton(tr("移动"), y);
    m_pCompute = new QPushButton(tr("计算"), y);
    yGrid->addWidget(new QLabel(tr("步进距离(mm)"), y), 0, 0);
    yGrid->addWidget(m_pYLength, 0, 1);
    yGrid->addWidget(move, 0, 2);
    yGrid->addWidget(new QLabel(tr("实际距离(mm)"), y), 1, 0);
    yGrid->addWidget(m_pYMeasured, 1, 1);
    yGrid->addWidget(m_pCompute, 1, 2);
    yGrid->addWidget(new QLabel(tr("Y向脉冲当量"), y), 2, 0);
    yGrid->addWidget(m_pYPulse, 2, 1);
    // QDialog makes its push buttons auto-default; without this, Enter could start a motor move or
    // a calculation instead of pressing the default button.
    for (QPushButton* b : {automatic, move, m_pCompute}) b->setAutoDefault(false);

    m_pApply = new QPushButton(tr("应用"), this);
    m_pApply->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    buttons->addButton(m_pApply, QDialogButtonBox::ApplyRole);

    connect(automatic, &QPushButton::clicked, this, [this] { OnAutoCalibrateX(); });
    connect(move, &QPushButton::clicked, this, [this] { OnMoveY(); });
    connect(m_pCompute, &QPushButton::clicked, this, [this] { OnComputeY(); });
    connect(m_pApply, &QPushButton::clicked, this, &CXyMotorCaliDlg::OnApply);
    connect(buttons, &QDialogButtonBox::accepted, this, &CXyMotorCaliDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QLineEdit* edit : {m_pXLength, m_pXPulse, m_pYLength, m_pYPulse})
        connect(edit, &QLineEdit::textChanged, this, &CXyMotorCaliDlg::Changed);
    for (QRadioButton* radio : {m_pLeft, m_pRight})
        connect(radio, &QRadioButton::clicked, this, &CXyMotorCaliDlg::Changed);
    connect(m_pYMeasured, &QLineEdit::textChanged, this, [this] {
        if (m_bFilling) return;
        m_pApply->setEnabled(true);
        m_pCompute->setEnabled(true);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(x);
    layout->addWidget(y);
    layout->addWidget(buttons);

    // Each field takes what its store key keeps; the measured distance is
    // stored nowhere.
    using key_ranges::KeyRange;
    m_fields.Bind(m_pXPulse, &m_values.xPulse, KeyRange("MmPerPulseX"));
    m_fields.Bind(m_pYPulse, &m_values.yPulse, KeyRange("MmPerPulseY"));
    m_fields.Bind(m_pXLength, &m_values.xLength, KeyRange("XMotorMoveLength"));
    m_fields.Bind(m_pYLength, &m_values.yLength, KeyRange("YMotorMoveLength"));
    m_fields.Bind(m_pYMeasured, &m_values.yMeasured);
}

void CXyMotorCaliDlg::Changed() {
    if (!m_bFilling) m_pApply->setEnabled(true);
}

void CXyMotorCaliDlg::ShowValues(const Values& v) {
    // The earlier flag is restored rather than cleared, because the constructor calls this while
    // it is still filling. While the flag is set, the textChanged signals from Load leave Apply
    // and the compute button alone.
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_values = v;
    m_fields.Load();
    m_bFilling = filling;
}

// A field shown and left as it was gives back the value it was shown with.
bool CXyMotorCaliDlg::ReadValues(Values& v) {
    if (!m_fields.Store()) return false;
    v = m_values;
    return true;
}

bool CXyMotorCaliDlg::FeedFits(double yLength) {
    const double pulse = m_pParam->GetMmPerPulseY();
    if (!Usable(pulse)) {
        Tell(tr("脉冲当量必须大于0"));
        return false;
    }
    // The length divided by the pulse size has to fit an int: a stored pulse size of 0.01 gives an
    // upper limit of 21474836.47 mm, which is combined with the key's own range. A pulse size
    // typed but not yet applied plays no part.
    const platform::qt::FieldBinder::Range fits{0.0, static_cast<double>(INT_MAX) * pulse};
    const platform::qt::FieldBinder::Range range =
        key_ranges::KeyRange("YMotorMoveLength").And(fits);
    if (range.Holds(yLength)) return true;
    return platform::qt::FieldBinder::RefuseRange(m_pYLength, range);
}

bool CXyMotorCaliDlg::ReadCounter(int& counter) {
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    if (!device) return false;
    // Built before the command is sent, so that a quick answer finds the wait already in place.
    ReplyWait reply{MSG_MOTOR_COUNTER};
    device->SendCommand(CMD_READ_MOTOR_COUNTER, -1, -1, -1, -1, 0);
    if (!WaitPumping(reply.Event(), nullptr, kCounterTimeoutMs, [] { return false; })) {
        // The calibration stops; the operator hears why.
        no_answer::Tell();
        return false;
    }
    counter = reply.Answer().counter838;
    return true;
}

bool CXyMotorCaliDlg::WaitForMove() {
    // The board ends a relative move with its move-done report (4022); a pass
    // end report (4031) ends the wait as well.
    return WaitPumping(g_evtMoveDone, &g_evtMsg4031, kMoveTimeoutMs,
                       [this] { return m_pFrame->MachineState() == DialogFrame::kStateOffline; });
}

bool CXyMotorCaliDlg::OnAutoCalibrateX() {
    if (m_bBusy || !m_pFrame) return false;
    // Held until the method returns, since the waits let a second click on the button arrive here,
    // which the test above turns away.
    BusyScope busy(m_bBusy);
    if (m_pFrame->MachineState() != DialogFrame::kStateReady) {
        Tell(tr("请确保当前打印机处于就绪状态"));
        return false;
    }
    if (platform::MessageBox(tr("请确保小车移动方向上有足够的移动距离!\n是否继续?").toStdString(),
                             std::string(), platform::MB_YESNO) != platform::IDYES)
        return false;
    Values v{};
    if (!ReadValues(v)) return false;
    // The division may come first because a zero pulse size just gives infinity or NaN, and the
    // negated comparison below refuses both. The limit also keeps the later cast to int in range.
    // 100 mm at 0.05 mm per pulse gives 2000 pulses.
    const double pulses = v.xLength / v.xPulse;
    if (!Usable(v.xPulse) || !Usable(v.xLength) || !(pulses < INT_MAX) ||
        m_pParam->RasterRes <= 0) {
        Tell(tr("移动距离和X向脉冲当量必须大于0"));
        return false;
    }
    int c1 = 0;
    if (!ReadCounter(c1)) return false;
    platform::Clock::Sleep(100);
    // An event still set from an earlier move would end the wait at once, so both are cleared
    // before the command goes out. Clearing them afterwards could wipe out the report of a very
    // short move.
    g_evtMsg4031.Reset();
    g_evtMoveDone.Reset();
    const int code = m_pLeft->isChecked() ? CMD_MOVE_LEFT_BY : CMD_MOVE_RIGHT_BY;
    m_pFrame->Device()->SendCommand(code, static_cast<int>(pulses), -1, -1, -1, 0);
    if (!WaitForMove()) {
        // The move's end did not come: no count to calibrate from.
        no_answer::Tell();
        return false;
    }
    platform::Clock::Sleep(100);
    int c2 = 0;
    if (!ReadCounter(c2)) return false;
    // Four times RasterRes counts make 25.4 mm. With RasterRes 150, a difference of 2400 counts is
    // 101.6 mm; for a commanded 100 mm at 0.05 the new pulse size is 0.0508. The counts become
    // doubles before the subtraction so that it cannot overflow an int, and fabs makes the
    // direction irrelevant.
    const double counted = 25.4 / (m_pParam->RasterRes * 4.0) *
                           std::fabs(static_cast<double>(c2) - static_cast<double>(c1));
    const double pulse = counted / v.xLength * v.xPulse;
    if (!Usable(pulse)) {
        Tell(tr("电机计数无变化，校准失败"));
        return false;
    }
    v.xPulse = pulse;
    ShowValues(v);
    m_pApply->setEnabled(true);
    return true;
}

bool CXyMotorCaliDlg::OnMoveY() {
    if (!m_pFrame || !m_pHost) return false;
    if (m_pFrame->MachineState() != DialogFrame::kStateReady) {
        Tell(tr("请确保当前打印机处于就绪状态"));
        return false;
    }
    Values v{};
    if (!ReadValues(v)) return false;
    if (!Usable(v.yLength)) {
        Tell(tr("步进距离必须大于0"));
        return false;
    }
    // The pattern feeds the length in Y pulses through the move frame.
    if (!FeedFits(v.yLength)) return false;
    WorkbenchTestValues values;
    values.type = kTestYMotor;
    CGlobalParam& p = *m_pParam;
    // The callback holds v by reference, so it has to run before this method returns. It takes the
    // write lock for the assignment alone and releases it before the two saves.
    const bool started =
        WorkbenchTestStarter(*m_pHost, p).Start(WorkbenchStarter::YMotor, values, [&p, &v] {
            {
                const auto write = StoreLock::Write();
                p.YMotorMoveLength = v.yLength;
            }
            p.SaveBoardParam();
            p.SaveParam();
        });
    if (!started) return false;
    m_pCompute->setEnabled(true);
    m_bYPrinted = true;
    return true;
}

bool CXyMotorCaliDlg::OnComputeY() {
    Values v{};
    if (!ReadValues(v)) return false;
    // A measured 98 mm for a set 100 mm turns a pulse size of 0.05 into 0.049. A zero move length
    // is refused by the check below, after the division.
    const double pulse = v.yMeasured / v.yLength * v.yPulse;
    if (!Usable(v.yLength) || !Usable(pulse)) {
        Tell(tr("步进距离和实际距离必须大于0"));
        return false;
    }
    v.yPulse = pulse;
    ShowValues(v);
    // Pressing again would apply the same ratio to the already corrected value, 0.049 becoming
    // 0.04802. The button comes back with a new measurement or another test print.
    m_pCompute->setEnabled(false);
    m_bYPrinted = false;
    return true;
}

bool CXyMotorCaliDlg::SaveValues() {
    Values v{};
    if (!ReadValues(v)) return false;
    // A pulse size of 0 or below would divide every later move by nothing.
    if (!Usable(v.xPulse) || !Usable(v.yPulse)) {
        Tell(tr("脉冲当量必须大于0"));
        return false;
    }
    CGlobalParam& p = *m_pParam;
    {
        // All five keys change under one write lock, so a reader that takes the lock sees either
        // the old set or the new one. Nothing is written when a check above fails.
        const auto write = StoreLock::Write();
        p.XMotorMoveDir = m_pLeft->isChecked() ? 0 : 1;
        p.MmPerPulseX = v.xPulse;
        p.MmPerPulseY = v.yPulse;
        p.XMotorMoveLength = v.xLength;
        p.YMotorMoveLength = v.yLength;
    }
    p.SaveBoardParam();
    p.SaveParam();
    return true;
}

void CXyMotorCaliDlg::OnApply() {
    m_pApply->setEnabled(false);
    if (!SaveValues()) m_pApply->setEnabled(true);
}

void CXyMotorCaliDlg::OnOK() {
    // Nothing is stored when the controls are as loaded; a failed save leaves the dialog open for
    // a correction.
    if (!m_loaded.AnyChanged(this) || SaveValues()) accept();
}
