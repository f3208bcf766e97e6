#pragma once

// The vertical calibration: the operator prints the vertical correction
// vernier and the vertical alignment check, reads each channel's vertical
// error off the vernier and stores it for every head of the channel (VerErr).
// The reference channel K is not edited. Heads no row stands for keep their
// stored values.

#include <QDialog>
#include <array>

#include "platform/qt/ShownValues.h"
#include "ui/calibration/HeadLayoutKeys.h"
#include "ui/calibration/VerticalBoxLayout.h"

namespace platform::qt {
class TypedSpinBox;
}

class CaliTestHost;
class CGlobalParam;
class DialogFrame;
class QComboBox;
class QLabel;
class QPushButton;

class CTestVertDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRows = 8;

    CTestVertDlg(DialogFrame* frame, CaliTestHost* host, QWidget* parent = nullptr);
    ~CTestVertDlg() override;

    int DoModal() { return exec(); }

    // The stored values into the rows.
    void LoadValues();
    // The rows into VerErr, then the settings saved.
    bool OnApply();
    // Stores the rows when one of them changed since they were loaded or
    // stored, and closes.
    void OnOK();
    void OnPrint();
    void OnCheck();

    platform::qt::TypedSpinBox* RowBox(int row) const { return m_boxes[static_cast<size_t>(row)]; }
    QLabel* RowCaption(int row) const { return m_captions[static_cast<size_t>(row)]; }
    QComboBox* ResolutionList() const { return m_pResolutionList; }
    QComboBox* SpeedList() const { return m_pSpeedList; }
    QPushButton* ApplyButton() const { return m_pApply; }

private:
    void BuildControls();
    void InitLists();
    int SelectedResolutionDpi() const;

    DialogFrame* m_pFrame;
    CaliTestHost* m_pHost;
    CGlobalParam* m_pParam;
    HeadLayoutKeys m_keys;
    bool m_bFilling = false;
    // What the rows showed when last loaded or stored.
    platform::qt::ShownValues m_loaded;
    std::array<platform::qt::TypedSpinBox*, kRows> m_boxes{};
    std::array<QLabel*, kRows> m_captions{};
    QComboBox* m_pResolutionList = nullptr;
    QComboBox* m_pSpeedList = nullptr;
    QPushButton* m_pApply = nullptr;
};
