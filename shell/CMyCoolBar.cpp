#include "shell/CMyCoolBar.h"

CMyCoolBar::CMyCoolBar(int windowId, int id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_nWindowId(windowId), m_nId(id) {
    setObjectName(QStringLiteral("CoolBar%1").arg(id));
}

bool CMyCoolBar::CreatePane(QWidget* content) {
    if (!content) return false;
    content->setParent(this);
    setWidget(content);
    return true;
}
