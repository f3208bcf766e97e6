/*
 * Shows the stored red-dot X and Y as whole numbers in two edits; OnOK parses them back into the
 * store, saves it and closes the dialog.
 */
#include "ui/printsettings/CReddotCalibration.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "config/CGlobalParam.h"
#include "platform/qt/FieldBinder.h"

CReddotCalibration::CReddotCalibration(QWidget* parent)
    : QDialog(parent), m_pX(new QLineEdit(this)), m_pY(new QLineEdit(this)) {
    setWindowTitle(tr("红点校准"));
    m_pX->setObjectName("x");
    m_pY->setObjectName("y");
    auto* layout = new QFormLayout(this);
    layout->addRow("X", m_pX);
    layout->addRow("Y", m_pY);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName("ok");
    layout->addRow(ok);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    const CGlobalParam* p = CGlobalParam::GetInstance();
    m_pX->setText(QString::asprintf("%d", p->XRedDotPos));
    m_pY->setText(QString::asprintf("%d", p->YRedDotPos));
}

// A field that is no number keeps the stored value.
void CReddotCalibration::OnOK() {
    CGlobalParam* p = CGlobalParam::GetInstance();
    // The results of both parses are ignored, so an X that does not parse does not stop Y from
    // being stored, and the save and accept() follow either way.
    platform::qt::FieldBinder::ParseInt(m_pX->text(), &p->XRedDotPos);
    platform::qt::FieldBinder::ParseInt(m_pY->text(), &p->YRedDotPos);
    p->SaveParam();
    accept();
}
