#pragma once

// The lock in front of the service functions: asks for the service password
// and only answers whether it matched; the caller decides what to open. A
// wrong password closes the prompt without a message, as a right one does.
//
// The password file is read once, when the prompt is made.

#include <QDialog>

#include "ui/machine/ServicePassword.h"

class DialogFrame;
class QLineEdit;

class CDlgPasswordInput : public QDialog {
    Q_OBJECT

public:
    // frame: when given, the jog keys reach the main frame while the prompt
    // has the focus.
    explicit CDlgPasswordInput(QWidget* parent = nullptr, DialogFrame* frame = nullptr);
    ~CDlgPasswordInput() override;

    int DoModal() { return exec(); }

    // Read by the caller after the modal run; the modal result does not tell.
    bool IsAccepted() const { return m_bAccepted; }
    bool IsFileRead() const { return m_password.IsRead(); }

    QLineEdit* PasswordEdit() const { return m_pEdit; }

    // The OK button: compares the typed text and closes.
    void OnOK();

private:
    ServicePassword m_password;
    QLineEdit* m_pEdit = nullptr;
    bool m_bAccepted = false;
};
