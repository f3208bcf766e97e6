#pragma once

// The dual origin dialog ("多原点设置"): two print origins (X, Y and Z each),
// the second origin and the Z origin on or off, the feed position where the
// media wait, the media height under the carriage for either origin, and
// the board told whether one or two origins are in use. OK stores, saves and
// sends; the origin page then takes origin 1's X and Y.

#include <QDialog>

#include "platform/qt/FieldBinder.h"

class CGlobalParam;
class DialogFrame;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgMultiOriginSetup : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDetectWaitMs = 150000;

    // x, y: origin 1 as the origin page shows it; pinMode: the page's
    // locating-pin check box.
    CDlgMultiOriginSetup(QWidget* parent, DialogFrame* frame, bool pinMode, double x, double y);

    int DoModal() { return exec(); }
    double X1() const { return m_dX[0]; }
    double Y1() const { return m_dY[0]; }

    void OnOK();
    void OnGetHeight(int origin);      // 0 or 1
    void OnMeasureHeight(int origin);  // 0 or 1
    void EnableByDualOrigin();

private:
    DialogFrame* m_pFrame;
    CGlobalParam* m_pParam;
    bool m_bPinMode;
    platform::qt::FieldBinder m_fields;
    double m_dX[2] = {};
    double m_dY[2] = {};
    double m_dZ[2] = {};
    int m_nStayPos = 0;
    QCheckBox* m_pDual = nullptr;
    QCheckBox* m_pZ = nullptr;
    QLineEdit* m_pX[2] = {};
    QLineEdit* m_pY[2] = {};
    QLineEdit* m_pStay = nullptr;
    QPushButton* m_pMeasure[2] = {};
};
