#pragma once

// The workbench's two horizontal value panels on their tabs ("正向校准"
// forward, "反向校准" reverse) with the four adjust buttons, which move every
// enabled cell of the panel on show by their step.

#include <QWidget>

#include "ui/calibration/HeadLayoutKeys.h"
#include "ui/calibration/HoriGridLayout.h"

class HoriValuePanel;
class QPushButton;
class QTabWidget;

class HoriPanelTabs : public QWidget {
    Q_OBJECT

public:
    explicit HoriPanelTabs(const HeadLayoutKeys& keys, QWidget* parent = nullptr);
    ~HoriPanelTabs() override;

    HoriValuePanel* Forward() const { return m_pForward; }
    HoriValuePanel* Reverse() const { return m_pReverse; }
    QTabWidget* Tabs() const { return m_pTabs; }

    // The window the adjust steps and cell changes enable.
    void SetApplyButton(QWidget* button);

    // Disables the cells the layout leaves out or locks; cells are never
    // enabled again.
    void DisableCells(const HoriGridLayout& layout);

    // The adjust buttons: step the panel on show.
    void OnAdjust(int step);
    // Every enabled cell of the panel on show back to 0.
    void OnReset();

private:
    void AdjustShown(bool zero, int step);

    HoriValuePanel* m_pForward = nullptr;
    HoriValuePanel* m_pReverse = nullptr;
    QTabWidget* m_pTabs = nullptr;
    QWidget* m_pApplyButton = nullptr;
};
