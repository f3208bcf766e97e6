/*
 * Edits one number of the shared parameter store: the constructor shows the stored offset as text,
 * and OK parses the text back into the same field, saves the store and closes the dialog. Cancel
 * goes straight to reject and writes nothing.
 */
#include "ui/printsettings/CDlgReverseYOffset.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "config/CGlobalParam.h"
#include "platform/qt/FieldBinder.h"

CDlgReverseYOffset::CDlgReverseYOffset(QWidget* parent) : QDialog(parent), m_pOffset(new QLineEdit(this)) {
    setWindowTitle(tr("反向打印偏移设置"));
    m_pOffset->setObjectName("offset");
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Y偏移值"), m_pOffset);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pOffset->setText(platform::qt::FieldBinder::FormatDouble(CGlobalParam::GetInstance()->ReverseYOffset));
}

// A field that is no number keeps the stored value.
void CDlgReverseYOffset::OnOK() {
    CGlobalParam* p = CGlobalParam::GetInstance();
    // Writes through the pointer into the live store, so it has to run before SaveParam for the
    // new offset to be saved.
    platform::qt::FieldBinder::ParseDouble(m_pOffset->text(), &p->ReverseYOffset);
    p->SaveParam();
    accept();
}
