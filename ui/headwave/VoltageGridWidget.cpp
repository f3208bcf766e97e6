/*
 * Builds the labelled grid of edits and keeps each edit, arrow and row label in an array under its
 * cell or row index. The arrows are optional, and their array entries stay null without them. Key
 * and wheel steps over an edit become clicks on its arrow, so a page that handles the arrows'
 * clicks handles those steps too. The widget changes no voltage itself.
 */
#include "ui/headwave/VoltageGridWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace headwave {

namespace {

// A held arrow keeps clicking through auto-repeat. Without a focus policy of its own it leaves the
// keyboard focus where it was, so a click does not take it from an edit.
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Layout row 0 and column 0 belong to the labels, so cell (row, column) sits at (row + 1, column +
// 1). setPage picks the ids and makes the edits writable; withSpins adds the arrows independently
// of it.
VoltageGridWidget::VoltageGridWidget(QWidget* parent, bool withSpins, bool setPage)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    for (int column = 0; column < kGridColumns; ++column) {
        auto* label = new QLabel(QString::number(column), this);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column + 1);
    }
    const RowLabelIds ids = setPage ? SetPageRowLabelIds() : CurrentPageRowLabelIds();
    for (int row = 0; row < kGridRows; ++row) {
        auto* label = new QLabel(QString::fromUtf8(RowLabel(row)), this);
        if (row == kRowLc) label->setObjectName(QString::number(ids.lc));
        if (row == kRowLm) label->setObjectName(QString::number(ids.lm));
        if (row == kRowW) label->setObjectName(QString::number(ids.w));
        m_rowLabels[static_cast<std::size_t>(row)] = label;
        grid->addWidget(label, row + 1, 0);
        for (int column = 0; column < kGridColumns; ++column) {
            const int cell = CellIndex(row, column);
            const GridCellIds& cellIds = CellIds(cell);
            auto* box = new QWidget(this);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(0);
            auto* edit = new QLineEdit(box);
            edit->setFixedWidth(56);
            // The control id serves as the object name, which lets a lookup by name find the edit.
            edit->setObjectName(QString::number(setPage ? cellIds.setEdit : cellIds.currentEdit));
            edit->setReadOnly(!setPage);
            line->addWidget(edit);
            m_edits[static_cast<std::size_t>(cell)] = edit;
            if (withSpins) {
                auto* arrows = new QVBoxLayout;
                arrows->setSpacing(0);
                auto* up = ArrowButton(box, Qt::UpArrow);
                auto* down = ArrowButton(box, Qt::DownArrow);
                // The pair has one id, and the up arrow carries it; the down arrow stays unnamed
                // and is reached through SpinDown.
                up->setObjectName(QString::number(cellIds.setSpin));
                arrows->addWidget(up);
                arrows->addWidget(down);
                line->addLayout(arrows);
                m_up[static_cast<std::size_t>(cell)] = up;
                m_down[static_cast<std::size_t>(cell)] = down;
                // Only edits with arrows are filtered, since a step needs an arrow to click.
                edit->installEventFilter(this);
            }
            grid->addWidget(box, row + 1, column + 1);
        }
    }
    // The empty row and column after the last cells take up spare space, so the cells stay
    // together at the top left.
    grid->setRowStretch(kGridRows + 1, 1);
    grid->setColumnStretch(kGridColumns + 1, 1);
}

bool VoltageGridWidget::eventFilter(QObject* watched, QEvent* event) {
    int step = 0;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) step = 1;
        if (key == Qt::Key_Down) step = -1;
    } else if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Only the direction counts: a delta of 120 and one of 15 are both a single step. A purely
        // horizontal turn gives 0 and is passed on.
        step = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    }
    if (step == 0) return QWidget::eventFilter(watched, event);
    for (std::size_t cell = 0; cell < m_edits.size(); ++cell) {
        if (m_edits[cell] != watched) continue;
        // Through the arrow itself: a disabled or read-only cell does not step.
        QToolButton* arrow = step > 0 ? m_up[cell] : m_down[cell];
        if (arrow != nullptr && arrow->isEnabled() && !m_edits[cell]->isReadOnly()) arrow->click();
        // The event ends here even if the arrow was not clicked, so the edit does not get it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Only the label of row W goes; its edits stay and all cell indexes keep their meaning.
void VoltageGridWidget::RelabelRows() {
    m_rowLabels[kRowLc]->setText("W");
    m_rowLabels[kRowLm]->setText("V");
    m_rowLabels[kRowW]->hide();
}

// A cell outside the grid is ignored, so the -1 of CellIndex does no harm here.
void VoltageGridWidget::EnableCell(int cell, bool enable) {
    if (cell < 0 || cell >= kGridCells) return;
    const auto i = static_cast<std::size_t>(cell);
    m_edits[i]->setEnabled(enable);
    if (m_up[i]) m_up[i]->setEnabled(enable);
    if (m_down[i]) m_down[i]->setEnabled(enable);
}

}  // namespace headwave
