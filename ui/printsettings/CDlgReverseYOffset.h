#pragma once

// The Y offset of reverse printing ("反向打印偏移设置"), in millimetres; OK
// stores it and saves the store.

#include <QDialog>

class QLineEdit;

class CDlgReverseYOffset : public QDialog {
    Q_OBJECT

public:
    explicit CDlgReverseYOffset(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void OnOK();

private:
    QLineEdit* m_pOffset;
};
