#pragma once

// The current voltage page: the voltage grid as read-only edits showing the
// head voltages the board reported last. The heads of the printer model
// read "N/A" until the first reply table comes, and again (with the page's
// status line saying that the board does not answer) while none comes.

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "ui/headwave/VoltageGridWidget.h"

class CGlobalParam;
class QLabel;

// The page's texts without the widgets.
class VoltageCurrentTexts {
public:
    std::array<std::string, headwave::kGridCells> texts;

    // Each head is shown in the cell the set page keeps it in (a head the
    // set page has no cell for by the update's own table): its cell reads
    // "N/A" until the first table comes.
    void MarkNotAvailable(CGlobalParam& param);
    // Each shown head's cell gets its channel's entry of the table (64
    // entries, tenths of a volt) with one decimal.
    void Update(CGlobalParam& param, const int32_t* table);
};

class CVoltageSettingNew2 : public QWidget {
    Q_OBJECT
public:
    explicit CVoltageSettingNew2(QWidget* parent);

    void OnInitDialog();
    // Called on the user-interface thread with the first plane of the reply
    // table (64 entries); null when the board did not answer.
    void UpdateCurrentVoltages(const int32_t* table);

    const VoltageCurrentTexts& Texts() const { return m_texts; }
    headwave::VoltageGridWidget* Grid() const { return m_grid; }

private:
    void WriteTexts();

    VoltageCurrentTexts m_texts;
    headwave::VoltageGridWidget* m_grid;
    QLabel* m_noAnswer;
};
