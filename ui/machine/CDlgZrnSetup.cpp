/*
 * Moves the bar and the rollers by command and edits the settings for loading media. A roller
 * button sends its command at once and waits for the reply, independent of OK, while the settings
 * are read, checked and stored together in OnOK. The two loading lengths are shown as the part
 * above a reference but stored as the sum, so loading subtracts the reference and storing adds it
 * back. The reference labels act as the working values for this: both the allowed range of a
 * loading and the stored sum are taken from their text.
 */
#include "ui/machine/CDlgZrnSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "ui/machine/CDlgZRNYMoveSetup.h"
#include "ui/machine/MachineFields.h"
#include "ui/machine/MachineWait.h"

namespace {

// One manual move: the captions for its button, the two numbers sent with the command, and how
// long to wait for the answer.
struct RollerButton {
    const char* group;
    const char* caption;
    int roller;
    int action;
    int waitMs;
};
// Raising the front or rear roller takes longer than the other moves.
constexpr RollerButton kRollerButtons[6] = {
    {"定位杆", "抬起", CDlgZrnSetup::kBar, 1, 5000},   {"定位杆", "落下", CDlgZrnSetup::kBar, 0, 5000},
    {"前压轮", "抬起", CDlgZrnSetup::kFront, 1, 10000}, {"前压轮", "落下", CDlgZrnSetup::kFront, 0, 5000},
    {"后压轮", "抬起", CDlgZrnSetup::kRear, 1, 10000},  {"后压轮", "落下", CDlgZrnSetup::kRear, 0, 5000},
};

// Finds the wait time by the same two numbers the command carries: the front roller raised gets
// 10000 ms. A combination that is not in the table gets 5000 ms.
int WaitFor(int roller, int action) {
    for (const RollerButton& b : kRollerButtons)
        if (b.roller == roller && b.action == action) return b.waitMs;
    return 5000;
}

// ShownReference parses this text back by cutting at the first space, so the space before the unit
// has to stay.
QString ReferenceText(double mm) { return QString::asprintf("%.1f mm", mm); }
QString Number(double v) { return QString::number(v); }
// Used for the loadings: a stored sum of 100 under a reference of 120 would give -20 and is shown
// as 0.
double NotBelowZero(double v) { return v < 0 ? 0 : v; }

}  // namespace

// Loadings are filled before ShowReferences, which sets their ranges, and the controls are
// remembered last so that filling them does not count as a change.
CDlgZrnSetup::CDlgZrnSetup(DialogFrame* frame, QWidget* parent) : MachineDialog(frame, parent) {
    runReferenceDialog = [this](int which) {
        CDlgZRNYMoveSetup dialog(this, which);
        // exec returns only when the dialog has closed, so OnSetReference can show the new
        // reference straight afterwards.
        dialog.exec();
    };
    CreateControls();
    const CGlobalParam& p = Param();
    m_barWidth->setText(Number(p.ZRNPosBarWidth));
    // The part above the reference: a stored sum of 350 with a reference of 300 shows 50.
    m_rearLoading->setText(Number(NotBelowZero(p.ZRNBeforePrintLength - p.ZRNBeforePrintLengthDefault)));
    m_frontLoading->setText(
        Number(NotBelowZero(p.ZRNBeforePrintLengthRev - p.ZRNBeforePrintLengthRevDefault)));
    ShowReferences();
    m_frontRollerDistance->setText(Number(p.ZRNFrontBeamDis));
    m_mediaLength->setText(Number(p.ZRNMediaLength));
    m_direction->setCurrentIndex(p.ZRNMediaDir);
    m_frontRollerInPrint->setChecked(p.ZRNFrontBeamIfUse != 0);
    m_moveBeforePrint->setChecked(p.ZRNMoveBeforePrintIfUse != 0);
    m_raiseFrontBefore->setChecked(p.ZRNAutoFrontBarBfPrint != 0);
    m_useBar->setChecked(p.ZRNIfUsePositionBar != 0);
    m_lowerRearBefore->setChecked(p.ZRNAutoDownRearBarBfPrint != 0);
    m_raiseFrontAfter->setChecked(p.ZRNAutoFrontBarAfterPrint != 0);
    m_useMargin->setChecked(p.ZRNIfUseMargin != 0);
    m_marginX->setText(Number(p.ZRNMarginX));
    m_marginY->setText(Number(p.ZRNMarginY));
    m_loaded.Remember(this);
}

CDlgZrnSetup::~CDlgZrnSetup() = default;

