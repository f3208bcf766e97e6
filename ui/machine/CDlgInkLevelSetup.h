#pragma once

// "显示设置": the ink supply system's display and timing. Chooses the ink
// channels that show a level (and whether the main tank levels are polled),
// flips the preview image, clears the ink path alarms on the board, and
// reads and writes the eight timing parameters of the ink path.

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
    void WriteInkParameters();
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

    InkAlarms* m_alarms;
};
