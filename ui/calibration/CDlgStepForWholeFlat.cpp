#include "ui/calibration/CDlgStepForWholeFlat.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "config/CGlobalParam.h"
#include "config/ValueHelpers.h"

namespace {

constexpr int kValueDecimals = 4;
// A light yellow behind the values.
const QColor kGridBackground(0xFF, 0xFF, 0xE0);

}  // namespace

CDlgStepForWholeFlat::CDlgStepForWholeFlat(QWidget* parent, TestStarter startTest)
    : QDialog(parent), m_pParam(CGlobalParam::GetInstance()), m_startTest(std::move(startTest)) {
    setWindowTitle(tr("步进全长测试"));
    m_pGrid = new QTableWidget(kStretches, 2, this);
    m_pGrid->setObjectName(QStringLiteral("step"));
    m_pGrid->setHorizontalHeaderLabels({QStringLiteral("Step"), QStringLiteral("Value(mm)")});
    m_pGrid->verticalHeader()->setVisible(false);
    QPalette palette = m_pGrid->palette();
    palette.setColor(QPalette::Base, kGridBackground);
    m_pGrid->setPalette(palette);
    auto* test = new QPushButton(tr("检测"), this);
    test->setAutoDefault(false);
    test->setEnabled(static_cast<bool>(m_startTest));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGrid);
    layout->addWidget(test);
    layout->addWidget(buttons);
    connect(test, &QPushButton::clicked, this, &CDlgStepForWholeFlat::OnTest);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgStepForWholeFlat::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FillGrid();
}

CDlgStepForWholeFlat::~CDlgStepForWholeFlat() = default;

void CDlgStepForWholeFlat::FillGrid() {
    const std::vector<double>& values = m_pParam->StepForWholeFlat;
    for (int r = 0; r < kStretches; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r));
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        m_pGrid->setItem(r, 0, number);
        const double value =
            static_cast<size_t>(r) < values.size() ? values[static_cast<size_t>(r)] : 0.0;
        m_pGrid->setItem(
            r, 1,
            new QTableWidgetItem(QString::fromStdString(FormatDouble(value, kValueDecimals))));
    }
}

double CDlgStepForWholeFlat::ParseValue(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A NaN or an infinite correction would be summed into every feed.
    return ok && std::isfinite(value) ? value : 0.0;
}

void CDlgStepForWholeFlat::SaveValues() {
    std::vector<double>& values = m_pParam->StepForWholeFlat;
    if (values.size() < static_cast<size_t>(kStretches)) values.resize(kStretches, 0.0);
    for (int r = 0; r < kStretches; ++r) {
        const QTableWidgetItem* item = m_pGrid->item(r, 1);
        values[static_cast<size_t>(r)] = item ? ParseValue(item->text()) : 0.0;
    }
    m_pParam->SaveParam();
}

void CDlgStepForWholeFlat::OnOK() {
    SaveValues();
    accept();
}

void CDlgStepForWholeFlat::OnTest() {
    SaveValues();
    if (m_startTest) m_startTest();
}
