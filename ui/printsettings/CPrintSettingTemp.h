#pragma once

// The third page of the print "Setup" sheet: the heater target of each colour
// row, sent to the board by "设置" (and by OK on the boards that want it), and
// the current temperature of every head, refreshed while the page is open:
// by the poll worker on the V3 boards, by a 2-s timer on the older USB board.
// OK and Apply write the targets to the store. A target typed beyond the
// store's 0..80 is refused with the range before anything is sent or stored.

#include <array>

#include "ui/printsettings/HeadTempModel.h"
#include "ui/printsettings/PrintSettingsPage.h"
#include "ui/printsettings/TempPollThread.h"

class CGlobalParam;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace platform::qt {
class TypedSpinBox;
}

class CPrintSettingTemp : public PrintSettingsPage {
    Q_OBJECT

public:
    // The display rows of the current temperatures.
    enum Row { RowK, RowC, RowM, RowY, RowLC, RowLM, RowW, RowExtra, kRows };

    explicit CPrintSettingTemp(DialogFrame* frame, QWidget* parent = nullptr);
    ~CPrintSettingTemp() override;

    bool OnInitDialog() override;
    // A target typed beyond 0..80 keeps the page active, with the range said.
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPrinterChanging() override;
    void OnPrinterChanged() override;

    void RefreshLayout();
    void StopQueryTimer();
    void StopPolling();
    // Sends the targets the fields show; a field beyond 0..80 is refused
    // with the range and nothing is sent.
    void OnSetTargets();
    void StoreTargets(const HeadTempModel::Targets& targets);
    // One tick of the older board's 2-s refresh.
    void OnTempQueryTimer();
    // The poll worker's texts, on the user-interface thread.
    void OnUpdateCurTemp(const HeadTempModel::ShownRows& rows);

    // The targets as typed; false (after the refused field's message) when
    // one is no number within 0..80.
    bool ReadTargets(HeadTempModel::Targets* targets);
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

    std::array<platform::qt::TypedSpinBox*, HeadTempModel::kTargets> m_pTarget{};
    std::array<QLabel*, HeadTempModel::kTargets> m_pTargetLabel{};
    std::array<QLineEdit*, kRows> m_pCurrent{};
    std::array<QLabel*, kRows> m_pRowLabel{};
    // Says that the board does not answer the refresh.
    QLabel* m_pNoAnswer = nullptr;
    QPushButton* m_pSet = nullptr;
};
