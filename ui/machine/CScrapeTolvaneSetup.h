#pragma once

// "Cleaning option": the automatic cleaning station. Keeps its settings,
// sends the flush and wiping timings and the belt washer times to the board,
// and offers the manual actions: wiper forward and back, carriage to either
// end, lift to top or bottom, a purge, moisturizing and its return, and a
// belt run.

#include <array>

#include "ui/machine/CleaningStation.h"
#include "ui/machine/MachineDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CScrapeTolvaneSetup : public MachineDialog {
    Q_OBJECT
public:
    explicit CScrapeTolvaneSetup(DialogFrame* frame, QWidget* parent = nullptr);
    ~CScrapeTolvaneSetup() override;

    static constexpr int kSettingGapMs = 50;
    static constexpr int kReplyWaitMs = 300;
    // The board ends a carriage move with its move-done message; a move
    // that never reports ends the wait after this long.
    static constexpr int kMoveWaitMs = 60000;

    // False (after the field's message) when an edit is refused: nothing stored.
    bool SaveToStore();
    void OnApplyTimings();
    void OnApplyWasher();
    void OnWiper(bool forward);
    void OnTop();
    void OnBottom();
    void OnLeft();
    void OnRight();
    void OnMoisturize();
    void OnMoisturizeEnd();
    void OnPurge();
    void OnBeltRun();
    void OnOK();
    // Refused while the belt runs or a purge goes on.
    void reject() override;

    bool BeltRunning() const { return m_running; }

    QComboBox* m_cleanMode;
    QComboBox* m_idleFreq;
    QComboBox* m_printFreq;
    QCheckBox* m_atHome;
    QCheckBox* m_beforePrint;
    QCheckBox* m_duringPrint;
    QLineEdit* m_duringFreq;
    QLineEdit* m_duringTimes;
    QCheckBox* m_flashDuringCleaning;
    QCheckBox* m_afterPrint;
    QCheckBox* m_flashAtHome;
    std::array<QLineEdit*, 8> m_timing;
    QPushButton* m_applyTimings;
    QGroupBox* m_beltGroup;
    QGroupBox* m_washerGroup;
    QComboBox* m_beltDirection;
    QComboBox* m_beltSpeed;
    QPushButton* m_beltRun;
    QLineEdit* m_washerOn;
    QLineEdit* m_washerOff;
    QPushButton* m_applyWasher;
    QPushButton* m_forward;
    QPushButton* m_backward;
    QPushButton* m_left;
    QPushButton* m_right;
    QPushButton* m_top;
    QPushButton* m_bottom;
    QPushButton* m_moisturize;
    QPushButton* m_moisturizeEnd;
    QPushButton* m_purge;
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    void CreateControls();
    void LoadFromStore();
    // False (after a message naming the timing and its range) when a stored
    // timing does not fit its frame.
    bool TimingsFit() const;
    void SendTimings();
    void Send(int code, int p1 = -1, int p2 = -1);
    void WaitForMove();
    bool Ready() const;

    bool m_running = false;
    bool m_purging = false;
};
