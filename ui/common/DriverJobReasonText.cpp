/*
 * Words a reason by passing Format to its Text as the callback that supplies each format string in
 * the current language.
 */
#include "ui/common/DriverJobReasonText.h"

#include <QCoreApplication>

// The Chinese text is the lookup key of the translation, and comes back itself when no translation
// is found.
std::string DriverJobReasonText::Format(DriverJobWhy why) {
    return QCoreApplication::translate(DriverJobReason::kContext, DriverJobReason::EntryOf(why).chinese)
        .toStdString();
}

QString DriverJobReasonText::Shown(const DriverJobReason& reason) {
    const DriverJobReason told(DriverJobWhy::Prefix, {reason});
    // Breaks are replaced one for one below, so "\r\n" becomes two spaces.
    QString text = QString::fromStdString(told.Text(&DriverJobReasonText::Format));
    // A box's line breaks would split the status field.
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    return text;
}

QString DriverJobReasonText::Text(const DriverJobReason& reason) {
    return QString::fromStdString(reason.Text(&DriverJobReasonText::Format));
}
