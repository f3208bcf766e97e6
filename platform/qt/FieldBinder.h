#pragma once

// Exchanges values between a dialog's controls and the variables behind
// them, in both directions, as the framework's data exchange does: Load puts
// every value into its control, Store reads them back. A field that does not
// parse as its type shows string 61713, gets the focus and keeps its old
// value; Store then stops and reports false. A field bound with a range
// refuses a number outside it the same way, with the range in the message,
// so that nothing beyond what the store, the frame or the machine can carry
// is stored or sent.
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
    // The values a field may take, both ends included.
    struct Range {
        double min;
        double max;

        // The values both ranges allow.
        Range And(Range other) const;
        bool Holds(double value) const { return value >= min && value <= max; }
    };
    // Any number an int holds.
    static Range AnyInt();

    void Bind(QLineEdit* edit, int* value, Range range = AnyInt());
    void Bind(QLineEdit* edit, double* value, Range range = AnyInt());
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

    // Reads a whole edit as a number within the range. Text that is no
    // number shows string 61713, a number outside the range string 62412
    // ("Please enter a number from <min> to <max>.") with the range filled
    // in; either way the edit gets the focus, the value is left as it was
    // and the reader gives false.
    static bool ReadInt(QLineEdit* edit, int* value, Range range = AnyInt());
    static bool ReadDouble(QLineEdit* edit, double* value, Range range = AnyInt());
    // A spin box read by what it shows, within its own range: a spin box
    // never sends a number other than the one typed into it.
    static bool ReadSpin(QSpinBox* spin, int* value);
    // Refuses a value of the control's field with the range.
    static bool RefuseRange(QWidget* control, Range range);

private:
    struct Binding {
        QWidget* control;
        std::function<void()> load;
        std::function<bool()> store;  // false: refused, the operator told why
    };
    std::vector<Binding> m_bindings;
};

}  // namespace platform::qt