void CDlgZrnSetup::CreateControls() {
    setWindowTitle(tr("压轮控制"));
    auto* root = new QVBoxLayout(this);
    auto* rollers = new QGroupBox(this);
    auto* rg = new QGridLayout(rollers);
    for (int i = 0; i < 6; ++i) {
        const RollerButton& b = kRollerButtons[i];
        // Two buttons share a row, so the group caption is added only for the even index. Index 3
        // lands in row 1, column 2.
        if (i % 2 == 0) rg->addWidget(new QLabel(tr(b.group), this), i / 2, 0);
        m_rollerButtons[i] = new QPushButton(tr(b.caption), this);
        rg->addWidget(m_rollerButtons[i], i / 2, 1 + i % 2);
        connect(m_rollerButtons[i], &QPushButton::clicked, this,
                [this, roller = b.roller, action = b.action] { OnRoller(roller, action); });
    }
    root->addWidget(rollers);

    auto* settings = new QGroupBox(this);
    auto* g = new QGridLayout(settings);
    // Each field takes what the store keeps its key in; a loading lies on
    // top of its reference (ShowReferences).
    using machine_fields::KeyEdit;
    m_barWidth = KeyEdit(this, "ZRNPosBarWidth");
    m_rearLoading = KeyEdit(this, "ZRNBeforePrintLength");
    m_frontLoading = KeyEdit(this, "ZRNBeforePrintLengthRev");
    m_rearReference = new QLabel(this);
    m_frontReference = new QLabel(this);
    auto* setRear = new QPushButton(tr("设置"), this);
    auto* setFront = new QPushButton(tr("设置"), this);
    m_frontRollerDistance = KeyEdit(this, "ZRNFrontBeamDis");
    m_mediaLength = KeyEdit(this, "ZRNMediaLength");
    // The entry's index is stored directly as ZRNMediaDir, so the order of the two texts is part
    // of the saved format: 0 rear, 1 front.
    m_direction = machine_fields::Combo(this, {tr("后方"), tr("前方")});
    machine_fields::Row(g, 0, {new QLabel(tr("定位杆宽度"), this), m_barWidth});
    machine_fields::Row(g, 1, {new QLabel(tr("后方上料"), this), m_rearLoading, new QLabel(tr("基准值"), this),
                               m_rearReference, setRear});
    machine_fields::Row(g, 2, {new QLabel(tr("前方上料"), this), m_frontLoading, new QLabel(tr("基准值"), this),
                               m_frontReference, setFront});
    machine_fields::Row(g, 3, {new QLabel(tr("前压轮距离"), this), m_frontRollerDistance,
                               new QLabel(tr("介质长度"), this), m_mediaLength});
    machine_fields::Row(g, 4, {new QLabel(tr("上料方向"), this), m_direction});
    m_frontRollerInPrint = new QCheckBox(tr("打印中自动控制前压轮"), this);
    m_moveBeforePrint = new QCheckBox(tr("打印前自动移动"), this);
    m_raiseFrontBefore = new QCheckBox(tr("打印前自动抬起前压轮"), this);
    m_useBar = new QCheckBox(tr("使用定位杆控制"), this);
    m_lowerRearBefore = new QCheckBox(tr("打印前自动降下后压轮"), this);
    m_raiseFrontAfter = new QCheckBox(tr("打印后自动抬起前压轮"), this);
    m_useMargin = new QCheckBox(tr("页边距"), this);
    m_marginX = KeyEdit(this, "ZRNMarginX");
    m_marginY = KeyEdit(this, "ZRNMarginY");
    machine_fields::Row(g, 5, {m_frontRollerInPrint, m_moveBeforePrint, m_raiseFrontBefore});
    machine_fields::Row(g, 6, {m_useBar, m_lowerRearBefore, m_raiseFrontAfter});
    machine_fields::Row(g, 7, {m_useMargin, new QLabel(QStringLiteral("X"), this), m_marginX,
                               new QLabel(QStringLiteral("Y"), this), m_marginY});
    root->addWidget(settings);

    auto* bottom = new QHBoxLayout;
    m_ok = new QPushButton(tr("确定"), this);
    m_cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    root->addLayout(bottom);
    connect(setRear, &QPushButton::clicked, this, [this] { OnSetReference(0); });
    connect(setFront, &QPushButton::clicked, this, [this] { OnSetReference(1); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The labels must be set before the limits, because LimitLoading reads the reference from the
// label's text.
void CDlgZrnSetup::ShowReferences() {
    m_rearReference->setText(ReferenceText(Param().ZRNBeforePrintLengthDefault));
    m_frontReference->setText(ReferenceText(Param().ZRNBeforePrintLengthRevDefault));
    // A loading is stored on top of its reference as shown: the sum is what
    // the store keeps in its key's range.
    LimitLoading(m_rearLoading, m_rearReference, "ZRNBeforePrintLength");
    LimitLoading(m_frontLoading, m_frontReference, "ZRNBeforePrintLengthRev");
}

// Takes the reference off the top of the key's range: if the key allowed 1000 and the reference
// showed 300.0, the loading could be 0 to 700. A reference above the key's maximum leaves 0 to 0
// instead of a range with a negative end.
void CDlgZrnSetup::LimitLoading(QLineEdit* loading, const QLabel* reference, const char* key) {
    const machine_fields::Range sum = machine_fields::KeyRange(key);
    const double shown = ShownReference(reference);
    platform::qt::FieldBinder::SetRange(loading, {0.0, std::max(sum.max - shown, 0.0)},
                                        platform::qt::FieldBinder::Kind::Double);
}

// The references as shown, to one decimal.
double CDlgZrnSetup::ShownReference(const QLabel* reference) {
    // "300.5 mm" is cut at the first space and gives 300.5.
    return reference->text().section(' ', 0, 0).toDouble();
}

// Without a device the button does nothing and shows no message. The command is sent from inside
// the wait call, after the reply object exists, so a quick answer is not missed.
void CDlgZrnSetup::OnRoller(int roller, int action) {
    CVornDeviceInterface* device = Device();
    if (!device) return;
    bool answered = false;
    {
        BusyScope busy(*this);
        ReplyWait reply{MSG_REPLY_354};
        answered = machine_wait::SendAndWait(reply.Event(), WaitFor(roller, action), [&] {
            device->SendCommand(CMD_PRESS_ROLLER, roller, action, -1, -1, 0);
        });
    }
    // The message comes after the block above has closed, so the busy state and the reply wait
    // have ended before the user has to answer it.
    if (!answered)
        platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut), std::string(), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CDlgZrnSetup::OnSetReference(int which) {
    // The function is public and may be empty, and calling an empty std::function would throw.
    if (runReferenceDialog) runReferenceDialog(which);
    // Only the reference is shown anew: what was typed meanwhile stays.
    ShowReferences();
}

void CDlgZrnSetup::OnOK() {
    // Closing without storing also keeps the stored precision: the edits show six significant
    // digits and the references one decimal, so writing them back unchanged could still round the
    // values.
    if (!m_loaded.AnyChanged(this)) {
        accept();
        return;
    }
    CGlobalParam& p = Param();
    using machine_fields::EditDouble;
    double barWidth = p.ZRNPosBarWidth;
    double frontRollerDistance = p.ZRNFrontBeamDis;
    double mediaLength = p.ZRNMediaLength;
    // The loadings start at 0 and not at the stored value, because the store holds the sum with
    // the reference and the edit holds only the part above it.
    double rearLoading = 0;
    double frontLoading = 0;
    double marginX = p.ZRNMarginX;
    double marginY = p.ZRNMarginY;
    // Every field is read within its range before anything is stored.
    if (!EditDouble(m_barWidth, &barWidth) || !EditDouble(m_frontRollerDistance, &frontRollerDistance) ||
        !EditDouble(m_mediaLength, &mediaLength) || !EditDouble(m_rearLoading, &rearLoading) ||
        !EditDouble(m_frontLoading, &frontLoading) || !EditDouble(m_marginX, &marginX) ||
        !EditDouble(m_marginY, &marginY))
        return;
    {
        // The references and their sums change under one lock, so a reader that takes the lock
        // does not see a new reference with an old sum.
        const auto write = StoreLock::Write();
        p.ZRNPosBarWidth = barWidth;
        p.ZRNFrontBeamDis = frontRollerDistance;
        p.ZRNMediaLength = mediaLength;
        p.ZRNMediaDir = m_direction->currentIndex();
        p.ZRNFrontBeamIfUse = m_frontRollerInPrint->isChecked() ? 1 : 0;
        p.ZRNMoveBeforePrintIfUse = m_moveBeforePrint->isChecked() ? 1 : 0;
        p.ZRNAutoFrontBarBfPrint = m_raiseFrontBefore->isChecked() ? 1 : 0;
        p.ZRNIfUsePositionBar = m_useBar->isChecked() ? 1 : 0;
        p.ZRNAutoDownRearBarBfPrint = m_lowerRearBefore->isChecked() ? 1 : 0;
        p.ZRNAutoFrontBarAfterPrint = m_raiseFrontAfter->isChecked() ? 1 : 0;
        // The references are taken from the labels and not from the store, so that the sum matches
        // what the user saw. A reference of 300.04 shows as 300.0, and with a loading of 50 the
        // store gets 300.0 and 350.0, which reopens as 50.
        const double rearReference = ShownReference(m_rearReference);
        const double frontReference = ShownReference(m_frontReference);
        p.ZRNBeforePrintLengthDefault = rearReference;
        p.ZRNBeforePrintLengthRevDefault = frontReference;
        p.ZRNBeforePrintLength = rearReference + rearLoading;
        p.ZRNBeforePrintLengthRev = frontReference + frontLoading;
        p.ZRNIfUseMargin = m_useMargin->isChecked() ? 1 : 0;
        p.ZRNMarginX = marginX;
        p.ZRNMarginY = marginY;
    }
    // Saved after the lock is released, from the values just stored.
    p.SaveParam();
    accept();
}
