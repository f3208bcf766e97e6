#pragma once

// The tab container pane of the main window's docking bars: its own value
// pane ("Value") and control pane ("Control") on two tabs in the same place.

#include <QWidget>

class CPrintSetupControl;
class CPrintSetupPro;
class DialogFrame;
class QTabWidget;

class CDlgSetupProTab : public QWidget {
    Q_OBJECT

public:
    CDlgSetupProTab(QWidget* parent, DialogFrame* frame);

    bool UpdateFromSettings();

    CPrintSetupPro* ValuePane() const { return m_pValue; }
    CPrintSetupControl* ControlPane() const { return m_pControl; }
    QTabWidget* Tabs() const { return m_pTabs; }

private:
    QTabWidget* m_pTabs;
    CPrintSetupPro* m_pValue;
    CPrintSetupControl* m_pControl;
};
