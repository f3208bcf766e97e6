#include "ui/printsettings/CDlgSetupProTab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/printsettings/CPrintSetupControl.h"
#include "ui/printsettings/CPrintSetupPro.h"

CDlgSetupProTab::CDlgSetupProTab(QWidget* parent, DialogFrame* frame)
    : QWidget(parent),
      m_pTabs(new QTabWidget(this)),
      m_pValue(new CPrintSetupPro(nullptr, frame)),
      m_pControl(new CPrintSetupControl(nullptr, frame)) {
    setObjectName("CDlgSetupProTab");
    m_pTabs->setObjectName("tabs");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabs);
    // The tab widget owns both panes and shows the one of the current tab
    // in the same place.
    m_pTabs->addTab(m_pValue, tr("数值"));
    m_pTabs->addTab(m_pControl, tr("控制"));
    m_pTabs->setCurrentIndex(0);
}

bool CDlgSetupProTab::UpdateFromSettings() {
    m_pValue->UpdateFromSettings();
    m_pControl->UpdateFromSettings();
    return true;
}
