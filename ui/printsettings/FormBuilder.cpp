/*
 * Creates named Qt controls, arranges them in grid boxes and fills combo boxes. The creators hand
 * each control to its parent, which then deletes it. Box supplies the grid that Row extends, and
 * Fill relies on Select for the final index, both with the combo's signals blocked.
 */
#include "ui/printsettings/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace form {

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a dialog, push buttons are auto-default, and Enter in an edit field could otherwise press
    // one.
    button->setAutoDefault(false);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QGroupBox* Box(QWidget* parent, const QString& title, QGridLayout** grid) {
    // The layout is installed on the box and owned by it, so the caller only borrows the grid
    // pointer.
    auto* box = new QGroupBox(title, parent);
    *grid = new QGridLayout(box);
    return box;
}

QLabel* Row(QGridLayout* grid, const QString& caption, QWidget* control, QWidget* extra) {
    // An empty QGridLayout already counts one row, so the first caption lands in row 1.
    const int row = grid->rowCount();
    // Created without a parent; the widget that carries the grid adopts it on insertion.
    auto* label = new QLabel(caption);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    return label;
}

QStringList Texts(const std::vector<std::string>& items) {
    QStringList texts;
    for (const std::string& item : items) texts << QString::fromStdString(item);
    return texts;
}

void Fill(QComboBox* combo, const QStringList& items, int index) {
    // Clearing and refilling would change the current index and run connected slots on half-filled
    // lists. The nested blocker in Select restores the blocked state, not the open one.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    Select(combo, index);
}

void Select(QComboBox* combo, int index) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QStringList Numbers(int first, int last) {
    QStringList items;
    // 1 and 3 give "1", "2", "3"; a first above last gives an empty list.
    for (int i = first; i <= last; ++i) items << QString::number(i);
    return items;
}

}  // namespace form
