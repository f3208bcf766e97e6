#pragma once

// Small helpers that lay out the settings pages: labelled rows in boxes,
// lists filled from texts. Each control gets an object name, by which the
// page's logic and the tests find it.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace form {

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items = {});
QLineEdit* Edit(QWidget* parent, const char* name);
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption);
QPushButton* Button(QWidget* parent, const char* name, const QString& caption);
QLabel* Label(QWidget* parent, const char* name, const QString& caption);

// A box with a grid; rows are added with Row.
QGroupBox* Box(QWidget* parent, const QString& title, QGridLayout** grid);
// Adds "caption  control [unit]" as the next row; gives the caption's label.
QLabel* Row(QGridLayout* grid, const QString& caption, QWidget* control, QWidget* extra = nullptr);

QStringList Texts(const std::vector<std::string>& items);
// Replaces the items and selects index (-1: none).
void Fill(QComboBox* combo, const QStringList& items, int index);
// Selects index, or nothing when it is not an item.
void Select(QComboBox* combo, int index);

// "1" .. "n".
QStringList Numbers(int first, int last);

}  // namespace form
