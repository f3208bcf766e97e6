#pragma once

// "UV灯设置": the newer UV lamp dialog. It shows the lamp state read from the
// board, sets lamp type, levels or percents, shutter or LED mode, auxiliary
// lamps, protection time, idle auto-off, lamp and plate width and the eight
// open/close delays, and offers a light test per lamp. Opening it makes the
// open/close delay scheme current (IfUseOldLightPara 0).

#include <QString>
#include <array>
#include <optional>

#include "ui/machine/MachineDialog.h"
#include "ui/machine/UvLampSequences.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace platform::qt {
class TypedSpinBox;
}

class CDialogSetLight : public MachineDialog, private UvLampPanel {
    Q_OBJECT
public:
    CDialogSetLight(DialogFrame* frame, QWidget* parent = nullptr);
    ~CDialogSetLight() override;

    // True after "切换老版本" closed the dialog: the opener runs the older one.
    bool SwitchRequested() const { return m_switchRequested; }

    // ---- the buttons' work -------------------------------------------------
    void RefreshLampState();
    void OnApplyLampType();
    void OnSwitchToOld();
    void OnApplyAll();
    void OnApplyMore();
    // False (after the field's message) when an edit is refused.
    bool ApplyLampSettings();
    bool ApplyLeftFineTune();
    bool ApplyRightFineTune();
    void StoreLampGeometry();
    struct LampGeometry {
        double lampWidth = 0;
        double plateWidth = 0;
        std::array<int, 8> delays{};  // left lamp's four, then the right's
    };
    // The geometry fields; false (after the field's message) when one is refused.
    bool ReadLampGeometry(LampGeometry* geometry);
    void OnLightTest(int lamp);

    // The last-read lamp state outlives the dialog.
    static LampReadState& SharedLastRead();

    static constexpr int kLightTestMs = 3500;

    // ---- controls, by their role ------------------------------------------
    QComboBox* m_lampType;
    QLabel* m_leftState;
    QLabel* m_rightState;
    QLabel* m_shutterState;
    QLabel* m_leftAuxState;
    QLabel* m_rightAuxState;
    QLabel* m_auxModeState;
    QPushButton* m_refresh;
    QComboBox* m_leftLevel;
    QComboBox* m_rightLevel;
    platform::qt::TypedSpinBox* m_leftPercent;
    platform::qt::TypedSpinBox* m_rightPercent;
    QLabel* m_modeLabel;
    QComboBox* m_mode;
    QLineEdit* m_interval;
    platform::qt::TypedSpinBox* m_leftAux;
    platform::qt::TypedSpinBox* m_rightAux;
    QComboBox* m_auxMode;
    std::array<QLabel*, 3> m_auxLabels;
    QProgressBar* m_progress;
    QLineEdit* m_lampWidth;
    QLineEdit* m_plateWidth;
    QCheckBox* m_showWarning;
    QPushButton* m_applyAll;
    std::array<QLineEdit*, 4> m_leftDelays;
    std::array<QLineEdit*, 4> m_rightDelays;
    std::array<QPushButton*, 2> m_lightTests;
    QLineEdit* m_protectTime;
    QCheckBox* m_autoClose;
    QComboBox* m_idleTime;
    QPushButton* m_applyMore;
    QPushButton* m_return;

private:
    void CreateControls();
    // Every percent spin box holds a number within its range; false after
    // the first refused one's message.
    bool SpinsHold();
    // The protection time to send: the stored one while the field shows it
    // as it was loaded (clamped when sent), else the typed number within
    // what is sent (0..127); false after the refusal.
    bool ReadProtectTime(int* seconds);
    void OnInitDialog();
    void UpdateVisibility();
    bool ApplyFineTune(const std::array<QLineEdit*, 4>& edits, int lamp);
    void SetActionsEnabled(bool enabled);
    UvLampSequences Sequences();

    // UvLampPanel
    LampChoices Choices() override;
    int LampTypeForReads() override;
    bool ShowsIntervalMode() override { return true; }
    void ShowLamps(const std::string& left, const std::string& right) override;
    void ShowShutter(int index) override;
    void ShowAux(const std::string& left, const std::string& right, int mode) override;
    void SetLevelLists(int left, int right) override;
    void SetShutterList(int index) override;
    void DisableActions() override;
    void BeginWarmUp() override;
    void WarmUpProgress(int step) override;
    void EndWarmUp() override;
    void ApplyGeometry() override;

    bool m_switchRequested = false;
    std::optional<BusyScope> m_warmUp;
    QString m_protectTimeShown;
    int m_nProtectTime = 0;  // as read before the sequences ran
};
