/*
 * Prompts for the service password and leaves the verdict in m_bAccepted for the caller. The
 * constructor loads the expected password, and OnOK compares, wipes and closes. Since OnOK also
 * clears the loaded password, one dialog object serves one attempt.
 */
#include "ui/machine/CDlgPasswordInput.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/DialogKeyForwarder.h"

CDlgPasswordInput::CDlgPasswordInput(QWidget* parent, DialogFrame* frame) : QDialog(parent) {
    setWindowTitle(tr("密码输入"));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("请输入密码"), this));
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPasswordInput::OnOK);
    // Cancelling bypasses OnOK, so m_bAccepted keeps its initial false.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (frame) new DialogKeyForwarder(this, frame);
    m_password.Load(ServicePassword::DefaultPath());
}

CDlgPasswordInput::~CDlgPasswordInput() = default;

void CDlgPasswordInput::OnOK() {
    QByteArray typed = m_pEdit->text().toUtf8();
    // The view points into typed without copying it, so the comparison must come before the bytes
    // are overwritten.
    m_bAccepted = m_password.Matches(std::string_view(typed.constData(), typed.size()));
    // Neither the typed text nor the expected one outlives the prompt's answer.
    std::fill(typed.begin(), typed.end(), '\0');
    m_pEdit->clear();
    m_password.Clear();
    accept();
}
