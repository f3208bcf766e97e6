#pragma once

// Small helpers the machine dialogs build their controls and read their
// edits with. An edit read as a number takes the number its text starts
// with, 0 when there is none, as the dialogs have always read them.

#include <QStringList>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace machine_fields {

QComboBox* Combo(QWidget* parent, const QStringList& items);
// A spin box with its range; step is the step of a held arrow.
QSpinBox* Spin(QWidget* parent, int min, int max, int step);
// Puts the widgets into one row of the grid, from column 0.
void Row(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets);

int EditInt(const QLineEdit* edit);
double EditDouble(const QLineEdit* edit);

}  // namespace machine_fields
