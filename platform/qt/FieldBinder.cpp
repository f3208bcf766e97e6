#include "platform/qt/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace platform::qt {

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

void FieldBinder::Bind(QLineEdit* edit, int* value) {
    m_bindings.push_back({edit, [edit, value] { edit->setText(QString::number(*value)); },
                          [edit, value] { return ParseInt(edit->text(), value); }});
}

void FieldBinder::Bind(QLineEdit* edit, double* value) {
    m_bindings.push_back({edit, [edit, value] { edit->setText(FormatDouble(*value)); },
                          [edit, value] { return ParseDouble(edit->text(), value); }});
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
                          [spin, value] {
                              *value = spin->value();
                              return true;
                          }});
}

void FieldBinder::Load() const {
    for (const Binding& binding : m_bindings) binding.load();
}

bool FieldBinder::Store() {
    for (Binding& binding : m_bindings) {
        if (binding.store()) continue;
        platform::MessageBox(platform::LoadStringRes(61713), "", platform::MB_OK | platform::MB_ICONWARNING);
        binding.control->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(binding.control)) edit->selectAll();
        return false;
    }
    return true;
}

}  // namespace platform::qt
