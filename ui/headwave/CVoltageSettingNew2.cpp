#include "ui/headwave/CVoltageSettingNew2.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "device/DeviceReplyBlock.h"
#include "ui/headwave/VoltageCellRules.h"

using namespace headwave;

void VoltageCurrentTexts::MarkNotAvailable(const HeadLayout& layout) {
    for (const Placement& p : CurrentPageLayout(layout))
        for (const PlacedCell& c : PlacementCells(layout, p))
            texts[static_cast<std::size_t>(c.cell)] = "N/A";
}

void VoltageCurrentTexts::Update(CGlobalParam& param, const int32_t* table) {
    const HeadLayout layout = HeadLayout::FromStore(param);
    const int groups = std::min(param.GroupNo, kShownGroups);
    for (int colour = 0; colour < param.ColorNo; ++colour) {
        for (int group = 0; group < groups; ++group) {
            const HeadCell cell = ShownVoltageCell(layout, colour, group);
            if (cell.kind != HeadCell::Cell) continue;
            const int channel = HeadChannel(param, param.FindHeadIndex(colour, group));
            // The reply table's first plane has one entry per channel.
            if (channel < 0 || channel >= DeviceReplyBlock::kVoltageRow) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f",
                          static_cast<double>(static_cast<float>(table[channel]) / 10.0f));
            texts[static_cast<std::size_t>(cell.cell)] = text;
        }
    }
}

CVoltageSettingNew2::CVoltageSettingNew2(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    m_grid = new VoltageGridWidget(this, false, false);
    layout->addWidget(m_grid);
}

void CVoltageSettingNew2::OnInitDialog() {
    const HeadLayout layout = HeadLayout::FromStore(*CGlobalParam::GetInstance());
    m_texts.MarkNotAvailable(layout);
    if (RowsRelabelled(layout)) m_grid->RelabelRows();
    WriteTexts();
}

void CVoltageSettingNew2::UpdateCurrentVoltages(const int32_t* table) {
    m_texts.Update(*CGlobalParam::GetInstance(), table);
    WriteTexts();
}

void CVoltageSettingNew2::WriteTexts() {
    for (int cell = 0; cell < kGridCells; ++cell)
        m_grid->Edit(cell)->setText(QString::fromStdString(m_texts.texts[static_cast<std::size_t>(cell)]));
}
