#pragma once

// Asks the operator for one line of text, as a rule the name of a new preset
// or set. The caller runs it modally and reads the answer from
// g_strInputConfirmText afterwards; the run's result tells whether OK
// closed it. The prompt checks nothing: callers check the names they take.

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;

class CDialogInputConfirm : public QDialog {
    Q_OBJECT

public:
    CDialogInputConfirm(const QString& prompt, const QString& initial, QWidget* parent = nullptr);

    bool OnInitDialog();
    int DoModal();

    // Both buttons leave the edit's text in g_strInputConfirmText.
    void OnOK();
    void OnCancel();

    QLineEdit* Edit() const { return m_pEdit; }

    // Runs the prompt modally; true and the typed text in name when OK closed
    // it, name untouched otherwise.
    static bool RunNamePrompt(QWidget* parent, const QString& prompt, const QString& initial,
                              std::string& name);

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void KeepText();

    QString m_strPrompt;
    QString m_strInitial;
    QLabel* m_pPrompt = nullptr;
    QLineEdit* m_pEdit = nullptr;
    bool m_bInitDone = false;
};
