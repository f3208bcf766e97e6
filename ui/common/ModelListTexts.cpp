/*
 * Turns stored list values into the text shown and finds an entry again by that text; the list
 * overload and IndexOfShown both go through the single-value Shown, so a text one gives is a text
 * the other finds.
 */
#include "ui/common/ModelListTexts.h"

#include <QCoreApplication>

namespace ModelListTexts {
namespace {

QString Translated(const QString& source) {
    const QByteArray utf8 = source.toUtf8();
    return QCoreApplication::translate(kContext, utf8.constData());
}

}  // namespace

QString Shown(const std::string& stored) {
    const QString value = QString::fromStdString(stored);
    if (value.isEmpty()) return value;
    // translate returns the source text when it has no translation, so an unchanged value is tried
    // word by word.
    if (const QString whole = Translated(value); whole != value) return whole;
    QStringList words = value.split(QLatin1Char(' '));
    // Empty parts stay in the list, so join restores doubled blanks.
    for (QString& word : words)
        if (!word.isEmpty()) word = Translated(word);
    return words.join(QLatin1Char(' '));
}

QStringList Shown(const std::vector<std::string>& stored) {
    QStringList shown;
    for (const std::string& value : stored) shown << Shown(value);
    return shown;
}

int IndexOfShown(const std::vector<std::string>& stored, const QString& shown, bool last) {
    int found = -1;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (Shown(stored[i]) != shown) continue;
        found = static_cast<int>(i);
        if (!last) break;
    }
    return found;
}

}  // namespace ModelListTexts
