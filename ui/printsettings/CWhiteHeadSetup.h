#pragma once

// The white head page of the print "Setup" sheet ("白色喷头设置"): print white
// or not, its mode, data source, density, groups, super-dense printing,
// indents, which white and colour heads print and under which colours the
// white image is printed. Its link opens the varnish dialog. The page also
// runs on its own (the menu's white head command).

#include "platform/qt/FieldBinder.h"
#include "ui/printsettings/PrintSettingsPage.h"

class CGlobalParam;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CWhiteHeadSetup : public PrintSettingsPage {
    Q_OBJECT

public:
    explicit CWhiteHeadSetup(DialogFrame* frame, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnApply() override { return StoreToSettings(); }
    void OnOK() override { RecordStartPage(); }
    void OnPrinterChanged() override { LoadFromSettings(); }

    void LoadFromSettings();
    bool StoreToSettings();
    void OnPrintWhiteClicked();
    void OnDataSourceChanged();
    void OnAllColoursClicked();
    void OnVarnish();

    // 7 colours, 8 with 2 white, 10 with 4 white: LC and LM print.
    static bool SevenColourLayout(const CGlobalParam& param);

protected:
    void CreateControls() override;

private:
    enum Under { kAll, kK, kC, kM, kY, kLC, kLM, kUnder };
    void EnableUnderColours();
    bool WcvPairs() const;

    CGlobalParam* m_pParam;
    platform::qt::FieldBinder m_fields;
    int m_nVerPos = 0;
    int m_nForbidHoles = 0;
    double m_dShrinkLeft = 0;
    double m_dShrinkRight = 0;
    int m_nAll = 0;

    QCheckBox* m_pPrintWhite = nullptr;
    QComboBox* m_pMode = nullptr;
    QComboBox* m_pSource = nullptr;
    QComboBox* m_pDensity = nullptr;
    QComboBox* m_pGroups = nullptr;
    QCheckBox* m_pSuper = nullptr;
    QLineEdit* m_pLeft = nullptr;
    QLineEdit* m_pRight = nullptr;
    QLineEdit* m_pVerPos = nullptr;
    QLineEdit* m_pForbid = nullptr;
    QCheckBox* m_pWhite[4] = {};
    QCheckBox* m_pColour = nullptr;
    QCheckBox* m_pUnder[kUnder] = {};
    QLabel* m_pVarnish = nullptr;
};
