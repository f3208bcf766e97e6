#include "ui/headwave/CVoltageSettingNew.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "ui/common/DialogFrame.h"

using namespace headwave;

namespace {

// The framework's text of a float: six significant digits.
QString FloatText(float value) { return QString::asprintf("%.6g", static_cast<double>(value)); }

}  // namespace

CVoltageSettingNew::CVoltageSettingNew(QWidget* parent, DialogFrame* frame)
    : QWidget(parent), m_pFrame(frame) {
    auto* layout = new QVBoxLayout(this);
    m_grid = new VoltageGridWidget(this, true, true);
    layout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    m_setButton = new QPushButton(tr("设置"), this);
    m_setButton->setObjectName("464");
    buttons->addStretch(1);
    buttons->addWidget(m_setButton);
    layout->addLayout(buttons);
    for (int cell = 0; cell < kGridCells; ++cell) {
        m_grid->Edit(cell)->installEventFilter(this);
        connect(m_grid->SpinUp(cell), &QToolButton::clicked, this,
                [this, cell] { OnCellDeltaPos(cell, 1); });
        connect(m_grid->SpinDown(cell), &QToolButton::clicked, this,
                [this, cell] { OnCellDeltaPos(cell, -1); });
    }
    connect(m_setButton, &QPushButton::clicked, this, &CVoltageSettingNew::OnSetVoltages);
}

void CVoltageSettingNew::OnInitDialog() {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    m_logic.Fill(param);
    if (RowsRelabelled(HeadLayout::FromStore(param))) m_grid->RelabelRows();
    WriteEdits();
}

bool CVoltageSettingNew::ReadEdits() {
    bool allRead = true;
    for (int cell = 0; cell < kGridCells; ++cell) {
        double value = 0;
        if (platform::qt::FieldBinder::ParseDouble(m_grid->Edit(cell)->text(), &value))
            m_logic.values[static_cast<std::size_t>(cell)] = static_cast<float>(value);
        else
            allRead = false;
    }
    // The box takes the focus from the edit, which reads the edits again:
    // one box per reading.
    if (!allRead && !m_bReporting) {
        m_bReporting = true;
        platform::MessageBox(platform::LoadStringRes(61713), "",
                             platform::MB_OK | platform::MB_ICONWARNING);
        m_bReporting = false;
    }
    return allRead;
}

void CVoltageSettingNew::WriteEdits() {
    for (int cell = 0; cell < kGridCells; ++cell)
        m_grid->Edit(cell)->setText(FloatText(m_logic.values[static_cast<std::size_t>(cell)]));
}

void CVoltageSettingNew::OnCellSetFocus(int cell) {
    ReadEdits();
    m_logic.Remember(cell);
}

void CVoltageSettingNew::OnCellKillFocus(int cell) {
    ReadEdits();
    const float before = m_logic.values[static_cast<std::size_t>(cell)];
    m_logic.OnKillFocus(cell);
    if (m_logic.values[static_cast<std::size_t>(cell)] != before) WriteEdits();
}

void CVoltageSettingNew::OnCellDeltaPos(int cell, int delta) {
    ReadEdits();
    m_logic.OnSpinDelta(cell, delta);
    WriteEdits();
}

void CVoltageSettingNew::OnSetVoltages() {
    ReadEdits();
    const std::string refused =
        m_logic.OnSetVoltages(*CGlobalParam::GetInstance(), m_pFrame ? m_pFrame->Device() : nullptr);
    if (!refused.empty()) platform::MessageBox(refused, "", platform::MB_OK | platform::MB_ICONWARNING);
}

bool CVoltageSettingNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const int cell = m_grid->CellOfEdit(watched);
        if (cell >= 0) {
            if (event->type() == QEvent::FocusIn)
                OnCellSetFocus(cell);
            else
                OnCellKillFocus(cell);
        }
    }
    return QWidget::eventFilter(watched, event);
}
