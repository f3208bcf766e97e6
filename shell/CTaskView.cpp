#include "shell/CTaskView.h"

#include <QTableWidget>
#include <QVBoxLayout>

CTaskView::CTaskView(QWidget* parent) : QWidget(parent), m_pGrid(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pGrid);
}
