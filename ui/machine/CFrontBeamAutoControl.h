#pragma once

// "前压梁自动控制": the front pressure beam that holds roll media down in
// front of the carriage. Shows its state, raises and lowers it, jogs it
// while a button is held, positions it for a media thickness and keeps the
// settings of the automatic beam control during printing.

#include <array>

#include "platform/qt/ShownValues.h"
#include "ui/machine/MachineDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFrontBeamAutoControl : public MachineDialog {
    Q_OBJECT
public:
    explicit CFrontBeamAutoControl(DialogFrame* frame, QWidget* parent = nullptr);
    ~CFrontBeamAutoControl() override;

    enum Result { kUnknown = 1000, kRaised = 1001, kLowered = 1002 };
    static constexpr int kQueryWaitMs = 5000;

    // Asks the beam's state, shows it and gives the result code.
    int QueryBeam();
    // Reads the thickness, lower-after and step-before edits into values (in
    // that order) within the field limits; the first field that is no number
    // or out of range gets the focus and its message, and the result is false.
    bool CheckLimits(std::array<int, 3>& values);

    void OnRaise();
    void OnLower();
    void OnAutoPosition();
    void OnManualPosition();
    void OnJog(bool up);
    void OnJogStop();
    void OnOK();

    QLabel* m_state;
    QPushButton* m_raise;
    QPushButton* m_lower;
    QLineEdit* m_thickness;
    QPushButton* m_position;
    QPushButton* m_jogUp;
    QPushButton* m_jogDown;
    QPushButton* m_manualPosition;
    QCheckBox* m_autoControl;
    QLineEdit* m_lowerAfter;
    QLineEdit* m_stepBefore;
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    void CreateControls();
    void Send(int code, int p1 = -1);
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
