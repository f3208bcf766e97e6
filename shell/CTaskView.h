#pragma once

// The task list view: the grid of print tasks beside the status view. The
// main frame creates it in the lower docking bar; its tasks, their file and
// its commands come with the task list itself.

#include <QWidget>

class QTableWidget;

class CTaskView : public QWidget {
    Q_OBJECT

public:
    explicit CTaskView(QWidget* parent = nullptr);

    QTableWidget* Grid() const { return m_pGrid; }

private:
    QTableWidget* m_pGrid;
};
