/*
 * Builds single-colour cleaning commands from the chosen kind and a slot number, and guards the
 * way out. Both sending a cleaning and leaving require the frame to report the cleaning state;
 * every way of closing runs through OnBack, which tells the machine to go back before the dialog
 * is accepted.
 */
#include "ui/machine/CPurgeDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "platform/MessageBox.h"
#include "ui/common/DialogFrame.h"

namespace {

constexpr int kLongCleanFirst = 3022;   // colour slot 1; slot n is 3022 + n - 1
constexpr int kShortCleanFirst = 3028;  // the same for the short cleaning
constexpr int kCleanBack = 3086;
constexpr int kSlots = 6;

}  // namespace

CPurgeDlg::CPurgeDlg(DialogFrame* frame, QWidget* parent) : MachineDialog(frame, parent) {
    setWindowTitle(tr("单色清洗"));
    auto* root = new QVBoxLayout(this);
    auto* kinds = new QHBoxLayout;
    m_long = new QRadioButton(tr("长清洗"), this);
    m_short = new QRadioButton(tr("短清洗"), this);
    kinds->addWidget(m_long);
    kinds->addWidget(m_short);
    root->addLayout(kinds);
    auto* colours = new QGridLayout;
    for (int i = 0; i < kColourButtons; ++i) {
        m_colour[i] = new QPushButton(QString::number(i + 1), this);
        colours->addWidget(m_colour[i], 0, i);
        connect(m_colour[i], &QPushButton::clicked, this, [this, i] { OnColour(i + 1); });
        // Nothing enables them again: the cleaning runs from the board's keys.
        m_colour[i]->setEnabled(false);
    }
    root->addLayout(colours);
    m_back = new QPushButton(tr("返回"), this);
    root->addWidget(m_back);
    connect(m_back, &QPushButton::clicked, this, [this] { OnBack(); });

    m_long->setChecked(true);
    const int colourNo = Param().ColorNo;
    // Four colours leave buttons 1-4 visible and six leave 1-6; another count shows all seven.
    if (colourNo == 4)
        for (int i : {4, 5, 6}) m_colour[i]->hide();
    if (colourNo == 6) m_colour[6]->hide();
}

CPurgeDlg::~CPurgeDlg() = default;

void CPurgeDlg::OnColour(int slot) {
    // Slot 7 must stop here: as a long cleaning it would give 3022 + 6 = 3028, the short cleaning
    // of slot 1.
    if (slot < 1 || slot > kSlots) return;
    if (!Frame() || Frame()->MachineState() != kCleaningState) return;
    // A short cleaning of slot 3 sends 3028 + 3 - 1 = 3030.
    if (CVornDeviceInterface* device = Device())
        device->SendCommand((m_long->isChecked() ? kLongCleanFirst : kShortCleanFirst) + slot - 1, -1, -1,
                            -1, -1, 0);
}

void CPurgeDlg::OnBack() {
    if (!Frame() || Frame()->MachineState() != kCleaningState) {
        platform::MessageBox(tr("请稍候").toStdString(), std::string(), platform::MB_OK);
        return;
    }
    if (CVornDeviceInterface* device = Device()) device->SendCommand(kCleanBack, -1, -1, -1, -1, 0);
    accept();
}

// Escape and the window's close button arrive here, so they too are refused outside the cleaning
// state.
void CPurgeDlg::reject() { OnBack(); }
