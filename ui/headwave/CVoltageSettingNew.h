#pragma once

// The voltage set page: the voltage grid as edits with spins, filled with
// the stored head voltages, edited in 0.1 V steps within the configured
// range and sent to the board with "设置". Sending stores nothing.

#include <QWidget>

#include "ui/headwave/VoltageGridWidget.h"
#include "ui/headwave/VoltageSetLogic.h"

class DialogFrame;
class QPushButton;

class CVoltageSettingNew : public QWidget {
    Q_OBJECT
public:
    CVoltageSettingNew(QWidget* parent, DialogFrame* frame);

    void OnInitDialog();

    // Edits into the values; false (after string 61713) when one does not
    // read as a number: such a cell keeps its value, the others are read.
    bool ReadEdits();
    void WriteEdits();

    void OnCellSetFocus(int cell);
    void OnCellKillFocus(int cell);
    void OnCellDeltaPos(int cell, int delta);
    void OnSetVoltages();

    headwave::VoltageSetLogic& Logic() { return m_logic; }
    headwave::VoltageGridWidget* Grid() const { return m_grid; }
    QPushButton* SetButton() const { return m_setButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogFrame* m_pFrame;
    headwave::VoltageSetLogic m_logic;
    headwave::VoltageGridWidget* m_grid;
    QPushButton* m_setButton;
    bool m_bReporting = false;
};
