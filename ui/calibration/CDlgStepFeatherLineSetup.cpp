/*
 * Lets the operator edit the feather-line counts in a row of text boxes. The constructor works out
 * the upper limit and fills the boxes from the store. OnOK parses them all with LeadingInt, checks
 * them against that limit and then replaces the stored list in one step.
 */
#include "ui/calibration/CDlgStepFeatherLineSetup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cctype>
#include <climits>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "platform/MessageBox.h"

CDlgStepFeatherLineSetup::CDlgStepFeatherLineSetup(QWidget* parent)
    : QDialog(parent), m_pParam(CGlobalParam::GetInstance()) {
    // Multiplied before halving, so only the end result is rounded down: 5 holes in 3 groups give
    // 15 / 2 = 7.
    m_nMax = m_pParam->HeadHoleNo * m_pParam->GroupNo / 2;
    setWindowTitle(QStringLiteral("%1(%2--%3)").arg(tr("羽化行数设置")).arg(0).arg(m_nMax));
    auto* form = new QFormLayout;
    const std::vector<int>& list = m_pParam->StepPass_FeatherLinesList;
    for (int i = 0; i < kCounts; ++i) {
        auto* edit = new QLineEdit(this);
        // A box without a stored entry stays blank, and LeadingInt reads a blank box as 0.
        if (static_cast<size_t>(i) < list.size())
            edit->setText(QString::number(list[static_cast<size_t>(i)]));
        m_edits[static_cast<size_t>(i)] = edit;
        form->addRow(tr("羽化行数%1").arg(i + 1), edit);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStepFeatherLineSetup::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CDlgStepFeatherLineSetup::~CDlgStepFeatherLineSetup() = default;

int CDlgStepFeatherLineSetup::LeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value at INT_MAX + 1 prevents overflow on long input and still lets INT_MIN
        // through. "9999999999" stops at 2147483648 and is lowered to 2147483647 below; with a
        // minus sign it gives -2147483648.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

void CDlgStepFeatherLineSetup::OnOK() {
    std::array<int, kCounts> counts{};
    for (int i = 0; i < kCounts; ++i) {
        counts[static_cast<size_t>(i)] =
            LeadingInt(m_edits[static_cast<size_t>(i)]->text().toStdString());
    }
    for (int count : counts) {
        // A count equal to the limit is accepted.
        if (count > m_nMax) {
            platform::MessageBox(tr("输入超出范围").toStdString(), std::string(), platform::MB_OK);
            return;
        }
    }
    {
        const auto write = StoreLock::Write();
        // Reached only after every count has passed, so a refusal leaves the old list whole.
        // assign() also brings a shorter or longer list to exactly kCounts entries.
        m_pParam->StepPass_FeatherLinesList.assign(counts.begin(), counts.end());
    }
    accept();
}
