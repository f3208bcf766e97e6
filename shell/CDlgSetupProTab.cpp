/*
 * Builds a widget the bar owns as Qt parent, keeping owner separately.
 */
#include "shell/CDlgSetupProTab.h"

CDlgSetupProTab::CDlgSetupProTab(QWidget* bar, QWidget* owner) : QWidget(bar), m_pOwner(owner) {
    setObjectName("CDlgSetupProTab");
}
