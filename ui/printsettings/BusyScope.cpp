/*
 * Counts the waits on a widget in a dynamic property, so nested scopes keep IsBusy true until the
 * outermost ends, while each scope puts back the enabled state it found.
 */
#include "ui/printsettings/BusyScope.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kBusy = "stelmarBusy";
}

BusyScope::BusyScope(QWidget* widget) : m_pWidget(widget), m_bWasEnabled(widget && widget->isEnabled()) {
    if (!m_pWidget) return;
    m_pWidget->setProperty(kBusy, m_pWidget->property(kBusy).toInt() + 1);
    m_pWidget->setEnabled(false);
}

BusyScope::~BusyScope() {
    if (!m_pWidget) return;
    m_pWidget->setProperty(kBusy, m_pWidget->property(kBusy).toInt() - 1);
    m_pWidget->setEnabled(m_bWasEnabled);
}

bool BusyScope::IsBusy(const QWidget* widget) { return widget && widget->property(kBusy).toInt() > 0; }
