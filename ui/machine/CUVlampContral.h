#pragma once

// "UV灯控制": the older UV lamp dialog, for the lamp margin scheme: lamp and
// plate width, two lamp margins and a shutter fine-tune in place of the eight
// open/close delays; otherwise the same lamp state, levels or percents,
// shutter mode, auxiliary lamps, lamp type, protection time and idle
// auto-off as the newer dialog. Opening it makes the margin scheme current
// (IfUseOldLightPara 1).

#include <optional>

#include "platform/qt/ShownValues.h"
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

class CUVlampContral : public MachineDialog, private UvLampPanel {
    Q_OBJECT
public:
    CUVlampContral(DialogFrame* frame, QWidget* parent = nullptr);
    ~CUVlampContral() override;

    // True after "切换新版本" closed the dialog: the opener runs the newer one.
    bool SwitchRequested() const { return m_switchRequested; }

    // ---- the buttons' work -------------------------------------------------
    void RefreshLampState();
    void OnApply();
    void OnApplyGeometry();
    void OnSwitchToNew();
    // "返回": stores the settings and closes.
    void accept() override;
    void OnLampTypeChange(int index);
    void AdjustPlateWidth(int delta);  // "开灯调整" +20 / -20
    void AdjustFineTune(int delta);    // "关灯调整" +1 / -1

    static constexpr int kExtendPerStep = 25;
    static constexpr int kPlateStep = 20;

    // ---- controls, by their role ------------------------------------------
    QLineEdit* m_leftState;
    QLineEdit* m_rightState;
    QLineEdit* m_shutterState;
    QLineEdit* m_leftAuxState;
    QLineEdit* m_rightAuxState;
    QLineEdit* m_auxModeState;
    QPushButton* m_refresh;
    QComboBox* m_leftLevel;
    QComboBox* m_rightLevel;
    platform::qt::TypedSpinBox* m_leftPercent;
    platform::qt::TypedSpinBox* m_rightPercent;
    QLabel* m_modeLabel;
    QComboBox* m_mode;
    platform::qt::TypedSpinBox* m_leftAux;
    platform::qt::TypedSpinBox* m_rightAux;
    QComboBox* m_auxMode;
    QComboBox* m_lampType;
    platform::qt::TypedSpinBox* m_protectTime;
    QPushButton* m_apply;
    QCheckBox* m_autoClose;
    QComboBox* m_idleTime;
    QLineEdit* m_lampWidth;
    QLineEdit* m_plateWidth;
    QLineEdit* m_marginLeft;
    QLineEdit* m_marginRight;
    QPushButton* m_applyGeometry;
    platform::qt::TypedSpinBox* m_fineTune;
    QCheckBox* m_showWarning;
    QProgressBar* m_progress;
    QPushButton* m_return;

private:
    void CreateControls();
    // Every spin box holds a number within its range; false after the
    // first refused one's message.
    bool SpinsHold();
    // The geometry group's fields, in millimetres, and the fine-tune steps.
    struct LampGeometry {
        double lampWidth = 0;
        double plateWidth = 0;
        double marginLeft = 0;
        double marginRight = 0;
        int fineTune = 0;
    };
    // The geometry group's fields as typed, each within its range; false
    // after the first refused one's message.
    bool ReadGeometry(LampGeometry* geometry);
    void OnInitDialog();
    UvLampSequences Sequences();

    // UvLampPanel
    LampChoices Choices() override;
    int LampTypeForReads() override;
    bool ShowsIntervalMode() override { return false; }
    void ShowLamps(const std::string& left, const std::string& right) override;
    void ShowShutter(int index) override;
    void ShowAux(const std::string& left, const std::string& right, int mode) override;
    void SetLevelLists(int left, int right) override;
    void SetShutterList(int index) override;
    void DisableActions() override;
    void BeginWarmUp() override;
    void WarmUpProgress(int step) override;
    void EndWarmUp() override;
    void ApplyGeometry() override { OnApplyGeometry(); }

    LampReadState m_lastRead;
    bool m_switchRequested = false;
    std::optional<BusyScope> m_warmUp;
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
