#pragma once

// The refusal of a value a field does not take, as the operator reads it in
// the language in use: the field named by its caption, what it takes (a
// whole number for a field of whole numbers, else a number) and the range.

#include <QString>
#include <QWidget>
#include <string>

#include "platform/StringTable.h"
#include "platform/qt/FieldBinder.h"
#include "platform/qt/FieldRefusal.h"

namespace stelmar_test {

inline std::string Refusal(const QWidget* field, const QString& low, const QString& high) {
    using platform::qt::FieldBinder;
    const bool whole = FieldBinder::KindOf(field) == FieldBinder::Kind::Int;
    const QString caption = platform::qt::FieldRefusal::Caption(field);
    // "“%1”: please enter a whole number (a number) from %2 to %3.", or
    // without a caption "Please enter a whole number (a number) from %1 to %2."
    if (caption.isEmpty())
        return QString::fromStdString(platform::LoadStringRes(whole ? 62444 : 62412)).arg(low, high).toStdString();
    return QString::fromStdString(platform::LoadStringRes(whole ? 62440 : 62441))
        .arg(caption, low, high)
        .toStdString();
}

// The same for a field without a range worth naming: "“%1”: please enter a
// whole number (a number)."
inline std::string Refusal(const QWidget* field) {
    using platform::qt::FieldBinder;
    const bool whole = FieldBinder::KindOf(field) == FieldBinder::Kind::Int;
    const QString caption = platform::qt::FieldRefusal::Caption(field);
    if (caption.isEmpty()) return platform::LoadStringRes(whole ? 62445 : 61713);
    return QString::fromStdString(platform::LoadStringRes(whole ? 62442 : 62443)).arg(caption).toStdString();
}

}  // namespace stelmar_test
