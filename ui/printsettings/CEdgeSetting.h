#pragma once

// The media width settings of the origin page ("料宽设置"): refusing
// over-wide images, the media tilt check, the image placement on the medium
// and measuring before each print. OK stores and saves at once.

#include <QDialog>

#include "platform/qt/FieldBinder.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CEdgeSetting : public QDialog {
    Q_OBJECT

public:
    explicit CEdgeSetting(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void OnOK();
    void OnStandard();
    void OnCustom();

private:
    platform::qt::FieldBinder m_fields;
    int m_nRefuseWidth = 0;
    int m_nSlopeRefuse = 0;
    int m_nSlopeLength = 0;
    int m_nRightMargin = 0;
    QCheckBox* m_pLimit = nullptr;
    QCheckBox* m_pSlope = nullptr;
    QCheckBox* m_pTypeset = nullptr;
    QCheckBox* m_pAutoEdge = nullptr;
    QComboBox* m_pOverWidth = nullptr;
    QRadioButton* m_pStandard = nullptr;
    QRadioButton* m_pCustom = nullptr;
    QComboBox* m_pPlacement = nullptr;
    QLineEdit* m_pRightMargin = nullptr;
};
