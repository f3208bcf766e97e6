/*
 * Builds a one-line text prompt and hands the answer back through the global
 * g_strInputConfirmText. OK and Cancel, like the accept and reject overrides, pass through OnOK or
 * OnCancel, which store the text before the base class closes the dialog. RunNamePrompt does the
 * whole round for a caller and copies the global only after acceptance.
 */
#include "ui/printsettings/CDialogInputConfirm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/DeviceGlobals.h"

CDialogInputConfirm::CDialogInputConfirm(const QString& prompt, const QString& initial,
                                         QWidget* parent)
    : QDialog(parent), m_strPrompt(prompt), m_strInitial(initial) {
    setWindowTitle(tr("请输入"));
    m_pPrompt = new QLabel(this);
    m_pPrompt->setAlignment(Qt::AlignCenter);
    m_pEdit = new QLineEdit(this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPrompt);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
    OnInitDialog();
}

bool CDialogInputConfirm::OnInitDialog() {
    // The constructor has already run this; a repeated call must not overwrite what the operator
    // typed since.
    if (m_bInitDone) return true;
    m_bInitDone = true;
    m_pPrompt->setText(m_strPrompt);
    m_pEdit->setText(m_strInitial);
    m_pEdit->selectAll();
    return true;
}

void CDialogInputConfirm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_pEdit->setFocus();
}

int CDialogInputConfirm::DoModal() { return exec(); }

bool CDialogInputConfirm::RunNamePrompt(QWidget* parent, const QString& prompt,
                                        const QString& initial, std::string& name) {
    CDialogInputConfirm dialog(prompt, initial, parent);
    if (dialog.DoModal() != QDialog::Accepted) return false;
    name = g_strInputConfirmText;
    return true;
}

void CDialogInputConfirm::KeepText() { g_strInputConfirmText = m_pEdit->text().toStdString(); }

void CDialogInputConfirm::OnOK() {
    KeepText();
    // The base is named because accept() is overridden to call OnOK: an unqualified call would
    // recurse without end. OnCancel does the same with reject().
    QDialog::accept();
}

void CDialogInputConfirm::OnCancel() {
    KeepText();
    QDialog::reject();
}
