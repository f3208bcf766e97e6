#pragma once

// The pulse sizes of the two motion axes. X: the carriage moves a known
// distance while the board counts its motor steps; the counted distance over
// the commanded one corrects the X pulse size. Y: a pattern of two rows of
// crosses one Y move length apart is printed; the operator measures their
// distance and the ratio corrects the Y pulse size. Nothing is stored before
// Apply or OK, and only finite positive pulse sizes are. Every field is read
// within the range of its store key; a Y move length is also refused when
// its feed in Y pulses does not fit the move frame.

#include <QDialog>

#include "platform/qt/FieldBinder.h"
#include "platform/qt/ShownValues.h"

class CaliTestHost;
class CGlobalParam;
class DialogFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CXyMotorCaliDlg : public QDialog {
    Q_OBJECT

public:
    // How long the carriage may take for its move before the calibration
    // gives up.
    static constexpr int kMoveTimeoutMs = 120000;
    static constexpr int kCounterTimeoutMs = 1000;

    CXyMotorCaliDlg(DialogFrame* frame, CaliTestHost* host, QWidget* parent = nullptr);
    ~CXyMotorCaliDlg() override;

    int DoModal() { return exec(); }

    // False when the calibration ended without a result.
    bool OnAutoCalibrateX();
    bool OnMoveY();
    bool OnComputeY();
    bool SaveValues();
    void OnApply();
    void OnOK();

    QRadioButton* LeftButton() const { return m_pLeft; }
    QRadioButton* RightButton() const { return m_pRight; }
    QLineEdit* XLengthBox() const { return m_pXLength; }
    QLineEdit* XPulseBox() const { return m_pXPulse; }
    QLineEdit* YLengthBox() const { return m_pYLength; }
    QLineEdit* YMeasuredBox() const { return m_pYMeasured; }
    QLineEdit* YPulseBox() const { return m_pYPulse; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* ComputeButton() const { return m_pCompute; }
    bool Busy() const { return m_bBusy; }

private:
    struct Values {
        double xPulse, yPulse, xLength, yLength, yMeasured;
    };

    void BuildControls();
    void ShowValues(const Values& v);
    // The boxes' numbers; false (and the refused box's message) when one is
    // no number within its range.
    bool ReadValues(Values& v);
    // The Y move length as a feed the move frame carries, with the store's
    // Y pulse the pattern feeds by; false after the message.
    bool FeedFits(double yLength);
    // The board's motor counter; false when it did not answer in time.
    bool ReadCounter(int& counter);
    // Waits for the end of the carriage move, keeping the window alive.
    bool WaitForMove();
    void Changed();

    DialogFrame* m_pFrame;
    CaliTestHost* m_pHost;
    CGlobalParam* m_pParam;
    bool m_bBusy = false;
    bool m_bYPrinted = false;
    bool m_bFilling = false;
    Values m_values{};
    platform::qt::FieldBinder m_fields;

    QRadioButton* m_pLeft = nullptr;
    QRadioButton* m_pRight = nullptr;
    QLineEdit* m_pXLength = nullptr;
    QLineEdit* m_pXPulse = nullptr;
    QLineEdit* m_pYLength = nullptr;
    QLineEdit* m_pYMeasured = nullptr;
    QLineEdit* m_pYPulse = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pCompute = nullptr;
    // What the controls showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
