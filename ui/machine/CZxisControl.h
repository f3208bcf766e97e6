#pragma once

// "横梁控制": moves the beam that carries the carriage (the Z axis) up and
// down: jogging while a button is held, by a set distance, to a media
// thickness, its reset, and the automatic media height measurement. Nothing
// of it is stored.

#include "ui/machine/MachineDialog.h"

class QLineEdit;
class QPushButton;

class CZxisControl : public MachineDialog {
    Q_OBJECT
public:
    explicit CZxisControl(DialogFrame* frame, QWidget* parent = nullptr);
    ~CZxisControl() override;

    static constexpr int kResetWaitMs = 60000;
    static constexpr int kDetectWaitMs = 150000;

    void OnMoveUp();
    void OnMoveDown();
    void OnApplyThickness();
    void OnReset();
    void OnDetectHeight();
    void OnJog(bool up);
    void OnJogStop();

    QPushButton* m_jogUp;
    QPushButton* m_jogDown;
    QPushButton* m_reset;
    QLineEdit* m_distance;
    QPushButton* m_up;
    QPushButton* m_down;
    QLineEdit* m_thickness;
    QPushButton* m_apply;
    QPushButton* m_detect;
    QPushButton* m_ok;

private:
    void CreateControls();
    // Sends the code with the edit's millimetres in Z pulses, when the gate
    // allows a move and the value lies within 0-30 mm.
    void MoveBy(int code, QLineEdit* edit);
};
