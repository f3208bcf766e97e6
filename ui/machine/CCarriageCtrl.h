#pragma once

// "小车升降控制": the motorised carriage lift that sets the heads' height
// above the media: moves while a button is held or by a distance, to a
// height, to the maintenance height and back; reset, travel measurement,
// position query, automatic media height detection, and the lift settings of
// the store.

#include <cstdint>
#include <optional>

#include "platform/qt/ShownValues.h"
#include "ui/machine/MachineDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CCarriageCtrl : public MachineDialog {
    Q_OBJECT
public:
    explicit CCarriageCtrl(DialogFrame* frame, QWidget* parent = nullptr);
    ~CCarriageCtrl() override;

    static constexpr int kReplyWaitMs = 1000;
    static constexpr int kTravelWaitMs = 200000;
    static constexpr int kDetectWaitMs = 150000;

    void OnJog(bool up);
    void OnJogStop();
    void OnReset();
    void OnMoveBy(bool up);
    void OnMaintenance();
    void OnLeaveMaintenance();
    void OnGoTo();
    void OnSetMaintenanceHeight();
    void OnQueryPosition();
    void OnDetectTravel();
    void OnDetectHeight();
    void OnOK();
    void reject() override;

    std::optional<uint32_t> LiftPosition() const { return m_position; }
    bool InMaintenance() const { return m_maintenance; }

    QPushButton* m_jogUp;
    QPushButton* m_jogDown;
    QPushButton* m_maintain;
    QPushButton* m_return;
    QPushButton* m_reset;
    QLineEdit* m_autoDistance;
    QPushButton* m_up;
    QPushButton* m_down;
    QLineEdit* m_goTo;
    QPushButton* m_goToSet;
    QLineEdit* m_travel;
    QPushButton* m_detectTravel;
    QLineEdit* m_current;
    QPushButton* m_query;
    QLineEdit* m_maintenanceHeight;
    QPushButton* m_maintenanceSet;
    QPushButton* m_detectHeight;
    QCheckBox* m_detectBeforePrint;
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    void CreateControls();
    void Motion(int code, int value);
    // Asks the lift's travel P and shows it; without an answer P is not
    // known and the field is blanked (the caller says so).
    bool QueryTravel();
    // P, then the height from it; a board that does not answer is said once.
    bool ReadTravelAndHeight();
    // Shows the lift's current position; without an answer the field is
    // blanked and, when tellNoAnswer, the time-out is said.
    bool QueryHeight(bool tellNoAnswer = true);
    // Sends code with P - steps(mm) when the lift position is known and
    // not below the target.
    void MoveToHeight(int code, double mm);
    // Reads a height or distance typed for a move within what the store
    // keeps for the key; once the lift position is known, only values within
    // its travel are taken. Others are refused with the range.
    bool ReadMoveHeight(QLineEdit* edit, const char* key, double* mm) const;
    double MmPerStep() const;

    // P: the lift position the board told last (at the opening, a position
    // query that found none, a travel measurement); nothing when it did not,
    // which is no position of 0.
    std::optional<uint32_t> m_position;
    bool m_maintenance = false;
    int m_rollerYPos = 0;
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
