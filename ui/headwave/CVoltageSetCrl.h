#pragma once

// The voltage settings dialog: the set page and the current voltage page on
// two tabs. While it is open the board's current voltages are read (a poll
// thread on the V3 boards, a 3-second timer on the older board); OK writes
// the grid into the store's Voltage list and saves; it sends nothing.

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/qt/ShownValues.h"
#include "ui/headwave/VoltagePollThread.h"

class CVoltageSettingNew;
class CVoltageSettingNew2;
class DialogFrame;
class QTabWidget;
class QTimer;

class CVoltageSetCrl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kQueryTimerMs = 3000;
    static constexpr int kQueryAllWaitMs = 1500;

    CVoltageSetCrl(QWidget* parent, DialogFrame* frame);
    ~CVoltageSetCrl() override;

    int DoModal() { return exec(); }
    void OnInitDialog();
    // A reply table of the poll (first plane, 64 entries).
    void OnUpdateCurVolt(const int32_t* table);
    void OnVoltageQueryTimer();
    void OnTabSelChange(int tab);
    void OnOK();

    CVoltageSettingNew* SetPage() const { return m_pSetPage; }
    CVoltageSettingNew2* CurrentPage() const { return m_pCurrentPage; }
    QTabWidget* Tabs() const { return m_pTabs; }
    bool Polling() const { return m_poll.Running(); }
    bool TimerRunning() const;

    // Closing stops the reading of current voltages first.
    void done(int result) override;

private:
    void DisableUnusedCells();

    DialogFrame* m_pFrame;
    QTabWidget* m_pTabs;
    CVoltageSettingNew* m_pSetPage;
    CVoltageSettingNew2* m_pCurrentPage;
    QTimer* m_pQueryTimer = nullptr;
    int m_nMinVolts = 0;
    int m_nMaxVolts = 0;
    headwave::VoltagePollThread m_poll;
    // What the set page showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
