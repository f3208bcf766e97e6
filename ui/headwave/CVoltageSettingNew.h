#pragma once

// The voltage set page: the voltage grid as edits with spins, filled with
// the stored head voltages, edited in 0.1 V steps within the configured
// range and sent to the board with "设置". Sending stores nothing. A cell
// typed into holds a voltage within the model's range that the board's frame
// carries (declared on its edit), or "设置" and the dialog's OK refuse it
// with the range; the text stays as typed until then.

#include <QString>
#include <QWidget>
#include <array>

#include "ui/headwave/VoltageGridWidget.h"
#include "ui/headwave/VoltageSetLogic.h"

class DialogFrame;
class QPushButton;

class CVoltageSettingNew : public QWidget {
    Q_OBJECT
public:
    CVoltageSettingNew(QWidget* parent, DialogFrame* frame);

    void OnInitDialog();

    // The cells typed into (their text no longer the one the page wrote)
    // into the values; false, after the first refused cell's message with
    // the range, when one holds no number within it. A cell left as written
    // keeps its value, also one stored outside the range.
    bool ReadEdits();
    void WriteEdits();

    // A spin's step from the cell's number (its last value when it shows
    // none), kept in the range; only that cell is written.
    void OnCellDeltaPos(int cell, int delta);
    void OnSetVoltages();

    headwave::VoltageSetLogic& Logic() { return m_logic; }
    headwave::VoltageGridWidget* Grid() const { return m_grid; }
    QPushButton* SetButton() const { return m_setButton; }

private:
    DialogFrame* m_pFrame;
    headwave::VoltageSetLogic m_logic;
    headwave::VoltageGridWidget* m_grid;
    QPushButton* m_setButton;
    // The text each cell was last given by the page.
    std::array<QString, headwave::kGridCells> m_written;

    void WriteCell(int cell);
};
