#pragma once

// Which white head groups print varnish, the varnish density and its print
// mode ("光油设置"). OK stores and saves at once (the group list lives with
// the board lists, so both parts of the model file are written).

#include <QDialog>

class QCheckBox;
class QComboBox;

class CVarnishHeadSetup : public QDialog {
    Q_OBJECT

public:
    explicit CVarnishHeadSetup(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void OnOK();

private:
    QCheckBox* m_pGroup[4] = {};
    QComboBox* m_pDensity = nullptr;
    QComboBox* m_pMode = nullptr;
};
