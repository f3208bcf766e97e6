#pragma once

// The third page of the "SYSTEM" sheet ("高级设置"): the head table and the
// print-mode table of the selected printer model, and the two resolution
// lists from which a resolution column is added. The page rebuilds both
// grids from the store whenever it becomes active; the sheet's OK and Apply
// and the page's own "应用" store them.

#include "platform/qt/PropertyPage.h"
#include "ui/machine/HeadTable.h"
#include "ui/machine/PrintModeTable.h"
#include "ui/machine/SystemSheetPage.h"

class CGlobalParam;
class DialogFrame;
class QComboBox;
class QPushButton;
class QTableWidget;

class CSystemSettingListPro : public platform::qt::PropertyPage, public SystemSheetPage {
    Q_OBJECT

public:
    explicit CSystemSettingListPro(DialogFrame* frame, QWidget* parent = nullptr);
    ~CSystemSettingListPro() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    void ReloadFromStore() override;

    void Refresh();
    void ResetResolutionLists();
    bool StoreValues();
    void StoreHeadTable(int heads);
    void StorePrintModes();
    void OnAddResolution();
    void OnApplyButton();

    QTableWidget* HeadGrid() const { return m_pHeadGrid; }
    QTableWidget* ModeGrid() const { return m_pModeGrid; }
    QComboBox* HoriList() const { return m_pHoriList; }
    QComboBox* VertList() const { return m_pVertList; }

protected:
    void CreateControls() override;

private:
    void FillHeadTable(int heads);
    void FillPrintModeGrid();
    void SetModeColumn(int column, const PrintModeColumn& modes);
    PrintModeTable ModesFromGrid() const;

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    QTableWidget* m_pHeadGrid = nullptr;
    QTableWidget* m_pModeGrid = nullptr;
    QComboBox* m_pHoriList = nullptr;
    QComboBox* m_pVertList = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pApply = nullptr;
    // The print-mode grid's rows as the last fill made them.
    std::vector<PrintModeRow> m_modeRows;
};
