#pragma once

// One of the workbench's two horizontal value panels: 8 x 8 cells, a row per
// channel row and a column per head group, each a spin box holding -100..100.
// The panel holds the values and the captions; which head a cell stands for,
// which cells are disabled and the copies to and from the store are the
// workbench's. The forward panel's cell (0, 0) is the reference of the
// alignment and cannot be changed by the operator.
//
// A cell shows what was typed into it; a number outside -100..100 is refused
// with the range when the cells are read, and nothing is taken from them.

#include <QWidget>
#include <array>

#include "ui/calibration/HeadLayoutKeys.h"
#include "ui/calibration/HoriGridLayout.h"

class QLabel;

namespace platform::qt {
class TypedSpinBox;
}

class HoriValuePanel : public QWidget {
    Q_OBJECT

public:
    HoriValuePanel(bool forward, const HeadLayoutKeys& keys, QWidget* parent = nullptr);
    ~HoriValuePanel() override;

    // The values, read and written by the workbench.
    GridValues& Values() { return m_values; }
    const GridValues& Values() const { return m_values; }

    // Controls to values (true) or values to controls (false); false (after
    // the refused cell's message) when a cell holds no number within its
    // range, the values then as they were.
    bool UpdateData(bool save);
    // Every cell holds a number within its range; false after the first
    // refused cell's message.
    bool CellsHold() const;

    // The window a change of any cell enables (the workbench's Apply button).
    void SetApplyButton(QWidget* button) { m_pApplyButton = button; }

    void DisableCell(int row, int group);
    GridFlags DisabledCells() const;

    platform::qt::TypedSpinBox* Cell(int row, int group) const;
    QLabel* CaptionLabel(int row) const { return m_captions[static_cast<size_t>(row)]; }
    bool IsForward() const { return m_bForward; }

private:
    bool ReadCells(GridValues* values) const;

    bool m_bForward;
    GridValues m_values{};
    std::array<platform::qt::TypedSpinBox*, kGridCells> m_cells{};
    std::array<QLabel*, kGridSide> m_captions{};
    QWidget* m_pApplyButton = nullptr;
};
