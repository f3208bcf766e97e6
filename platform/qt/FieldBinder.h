#pragma once

// Exchanges values between a dialog's controls and the variables behind
// them, in both directions, as the framework's data exchange does: Load puts
// every value into its control, Store reads them back. Store stops at the
// first field it refuses and reports false; the field gets the focus and its
// variable keeps its old value.
//
// The one range rule of typed fields: a numeric field knows its range from
// the moment it is made, so that its reader and anything that walks a
// dialog's fields find it on the widget. A spin box is a TypedSpinBox (its
// range is its own minimum and maximum); a numeric edit is declared with
// SetRange (Bind with a range does it). A field with a range refuses
// anything but a number within it, text and an empty field included; a
// field without one (any number an int holds) refuses text. A refusal is
// told the one way (FieldRefusal): the field shown, given the focus and its
// text selected, then a box that names the field by its caption and says
// what it takes, "a whole number" for a field of whole numbers and "a
// number" for another, with the range where it has one worth naming, in the
// language in use; so that nothing beyond what the store, the frame or the
// machine can carry is stored or sent.
//
// One reader reads every typed number of the program (ParseInt and
// ParseDouble): a number as an operator writes it in any of the program's
// languages, a comma a decimal mark like the point, never a group separator
// ("0,500" is a half, never five hundred). Two marks, letters, a mark in a
// field of whole numbers are no number, and a ranged field refuses them with
// its range. Numbers are shown in the C locale; doubles with up to 15
// significant digits. A list of numbers is an edit of numbers joined by a
// separator, its range each number's.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace platform::qt {

class TypedSpinBox;

class FieldBinder {
public:
    // The values a field may take, both ends included.
    struct Range {
        double min;
        double max;

        // The values both ranges allow.
        Range And(Range other) const;
        bool Holds(double value) const { return value >= min && value <= max; }
        // Narrower than any number an int holds: a range worth naming.
        bool Bounds() const;
    };
    // Any number an int holds.
    static Range AnyInt();

    // What a numeric field takes: whole numbers, or any number.
    enum class Kind { Int, Double };

    // Declares the edit a numeric field of that kind and range.
    static void SetRange(QLineEdit* edit, Range range, Kind kind = Kind::Int);
    // A numeric field's range: a TypedSpinBox's own, or what its edit was
    // declared with; nothing for a field that takes no number.
    static std::optional<Range> RangeOf(const QWidget* field);
    static std::optional<Kind> KindOf(const QWidget* field);
    // The separator of an edit that holds a list of numbers; nothing for a
    // field of one number.
    static std::optional<QChar> SeparatorOf(const QWidget* field);

    // Binding a number declares the edit with the range (narrowing one it
    // was declared with already).
    void Bind(QLineEdit* edit, int* value, Range range = AnyInt());
    void Bind(QLineEdit* edit, double* value, Range range = AnyInt());
    void Bind(QLineEdit* edit, std::string* value);
    // A list of whole numbers typed as one text, the items joined by the
    // separator; the range is each item's.
    void Bind(QLineEdit* edit, std::vector<int>* values, Range range, QChar separator);
    void Bind(QComboBox* combo, int* index);
    void Bind(QCheckBox* check, int* value);
    void Bind(TypedSpinBox* spin, int* value);

    void Load() const;
    bool Store();

    // The text a double gets in its edit.
    static QString FormatDouble(double value);
    // Parses a whole edit as a number (blanks around it allowed; a point or
    // a comma as the decimal mark of a double; a sign; a double's exponent).
    static bool ParseInt(const QString& text, int* value);
    static bool ParseDouble(const QString& text, double* value);

    // Reads a whole edit as a number within its declared range (any number
    // an int holds when it has none). A refusal tells the operator why (see
    // above), gives the edit the focus, leaves the value as it was and makes
    // the reader give false.
    static bool ReadInt(QLineEdit* edit, int* value);
    static bool ReadDouble(QLineEdit* edit, double* value);
    // The same within a range known only now (a travel the board reported),
    // narrowed by the declared one.
    static bool ReadInt(QLineEdit* edit, int* value, Range range);
    static bool ReadDouble(QLineEdit* edit, double* value, Range range);
    // A spin box read by what it shows, within its own range: a spin box
    // never sends a number other than the one typed into it.
    static bool ReadSpin(TypedSpinBox* spin, int* value);
    // Reads a whole edit as numbers joined by the separator, each within
    // the declared range: an empty item (an empty edit too) or one that is
    // no such number is refused as a single field's would be.
    static bool ReadIntList(QLineEdit* edit, std::vector<int>* values, QChar separator);
    // Refuses a value of the control's field with the range.
    static bool RefuseRange(QWidget* control, Range range);
    // Reads a numeric field (a TypedSpinBox or a declared edit) as OK would,
    // storing nothing: false when its reader refuses (the operator told
    // why); true for a field that takes no number. A list shown as it was
    // loaded is kept as loaded (see Bind), so it is read only when changed.
    static bool CheckField(QWidget* field, bool changed);

private:
    struct Binding {
        QWidget* control;
        std::function<void()> load;
        std::function<bool()> store;  // false: refused, the operator told why
    };
    std::vector<Binding> m_bindings;
};

}  // namespace platform::qt
