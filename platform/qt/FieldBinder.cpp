#include "platform/qt/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace platform::qt {

namespace {

constexpr int kStrEnterNumber = 61713;
// "Please enter a number from %1 to %2.", in the language in use.
constexpr int kStrEnterNumberInRange = 62412;

QString Number(double value) { return QString::number(value, 'g', 12); }

bool Report(QWidget* control, const std::string& text) {
    platform::MessageBox(text, std::string(), platform::MB_OK | platform::MB_ICONWARNING);
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    if (auto* spin = qobject_cast<QSpinBox*>(control)) spin->selectAll();
    return false;
}

bool NotANumber(QWidget* control) {
    return Report(control, platform::LoadStringRes(kStrEnterNumber));
}

}  // namespace

FieldBinder::Range FieldBinder::Range::And(Range other) const {
    return {std::max(min, other.min), std::min(max, other.max)};
}

FieldBinder::Range FieldBinder::AnyInt() {
    return {static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)};
}

bool FieldBinder::RefuseRange(QWidget* control, Range range) {
    const QString text = QString::fromStdString(platform::LoadStringRes(kStrEnterNumberInRange))
                             .arg(Number(range.min), Number(range.max));
    return Report(control, text.toStdString());
}

bool FieldBinder::ReadInt(QLineEdit* edit, int* value, Range range) {
    int read = 0;
    if (!ParseInt(edit->text(), &read)) return NotANumber(edit);
    if (!range.Holds(read)) return RefuseRange(edit, range);
    *value = read;
    return true;
}

bool FieldBinder::ReadDouble(QLineEdit* edit, double* value, Range range) {
    double read = 0;
    if (!ParseDouble(edit->text(), &read) || !std::isfinite(read)) return NotANumber(edit);
    if (!range.Holds(read)) return RefuseRange(edit, range);
    *value = read;
    return true;
}

bool FieldBinder::ReadSpin(QSpinBox* spin, int* value) {
    int read = 0;
    if (!ParseInt(spin->cleanText(), &read)) return NotANumber(spin);
    const Range range{static_cast<double>(spin->minimum()), static_cast<double>(spin->maximum())};
    if (!range.Holds(read)) return RefuseRange(spin, range);
    *value = read;
    return true;
}

QString FieldBinder::FormatDouble(double value) { return QString::number(value, 'g', 15); }

bool FieldBinder::ParseInt(const QString& text, int* value) {
    bool ok = false;
    const int parsed = QLocale::c().toInt(text.trimmed(), &ok);
    if (ok) *value = parsed;
    return ok;
}

bool FieldBinder::ParseDouble(const QString& text, double* value) {
    bool ok = false;
    const double parsed = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok) *value = parsed;
    return ok;
}

void FieldBinder::Bind(QLineEdit* edit, int* value, Range range) {
    m_bindings.push_back({edit, [edit, value] { edit->setText(QString::number(*value)); },
                          [edit, value, range] { return ReadInt(edit, value, range); }});
}

// A number is shown with the digits it has, up to 15. The text shown stands
// for the value loaded: read back as it was shown, it gives that value
// itself, not the nearest number of the digits shown, so that a field nobody
// touched never changes what it stores.
void FieldBinder::Bind(QLineEdit* edit, double* value, Range range) {
    struct Shown {
        double value = 0;
        QString text;
    };
    auto shown = std::make_shared<Shown>();
    m_bindings.push_back({edit,
                          [edit, value, shown] {
                              *shown = {*value, FormatDouble(*value)};
                              edit->setText(shown->text);
                          },
                          [edit, value, range, shown] {
                              double read = 0;
                              if (!ReadDouble(edit, &read, range)) return false;
                              *value = edit->text() == shown->text ? shown->value : read;
                              return true;
                          }});
}

void FieldBinder::Bind(QLineEdit* edit, std::string* value) {
    m_bindings.push_back({edit, [edit, value] { edit->setText(QString::fromStdString(*value)); },
                          [edit, value] {
                              *value = edit->text().toStdString();
                              return true;
                          }});
}

void FieldBinder::Bind(QComboBox* combo, int* index) {
    m_bindings.push_back({combo, [combo, index] { combo->setCurrentIndex(*index); },
                          [combo, index] {
                              *index = combo->currentIndex();
                              return true;
                          }});
}

void FieldBinder::Bind(QCheckBox* check, int* value) {
    m_bindings.push_back({check, [check, value] { check->setChecked(*value != 0); },
                          [check, value] {
                              *value = check->isChecked() ? 1 : 0;
                              return true;
                          }});
}

void FieldBinder::Bind(QSpinBox* spin, int* value) {
    m_bindings.push_back({spin, [spin, value] { spin->setValue(*value); },
                          [spin, value] { return ReadSpin(spin, value); }});
}

void FieldBinder::Load() const {
    for (const Binding& binding : m_bindings) binding.load();
}

bool FieldBinder::Store() {
    // Each reader has told the operator why it refused.
    for (Binding& binding : m_bindings)
        if (!binding.store()) return false;
    return true;
}

}  // namespace platform::qt
