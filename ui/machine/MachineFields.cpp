#include "ui/machine/MachineFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <cstdlib>
#include <string>

namespace machine_fields {

QComboBox* Combo(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

QSpinBox* Spin(QWidget* parent, int min, int max, int step) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setSingleStep(1);
    spin->setAccelerated(step > 1);
    return spin;
}

void Row(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets) {
    int column = 0;
    for (QWidget* w : widgets) grid->addWidget(w, row, column++);
}

int EditInt(const QLineEdit* edit) {
    const std::string text = edit->text().trimmed().toStdString();
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

// Numbers are always read in the C locale, whatever the user's locale.
double EditDouble(const QLineEdit* edit) {
    static const QRegularExpression kLeadingNumber(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = kLeadingNumber.match(edit->text().trimmed());
    if (!match.hasMatch()) return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0), &ok);
    return ok ? value : 0.0;
}

}  // namespace machine_fields
