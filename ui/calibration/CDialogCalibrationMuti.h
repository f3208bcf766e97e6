#pragma once

// The calibration workbench: a modeless window from which the operator
// prints the calibration patterns and enters what they show (the media step
// correction of a pass, the vertical offset of each channel, the horizontal
// offsets of every head in both directions at each speed and resolution),
// and manages the media calibration sets (named copies of all calibration
// values in the printer's calibration file).
//
// Values typed here reach the store only on Apply: everything is checked
// first, and nothing is written when one value is refused. Every show reloads
// the controls from the store, so values changed elsewhere appear and values
// typed but not applied are dropped. Enter, Escape and the close box hide the
// window; the main frame keeps the object until it makes a new one.

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/calibration/HeadLayoutKeys.h"
#include "ui/calibration/HoriGridLayout.h"
#include "ui/calibration/VerticalBoxLayout.h"
#include "ui/calibration/WorkbenchTestStarter.h"

namespace platform::qt {
class TypedSpinBox;
}

class CaliTestHost;
class CGlobalParam;
class HoriPanelTabs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;
class QTimer;

class CDialogCalibrationMuti : public QDialog {
    Q_OBJECT

public:
    // The numbered test buttons, in the column's order.
    enum TestButton {
        kNozzle,
        kHeadArray,
        kTilt,
        kStep,
        kVertical,
        kHori,
        kWhiteHori,
        kTestButtons
    };
    // The test pop-up menu's commands.
    enum MenuCommand { kMenuPrint = 32974, kMenuEffect = 32975, kMenuCheck = 32976 };
    static constexpr int kButtonTimerMs = 1000;

    // The host prints the tests; without one the test buttons start nothing.
    explicit CDialogCalibrationMuti(std::unique_ptr<CaliTestHost> host, QWidget* parent = nullptr);
    ~CDialogCalibrationMuti() override;

    // ---- life, media sets and Apply ----------------------------------------
    void RefreshAll();
    void FillMediaList();
    void OnMediaDropDown();
    void OnMediaSelChange(int selection);
    void OnAddMedia();
    void OnDeleteMedia();
    // Checks every value first; writes nothing when one is refused.
    bool OnApply();
    void OnAdvancedLink();

    // ---- lists, step values, panels and copies ------------------------------
    void ShowStepValues(int passIndex);
    void ReloadPanels(int speedIndex, int resolutionIndex, bool reload);
    // False (nothing written) when the row lies outside the tables.
    bool WritePanelsToRow();
    void SaveCurrentCaliSet();
    void LoadVerticalValues();
    // The vertical boxes as typed; false (after the refused box's message)
    // when one is no number within its range.
    bool ReadVerticalValues(VerticalValues* values);
    void ApplyVerticalValues(const VerticalValues& values);
    void OnMicroSpin(int direction);
    void OnReset();
    void OnCopyMediaButton();
    void OnCopyMediaChosen(int entry);
    void OnCopySpeedButton();
    void OnCopySpeedChosen(int entry);

    // ---- test prints --------------------------------------------------------
    void OnTestButton(int button);
    void OnMenuCommand(int command);
    // A command of the menu that the numbered button `menuTest` (4..7) opened.
    void OnMenuCommandFor(int menuTest, int command) {
        m_nMenuTest = menuTest;
        OnMenuCommand(command);
    }
    // The commands the pop-up menu of a numbered button offers.
    static std::vector<int> MenuCommandsOf(int menuTest);
    int MenuTest() const { return m_nMenuTest; }

