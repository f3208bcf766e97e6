#pragma once

// The five feather-line counts from which the step dialogs choose the
// feather index of the step tables. A count may not exceed half the nozzles
// of all head groups; OK refuses the first one above that and stays open.
// The counts go into the store only; the next save of the settings writes
// them.

#include <QDialog>
#include <array>
#include <string>

class CGlobalParam;
class QLineEdit;

class CDlgStepFeatherLineSetup : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCounts = 5;

    explicit CDlgStepFeatherLineSetup(QWidget* parent = nullptr);
    ~CDlgStepFeatherLineSetup() override;

    int DoModal() { return exec(); }

    QLineEdit* CountEdit(int i) const { return m_edits[static_cast<size_t>(i)]; }
    int MaxCount() const { return m_nMax; }

    void OnOK();

    // A whole number at the start of the text (blanks, an optional sign and
    // digits), 0 without digits; values beyond int are held at its limits.
    static int LeadingInt(const std::string& text);

private:
    CGlobalParam* m_pParam = nullptr;
    int m_nMax = 0;
    std::array<QLineEdit*, kCounts> m_edits{};
};
