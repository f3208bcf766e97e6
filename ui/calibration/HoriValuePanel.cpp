/*
 * Builds an 8 x 8 grid of spin boxes with captions and moves numbers between them and the panel's
 * value array. The cells and the array are separate copies: typing changes only the cells, and
 * UpdateData must be called to bring either side up to date. Disabled state is kept in the spin
 * boxes themselves and is read back from them on demand.
 */
#include "ui/calibration/HoriValuePanel.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/TypedSpinBox.h"
#include "ui/calibration/HoriPanelCaptions.h"

namespace {

size_t At(int row, int group) { return static_cast<size_t>(row * kGridSide + group); }

}  // namespace

HoriValuePanel::HoriValuePanel(bool forward, const HeadLayoutKeys& keys, QWidget* parent)
    : QWidget(parent), m_bForward(forward) {
    // Grid row 0 holds the group numbers and column 0 the captions, so cell (r, g) sits at grid
    // position (r + 1, g + 1).
    auto* grid = new QGridLayout(this);
    for (int g = 0; g < kGridSide; ++g)
        grid->addWidget(new QLabel(QString::number(g), this), 0, g + 1, Qt::AlignCenter);
    const RowCaptions captions = HoriPanelRowCaptions(keys);
    for (int r = 0; r < kGridSide; ++r) {
        const RowCaption& caption = captions[static_cast<size_t>(r)];
        auto* label = new QLabel(QString::fromStdString(caption.text), this);
        label->setVisible(caption.visible);
        m_captions[static_cast<size_t>(r)] = label;
        grid->addWidget(label, r + 1, 0);
        for (int g = 0; g < kGridSide; ++g) {
            auto* cell = new platform::qt::TypedSpinBox(this);
            cell->setRange(kValueMin, kValueMax);
            cell->setObjectName(QStringLiteral("cell%1%2").arg(r).arg(g));
            m_cells[At(r, g)] = cell;
            grid->addWidget(cell, r + 1, g + 1);
            connect(cell, &platform::qt::TypedSpinBox::textChanged, this, [this] {
                if (m_pApplyButton) m_pApplyButton->setEnabled(true);
            });
        }
    }
    // The reference of the alignment: its value passes through, the operator
    // cannot change it.
    if (m_bForward) {
        // Read-only rather than disabled, so DisabledCells() does not report this cell because of
        // it; AdjustGridCells has to spare the reference by itself.
        m_cells[0]->setReadOnly(true);
        m_cells[0]->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
}

HoriValuePanel::~HoriValuePanel() = default;

bool HoriValuePanel::CellsHold() const {
    GridValues read{};
    return ReadCells(&read);
}

bool HoriValuePanel::ReadCells(GridValues* values) const {
    // Stops at the first refused cell, when earlier entries may already be overwritten. Callers
    // therefore pass a scratch array, not m_values.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (!platform::qt::FieldBinder::ReadSpin(m_cells[i], &(*values)[i])) return false;
    return true;
}

bool HoriValuePanel::UpdateData(bool save) {
    if (save) {
        // All cells or none: a refused one leaves the values as they were.
        GridValues read{};
        if (!ReadCells(&read)) return false;
        m_values = read;
        return true;
    }
    for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i]->setValue(m_values[i]);
    return true;
}

void HoriValuePanel::DisableCell(int row, int group) {
    if (platform::qt::TypedSpinBox* cell = Cell(row, group)) cell->setEnabled(false);
}

GridFlags HoriValuePanel::DisabledCells() const {
    GridFlags flags{};
    // isEnabledTo(this) ignores whether the panel or a parent window is disabled; isEnabled()
    // would then flag all 64 cells.
    for (size_t i = 0; i < m_cells.size(); ++i) flags[i] = !m_cells[i]->isEnabledTo(this);
    return flags;
}

platform::qt::TypedSpinBox* HoriValuePanel::Cell(int row, int group) const {
    if (row < 0 || row >= kGridSide || group < 0 || group >= kGridSide) return nullptr;
    return m_cells[At(row, group)];
}
