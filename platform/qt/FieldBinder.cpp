#include "platform/qt/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/qt/FieldRefusal.h"
#include "platform/qt/TypedSpinBox.h"

namespace platform::qt {

namespace {

// The declaration of a numeric edit, kept on the widget itself.
constexpr const char* kPropMin = "stelmarFieldMin";
constexpr const char* kPropMax = "stelmarFieldMax";
constexpr const char* kPropKind = "stelmarFieldKind";
// The separator of an edit that holds a list of numbers.
constexpr const char* kPropSeparator = "stelmarFieldSeparator";

using Takes = FieldRefusal::Takes;

// What is no number (no whole number, for a field of whole numbers): said
// with the range when the field has one worth naming.
bool NotANumber(QWidget* control, Takes takes, FieldBinder::Range range) {
    std::optional<FieldRefusal::Bounds> bounds;
    if (range.Bounds()) bounds = FieldRefusal::Bounds{range.min, range.max};
    return FieldRefusal::Refuse(control, takes, bounds);
}

// A number beyond the range: said with the range.
bool OutOfRange(QWidget* control, Takes takes, FieldBinder::Range range) {
    return FieldRefusal::Refuse(control, takes, FieldRefusal::Bounds{range.min, range.max});
}

// The declared range narrows one known only at the read.
FieldBinder::Range Effective(const QWidget* field, FieldBinder::Range range) {
    const std::optional<FieldBinder::Range> declared = FieldBinder::RangeOf(field);
    return declared ? range.And(*declared) : range;
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Appends the run of digits at `at` and moves past it; gives their count.
int TakeDigits(const QString& text, qsizetype& at, std::string& out) {
    const qsizetype start = at;
    for (; at < text.size() && IsDigit(text[at]); ++at) out += static_cast<char>(text[at].unicode());
    return static_cast<int>(at - start);
}

// A number as the operator writes it, in any language of the program: blanks
// around it, a sign, digits with at most one decimal mark for a number that
// takes decimals, a point or a comma alike (a Turkish operator writes "1,5"
// where an English one writes "1.5"), and an exponent. A number is never
// written with group separators here: "0,500" is a half, not five hundred,
// and "1.250,5" or "1 250" is no number. Gives the number in the form
// std::from_chars reads, or nothing.
std::optional<std::string> Normalised(const QString& typed, FieldBinder::Kind kind) {
    const QString text = typed.trimmed();
    std::string out;
    qsizetype at = 0;
    auto takeSign = [&] {
        if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
            if (text[at] == QLatin1Char('-')) out += '-';
            ++at;
        }
    };
    takeSign();
    int digits = TakeDigits(text, at, out);
    const bool decimals = kind == FieldBinder::Kind::Double;
    if (decimals && at < text.size() && (text[at] == QLatin1Char('.') || text[at] == QLatin1Char(','))) {
        ++at;
        std::string fraction;
        const int more = TakeDigits(text, at, fraction);
        if (more > 0) out += (digits == 0 ? "0." : ".") + fraction;
        digits += more;
    }
    if (digits == 0) return std::nullopt;
    if (decimals && at < text.size() && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
        ++at;
        out += 'e';
        takeSign();
        if (TakeDigits(text, at, out) == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return out;
}

}  // namespace

FieldBinder::Range FieldBinder::Range::And(Range other) const {
    return {std::max(min, other.min), std::min(max, other.max)};
}

bool FieldBinder::Range::Bounds() const {
    return min > static_cast<double>(INT_MIN) || max < static_cast<double>(INT_MAX);
}

FieldBinder::Range FieldBinder::AnyInt() {
    return {static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)};
}

void FieldBinder::SetRange(QLineEdit* edit, Range range, Kind kind) {
    edit->setProperty(kPropMin, range.min);
    edit->setProperty(kPropMax, range.max);
    edit->setProperty(kPropKind, kind == Kind::Int ? 0 : 1);
}

std::optional<FieldBinder::Range> FieldBinder::RangeOf(const QWidget* field) {
    if (const auto* spin = qobject_cast<const TypedSpinBox*>(field))
        return Range{static_cast<double>(spin->minimum()), static_cast<double>(spin->maximum())};
    if (field == nullptr || !field->property(kPropMin).isValid()) return std::nullopt;
    return Range{field->property(kPropMin).toDouble(), field->property(kPropMax).toDouble()};
}

std::optional<FieldBinder::Kind> FieldBinder::KindOf(const QWidget* field) {
    if (qobject_cast<const TypedSpinBox*>(field)) return Kind::Int;
    if (field == nullptr || !field->property(kPropKind).isValid()) return std::nullopt;
    return field->property(kPropKind).toInt() == 0 ? Kind::Int : Kind::Double;
}

std::optional<QChar> FieldBinder::SeparatorOf(const QWidget* field) {
    if (field == nullptr || !field->property(kPropSeparator).isValid()) return std::nullopt;
    return field->property(kPropSeparator).toChar();
}

bool FieldBinder::RefuseRange(QWidget* control, Range range) {
    const std::optional<Kind> kind = KindOf(control);
    return OutOfRange(control, kind && *kind == Kind::Int ? Takes::Whole : Takes::Number, range);
}

bool FieldBinder::CheckField(QWidget* field, bool changed) {
    if (auto* spin = qobject_cast<TypedSpinBox*>(field)) {
        int read = 0;
        return ReadSpin(spin, &read);
    }
    auto* edit = qobject_cast<QLineEdit*>(field);
    const std::optional<Kind> kind = KindOf(field);
    if (!edit || !kind) return true;
    if (const std::optional<QChar> separator = SeparatorOf(edit)) {
        std::vector<int> read;
        return !changed || ReadIntList(edit, &read, *separator);
    }
    if (*kind == Kind::Int) {
        int read = 0;
        return ReadInt(edit, &read);
    }
    double read = 0;
    return ReadDouble(edit, &read);
}

bool FieldBinder::ReadInt(QLineEdit* edit, int* value) { return ReadInt(edit, value, AnyInt()); }

bool FieldBinder::ReadDouble(QLineEdit* edit, double* value) {
    return ReadDouble(edit, value, AnyInt());
}

bool FieldBinder::ReadInt(QLineEdit* edit, int* value, Range range) {
    range = Effective(edit, range);
    int read = 0;
    if (!ParseInt(edit->text(), &read)) return NotANumber(edit, Takes::Whole, range);
    if (!range.Holds(read)) return OutOfRange(edit, Takes::Whole, range);
    *value = read;
    return true;
}

bool FieldBinder::ReadDouble(QLineEdit* edit, double* value, Range range) {
    range = Effective(edit, range);
    double read = 0;
    if (!ParseDouble(edit->text(), &read) || !std::isfinite(read)) return NotANumber(edit, Takes::Number, range);
    if (!range.Holds(read)) return OutOfRange(edit, Takes::Number, range);
    *value = read;
    return true;
}

bool FieldBinder::ReadSpin(TypedSpinBox* spin, int* value) {
    const Range range = *RangeOf(spin);
    int read = 0;
    if (!ParseInt(spin->cleanText(), &read)) return NotANumber(spin, Takes::Whole, range);
    if (!range.Holds(read)) return OutOfRange(spin, Takes::Whole, range);
    *value = read;
    return true;
}

bool FieldBinder::ReadIntList(QLineEdit* edit, std::vector<int>* values, QChar separator) {
    const Range range = Effective(edit, AnyInt());
    std::vector<int> read;
    for (const QString& item : edit->text().split(separator)) {
        int number = 0;
        if (!ParseInt(item, &number)) return NotANumber(edit, Takes::Whole, range);
        if (!range.Holds(number)) return OutOfRange(edit, Takes::Whole, range);
        read.push_back(number);
    }
    *values = std::move(read);
    return true;
}

QString FieldBinder::FormatDouble(double value) { return QString::number(value, 'g', 15); }

bool FieldBinder::ParseInt(const QString& text, int* value) {
    const std::optional<std::string> number = Normalised(text, Kind::Int);
    if (!number) return false;
    int parsed = 0;
    const char* end = number->data() + number->size();
    const auto [ptr, ec] = std::from_chars(number->data(), end, parsed);
    if (ec != std::errc() || ptr != end) return false;
    *value = parsed;
    return true;
}

bool FieldBinder::ParseDouble(const QString& text, double* value) {
    const std::optional<std::string> number = Normalised(text, Kind::Double);
    if (!number) return false;
    double parsed = 0;
    const char* end = number->data() + number->size();
    const auto [ptr, ec] = std::from_chars(number->data(), end, parsed);
    if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

void FieldBinder::Bind(QLineEdit* edit, int* value, Range range) {
    SetRange(edit, Effective(edit, range), Kind::Int);
    m_bindings.push_back({edit, [edit, value] { edit->setText(QString::number(*value)); },
                          [edit, value] { return ReadInt(edit, value); }});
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
    SetRange(edit, Effective(edit, range), Kind::Double);
    auto shown = std::make_shared<Shown>();
    m_bindings.push_back({edit,
                          [edit, value, shown] {
                              *shown = {*value, FormatDouble(*value)};
                              edit->setText(shown->text);
                          },
                          [edit, value, shown] {
                              double read = 0;
                              if (!ReadDouble(edit, &read)) return false;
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

// The text shown stands for the list loaded, as for a double: a list the
// edit could not take as typed (none, or an item beyond the range) is kept
// by a field nobody touched.
void FieldBinder::Bind(QLineEdit* edit, std::vector<int>* values, Range range, QChar separator) {
    struct Shown {
        std::vector<int> values;
        QString text;
    };
    SetRange(edit, Effective(edit, range), Kind::Int);
    edit->setProperty(kPropSeparator, separator);
    auto shown = std::make_shared<Shown>();
    m_bindings.push_back({edit,
                          [edit, values, shown, separator] {
                              QStringList items;
                              for (int v : *values) items << QString::number(v);
                              *shown = {*values, items.join(separator)};
                              edit->setText(shown->text);
                          },
                          [edit, values, shown, separator] {
                              if (edit->text() == shown->text) {
                                  *values = shown->values;
                                  return true;
                              }
                              return ReadIntList(edit, values, separator);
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

void FieldBinder::Bind(TypedSpinBox* spin, int* value) {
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
