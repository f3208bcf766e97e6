/*
 * Edits the two print origins and the Y stay position, and passes the dual-origin choice on to the
 * device. Values go from the store into the member variables, through m_fields into the edits, and
 * back the same way in OnOK. In pin mode the X and Y fields count from the locating pins, while
 * the store holds them with the pin offset included. OnOK checks the fields, writes the store
 * under its lock, sends the commands and then saves. The height methods talk to the carriage board
 * inside a BusyScope and change only the dialog's own values.
 */
#include "ui/printsettings/CDlgMultiOriginSetup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/common/KeyRanges.h"
#include "ui/common/NoAnswer.h"
#include "ui/printsettings/BusyScope.h"
#include "ui/printsettings/CarriageBoard.h"
#include "ui/printsettings/FormBuilder.h"

namespace {
constexpr int kOneOrigin = 1;
constexpr int kTwoOrigins = 2;
constexpr int kStaySpeed = 6;
}  // namespace

CDlgMultiOriginSetup::CDlgMultiOriginSetup(QWidget* parent, DialogFrame* frame, bool pinMode, double x, double y)
    : QDialog(parent), m_pFrame(frame), m_pParam(CGlobalParam::GetInstance()), m_bPinMode(pinMode) {
    setWindowTitle(tr("多原点设置"));
    if (frame) new DialogKeyForwarder(this, frame);
    auto* g = new QGridLayout(this);
    m_pDual = form::Check(this, "dualOrigin", tr("是否启用双原点"));
    m_pZ = form::Check(this, "zOrigin", tr("是否启用Z向原点"));
    g->addWidget(m_pDual, 0, 0, 1, 4);
    g->addWidget(m_pZ, 1, 0, 1, 4);
    const char* xNames[2] = {"x1", "x2"};
    const char* yNames[2] = {"y1", "y2"};
    const char* zNames[2] = {"z1", "z2"};
    // The columns' captions over both origins' fields.
    g->addWidget(form::Label(this, "xCaption", QStringLiteral("X (mm)")), 2, 1);
    g->addWidget(form::Label(this, "yCaption", QStringLiteral("Y (mm)")), 2, 2);
    for (int k = 0; k < 2; ++k) {
        m_pX[k] = form::Edit(this, xNames[k]);
        m_pY[k] = form::Edit(this, yNames[k]);
        auto* z = form::Edit(this, zNames[k]);
        m_pMeasure[k] = form::Button(this, k == 0 ? "measure1" : "measure2", tr("测高"));
        auto* get = form::Button(this, k == 0 ? "get1" : "get2", tr("获取"));
        const int row = 3 + k;
        g->addWidget(new QLabel(tr("原点%1").arg(k + 1), this), row, 0);
        g->addWidget(m_pX[k], row, 1);
        g->addWidget(m_pY[k], row, 2);
        g->addWidget(z, row, 3);
        g->addWidget(m_pMeasure[k], row, 4);
        g->addWidget(get, row, 5);
        // The Z origin is not part of the dialog's layout; its logic stays.
        for (QWidget* hidden : std::initializer_list<QWidget*>{z, m_pMeasure[k], get}) {
            hidden->hide();
            hidden->setEnabled(false);
        }
        // Within the store's range of the origin keys (the fields count
        // from the pins in pin mode, never below 0).
        using key_ranges::KeyRange;
        m_fields.Bind(m_pX[k], &m_dX[k], KeyRange("OriginPosX02"));
        m_fields.Bind(m_pY[k], &m_dY[k], KeyRange("OriginPosY02"));
        m_fields.Bind(z, &m_dZ[k], KeyRange(k == 0 ? "OriginPosZ" : "OriginPosZ02"));
        connect(m_pMeasure[k], &QPushButton::clicked, this, [this, k] { OnMeasureHeight(k); });
        connect(get, &QPushButton::clicked, this, [this, k] { OnGetHeight(k); });
    }
    // Hidden but still in use: it is set from the store below and read again by OnOK, so the Z
    // setting comes through a save as it was, any nonzero value as 1.
    m_pZ->hide();
    m_pZ->setEnabled(false);
    m_pStay = form::Edit(this, "stayPos");
    form::Row(g, tr("Y轴停靠位置"), m_pStay);
    // A stay position beyond the media moves nothing (OK's own rule).
    m_fields.Bind(m_pStay, &m_nStayPos);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    g->addWidget(buttons, g->rowCount(), 0, 1, 6);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pDual, &QCheckBox::clicked, this, [this] { EnableByDualOrigin(); });

    const CGlobalParam& p = *m_pParam;
    // Taken as given, unlike the second origin: OnOK adds the pin offset to it in pin mode, so the
    // caller must pass it already counted from the pins.
    m_dX[0] = x;
    m_dY[0] = y;
    m_dZ[0] = p.OriginPosZ;
    m_dZ[1] = p.OriginPosZ02;
    // With 120 stored and the pins at 20, pin mode shows 100, and OnOK adds the 20 again. An
    // origin that lies before the pins, such as 15, shows as 0.
    m_dX[1] = std::max(0.0, p.OriginPosX02 - (pinMode ? p.XLocatPins : 0.0));
    m_dY[1] = std::max(0.0, p.OriginPosY02 - (pinMode ? p.YLocatPins : 0.0));
    m_pDual->setChecked(p.MultioriginIfInUse != 0);
    m_pZ->setChecked(p.OriginZ != 0);
    m_nStayPos = p.MultiOriginYStayPos;
    // Only now, since Load writes the member variables into the edits and all of them must be set
    // first.
    m_fields.Load();
    EnableByDualOrigin();
}

