#pragma once

// The second page of the print "Setup" sheet: the colour bar beside the
// image, skipping white, the gaps between tasks, blank margins, stepping and
// flashing at start, and the densities of the 2x and 4x white masks. The
// page sends nothing to the board.

#include <vector>

#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/PrintSettingsPage.h"

class CGlobalParam;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

class CPrintSettingAdvanced : public PrintSettingsPage {
    Q_OBJECT

public:
    explicit CPrintSettingAdvanced(DialogFrame* frame, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnApply() override;
    void OnOK() override { RecordStartPage(); }
    void OnPrinterChanged() override;

    void LoadFromSettings();
    bool StoreToSettings();
    void ResetLists();

protected:
    void CreateControls() override;

private:
    void ShowStripThickness(int value);
    void OnSliderMoved();
    void OnWhiteCheck(int which);
    void OnWhiteDensityEdited(int which);

    CGlobalParam* m_pParam;
    platform::qt::FieldBinder m_fields;
    int m_nStripTrueWidth = 0;
    int m_nStripWidth = 0;
    int m_nTaskGap = 0;
    int m_nTaskGapHori = 0;
    int m_nMaxScanLines = 0;
    int m_nSpaceBefore = 0;
    int m_nSpaceAfter = 0;
    int m_nMask2 = 100;
    int m_nMask4 = 100;
    int m_nWhiteValue[2] = {0, 0};
    int m_nWhiteDensity[2] = {100, 100};
    std::vector<int> m_gaps;  // the horizontal gaps, typed joined by ","

    QComboBox* m_pStripPos = nullptr;
    QComboBox* m_pStripThickness = nullptr;
    QComboBox* m_pBlankJump = nullptr;
    QComboBox* m_pHiddenLength = nullptr;
    QCheckBox* m_pBlankJumpPause = nullptr;
    QCheckBox* m_pStepBfPrint = nullptr;
    QCheckBox* m_pPowerOnFlash = nullptr;
    QCheckBox* m_pSpacePrint = nullptr;
    QSlider* m_pSlider[2] = {nullptr, nullptr};
    QLabel* m_pSliderValue[2] = {nullptr, nullptr};
    QCheckBox* m_pWhiteCheck[2] = {nullptr, nullptr};
    QLineEdit* m_pWhiteEdit[2] = {nullptr, nullptr};
};
