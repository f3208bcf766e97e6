/*
 * Hosts the forward and reverse value panels on two tabs and turns a button press into a step on
 * the one showing. An adjustment runs in a fixed order: the typed text is read into the panel's
 * values, AdjustGridCells changes them, and the result goes back into the cells. The apply button
 * is handed in after construction and may be null.
 */
#include "ui/calibration/HoriPanelTabs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/calibration/HoriValuePanel.h"

namespace {

struct AdjustButton {
    const char* text;
    int step;
};

// In the order the workbench shows them.
constexpr AdjustButton kAdjustButtons[] = {{"+5", 5}, {"-5", -5}, {"+1", 1}, {"-1", -1}};

}  // namespace

HoriPanelTabs::HoriPanelTabs(const HeadLayoutKeys& keys, QWidget* parent) : QWidget(parent) {
    m_pTabs = new QTabWidget(this);
    m_pForward = new HoriValuePanel(true, keys);
    m_pReverse = new HoriValuePanel(false, keys);
    m_pTabs->addTab(m_pForward, tr("正向校准"));
    m_pTabs->addTab(m_pReverse, tr("反向校准"));
    auto* buttons = new QHBoxLayout;
    for (const AdjustButton& b : kAdjustButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), this);
        // Inside a QDialog, Enter could otherwise click an auto-default button and shift a whole
        // panel.
        button->setAutoDefault(false);
        const int step = b.step;
        connect(button, &QPushButton::clicked, this, [this, step] { OnAdjust(step); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(buttons);
}

HoriPanelTabs::~HoriPanelTabs() = default;

void HoriPanelTabs::SetApplyButton(QWidget* button) {
    m_pApplyButton = button;
    m_pForward->SetApplyButton(button);
    m_pReverse->SetApplyButton(button);
}

void HoriPanelTabs::DisableCells(const HoriGridLayout& layout) {
    for (int i = 0; i < kGridCells; ++i) {
        const size_t at = static_cast<size_t>(i);
        // The flat index splits into row and column: 19 is row 2, column 3.
        if (layout.forwardDisabled[at]) m_pForward->DisableCell(i / kGridSide, i % kGridSide);
        if (layout.reverseDisabled[at]) m_pReverse->DisableCell(i / kGridSide, i % kGridSide);
    }
}

void HoriPanelTabs::AdjustShown(bool zero, int step) {
    // The forward panel was added first, so it is tab 0.
    const bool reverse = m_pTabs->currentIndex() != 0;
    HoriValuePanel* panel = reverse ? m_pReverse : m_pForward;
    // A cell typed beyond its range is refused; nothing moves.
    if (!panel->UpdateData(true)) return;
    // Values() is a mutable reference, so the panel's own values change here; the cells show them
    // only after the UpdateData(false) that follows.
    AdjustGridCells(panel->Values(), panel->DisabledCells(), zero, step, reverse);
    panel->UpdateData(false);
    if (m_pApplyButton) m_pApplyButton->setEnabled(true);
}

void HoriPanelTabs::OnAdjust(int step) { AdjustShown(false, step); }

void HoriPanelTabs::OnReset() { AdjustShown(true, 0); }
