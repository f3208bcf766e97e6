#pragma once

// The first page of the "SYSTEM" sheet ("参数"): the system settings of
// "stelmar.ini" and the basic machine keys of the selected printer model, the
// list of every printer model of the configuration files with its filters,
// and the switch of the selected printer model.
//
// The page writes into the store only (the sheet's OK and Apply); the sheet's
// opener saves after the sheet closes. A printer model switch saves the old
// model, selects and loads the new one and has every page of the sheet show
// it; Cancel of the sheet brings back the model the page started with.

#include <string>
#include <vector>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "ui/machine/MachineRecordTable.h"
#include "ui/machine/SystemBasicFields.h"

class CGlobalParam;
class DialogFrame;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class CSystemSettingBasic : public platform::qt::PropertyPage {
    Q_OBJECT

public:
    explicit CSystemSettingBasic(DialogFrame* frame, QWidget* parent = nullptr);
    ~CSystemSettingBasic() override;

    bool OnInitDialog() override;
    bool OnApply() override;
    bool CheckValues() override;
    void OnCancel() override;

    // Store to page (start and every reload); page to store.
    void LoadValues();
    bool StoreValues();

    void LoadMachineRecords();
    void FillMachineGrid(bool showAll);
    void OnFilterChanged();
    // Opens the model menu for a right click on the cell; false when the
    // click is not on a selected data row.
    bool OnGridRClick(int row, int column);
    // The printer model switch to the grid's selected row.
    void OnSetPrinter();
    // Unlocks the engineering fields.
    void OnModifyParams();

    // The name of the selected printer model, as the page shows it.
    QString ModelName() const;

    // For tests and the other pages.
    QTableWidget* MachineGrid() const { return m_pGrid; }
    QComboBox* FilterList(int index) const { return m_filters[static_cast<size_t>(index)]; }
    QWidget* FieldControl(const char* key) const;
    QComboBox* LanguageList() const { return m_pLanguage; }
    QPushButton* ModifyButton() const { return m_pModify; }
    const MachineRecordTable& Records() const { return m_records; }

protected:
    void CreateControls() override;

private:
    bool CardCountsHeld();
    bool IsCardCount(const QWidget* control) const;
    QWidget* CreateFieldControl(const BasicField& field, BasicValue& value);
    void SetEngineeringEnabled(bool enabled);
    void ReloadOtherPages();

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    SystemBasicValues m_values;
    platform::qt::FieldBinder m_binder;
    std::vector<QWidget*> m_controls;  // by row of SystemBasicFields
    QComboBox* m_pLanguage = nullptr;
    QLabel* m_pModelCaption = nullptr;
    QPushButton* m_pModify = nullptr;
    QTableWidget* m_pGrid = nullptr;
    std::vector<QComboBox*> m_filters;  // series, colours, head, drop

    MachineRecordTable m_records;
    int m_nStartPrinter = 0;
    std::string m_strStartPrinterIni;
};
