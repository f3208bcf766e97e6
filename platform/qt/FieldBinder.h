#pragma once

// Exchanges values between a dialog's controls and the variables behind
// them, in both directions, as the framework's data exchange does: Load puts
// every value into its control, Store reads them back. A field that does not
// parse as its type shows string 61713, gets the focus and keeps its old
// value; Store then stops and reports false.
//
// Numbers are shown and parsed in the C locale; doubles with up to 15
// significant digits.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace platform::qt {

class FieldBinder {
public:
    void Bind(QLineEdit* edit, int* value);
    void Bind(QLineEdit* edit, double* value);
    void Bind(QLineEdit* edit, std::string* value);
    void Bind(QComboBox* combo, int* index);
    void Bind(QCheckBox* check, int* value);
    void Bind(QSpinBox* spin, int* value);

    void Load() const;
    bool Store();

    // The text a double gets in its edit.
    static QString FormatDouble(double value);
    // Parses a whole edit as a number (blanks around it allowed).
    static bool ParseInt(const QString& text, int* value);
    static bool ParseDouble(const QString& text, double* value);

private:
    struct Binding {
        QWidget* control;
        std::function<void()> load;
        std::function<bool()> store;  // false: the text did not parse
    };
    std::vector<Binding> m_bindings;
};

}  // namespace platform::qt
