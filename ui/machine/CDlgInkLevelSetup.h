#pragma once

// "显示设置": the ink supply system's display and timing. Chooses the ink
// channels that show a level (and whether the main tank levels are polled),
// flips the preview image, clears the ink path alarms on the board, and
// reads and writes the eight timing parameters of the ink path.

#include <array>

#include "ui/machine/MachineDialog.h"

class InkAlarms;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgInkLevelSetup : public MachineDialog {
    Q_OBJECT
public:
    // alarms may be null (no record: clearing sends nothing).
    CDlgInkLevelSetup(DialogFrame* frame, InkAlarms* alarms, QWidget* parent = nullptr);
    ~CDlgInkLevelSetup() override;

    static constexpr int kChannels = 9;
    static constexpr int kParams = 8;
    static constexpr int kReadWaitMs = 180;
    static constexpr int kWriteGapMs = 30;
    static constexpr int kClearWaitMs = 1000;
    static constexpr int kMaxValue = 0xFFFF;  // the board keeps 16 bits

    void ReadInkParameters(bool copyToEdits);
    // Writes every enabled row to the board; false (after the row's message)
    // when a row is refused, with nothing written.
    bool WriteInkParameters();
    void ClearInkErrors();
    void OnShowLevels();
    void OnOK();

    QCheckBox* m_channel[kChannels];
    QCheckBox* m_showLevels;
    QCheckBox* m_previewReversed;
    QLineEdit* m_edit[kParams];
    QLabel* m_current[kParams];
    QPushButton* m_clear;
    QPushButton* m_read;
    QPushButton* m_write;
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    void CreateControls();
    // Every enabled row's edit within what the board keeps; false after the
    // first refused row's message.
    bool ReadInkEdits(std::array<int, kParams>* values);

    InkAlarms* m_alarms;
};
