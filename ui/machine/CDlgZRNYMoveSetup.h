#pragma once

// "基准值设置": one of the two reference loading lengths of the pressure
// roller dialog (0 rear, 1 front).

#include <QDialog>

class QLineEdit;

class CDlgZRNYMoveSetup : public QDialog {
    Q_OBJECT
public:
    CDlgZRNYMoveSetup(QWidget* parent, int which);

    void OnOK();

    QLineEdit* m_reference;

private:
    double& Reference() const;

    int m_which;
};
