#pragma once

// The offset of the red-dot pointer from the print origin ("红点校准"), X and
// Y in millimetres; OK writes both and saves the store.

#include <QDialog>

class QLineEdit;

class CReddotCalibration : public QDialog {
    Q_OBJECT

public:
    explicit CReddotCalibration(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void OnOK();

private:
    QLineEdit* m_pX;
    QLineEdit* m_pY;
};
