#pragma once

// The double-sided fine adjustment window ("Adjust"): the rear side's shift
// in X and Y and its rotation (how far the left and right sides move up),
// nudged in steps with arrow buttons and added to the store on "应用". The
// print engine reads the derived values pass by pass. Only the arrows count:
// the four edits show the pending change and are read-only. The window
// changes the store in memory only.

#include <QDialog>

class CGlobalParam;
class QComboBox;
class QLabel;
class QLineEdit;

class CDbPrintingAdjust : public QDialog {
    Q_OBJECT

public:
    enum Axis { kX = 0, kY = 1, kL = 2, kR = 3 };
    static constexpr int kLimit = 1000000;

    explicit CDbPrintingAdjust(CGlobalParam* param, QWidget* parent = nullptr);

    void OnInitDialog();
    // Shows the window centred (made once, shown again later).
    void ShowCentred();

    void OnStepChanged(int index);
    // An arrow of an axis: delta >= 1 up, else down.
    void OnDeltaPos(Axis axis, int delta);
    void OnApply();
    void ShowOffsets();
    // From any thread (the print engine's pass control after a reset): the
    // offsets are shown on the user-interface thread.
    void RefreshOffsets();

    int Step() const { return m_nStep; }
    int Position(Axis axis) const { return m_nPos[axis]; }

private:
    CGlobalParam* m_pParam;
    int m_nStep = 500;
    int m_nPos[4] = {0, 0, 0, 0};
    QLineEdit* m_pEdit[4] = {};
    QComboBox* m_pStep = nullptr;
    QLabel* m_pShiftStatus = nullptr;
    QLabel* m_pRotateStatus = nullptr;
};
