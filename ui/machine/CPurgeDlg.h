#pragma once

// Single-colour cleaning: a long or a short cleaning of one colour's heads
// at a time, while the machine is in its single-colour cleaning state (6).
// "返回" leaves that state; the dialog cannot be closed outside it.

#include "ui/machine/MachineDialog.h"

class QPushButton;
class QRadioButton;

class CPurgeDlg : public MachineDialog {
    Q_OBJECT
public:
    explicit CPurgeDlg(DialogFrame* frame, QWidget* parent = nullptr);
    ~CPurgeDlg() override;

    static constexpr int kColourButtons = 7;
    static constexpr uint8_t kCleaningState = 6;

    // Colour slot 1-6; the seventh button has no action.
    void OnColour(int slot);
    void OnBack();
    void reject() override;

    QRadioButton* m_long;
    QRadioButton* m_short;
    QPushButton* m_colour[kColourButtons];
    QPushButton* m_back;
};
