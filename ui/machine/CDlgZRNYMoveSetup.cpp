/*
 * Edits one of two reference lengths in the shared parameters, chosen by m_which: 0 is
 * ZRNBeforePrintLengthDefault and any other value is ZRNBeforePrintLengthRevDefault. The same
 * choice picks the key for the edit field and the stored value behind it, so the two must stay in
 * step.
 */
#include "ui/machine/CDlgZRNYMoveSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "ui/machine/MachineFields.h"

CDlgZRNYMoveSetup::CDlgZRNYMoveSetup(QWidget* parent, int which) : QDialog(parent), m_which(which) {
    setWindowTitle(tr("基准值设置"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_reference = machine_fields::KeyEdit(
        this, m_which == 0 ? "ZRNBeforePrintLengthDefault" : "ZRNBeforePrintLengthRevDefault");
    m_reference->setText(QString::number(Reference()));
    row->addWidget(new QLabel(tr("基准值"), this));
    row->addWidget(m_reference);
    root->addLayout(row);
    auto* bottom = new QHBoxLayout;
    auto* ok = new QPushButton(tr("确定"), this);
    auto* cancel = new QPushButton(tr("取消"), this);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Hands out the stored value itself, not a copy, so the constructor reads through it and OnOK
// writes through it.
double& CDlgZRNYMoveSetup::Reference() const {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    return m_which == 0 ? p.ZRNBeforePrintLengthDefault : p.ZRNBeforePrintLengthRevDefault;
}

void CDlgZRNYMoveSetup::OnOK() {
    // A refused text ends here, before the parameters are saved and with the dialog still open.
    if (!machine_fields::EditDouble(m_reference, &Reference())) return;
    CGlobalParam::GetInstance()->SaveParam();
    accept();
}