    // ---- controls, for the opener and the tests -----------------------------
    QComboBox* MediaList() const { return m_pMediaList; }
    QComboBox* PassList() const { return m_pPassList; }
    QCheckBox* WhiteStepCheck() const { return m_pWhiteCheck; }
    QComboBox* WhiteStyleList() const { return m_pWhiteStyleList; }
    QComboBox* FeatherList() const { return m_pFeatherList; }
    platform::qt::TypedSpinBox* BaseValueBox() const { return m_pBaseValue; }
    platform::qt::TypedSpinBox* CaliValueBox() const { return m_pCaliValue; }
    QLineEdit* MicroValueBox() const { return m_pMicroValue; }
    platform::qt::TypedSpinBox* VerticalBox(int k) const {
        return m_verBoxes[static_cast<size_t>(k)];
    }
    QLabel* VerticalHeader(int k) const { return m_verHeader[static_cast<size_t>(k)]; }
    QComboBox* ResolutionList() const { return m_pResolutionList; }
    QComboBox* SpeedList() const { return m_pSpeedList; }
    QComboBox* GreyList() const { return m_pGreyList; }
    QComboBox* CopyMediaList() const { return m_pCopyMediaList; }
    QComboBox* CopySpeedList() const { return m_pCopySpeedList; }
    HoriPanelTabs* Panels() const { return m_pPanels; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* TestButtonAt(int button) const {
        return m_testButtons[static_cast<size_t>(button)];
    }
    const HoriGridLayout& GridLayout() const { return m_gridLayout; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Construction of the areas, top to bottom.
    void BuildControls();
    QWidget* BuildMediaLine();
    QWidget* BuildStepGroup();
    QWidget* BuildVerticalGroup();
    QWidget* BuildHoriGroup();
    QWidget* BuildTestColumn();
    void ConnectChanges();
    void WatchKeys();

    // Filling once at the start.
    void InitStepControls();
    void InitSpeedResolutionControls();
    void InitVerticalHeader();
    void InitTabPanels();
    void SelectWhiteStyle();
    void RefillFeatherList();

    // The step values of the selected pass as typed; false (and a message)
    // when a field is refused or the fine value cannot be stored.
    struct StepFields {
        int step = 0;
        int microCount = 0;
        int base = 0;
    };
    bool CheckStepValue(StepFields& fields) const;
    void ApplyStepValue(const StepFields& fields);
    int WhiteMode() const;
    int StepIndex(int passIndex) const;
    int SelectedResolutionDpi() const;
    void StartTest(WorkbenchStarter starter, int type);
    void EnableApply();
    bool Ask(const std::string& text, const std::string& caption);
    std::string MediaName(int index) const;
    std::string SpeedName(int index) const;

    std::unique_ptr<CaliTestHost> m_pHost;
    CGlobalParam* m_pParam;
    HeadLayoutKeys m_keys;
    HoriGridLayout m_gridLayout;
    VerticalValues m_nVer{};
    VerticalValues m_nVerLoaded{};  // as the last load showed them
    int m_nMenuTest = 4;
    int m_nMediaSelAtDrop = 0;
    bool m_bFilling = false;  // the workbench's own fills do not count as changes

    QComboBox* m_pMediaList = nullptr;
    QPushButton* m_pAddMedia = nullptr;
    QPushButton* m_pDeleteMedia = nullptr;
    QPushButton* m_pCopyMedia = nullptr;
    QComboBox* m_pCopyMediaList = nullptr;
    QComboBox* m_pPassList = nullptr;
    QCheckBox* m_pWhiteCheck = nullptr;
    QComboBox* m_pWhiteStyleList = nullptr;
    QComboBox* m_pFeatherList = nullptr;
    QLabel* m_pAdvancedLink = nullptr;
    platform::qt::TypedSpinBox* m_pBaseValue = nullptr;
    platform::qt::TypedSpinBox* m_pCaliValue = nullptr;
    QLineEdit* m_pMicroValue = nullptr;
    std::array<QLabel*, kVerticalBoxes> m_verHeader{};
    std::array<platform::qt::TypedSpinBox*, kVerticalBoxes> m_verBoxes{};
    QComboBox* m_pResolutionList = nullptr;
    QComboBox* m_pSpeedList = nullptr;
    QPushButton* m_pCopySpeed = nullptr;
    QComboBox* m_pCopySpeedList = nullptr;
    QComboBox* m_pGreyList = nullptr;
    HoriPanelTabs* m_pPanels = nullptr;
    QPushButton* m_pReset = nullptr;
    std::array<QPushButton*, kTestButtons> m_testButtons{};
    QPushButton* m_pApply = nullptr;
    QTimer* m_pButtonTimer = nullptr;
};
