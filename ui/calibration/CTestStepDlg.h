#pragma once

// The media feed ("进纸校准") calibration: the operator picks a print mode,
// prints a step pattern, reads the feed error off it and enters the step
// correction of that print mode, feather-line count and white mode; Apply
// writes it into the step tables and saves the settings. Everything is
// checked before anything is written. The links hand over to the
// calibration workbench or the calibration-set dialog: the opener sends the
// frame command they ask for once the dialog has gone.

#include <QDialog>
#include <memory>

#include "platform/qt/ShownValues.h"
#include "ui/calibration/WorkbenchFamilyChoice.h"

namespace platform::qt {
class TypedSpinBox;
}

class CaliHotKeys;
class CaliTestHost;
class CGlobalParam;
class DialogFrame;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CTestStepDlg : public QDialog {
    Q_OBJECT

public:
    // The frame commands the hand-over links ask for.
    static constexpr int kShowCalibration = 1447;
    static constexpr int kCaliFile = 1449;

    // The frame forwards the keys; the host prints the tests. Either may be null.
    CTestStepDlg(DialogFrame* frame, CaliTestHost* host, QWidget* parent = nullptr);
    ~CTestStepDlg() override;

    int DoModal() { return exec(); }
    int RequestedFrameCommand() const { return m_nRequestedCommand; }

    // The entry of the selection shown; -1 takes the pass of the print mode.
    void ShowStepValues(int passIndex = -1);
    // False (nothing written) when a value cannot be stored.
    bool ApplyStepValues();
    // ApplyStepValues when a control changed since the dialog opened; true
    // with nothing written otherwise.
    bool StoreChanges();

    // Buttons and links.
    void OnPrint();
    void OnEffect();
    void OnCheck();
    void OnOK();
    void OnHoriLink();
    void OnCaliFileLink();
    void OnFeatherLink();
    void OnWholeFlatLink();
    void OnMicroSpin(int direction);

    QComboBox* PrintModeList() const { return m_pModeList; }
    QComboBox* PassList() const { return m_pPassList; }
    QCheckBox* WhiteStepCheck() const { return m_pWhiteCheck; }
    QComboBox* WhiteStyleList() const { return m_pWhiteStyleList; }
    QComboBox* FeatherList() const { return m_pFeatherList; }
    platform::qt::TypedSpinBox* BaseValueBox() const { return m_pBaseValue; }
    platform::qt::TypedSpinBox* CaliValueBox() const { return m_pCaliValue; }
    QLineEdit* MicroValueBox() const { return m_pMicroValue; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QLabel* WholeFlatLink() const { return m_pWholeFlatLink; }

private:
    void BuildControls();
    void ConnectChanges();
    void InitControls();
    void OnPrintModeChanged();
    void RefillFeatherList();
    int WhiteMode() const;
    int EntryIndex(int passIndex) const;
    void StartTest(WorkbenchStarter starter, int type);
    void Modified();
    void Unmodified();

    DialogFrame* m_pFrame;
    CaliTestHost* m_pHost;
    CGlobalParam* m_pParam;
    int m_nRequestedCommand = 0;
    bool m_bFilling = false;

    QComboBox* m_pModeList = nullptr;
    QComboBox* m_pPassList = nullptr;
    QComboBox* m_pResolutionList = nullptr;
    QComboBox* m_pHoriPassList = nullptr;
    QCheckBox* m_pWhiteCheck = nullptr;
    QComboBox* m_pWhiteStyleList = nullptr;
    QComboBox* m_pFeatherList = nullptr;
    platform::qt::TypedSpinBox* m_pBaseValue = nullptr;
    platform::qt::TypedSpinBox* m_pCaliValue = nullptr;
    QLineEdit* m_pMicroValue = nullptr;
    QPushButton* m_pApply = nullptr;
    QLabel* m_pWholeFlatLink = nullptr;
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
