/*
 * Keeps two things in step for each cell: the voltage in m_logic.values and the text last written
 * to its edit. Values reach the edits through WriteCell, and typed text comes back through
 * ReadEdits or, for a single cell, through a spin click. The set button reads the edits first and
 * then hands the values to m_logic for sending.
 */
#include "ui/headwave/CVoltageSettingNew.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "platform/MessageBox.h"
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
        // The cell index is captured by value, so each button keeps its own number after the loop
        // ends.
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
    // Every cell takes the same voltages: one range, declared on each edit.
    const VoltageWindow accepted = VoltageSetLogic::AcceptedTenths(param);
    // The limits come in tenths of a volt and the edits hold volts: 185 becomes 18.5.
    const platform::qt::FieldBinder::Range range{accepted.low / 10.0, accepted.high / 10.0};
    for (int cell = 0; cell < kGridCells; ++cell)
        platform::qt::FieldBinder::SetRange(m_grid->Edit(cell), range,
                                            platform::qt::FieldBinder::Kind::Double);
    WriteEdits();
}

// Cells are taken in order, so when one is refused, those typed before it have already changed
// m_logic.values.
bool CVoltageSettingNew::ReadEdits() {
    for (int cell = 0; cell < kGridCells; ++cell) {
        QLineEdit* edit = m_grid->Edit(cell);
        const auto i = static_cast<std::size_t>(cell);
        // The text has six significant digits, so reading it back could alter the value: 23.45678
        // shows as 23.4568. Skipping unchanged text keeps the stored number exact.
        if (edit->text() == m_written[i]) continue;
        double value = 0;
        if (!platform::qt::FieldBinder::ReadDouble(edit, &value)) return false;
        m_logic.values[i] = static_cast<float>(value);
    }
    return true;
}

// The remembered text and the edit must change together, or ReadEdits would take the page's own
// text for typing.
void CVoltageSettingNew::WriteCell(int cell) {
    const auto i = static_cast<std::size_t>(cell);
    m_written[i] = FloatText(m_logic.values[i]);
    m_grid->Edit(cell)->setText(m_written[i]);
}

void CVoltageSettingNew::WriteEdits() {
    for (int cell = 0; cell < kGridCells; ++cell) WriteCell(cell);
}

// Typed text is taken over first, so a step up from a typed 21.5 gives 21.6 even if the cell held
// 20 before.
void CVoltageSettingNew::OnCellDeltaPos(int cell, int delta) {
    double typed = 0;
    if (platform::qt::FieldBinder::ParseDouble(m_grid->Edit(cell)->text(), &typed))
        m_logic.values[static_cast<std::size_t>(cell)] = static_cast<float>(typed);
    m_logic.OnSpinDelta(cell, delta);
    WriteCell(cell);
}

void CVoltageSettingNew::OnSetVoltages() {
    if (!ReadEdits()) return;
    const std::string refused =
        m_logic.OnSetVoltages(*CGlobalParam::GetInstance(), m_pFrame ? m_pFrame->Device() : nullptr);
    // An empty string from the logic means there is nothing to report.
    if (!refused.empty()) platform::MessageBox(refused, "", platform::MB_OK | platform::MB_ICONWARNING);
}