void CDlgMultiOriginSetup::EnableByDualOrigin() {
    const bool on = m_pDual->isChecked();
    for (int k = 0; k < 2; ++k) {
        m_pX[k]->setEnabled(on);
        m_pY[k]->setEnabled(on);
    }
    m_pStay->setEnabled(on);
}

void CDlgMultiOriginSetup::OnGetHeight(int origin) {
    // Stores the fields first so that the Load further down puts back what was just typed, not
    // older values. A refused field stops the reading.
    if (origin < 0 || origin > 1 || !m_fields.Store()) return;
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    std::optional<double> height;
    {
        // The inner block ends the busy state before the fields are reloaded and a message may
        // appear.
        BusyScope busy(this);
        height = CarriageBoard(device).CurrentHeight(m_pParam->CarriageMmPerPulse);
    }
    // Without an answer the origin keeps its height, and the operator hears
    // that it was not the lift's.
    if (height) m_dZ[origin] = *height;
    m_fields.Load();
    // Without a device there was nobody to ask, so nothing is said.
    if (!height && device) no_answer::Tell();
}

void CDlgMultiOriginSetup::OnMeasureHeight(int origin) {
    // Height detection starts only on a machine that reports ready; in other states the click does
    // nothing.
    if (!m_pFrame || m_pFrame->MachineState() != DialogFrame::kStateReady) return;
    CarriageBoard::Detect result;
    {
        BusyScope busy(this);
        result = CarriageBoard(m_pFrame->Device()).DetectHeight(kDetectWaitMs);
    }
    if (result == CarriageBoard::Detect::Failed) platform::MessageBox(platform::LoadStringRes(platform::text::kDetectError));
    if (result == CarriageBoard::Detect::TimedOut) no_answer::Tell();
    // Only a finished detection leads to a reading. The busy scope above has ended by then, and
    // OnGetHeight opens its own.
    if (result == CarriageBoard::Detect::Done) OnGetHeight(origin);
}

void CDlgMultiOriginSetup::OnOK() {
    if (!m_fields.Store()) return;
    CGlobalParam& p = *m_pParam;
    // Read before the switch is overwritten below; the stay move depends on whether dual origin
    // was off until now.
    const bool wasOn = p.MultioriginIfInUse != 0;
    {
        // The board's threads copy the origins and the dual-origin switch meanwhile.
        const auto write = StoreLock::Write();
        const double dx = m_bPinMode ? p.XLocatPins : 0.0;
        const double dy = m_bPinMode ? p.YLocatPins : 0.0;
        p.OriginPos = m_dX[0] + dx;
        p.OriginPosY = m_dY[0] + dy;
        p.OriginPosZ = m_dZ[0];
        // The second origin's X and Y are cut to whole numbers: 120.7 is stored as 120.
        p.OriginPosX02 = static_cast<int>(m_dX[1] + dx);
        p.OriginPosY02 = static_cast<int>(m_dY[1] + dy);
        p.OriginPosZ02 = m_dZ[1];
        p.MultioriginIfInUse = m_pDual->isChecked() ? 1 : 0;
        p.OriginZ = m_pZ->isChecked() ? 1 : 0;
        p.MultiOriginYStayPos = m_nStayPos;
    }
    if (CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr) {
        // Two origins need both the machine's support and the check box. Otherwise the device is
        // told to use one, even if the box is ticked.
        if (p.MultiOriginIfSupport == 1 && m_pDual->isChecked()) {
            device->SendCommand(CMD_SET_DUAL_ORIGIN, kTwoOrigins, -1, -1, -1, 0);
            const double y = p.GetMmPerPulseY();
            // No feed scale: no stay move (the step count would be undefined).
            if (!wasOn && m_nStayPos >= 0 && m_nStayPos <= p.MaxVerticalLength && y > 0) {
                device->SendCommand(CMD_SET_Y_MOVE_SPEED, kStaySpeed, -1, -1, -1, 0);
                // Sent after the speed, so that the move finds it set. The position is divided by
                // the length of one pulse and cut to whole steps: 100 at 0.75 per pulse is 133.3,
                // sent as 133.
                device->SendCommand(CMD_MOVE_Y_TO, static_cast<int>(std::trunc(m_nStayPos / y)), -1, -1, -1, 0);
            }
        } else {
            device->SendCommand(CMD_SET_DUAL_ORIGIN, kOneOrigin, -1, -1, -1, 0);
        }
    }
    p.SaveParam();
    accept();
}
