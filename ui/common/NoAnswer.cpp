/*
 * Supplies the texts, the box and the status label for a query without an answer; StatusLine makes
 * the label hidden, and ShowStatus fills and shows it or empties and hides it.
 */
#include "ui/common/NoAnswer.h"

#include <QCoreApplication>
#include <QLabel>
#include <string>

#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"

namespace no_answer {

QString Blank() { return QStringLiteral("-"); }

void Tell() {
    platform::MessageBox(platform::LoadStringRes(platform::text::kTimeOut), std::string(),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}

QString StatusText() { return QCoreApplication::translate("NoAnswer", "板卡没有应答！"); }

QLabel* StatusLine(QWidget* parent) {
    auto* status = new QLabel(parent);
    status->setObjectName(QStringLiteral("noAnswer"));
    status->hide();
    return status;
}

void ShowStatus(QLabel* status, bool answered) {
    // A page without a status line may pass null.
    if (!status) return;
    status->setText(answered ? QString() : StatusText());
    status->setVisible(!answered);
}

}  // namespace no_answer
