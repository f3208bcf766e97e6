#pragma once

// The seven by eight grid of edit boxes both voltage pages show, with its
// row and column labels, and an optional up/down pair at the right of each
// edit (the set page's spins). Only the layout; the pages hold the values.

#include <QWidget>
#include <array>

#include "ui/headwave/VoltageGrid.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace headwave {

class VoltageGridWidget : public QWidget {
public:
    VoltageGridWidget(QWidget* parent, bool withSpins, bool setPage);

    QLineEdit* Edit(int cell) const { return m_edits[static_cast<std::size_t>(cell)]; }
    QToolButton* SpinUp(int cell) const { return m_up[static_cast<std::size_t>(cell)]; }
    QToolButton* SpinDown(int cell) const { return m_down[static_cast<std::size_t>(cell)]; }
    QLabel* RowLabelWidget(int row) const { return m_rowLabels[static_cast<std::size_t>(row)]; }

    // Rows "Lc" and "Lm" read "W" and "V", the label of "W" is hidden.
    void RelabelRows();
    // The cell's edit and spin enabled or not.
    void EnableCell(int cell, bool enable);

protected:
    // The Up and Down keys and the wheel over a cell's edit step it as its
    // arrows do, as every other numeric field of the program steps.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, kGridCells> m_edits{};
    std::array<QToolButton*, kGridCells> m_up{};
    std::array<QToolButton*, kGridCells> m_down{};
    std::array<QLabel*, kGridRows> m_rowLabels{};
};

}  // namespace headwave
