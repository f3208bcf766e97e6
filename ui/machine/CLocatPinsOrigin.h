#pragma once

// "定位销原点": the position of the locating pins media is laid against, X
// and Y in millimetres. A printer of an even version has no Y: it is kept 0.

#include <QDialog>

#include "platform/qt/ShownValues.h"

class QLineEdit;

class CLocatPinsOrigin : public QDialog {
    Q_OBJECT
public:
    explicit CLocatPinsOrigin(QWidget* parent = nullptr);

    void OnOK();

    QLineEdit* m_x;
    QLineEdit* m_y;

private:
    // What the fields showed once loaded: OK stores only after a change.
    platform::qt::ShownValues m_loaded;
};
