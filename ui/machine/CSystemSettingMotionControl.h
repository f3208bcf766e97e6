#pragma once

// The motion control page of the "SYSTEM" sheet ("高级控制设置"), shown when
// the store's IfShowMotinCtrl is 1: the length compensations and axis speed
// tables of the selected printer model with query and set buttons that
// exchange them with the board, the manual speeds and a set of machine
// options, and three tools: the head waveform files, the board firmware
// upgrade and the carriage's minimum height (TVQ machines).
//
// Controls are reached by the ids the machine's service documents use
// (1076 the X left compensation, 1125 its set button, ...).

#include <QString>
#include <functional>
#include <map>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/PropertyPage.h"
#include "ui/machine/MotionExchange.h"
#include "ui/machine/MotionPageValues.h"
#include "ui/machine/SystemSheetPage.h"

class CGlobalParam;
class DialogFrame;
class QGridLayout;
class QLineEdit;
class QPushButton;

class CSystemSettingMotionControl : public platform::qt::PropertyPage, public SystemSheetPage {
    Q_OBJECT

public:
    // Opens the head waveform file dialog of a head brand ("Kyocera" or
    // "Ricoh") with the page as parent.
    using WaveDialogOpener = std::function<void(QWidget* parent, const QString& brand)>;

    explicit CSystemSettingMotionControl(DialogFrame* frame, QWidget* parent = nullptr);
    ~CSystemSettingMotionControl() override;

    bool OnInitDialog() override;
    bool OnApply() override;
    void ReloadFromStore() override { LoadValues(); }

    void LoadValues();
    bool StoreValues();

    // Query and set buttons.
    void OnQueryCompensation(MotionGroup group);
    void OnSetCompensation(MotionGroup group);
    void OnQuerySpeeds(bool yTable);
    void OnSetSpeeds(bool yTable);
    // Tools.
    void OnKyoceraWave();
    void OnRicohWave();
    void OnHardwareUpgrade();
    void OnSetMinCarriageHeight();

    void SetWaveDialogOpener(WaveDialogOpener opener) { m_waveOpener = std::move(opener); }

    QWidget* Control(int id) const;
    QLineEdit* Edit(int id) const;
    QPushButton* Button(int id) const;
    const MotionPageValues& Values() const { return m_values; }

protected:
    void CreateControls() override;

private:
    QLineEdit* AddEdit(QGridLayout* grid, int row, int column, int id, const QString& label,
                       bool digits);
    QPushButton* AddButton(QGridLayout* grid, int row, int column, int id, const QString& text);
    void CreateCompensationGroups(QGridLayout* layout);
    void CreateSpeedGroup(QGridLayout* layout);
    void CreateOptionGroup(QGridLayout* layout);
    void ApplyEnableRules();
    QString ModelName() const;
    void ShowOutcome(const MotionOutcome& outcome) const;

    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    MotionExchange m_exchange;
    MotionPageValues m_values;
    platform::qt::FieldBinder m_binder;
    std::map<int, QWidget*> m_controls;
    WaveDialogOpener m_waveOpener;
};
