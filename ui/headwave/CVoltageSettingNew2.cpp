#include "ui/headwave/CVoltageSettingNew2.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <map>

#include "config/CGlobalParam.h"
#include "device/DeviceReplyBlock.h"
#include "ui/common/NoAnswer.h"
#include "ui/headwave/VoltageCellRules.h"

using namespace headwave;

namespace {

// Where the page shows each head (head index to cell): in the cell the set
// page keeps it in, so that both pages show a head in the same place; a
// head the set page has no cell for by the update's own table.
std::map<int, int> CurrentCells(CGlobalParam& param) {
    std::map<int, int> cells = VoltageHeadCells(param);
    const HeadLayout layout = HeadLayout::FromStore(param);
    const int groups = std::min(param.GroupNo, kShownGroups);
    for (int colour = 0; colour < param.ColorNo; ++colour) {
        for (int group = 0; group < groups; ++group) {
            const int head = param.FindHeadIndex(colour, group);
            if (head < 0 || cells.count(head) != 0) continue;
            const HeadCell cell = ShownVoltageCell(layout, colour, group);
            if (cell.kind == HeadCell::Cell) cells[head] = cell.cell;
        }
    }
    return cells;
}

}  // namespace

void VoltageCurrentTexts::MarkNotAvailable(CGlobalParam& param) {
    for (const auto& [head, cell] : CurrentCells(param)) texts[static_cast<std::size_t>(cell)] = "N/A";
}

void VoltageCurrentTexts::Update(CGlobalParam& param, const int32_t* table) {
    for (const auto& [head, cell] : CurrentCells(param)) {
        const int channel = HeadChannel(param, head);
        // The reply table's first plane has one entry per channel.
        if (channel < 0 || channel >= DeviceReplyBlock::kVoltageRow) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f",
                      static_cast<double>(static_cast<float>(table[channel]) / 10.0f));
        texts[static_cast<std::size_t>(cell)] = text;
    }
}

CVoltageSettingNew2::CVoltageSettingNew2(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    m_grid = new VoltageGridWidget(this, false, false);
    layout->addWidget(m_grid);
    m_noAnswer = no_answer::StatusLine(this);
    layout->addWidget(m_noAnswer);
}

void CVoltageSettingNew2::OnInitDialog() {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    m_texts.MarkNotAvailable(param);
    if (RowsRelabelled(HeadLayout::FromStore(param))) m_grid->RelabelRows();
    WriteTexts();
}

void CVoltageSettingNew2::UpdateCurrentVoltages(const int32_t* table) {
    if (table)
        m_texts.Update(*CGlobalParam::GetInstance(), table);
    else
        m_texts.MarkNotAvailable(*CGlobalParam::GetInstance());
    no_answer::ShowStatus(m_noAnswer, table != nullptr);
    WriteTexts();
}

void CVoltageSettingNew2::WriteTexts() {
    for (int cell = 0; cell < kGridCells; ++cell)
        m_grid->Edit(cell)->setText(QString::fromStdString(m_texts.texts[static_cast<std::size_t>(cell)]));
}
