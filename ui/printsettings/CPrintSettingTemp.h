#pragma once

// The third page of the print "Setup" sheet: the heater target of each colour
// row, sent to the board by "设置" (and by OK on the boards that want it), and
// the current temperature of every head, refreshed while the page is open:
// by the poll worker on the V3 boards, by a 2-s timer on the older USB board.
// OK and Apply write the targets to the store.

#include <array>

#include "ui/printsettings/HeadTempModel.h"
#include "ui/printsettings/PrintSettingsPage.h"
#include "ui/printsettings/TempPollThread.h"

class CGlobalParam;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

class CPrintSettingTemp : public PrintSettingsPage {
    Q_OBJECT

public:
    // The display rows of the current temperatures.
    enum Row { RowK, RowC, RowM, RowY, RowLC, RowLM, RowW, RowExtra, kRows };

    explicit CPrintSettingTemp(DialogFrame* frame, QWidget* parent = nullptr);
    ~CPrintSettingTemp() override;

    bool OnInitDialog() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPrinterChanging() override;
    void OnPrinterChanged() override;

    void RefreshLayout();
    void StopQueryTimer();
    void StopPolling();
    void OnSetTargets();
    void StoreTargets();
    // One tick of the older board's 2-s refresh.
    void OnTempQueryTimer();
    // The poll worker's texts, on the user-interface thread.
    void OnUpdateCurTemp(const HeadTempModel::ShownRows& rows);

    HeadTempModel::Targets Targets() const;
    bool IsPolling() const { return m_poll.IsRunning(); }
    bool IsTimerRunning() const;

    static constexpr int kTimerPeriodMs = 2000;
    static constexpr int kReplyWaitMs = 500;

protected:
    void CreateControls() override;

private:
    void LoadTargets();
    void EnableControls(bool enable);
    void LabelRows();
    void ApplyModelTable();
    void StartRefresh();
    void Show(const HeadTempModel::ShownRows& rows);

    CGlobalParam* m_pParam;
    HeadTempModel m_model;
    TempPollThread m_poll;
    QTimer* m_pTimer = nullptr;
    bool m_bInTimer = false;

    std::array<QSpinBox*, HeadTempModel::kTargets> m_pTarget{};
    std::array<QLabel*, HeadTempModel::kTargets> m_pTargetLabel{};
    std::array<QLineEdit*, kRows> m_pCurrent{};
    std::array<QLabel*, kRows> m_pRowLabel{};
    QPushButton* m_pSet = nullptr;
};
